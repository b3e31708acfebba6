/*
 * Reads the tables of an earlier product's file and orders and looks up their values by one shared
 * order. CompareSrcValues ranks values by kind and then compares them within that kind. SrcDB
 * turns any spelling of a table name into the file's own, reads each table once through the
 * subclass's load, and keeps it in mutable caches that const methods fill on first use. rows sorts
 * row indices with that order, and firstWhere builds one hash map per table and column set.
 * JetSrcDB and SqliteSrcDB each supply only tables() and load.
 */
#include "app/conversion/SrcDB.h"

#include "platform/db/Database.h"
#include "platform/jet/JetFile.h"

#include <algorithm>
#include <numeric>

namespace {

// UTF-16 units reordered so that comparing them compares code points
// (surrogates above the rest of the basic plane).
inline int codePointKey(char16_t u) {
    // Moves surrogates 0xD800–0xDFFF up to 0xF800–0xFFFF and 0xE000–0xFFFF down to 0xD800–0xF7FF.
    // A pair's lead unit 0xD800 (key 0xF800) then sorts above U+E000 (key 0xD800), as its code
    // point does.
    if (u >= 0xD800 && u <= 0xDFFF) return int(u) + 0x2000;
    if (u >= 0xE000) return int(u) - 0x800;
    return int(u);
}
// Folds only ASCII A–Z, by adding 32; every other unit is left as it is.
inline char16_t foldAscii(char16_t u) { return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u; }

// Compares case-folded first, then by length, and only then case-sensitively as a tiebreak. "abc"
// against "ABD" gives -1 at c<d. "AB" against "ab" ties folded and on length, then 'A' 0x41 < 'a'
// 0x61 gives -1. "AB" against "abc" gives -1 on length alone.
int compareTexts(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = codePointKey(foldAscii(a[i].unicode())), y = codePointKey(foldAscii(b[i].unicode()));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const int x = codePointKey(a[i].unicode()), y = codePointKey(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// Ranks decide order before content: Null and Empty 0, numbers and Bool 1, dates 2, texts 3. A
// kind outside the switch falls to rank 0.
int rankOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Empty: return 0;
    case Value::Kind::Int:
    case Value::Kind::Double:
    case Value::Kind::Money:
    case Value::Kind::Bool: return 1;
    case Value::Kind::Date: return 2;
    case Value::Kind::Text: return 3;
    }
    return 0;
}

// A text that two values share exactly when they compare equal.
QString lookupKey(const Value& v) {
    // Int 3 gives "n3" and Double 3.0 also gives "n3" ('g' drops the point), matching
    // CompareSrcValues, which compares mixed kinds as doubles. Texts tie in compareTexts only when
    // their units are identical, so the raw string is the key.
    switch (rankOf(v)) {
    case 0: return QStringLiteral("0");
    case 1:
        if (v.kind() == Value::Kind::Int) return u'n' + QString::number(v.toInt());
        return u'n' + QString::number(v.toDouble(), 'g', 17);
    case 2: return u'd' + v.toDate().toStorage();
    default: return u't' + v.toString();
    }
}

// The length prefix keeps the joined key unambiguous: ["t1","t2"] gives "2:t12:t2". A list with a
// different count of values can never produce the same key.
QString lookupKey(const std::vector<Value>& values) {
    QString key;
    for (const Value& v : values) {
        const QString k = lookupKey(v);
        key += QString::number(k.size()) + u':' + k;
    }
    return key;
}

}  // namespace

int CompareSrcValues(const Value& a, const Value& b) {
    const int ra = rankOf(a), rb = rankOf(b);
    // Unequal ranks settle it, so Null sorts before any number, and any date before any text.
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 1: {
        // Two Ints, or two Money values, compare in their own type. Only mixed kinds within rank 1
        // fall back to doubles.
        if (a.kind() == Value::Kind::Int && b.kind() == Value::Kind::Int) {
            const auto x = a.toInt(), y = b.toInt();
            return x == y ? 0 : (x < y ? -1 : 1);
        }
        if (a.kind() == Value::Kind::Money && b.kind() == Value::Kind::Money) {
            const auto x = a.toMoney(), y = b.toMoney();
            return x == y ? 0 : (x < y ? -1 : 1);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case 2: {
        const auto o = a.toDate() <=> b.toDate();
        return o == 0 ? 0 : (o < 0 ? -1 : 1);
    }
    default: {
        const QString x = a.toString(), y = b.toString();
        return compareTexts(x, y);
    }
    }
}

int SrcRow::indexOf(const QString& column) const {
    // A default-constructed row has no column list, so every lookup misses.
    if (!columns_) return -1;
    for (qsizetype i = 0; i < columns_->size(); ++i)
        if (columns_->at(i).compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

Value SrcRow::value(const QString& column) const {
    const int i = indexOf(column);
    // A missing column gives Null.
    return i < 0 ? Value() : values_.at(size_t(i));
}

SrcDB::~SrcDB() = default;

QString SrcDB::canonicalTable(const QString& table) const {
    // The file does not change during a run: its table names are read once.
    if (!tableNames_) tableNames_ = tables();
    for (const QString& t : *tableNames_)
        if (t.compare(table, Qt::CaseInsensitive) == 0) return t;
    // Empty means no such table. table() and hasTable rely on that.
    return QString();
}

bool SrcDB::hasTable(const QString& table) const { return !canonicalTable(table).isEmpty(); }

const SrcDB::Table& SrcDB::table(const QString& name) const {
    // Unknown names get this shared empty table, so rows gives nothing and columns gives an empty
    // list.
    static const Table none{std::make_shared<const QStringList>(), {}};
    const QString canonical = canonicalTable(name);
    if (canonical.isEmpty()) return none;
    auto it = tables_.find(canonical);
    // Loads lazily under the canonical name. The returned reference stays valid, because inserting
    // into a std::map never moves existing nodes.
    if (it == tables_.end()) it = tables_.emplace(canonical, load(canonical)).first;
    return it->second;
}

QStringList SrcDB::columns(const QString& table) const { return *this->table(table).columns; }

bool SrcDB::hasColumn(const QString& table, const QString& column) const {
    return columns(table).contains(column, Qt::CaseInsensitive);
}

std::vector<SrcRow> SrcDB::rows(const QString& name, const QStringList& orderBy) const {
    const Table& t = table(name);
    std::vector<int> keys;
    for (const QString& c : orderBy) {
        int k = -1;
        // Resolves each sort column once. A missing one becomes -1 and compares as Null on both
        // sides, which is always a tie.
        for (qsizetype i = 0; i < t.columns->size(); ++i)
            if (t.columns->at(i).compare(c, Qt::CaseInsensitive) == 0) { k = int(i); break; }
        keys.push_back(k);
    }
    std::vector<size_t> order(t.rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // stable_sort over indices keeps stored order among ties. Example: with stored keys 2, 1, 2,
    // the order is rows 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (int k : keys) {
            const Value va = k < 0 ? Value() : t.rows[a][size_t(k)];
            const Value vb = k < 0 ? Value() : t.rows[b][size_t(k)];
            if (const int c = CompareSrcValues(va, vb)) return c < 0;
        }
        return false;
    });
    std::vector<SrcRow> out;
    out.reserve(order.size());
    // Every row shares the table's column list pointer.
    for (size_t i : order) out.emplace_back(t.columns, t.rows[i]);
    return out;
}

std::optional<SrcRow> SrcDB::firstWhere(const QString& name, const QStringList& cols,
                                        const std::vector<Value>& values) const {
    const Table& t = table(name);
    std::vector<int> idx;
    for (const QString& c : cols) {
        int found = -1;
        for (qsizetype k = 0; k < t.columns->size(); ++k)
            if (t.columns->at(k).compare(c, Qt::CaseInsensitive) == 0) { found = int(k); break; }
        // Any unknown column means no row can match, and no map is built.
        if (found < 0) return std::nullopt;
        idx.push_back(found);
    }
    // Column names are lowercased, so "Code" and "code" share a map. Column order still
    // distinguishes maps.
    const QString mapName = canonicalTable(name) + u'\x1f' + cols.join(u'\x1f').toLower();
    auto it = lookups_.find(mapName);
    if (it == lookups_.end()) {
        QHash<QString, size_t> map;
        map.reserve(qsizetype(t.rows.size()));
        // Walk backwards so the first row in stored order wins.
        for (size_t r = t.rows.size(); r-- > 0;) {
            std::vector<Value> key;
            for (int i : idx) key.push_back(t.rows[r][size_t(i)]);
            map.insert(lookupKey(key), r);
        }
        it = lookups_.emplace(mapName, std::move(map)).first;
    }
    // A values list whose count differs from cols builds a key that no entry has, so the result is
    // nullopt.
    const auto hit = it->second.constFind(lookupKey(values));
    if (hit == it->second.constEnd()) return std::nullopt;
    return SrcRow(t.columns, t.rows[*hit]);
}

JetSrcDB::JetSrcDB(const QString& path) : file_(std::make_unique<JetFile>(path)) {}
JetSrcDB::~JetSrcDB() = default;

QStringList JetSrcDB::tables() const { return file_->tables(); }

SrcDB::Table JetSrcDB::load(const QString& table) const {
    QStringList names;
    for (const JetColumn& c : file_->columns(table)) names << c.name;
    // The column names come from the file's column list, and the rows come unchanged from
    // JetFile::rows.
    return {std::make_shared<const QStringList>(names), file_->rows(table)};
}

SqliteSrcDB::SqliteSrcDB(const QString& path) : ws_(std::make_unique<Workspace>()) {
    // Opens the workspace on the path with an empty second argument and true. A non-empty
    // dataError aborts construction with DbError.
    const OpenResult r = ws_->open(path, QString(), true);
    if (!r.dataError.isEmpty()) throw DbError(r.dataError);
}
SqliteSrcDB::~SqliteSrcDB() = default;

QStringList SqliteSrcDB::tables() const { return ws_->data().tableNames(); }

SrcDB::Table SqliteSrcDB::load(const QString& table) const {
    QStringList names;
    for (const ColumnInfo& c : ws_->data().columns(table)) names << c.name;
    Table t{std::make_shared<const QStringList>(names), {}};
    // Ordering by rowid gives the stored order that firstWhere and stable ties depend on.
    Cursor c = ws_->data().openCursor(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdent(table)));
    for (; !c.eof(); c.moveNext()) {
        // Each row is sized from the cursor's field count.
        std::vector<Value> row(size_t(c.fieldCount()));
        for (int i = 0; i < c.fieldCount(); ++i) row[size_t(i)] = c.value(i);
        t.rows.push_back(std::move(row));
    }
    return t;
}
