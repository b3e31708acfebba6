#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

// ---------------------------------------------------------------- connection

// One prepared statement, kept between uses; reset whenever it is not in use.
// A statement that is not kept (the kept one of its text was busy, or it
// changes the schema) is finalised when its run is over.
struct StatementLease {
    sqlite3_stmt* stmt = nullptr;
    std::shared_ptr<const StatementShape> shape;  // record sets and cursors only
    int reprepares = 0;                           // SQLite's count when the shape was read
    bool busy = false;
    bool kept = true;
    std::uint64_t lastUse = 0;
    StatementLease() = default;
    StatementLease(const StatementLease&) = delete;
    StatementLease& operator=(const StatementLease&) = delete;
    ~StatementLease() { if (stmt) sqlite3_finalize(stmt); }
};

namespace {

using StatementMap = std::unordered_map<QString, std::unique_ptr<StatementLease>>;

// Statements held ready per kind; beyond this the least recently used idle
// one is finalised.
constexpr std::size_t kCacheCapacity = 256;

std::uint64_t lastOpenSerial = 0;

}  // namespace

class Connection {
public:
    const std::uint64_t serial = ++lastOpenSerial;
    sqlite3* db = nullptr;
    int depth = 0;  // transaction nesting
    QString mainPath, workPath;  // the files behind "main" and "work"; empty when not open
    QString pathOf(const QString& schema) const { return schema == u"work" ? workPath : mainPath; }
    StatementStats stats;
    StatementMap plain;  // execute, scalar, cursors: keyed by the SQL text run
    StatementMap sets;   // record sets: keyed by the caller's SQL text
    std::uint64_t tick = 0;
    ~Connection() {
        // Every statement is finalised before the file is closed, or SQLite
        // would keep the file open behind a closed connection.
        plain.clear();
        sets.clear();
        if (db) sqlite3_close_v2(db);
    }
};

void LeaseRelease::operator()(StatementLease* l) const {
    sqlite3_reset(l->stmt);
    l->busy = false;
    if (!l->kept) delete l;
}

// ---------------------------------------------------------------- errors

namespace {

// What a failure means for the file, by SQLite's primary result code; the
// text follows the file's name.
struct Clause {
    int code;
    const char16_t* text;
};
constexpr Clause kClauses[] = {
    {SQLITE_READONLY, u"に書き込めません（読み取り専用です）"},
    {SQLITE_FULL, u"に書き込めません（ディスクの空きが足りません）"},
    {SQLITE_IOERR, u"の読み書きに失敗しました（ディスクの空きとファイルの大きさの上限を確かめてください）"},
    {SQLITE_BUSY, u"は他で使用中のため書き込めません（しばらくしてからやり直してください）"},
    {SQLITE_LOCKED, u"は他で使用中のため書き込めません（しばらくしてからやり直してください）"},
    {SQLITE_CANTOPEN, u"を開けません（ファイルが見つからないか、フォルダに書き込めません）"},
    {SQLITE_CORRUPT, u"が壊れています"},
    {SQLITE_NOTADB, u"はデータベースではないか、壊れています"},
    {SQLITE_PERM, u"へのアクセスが許可されていません"},
    {SQLITE_AUTH, u"へのアクセスが許可されていません"},
    {SQLITE_CONSTRAINT, u"に保存できません（値が制約に合いません）"},
    {SQLITE_TOOBIG, u"に保存できません（値が大きすぎます）"},
    {SQLITE_MISMATCH, u"に保存できません（値の種類が合いません）"},
    {SQLITE_NOMEM, u"を処理できません（メモリが足りません）"},
};

QString composeMessage(const DbError& e) {
    if (e.code() == 0) return e.reason();
    const QString label = e.file().isEmpty() ? QStringLiteral("データベース")
                                             : QStringLiteral("ファイル「%1」").arg(QDir::toNativeSeparators(e.file()));
    return e.sentence(label) + QStringLiteral("：") + e.reason();
}

}  // namespace

DbError::DbError(int code, const QString& reason, const QString& file, const QString& sql)
    : std::runtime_error(std::string()), code_(code), reason_(reason), file_(file), sql_(sql) {
    message_ = composeMessage(*this);
    static_cast<std::runtime_error&>(*this) = std::runtime_error(message_.toStdString());
}

QString DbError::sentence(const QString& fileLabel) const {
    if (code_ == 0) return file_.isEmpty() ? reason_ : fileLabel + QStringLiteral("を処理できません（") + reason_ + u'）';
    if (code_ == NotOpen) return fileLabel + QStringLiteral("が開かれていません（") + reason_ + u'）';
    // The directory of a file that is itself writable: the journal cannot be made beside it.
    if (code_ == SQLITE_READONLY_DIRECTORY)
        return fileLabel + QStringLiteral("に書き込めません（ファイルのあるフォルダが読み取り専用です）");
    // A write refused by the disk: full, or the file at the size it may not pass.
    if (code_ == SQLITE_IOERR_WRITE)
        return fileLabel + QStringLiteral("に書き込めません（ディスクの空きが足りないか、ファイルが大きさの上限に達しています）");
    for (const Clause& c : kClauses)
        if (c.code == (code_ & 0xff)) return fileLabel + QString::fromUtf16(c.text);
    return fileLabel + QStringLiteral("を処理できません");
}

namespace {

QString sqliteMessage(sqlite3* db, int rc) {
    if (db) return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// Throws SQLite's failure `rc` on `db` about `file`, with its extended code.
[[noreturn]] void fail(sqlite3* db, int rc, const QString& file, const QString& sql = QString()) {
    int code = db ? sqlite3_extended_errcode(db) : rc;
    if ((code & 0xff) != (rc & 0xff)) code = rc;
    throw DbError(code, sqliteMessage(db, rc), file, sql);
}

// Reason for a failed open, in the user's language where it is a known case.
QString openReason(int rc, const QString& detail) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: return QStringLiteral("データベースファイルではないか、壊れています");
    case SQLITE_CORRUPT: return QStringLiteral("データベースファイルが壊れています");
    case SQLITE_CANTOPEN: return QStringLiteral("ファイルを開けません");
    case SQLITE_READONLY: return QStringLiteral("書き込みできません");
    case SQLITE_FULL: return QStringLiteral("ディスクに空きがありません");
    case SQLITE_PERM: return QStringLiteral("アクセスが許可されていません");
    default: return detail;
    }
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { if (s) sqlite3_finalize(s); }
};

void bindValue(sqlite3_stmt* s, int i, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Empty: sqlite3_bind_null(s, i); break;
    case Value::Kind::Text: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Int: sqlite3_bind_int64(s, i, v.toInt()); break;
    case Value::Kind::Double: sqlite3_bind_double(s, i, v.toDouble()); break;
    case Value::Kind::Money: sqlite3_bind_double(s, i, v.toMoney().toDouble()); break;
    case Value::Kind::Date: {
        const QByteArray b = v.toDate().toStorage().toUtf8();
        sqlite3_bind_text(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Kind::Bool: sqlite3_bind_int(s, i, v.toBool() ? 1 : 0); break;
    }
}

// The figures of the storage form "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd",
// its time 0) read straight from SQLite's bytes: every ledger row read
// carries one. nullopt for any other text; the figures are not yet checked
// to make a day and a time.
struct StoredParts {
    int y, m, d, hh = 0, mm = 0, ss = 0;
};
std::optional<StoredParts> storedParts(const char* s, int n) {
    if (n != 10 && n != 19) return std::nullopt;
    auto digits = [s](int at, int count, int& value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            value = value * 10 + (s[i] - '0');
        }
        return true;
    };
    StoredParts p{};
    if (s[4] != '-' || s[7] != '-' || !digits(0, 4, p.y) || !digits(5, 2, p.m) || !digits(8, 2, p.d)) return std::nullopt;
    if (n == 19 && (s[10] != ' ' || s[13] != ':' || s[16] != ':' || !digits(11, 2, p.hh) || !digits(14, 2, p.mm) ||
                    !digits(17, 2, p.ss)))
        return std::nullopt;
    return p;
}

// The storage form read as a Date: nullopt for any other text, which
// Date::parse then reads; an invalid Date where the figures make no day.
std::optional<Date> storedDate(const char* s, int n) {
    const auto p = storedParts(s, n);
    if (!p) return std::nullopt;
    const QDate date(p->y, p->m, p->d);
    const QTime time(p->hh, p->mm, p->ss);
    if (!date.isValid() || !time.isValid()) return Date();
    return Date(date, time);
}

// Whether storedDate reads the bytes as a valid Date, told without making
// one (the list reads ask it of every row).
bool isStoredDate(const char* s, int n) {
    const auto p = storedParts(s, n);
    return p && QDate::isValid(p->y, p->m, p->d) && QTime::isValid(p->hh, p->mm, p->ss);
}

Value readValue(sqlite3_stmt* s, int i, ColumnType t) {
    const int st = sqlite3_column_type(s, i);
    if (st == SQLITE_NULL) return {};
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
    };
    switch (t) {
    case ColumnType::Text:
    case ColumnType::Memo: return text();
    case ColumnType::Short:
    case ColumnType::Long:
        if (st == SQLITE_INTEGER) return Value(qint64(sqlite3_column_int64(s, i)));
        if (st == SQLITE_FLOAT) {
            // A whole number stored as a float reads as one; a fraction or a
            // number beyond 64 bits (a file another program wrote) stays the
            // number it is, for the checked assignment to round or refuse.
            const double d = sqlite3_column_double(s, i);
            if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return Value(qint64(d));
            return Value(d);
        }
        return text();
    case ColumnType::Double:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT) return Value(sqlite3_column_double(s, i));
        return text();
    case ColumnType::Currency:
        if (st == SQLITE_INTEGER) {
            const qint64 n = sqlite3_column_int64(s, i);
            if (n <= 922337203685477LL && n >= -922337203685477LL) return Value(Money::fromInt(n));
            return Value(n);
        }
        if (st == SQLITE_FLOAT) {
            // Beyond the money range the stored number is handed on as it is,
            // never wrapped into another amount.
            const double d = sqlite3_column_double(s, i);
            if (std::fabs(d) <= 922337203685477.0) return Value(Money::fromDouble(d));
            return Value(d);
        }
        return text();
    case ColumnType::DateTime: {
        if (st != SQLITE_TEXT) return text();
        // The stored form is read without a text in between; anything else
        // as parse() reads it.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        if (const auto d = storedDate(bytes, sqlite3_column_bytes(s, i)); d && d->isValid()) return Value(*d);
        const QString t = text();
        const Date d = Date::parse(t);
        return d.isValid() ? Value(d) : Value(t);
    }
    case ColumnType::Bit:
        if (st == SQLITE_INTEGER || st == SQLITE_FLOAT) return Value(sqlite3_column_double(s, i) != 0.0);
        return text();
    case ColumnType::Unknown:
        switch (st) {
        case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(s, i));
        default: return text();
        }
    }
    return {};
}

// Statements that create something land in the file of the handle they run on.
QString qualifyCreate(const QString& sql, const QString& schema) {
    if (schema == u"main" || !QStringView(sql).trimmed().startsWith(u"create", Qt::CaseInsensitive)) return sql;
    static const QRegularExpression re(
        QStringLiteral("^(\\s*create\\s+(?:unique\\s+)?(?:table|index)\\s+(?:if\\s+not\\s+exists\\s+)?)(?![\\w\"\\[]+\\s*\\.)"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    const auto m = re.match(out);
    if (m.hasMatch()) out.insert(m.capturedEnd(1), schema + u'.');
    return out;
}

}  // namespace

static void bindAll(sqlite3_stmt* s, const Params& params, const QString& sql, const QString& file) {
    const int n = sqlite3_bind_parameter_count(s);
    if (n != int(params.size()))
        throw DbError(SQLITE_RANGE, QStringLiteral("パラメータの数が合いません (%1 / %2)").arg(params.size()).arg(n), file, sql);
    for (int i = 0; i < n; ++i) bindValue(s, i + 1, params[size_t(i)]);
}

ColumnType columnTypeOf(const QString& declared) {
    // The type word ends at the first blank or parenthesis: "TEXT(10)", "LONG".
    const QStringView d = QStringView(declared).trimmed();
    qsizetype end = 0;
    while (end < d.size() && !d[end].isSpace() && d[end] != u'(') ++end;
    const QStringView word = d.left(end);
    if (word.isEmpty()) return ColumnType::Unknown;
    static const struct { const char16_t* word; ColumnType type; } words[] = {
        {u"TEXT", ColumnType::Text},       {u"CHAR", ColumnType::Text},        {u"VARCHAR", ColumnType::Text},
        {u"LONGTEXT", ColumnType::Memo},   {u"MEMO", ColumnType::Memo},
        {u"SHORT", ColumnType::Short},     {u"SMALLINT", ColumnType::Short},   {u"BYTE", ColumnType::Short},
        {u"LONG", ColumnType::Long},       {u"INTEGER", ColumnType::Long},     {u"INT", ColumnType::Long},
        {u"COUNTER", ColumnType::Long},
        {u"DOUBLE", ColumnType::Double},   {u"SINGLE", ColumnType::Double},    {u"REAL", ColumnType::Double},
        {u"FLOAT", ColumnType::Double},
        {u"CURRENCY", ColumnType::Currency}, {u"MONEY", ColumnType::Currency},
        {u"DATETIME", ColumnType::DateTime}, {u"DATE", ColumnType::DateTime},
        {u"BIT", ColumnType::Bit},         {u"YESNO", ColumnType::Bit},        {u"BOOLEAN", ColumnType::Bit},
    };
    for (const auto& w : words)
        if (word.compare(QStringView(w.word), Qt::CaseInsensitive) == 0) return w.type;
    return ColumnType::Unknown;
}

const std::shared_ptr<const StatementShape>& emptyStatementShape() {
    static const std::shared_ptr<const StatementShape> empty = std::make_shared<StatementShape>();
    return empty;
}

int StatementShape::indexOf(const QString& name) const {
    for (int i = 0; i < int(cols.size()); ++i)
        if (cols[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

namespace {

// Column names, kinds and origins of a prepared statement whose first
// `offset` columns are the rowid.
std::shared_ptr<const StatementShape> readShape(sqlite3_stmt* s, int offset) {
    auto shape = std::make_shared<StatementShape>();
    const int n = std::max(0, sqlite3_column_count(s) - offset);
    shape->cols.resize(size_t(n));
    shape->origin.resize(size_t(n));
    shape->offset = offset;
    QString table, schema;
    bool single = offset == 1 && n > 0;
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = shape->cols[size_t(i)];
        const int k = i + offset;
        c.name = QString::fromUtf8(sqlite3_column_name(s, k));
        const char* decl = sqlite3_column_decltype(s, k);
        c.declared = decl ? QString::fromUtf8(decl) : QString();
        c.type = columnTypeOf(c.declared);
        const char* t = sqlite3_column_table_name(s, k);
        const char* d = sqlite3_column_database_name(s, k);
        const char* o = sqlite3_column_origin_name(s, k);
        if (!t || !d || !o) { single = false; continue; }
        shape->origin[size_t(i)] = QString::fromUtf8(o);
        if (c.name.isEmpty()) c.name = shape->origin[size_t(i)];
        if (table.isEmpty()) { table = QString::fromUtf8(t); schema = QString::fromUtf8(d); }
        else if (table != QString::fromUtf8(t) || schema != QString::fromUtf8(d)) single = false;
    }
    if (single) {
        shape->table = table;
        shape->schema = schema;
    }
    return shape;
}

sqlite3_stmt* prepareOrThrow(Connection& c, const QString& sql, const QString& file) {
    const QByteArray b = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    const int rc = sqlite3_prepare_v2(c.db, b.constData(), int(b.size()), &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        fail(c.db, rc, file, sql);
    }
    ++c.stats.prepared;
    return s;
}

// A statement for a record set: with the rowid in front when SQLite accepts
// it and every column comes from one table, so that the set can write its
// rows back. A set whose rows the extra column would change (DISTINCT) or
// whose ordinals would shift ("order by 1") is read as written, and read-only.
std::unique_ptr<StatementLease> prepareSet(Connection& c, const QString& sql, const QString& file) {
    auto e = std::make_unique<StatementLease>();
    static const QRegularExpression sel(QStringLiteral("^\\s*select\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unsafe(QStringLiteral("^\\s*select\\s+distinct\\b|\\b(?:order|group)\\s+by\\s+\\d"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = sel.match(sql);
    if (m.hasMatch() && !unsafe.match(sql).hasMatch()) {
        QString q = sql;
        q.insert(m.capturedEnd(), QStringLiteral("_rowid_ AS \"__rid\", "));
        const QByteArray b = q.toUtf8();
        if (sqlite3_prepare_v2(c.db, b.constData(), int(b.size()), &e->stmt, nullptr) == SQLITE_OK) {
            ++c.stats.prepared;
            e->shape = readShape(e->stmt, 1);
            if (!e->shape->table.isEmpty()) return e;
        }
        // Not one table: the set is read-only and runs as written, so that
        // an aggregate keeps SQLite's shortcuts (count, min, max).
        sqlite3_finalize(e->stmt);
        e->stmt = nullptr;
    }
    e->stmt = prepareOrThrow(c, sql, file);
    e->shape = readShape(e->stmt, 0);
    return e;
}

// Statements that change the schema are run once and not kept.
bool changesSchema(const QString& sql) {
    const QStringView t = QStringView(sql).trimmed();
    for (const char16_t* w : {u"create", u"drop", u"alter"})
        if (t.startsWith(QStringView(w), Qt::CaseInsensitive)) return true;
    return false;
}

void evictIdle(StatementMap& map) {
    if (map.size() < kCacheCapacity) return;
    auto oldest = map.end();
    for (auto it = map.begin(); it != map.end(); ++it)
        if (!it->second->busy && (oldest == map.end() || it->second->lastUse < oldest->second->lastUse)) oldest = it;
    if (oldest != map.end()) map.erase(oldest);
}

// The cached statement for the SQL text, or a statement of its own when the
// cached one is in use (a walk inside a walk over the same text).
LeaseHandle lease(Connection& c, StatementMap& map, const QString& sql, bool forSet, const QString& file) {
    auto make = [&] {
        if (forSet) return prepareSet(c, sql, file);
        auto e = std::make_unique<StatementLease>();
        e->stmt = prepareOrThrow(c, sql, file);
        e->shape = readShape(e->stmt, 0);
        return e;
    };
    StatementLease* entry = nullptr;
    auto it = map.find(sql);
    if (it != map.end() && !it->second->busy) {
        entry = it->second.get();
    } else if (it == map.end() && !changesSchema(sql)) {
        auto made = make();
        evictIdle(map);
        entry = map.emplace(sql, std::move(made)).first->second.get();
    } else {
        entry = make().release();
        entry->kept = false;
    }
    LeaseHandle l(entry);
    l->busy = true;
    l->lastUse = ++c.tick;
    return l;
}

}  // namespace

QString declarationOf(ColumnType type, int length) {
    switch (type) {
    case ColumnType::Text: return QStringLiteral("TEXT(%1)").arg(length > 0 ? length : 255);
    case ColumnType::Memo: return QStringLiteral("LONGTEXT");
    case ColumnType::Short: return QStringLiteral("SHORT");
    case ColumnType::Long: return QStringLiteral("LONG");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    case ColumnType::Currency: return QStringLiteral("CURRENCY");
    case ColumnType::DateTime: return QStringLiteral("DATETIME");
    case ColumnType::Bit: return QStringLiteral("BIT");
    case ColumnType::Unknown: break;
    }
    return {};
}

QString likeEscape(const QString& word) {
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

QString jetLikePattern(const QString& word) {
    QString out;
    out.reserve(word.size());
    for (QChar c : word) {
        if (c == u'*') out += u'%';
        else if (c == u'?') out += u'_';
        else if (c == u'\\' || c == u'%' || c == u'_') out += QStringLiteral("\\") + c;
        else out += c;
    }
    return out;
}

QString quoteIdent(const QString& name) {
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// ---------------------------------------------------------------- database

bool Database::isOpen() const { return conn_ && conn_->db && openError_.isEmpty(); }

std::uint64_t Database::openSerial() const { return conn_ ? conn_->serial : 0; }

static void requireOpen(const Database& db, const std::shared_ptr<Connection>& conn, const QString& path, const QString& err) {
    if (!conn || !conn->db || !err.isEmpty()) {
        (void)db;
        throw DbError(DbError::NotOpen, err.isEmpty() ? QStringLiteral("開かれていません") : err, path);
    }
}

StatementSeam& TestStatementSeam() {
    static StatementSeam seam;
    return seam;
}

namespace {
// Numbers the statement about to run; fails it when the seam says so.
void seamBefore(const QString& file, const QString& sql) {
    StatementSeam& s = TestStatementSeam();
    // Past the statement to end after (a read, which has no after): end now,
    // before anything more reaches the files.
    if (s.exitAfter != 0 && s.count >= s.exitAfter) _exit(86);
    ++s.count;
    if (s.seen) s.seen(sql);
    if (s.failAt != 0 && s.count == s.failAt)
        throw DbError(SQLITE_IOERR, QStringLiteral("disk I/O error"), file, sql);
}
// Ends the process after the statement numbered exitAfter.
void seamAfter() {
    const StatementSeam& s = TestStatementSeam();
    if (s.exitAfter != 0 && s.count == s.exitAfter) _exit(86);
}
}  // namespace

int Database::execute(const QString& sql, const Params& params) const {
    requireOpen(*this, conn_, path_, openError_);
    const LeaseHandle l = lease(*conn_, conn_->plain, qualifyCreate(sql, schema_), false, path_);
    bindAll(l->stmt, params, sql, path_);
    seamBefore(path_, sql);
    ++conn_->stats.run;
    int rc;
    while ((rc = sqlite3_step(l->stmt)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) fail(conn_->db, rc, path_, sql);
    seamAfter();
    return sqlite3_changes(conn_->db);
}

Value Database::scalar(const QString& sql, const Params& params) const {
    const Cursor c = openCursor(sql, params);
    if (c.eof() || c.fieldCount() == 0) return {};
    return c.value(0);
}

Cursor Database::openCursor(const QString& sql, const Params& params) const {
    requireOpen(*this, conn_, path_, openError_);
    Cursor c;
    c.conn_ = conn_;
    c.sql_ = sql;
    c.file_ = path_;
    c.lease_ = lease(*conn_, conn_->plain, sql, false, path_);
    bindAll(c.lease_->stmt, params, sql, path_);
    seamBefore(path_, sql);
    ++conn_->stats.run;
    c.step();
    return c;
}

Recordset Database::openRecordset(const QString& sql, const Params& params) const {
    requireOpen(*this, conn_, path_, openError_);
    Cursor c;
    c.conn_ = conn_;
    c.sql_ = sql;
    c.file_ = path_;
    c.lease_ = lease(*conn_, conn_->sets, sql, true, path_);
    bindAll(c.lease_->stmt, params, sql, path_);
    seamBefore(path_, sql);
    ++conn_->stats.run;
    c.step();
    Recordset rs;
    rs.conn_ = conn_;
    rs.shape_ = c.shape_;
    const int n = c.fieldCount();
    const bool keyed = c.shape_->offset == 1;
    for (; !c.eof(); c.moveNext()) {
        std::vector<Value> row(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row[size_t(i)] = c.value(i);
        rs.rows_.push_back(std::move(row));
        if (keyed) rs.rowids_.push_back(c.rowid());
    }
    return rs;
}

StatementStats Database::statementStats() const {
    if (!conn_) return {};
    StatementStats s = conn_->stats;
    s.cached = int(conn_->plain.size() + conn_->sets.size());
    return s;
}

QStringList Database::tableNames() const {
    QStringList out;
    Recordset rs = openRecordset(QStringLiteral("select name from %1.sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' order by name").arg(quoteIdent(schema_)));
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
    return out;
}

bool Database::hasTable(const QString& table) const {
    requireOpen(*this, conn_, path_, openError_);
    return !openRecordset(QStringLiteral("select 1 from %1.sqlite_master where type = 'table' and name = ? collate nocase").arg(quoteIdent(schema_)), {table}).eof();
}

std::vector<ColumnInfo> Database::columns(const QString& table) const {
    std::vector<ColumnInfo> out;
    Recordset rs = openRecordset(QStringLiteral("select name, type from pragma_table_info(?, ?) order by cid"), {table, schema_});
    for (; !rs.eof(); rs.moveNext()) {
        ColumnInfo c;
        c.name = rs.value(0).toString();
        c.declared = rs.value(1).toString();
        c.type = columnTypeOf(c.declared);
        out.push_back(c);
    }
    return out;
}

bool Database::hasColumn(const QString& table, const QString& column) const {
    for (const auto& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void Database::addColumn(const QString& table, const QString& column, const QString& declaration) const {
    static const QRegularExpression allowed(
        QStringLiteral("^(TEXT\\s*\\(\\d+\\)|CHAR\\s*\\(\\d+\\)|LONGTEXT|MEMO|SHORT|LONG|DOUBLE|CURRENCY|DATETIME|BIT)$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!allowed.match(declaration.trimmed()).hasMatch())
        throw DbError(QStringLiteral("列の型が不正です: %1").arg(declaration));
    execute(QStringLiteral("alter table %1.%2 add column %3 %4")
                .arg(quoteIdent(schema_), quoteIdent(table), quoteIdent(column), declaration.trimmed()));
}

// ---------------------------------------------------------------- workspace

Workspace::~Workspace() { close(); }

void Workspace::close() {
    conn_.reset();
    data_ = Database();
    work_ = Database();
}

// Why the path names no file that the engine could read as a database
// without making one; empty when it may be opened.
static QString fileProblem(const QString& path) {
    const QFileInfo fi(path);
    if (fi.isDir()) return QStringLiteral("フォルダです（ファイルではありません）");
    if (!fi.isFile()) return QStringLiteral("ファイルが見つかりません");
    // The engine would take an empty file for a new database, and the schema
    // would then fill it with empty tables, hiding that the data was lost.
    if (fi.size() == 0) return QStringLiteral("空のファイルです（データベースではありません）");
    return {};
}

// Reads one file's schema on a connection: a file that is no database, is
// damaged or cannot be read fails here, before anything else touches it. A
// writing connection rolls back a hot journal on this first read.
static QString readSchema(sqlite3* db, const char* schema) {
    const QByteArray sql = QByteArray("select count(*) from ") + schema + ".sqlite_master";
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? QString() : openReason(rc, sqliteMessage(db, rc));
}

QString checkDatabaseFile(const QString& path, const QString& requiredTable) {
    if (const QString why = fileProblem(path); !why.isEmpty()) return why;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString err;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    // A transaction cut off by a crash or a power cut leaves a hot journal,
    // which a read-only connection cannot roll back: read the file through a
    // writing connection (which never creates it), so that the journal is
    // rolled back as every next opening of the file would.
    if (rc != SQLITE_OK && db && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK) {
        sqlite3_close_v2(db);
        db = nullptr;
        rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        err = openReason(rc, sqliteMessage(db, rc));
    } else if (!requiredTable.isEmpty()) {
        Stmt st;
        const QByteArray name = requiredTable.toUtf8();
        rc = sqlite3_prepare_v2(db, "select 1 from sqlite_master where type = 'table' and name = ? collate nocase",
                                -1, &st.s, nullptr);
        if (rc == SQLITE_OK) sqlite3_bind_text(st.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK || sqlite3_step(st.s) != SQLITE_ROW)
            err = QStringLiteral("テーブル「%1」がありません").arg(requiredTable);
    }
    sqlite3_close_v2(db);
    return err;
}

// ---------------------------------------------------------------- row functions

struct RowMemory::State {
    // One remembered value: its storage class and what it holds.
    struct Held {
        int type = SQLITE_NULL;
        std::int64_t i = 0;
        double d = 0;
        std::string bytes;
    };
    bool dayGiven = false, valueGiven = false;
    Held date, label, value;
    std::int64_t rows = 0;
};

RowMemory::RowMemory() : state_(std::make_unique<State>()) {}
RowMemory::~RowMemory() = default;

static constexpr const char* kRowMemoryType = "vkt.RowMemory";

struct RowMemoryAccess {
    static RowMemory::State* of(sqlite3_context* ctx, sqlite3_value* v) {
        auto* m = static_cast<RowMemory*>(sqlite3_value_pointer(v, kRowMemoryType));
        if (!m) sqlite3_result_error(ctx, "row function without its row memory", -1);
        return m ? m->state_.get() : nullptr;
    }
};

namespace {

using Held = RowMemory::State::Held;

bool alike(const Held& h, sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    const bool number = t == SQLITE_INTEGER || t == SQLITE_FLOAT;
    const bool heldNumber = h.type == SQLITE_INTEGER || h.type == SQLITE_FLOAT;
    if (number && heldNumber) {
        if (t == SQLITE_INTEGER && h.type == SQLITE_INTEGER) return sqlite3_value_int64(v) == h.i;
        return sqlite3_value_double(v) == (h.type == SQLITE_INTEGER ? double(h.i) : h.d);
    }
    if (t != h.type) return false;
    if (t == SQLITE_NULL) return true;
    const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
    const size_t n = size_t(sqlite3_value_bytes(v));
    return n == h.bytes.size() && (n == 0 || std::memcmp(p, h.bytes.data(), n) == 0);
}

void hold(Held& h, sqlite3_value* v) {
    h.type = sqlite3_value_type(v);
    switch (h.type) {
    case SQLITE_INTEGER: h.i = sqlite3_value_int64(v); break;
    case SQLITE_FLOAT: h.d = sqlite3_value_double(v); break;
    case SQLITE_NULL: break;
    default: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        h.bytes.assign(p ? p : "", size_t(sqlite3_value_bytes(v)));
    }
    }
}

// The day of a stored date in its storage form, read as readValue reads a
// DATETIME field: the storage form straight from the bytes, anything else
// as Date::parse reads its text. Null when it is no date.
void resultDay(sqlite3_context* ctx, sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (!bytes) return sqlite3_result_null(ctx);
    if (isStoredDate(bytes, n)) {
        char out[19];
        std::memcpy(out, bytes, 10);
        std::memcpy(out + 10, " 00:00:00", 9);
        return sqlite3_result_text(ctx, out, 19, SQLITE_TRANSIENT);
    }
    const Date d = Date::parse(QString::fromUtf8(bytes, n));
    if (!d.isValid()) return sqlite3_result_null(ctx);
    const QByteArray day = Date(d.date()).toStorage().toUtf8();
    sqlite3_result_text(ctx, day.constData(), int(day.size()), SQLITE_TRANSIENT);
}

// shown_day(m, date, label)
void shownDayFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    RowMemory::State* m = RowMemoryAccess::of(ctx, argv[0]);
    if (!m) return;
    if (m->dayGiven && alike(m->date, argv[1]) && alike(m->label, argv[2])) return sqlite3_result_null(ctx);
    hold(m->date, argv[1]);
    hold(m->label, argv[2]);
    m->dayGiven = true;
    resultDay(ctx, argv[1]);
}

// shown_once(m, skip, value)
void shownOnceFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    RowMemory::State* m = RowMemoryAccess::of(ctx, argv[0]);
    if (!m) return;
    if (sqlite3_value_type(argv[1]) != SQLITE_NULL && sqlite3_value_double(argv[1]) != 0.0)
        return sqlite3_result_null(ctx);
    if (m->valueGiven && alike(m->value, argv[2])) return sqlite3_result_null(ctx);
    hold(m->value, argv[2]);
    m->valueGiven = true;
    sqlite3_result_value(ctx, argv[2]);
}

// row_count(m)
void rowCountFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (RowMemory::State* m = RowMemoryAccess::of(ctx, argv[0])) sqlite3_result_int64(ctx, ++m->rows);
}

// Defines the row functions on a connection of the workspace; none is
// allowed in a view or trigger a file might hold.
void defineRowFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    sqlite3_create_function_v2(db, "shown_day", 3, flags, nullptr, shownDayFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "shown_once", 3, flags, nullptr, shownOnceFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "row_count", 1, flags, nullptr, rowCountFunction, nullptr, nullptr, nullptr);
}

}  // namespace

// Page cache in KiB (negative), memory mapping in bytes; per file.
// Every file keeps a rollback journal that is deleted at commit (so that one
// transaction over both files stays atomic) and is synced in full, so that a
// power cut never leaves a committed save half on disk.
static const QString kTuning = QStringLiteral(
    "pragma %1.cache_size = -65536; pragma %1.mmap_size = 268435456; "
    "pragma %1.journal_mode = delete; pragma %1.synchronous = full");

// Tunes one file of the connection and reads back what the engine made of
// it: a setting it cannot make leaves the mode in force (a file that another
// program holds in WAL mode stays in it). Empty when the file is durable,
// else the reason, and such a file is not used. A file opened read-only is
// never written: its answers are not asked for. A file asked for writing
// that the engine could only open for reading (its permissions, a read-only
// mount) is not used either: it would pass every check and refuse the first
// save.
static QString tune(sqlite3* db, const QString& schema, bool readOnly) {
    if (!readOnly && sqlite3_db_readonly(db, schema.toUtf8().constData()) == 1) return openReason(SQLITE_READONLY, QString());
    sqlite3_exec(db, kTuning.arg(schema).toUtf8().constData(), nullptr, nullptr, nullptr);
    if (readOnly) return {};
    auto answer = [&](const char* setting) {
        Stmt st;
        const QByteArray sql = QStringLiteral("pragma %1.%2").arg(schema, QLatin1String(setting)).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.s, nullptr) != SQLITE_OK || sqlite3_step(st.s) != SQLITE_ROW)
            return QStringLiteral("?");
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
    };
    const QString mode = answer("journal_mode"), sync = answer("synchronous");
    if (mode.compare(u"delete", Qt::CaseInsensitive) == 0 && sync == u"2") return {};
    return QStringLiteral("確実に書き込む設定（journal_mode = delete、synchronous = full）にできません"
                          "（journal_mode = %1、synchronous = %2）。他のプログラムが使用中の可能性があります")
        .arg(mode, sync);
}

OpenResult Workspace::open(const QString& dataPath, const QString& workPath, bool readOnly) {
    close();
    OpenResult r;
    // A writing workspace checks each file on its own connection, which reads
    // the schema once; a read-only one cannot roll back a hot journal, so a
    // connection of its own that can does the check first.
    auto check = [readOnly](const QString& path) {
        if (path.isEmpty()) return QStringLiteral("開かれていません");
        return readOnly ? checkDatabaseFile(path) : fileProblem(path);
    };
    r.dataError = check(dataPath);
    r.workError = check(workPath);
    auto conn = std::make_shared<Connection>();
    // Threads: a workspace, its handles and every record set, cursor and
    // statement on them are used by the thread that opened it alone, the
    // user-interface thread (the program's workspace and each lookup
    // component's); no other thread of the program opens a database (the
    // start-up's font-list thread reads fonts only). So the connection is
    // opened without SQLite's connection mutex, which every bind, step and
    // column read would otherwise take and give back.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // SQLite's default page cache is 2 MB, a fraction of a data file with a
    // few hundred thousand masters or ledger rows; pages are taken only as
    // they are read. Files are read through memory mapping up to the size set.
    if (r.dataError.isEmpty()) {
        const int rc = sqlite3_open_v2(QFile::encodeName(dataPath).constData(), &conn->db, flags, nullptr);
        if (rc != SQLITE_OK) {
            r.dataError = openReason(rc, sqliteMessage(conn->db, rc));
        } else {
            sqlite3_busy_timeout(conn->db, 2000);
            r.dataError = readSchema(conn->db, "main");
            if (r.dataError.isEmpty()) r.dataError = tune(conn->db, QStringLiteral("main"), readOnly);
        }
        if (!r.dataError.isEmpty()) {
            sqlite3_close_v2(conn->db);
            conn->db = nullptr;
        }
    }
    if (!conn->db) {
        if (sqlite3_open_v2(":memory:", &conn->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("データベースを初期化できません"));
        sqlite3_busy_timeout(conn->db, 2000);
    }
    sqlite3_exec(conn->db, "pragma foreign_keys = off", nullptr, nullptr, nullptr);
    defineRowFunctions(conn->db);
    if (r.workError.isEmpty()) {
        int rc = SQLITE_OK;
        {
            Stmt st;
            rc = sqlite3_prepare_v2(conn->db, "attach database ? as work", -1, &st.s, nullptr);
            const QByteArray w = QFile::encodeName(workPath);
            if (rc == SQLITE_OK) rc = sqlite3_bind_text(st.s, 1, w.constData(), int(w.size()), SQLITE_TRANSIENT);
            if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
        }
        if (rc != SQLITE_DONE) {
            r.workError = openReason(rc, sqliteMessage(conn->db, rc));
        } else if (!(r.workError = readSchema(conn->db, "work")).isEmpty() ||
                   !(r.workError = tune(conn->db, QStringLiteral("work"), readOnly)).isEmpty()) {
            sqlite3_exec(conn->db, "detach database work", nullptr, nullptr, nullptr);
        } else {
            // The work file holds scratch copies of what the data file holds:
            // the pages its emptied tables free are left as they are, not
            // overwritten with zeros (which a build of SQLite may do by
            // default, writing a long list's table twice over to empty it).
            sqlite3_exec(conn->db, "pragma work.secure_delete = off", nullptr, nullptr, nullptr);
        }
    }
    if (r.dataError.isEmpty()) conn->mainPath = dataPath;
    if (r.workError.isEmpty()) conn->workPath = workPath;
    conn_ = conn;
    data_.conn_ = conn;
    data_.schema_ = QStringLiteral("main");
    data_.path_ = dataPath;
    data_.openError_ = r.dataError;
    work_.conn_ = conn;
    work_.schema_ = QStringLiteral("work");
    work_.path_ = workPath;
    work_.openError_ = r.workError;
    return r;
}

// The file a failed begin, commit or rollback concerns: the one that is
// read-only when that is the reason, else the data file when it is open.
static QString transactionFile(const Connection& c, int rc) {
    if ((rc & 0xff) == SQLITE_READONLY && !c.workPath.isEmpty() && sqlite3_db_readonly(c.db, "work") == 1
        && sqlite3_db_readonly(c.db, "main") != 1)
        return c.workPath;
    return c.mainPath.isEmpty() ? c.workPath : c.mainPath;
}

static void execSimple(const std::shared_ptr<Connection>& c, const QString& sql) {
    if (!c || !c->db) throw DbError(DbError::NotOpen, QStringLiteral("開かれていません"), QString());
    seamBefore(QString(), sql);
    const int rc = sqlite3_exec(c->db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(c->db, rc, transactionFile(*c, rc), sql);
    seamAfter();
}

namespace {

// A table of the data file, for a write that changes nothing; empty when it
// has none.
QString someMainTable(sqlite3* db) {
    Stmt st;
    if (sqlite3_prepare_v2(db, "select name from main.sqlite_master where type = 'table' and name not like 'sqlite!_%' "
                               "escape '!' order by rowid limit 1", -1, &st.s, nullptr) != SQLITE_OK ||
        sqlite3_step(st.s) != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
}

}  // namespace

void Workspace::beginTrans(Lock lock) {
    if (!conn_) throw DbError(QStringLiteral("データベースが開かれていません"));
    QString begin = QStringLiteral("begin");
    if (conn_->depth > 0) {
        begin = QStringLiteral("savepoint sp%1").arg(conn_->depth);
    } else if (lock == Lock::Write) {
        // The data file's write lock alone. "begin immediate" takes the work
        // file's as well, and a commit with two files in a write transaction
        // goes through a super-journal, three more syncs, even when nothing
        // of the work file changed. A write that changes nothing takes the
        // lock of its own file, within the begin's one statement run.
        const QString table = conn_->db ? someMainTable(conn_->db) : QString();
        begin = table.isEmpty() ? QStringLiteral("begin immediate")
                                : QStringLiteral("begin; delete from main.%1 where 0").arg(quoteIdent(table));
    }
    try {
        execSimple(conn_, begin);
    } catch (const DbError&) {
        // The begin ran but the lock was refused: no transaction stays open.
        if (conn_->depth == 0 && conn_->db && !sqlite3_get_autocommit(conn_->db))
            sqlite3_exec(conn_->db, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
    ++conn_->depth;
}

UnsyncedWrites::UnsyncedWrites(Workspace& ws, const Database& db) : db_(db) {
    if (ws.transactionDepth() != 0 || !db.isOpen()) return;
    db_.execute(QStringLiteral("pragma %1.synchronous = off").arg(quoteIdent(db_.schema())));
    on_ = true;
}

UnsyncedWrites::~UnsyncedWrites() {
    if (!on_) return;
    try {
        db_.execute(QStringLiteral("pragma %1.synchronous = full").arg(quoteIdent(db_.schema())));
    } catch (const DbError&) {
        // The workspace closed meanwhile; a new opening sets FULL again.
    }
}

void Workspace::commitTrans() {
    if (!conn_ || conn_->depth == 0) throw DbError(QStringLiteral("トランザクションが開始されていません"));
    // The depth drops only once the commit has run: a commit that fails
    // leaves the transaction open for its guard to roll back.
    const int depth = conn_->depth - 1;
    execSimple(conn_, depth == 0 ? QStringLiteral("commit") : QStringLiteral("release sp%1").arg(depth));
    conn_->depth = depth;
}

void Workspace::rollback() {
    if (!conn_ || conn_->depth == 0) throw DbError(QStringLiteral("トランザクションが開始されていません"));
    --conn_->depth;
    // SQLite may already have rolled back on its own after certain errors.
    if (sqlite3_get_autocommit(conn_->db)) { conn_->depth = 0; return; }
    if (conn_->depth == 0) execSimple(conn_, QStringLiteral("rollback"));
    else execSimple(conn_, QStringLiteral("rollback to sp%1; release sp%1").arg(conn_->depth));
}

int Workspace::transactionDepth() const { return conn_ ? conn_->depth : 0; }

int Workspace::removeStaleSuperJournals() {
    if (!conn_ || !conn_->db || conn_->mainPath.isEmpty() || conn_->depth != 0) return 0;
    sqlite3* db = conn_->db;
    // Taking the locks rolls back any hot journal of an open file first. A
    // writer of another program is not waited for: the next start tries again.
    sqlite3_busy_timeout(db, 0);
    const bool locked = sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_busy_timeout(db, 2000);
    if (!locked) return 0;
    int removed = 0;
    const QFileInfo data(conn_->mainPath);
    const QString prefix = data.fileName() + QStringLiteral("-mj");
    for (const QFileInfo& super : data.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!super.fileName().startsWith(prefix)) continue;
        QFile f(super.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> journals = f.readAll().split('\0');
        f.close();
        // A journal records the super-journal's full path, as SQLite spells
        // it; its file name (random digits included) is what is looked for.
        const QByteArray name = QFile::encodeName(super.fileName());
        bool needed = false;
        for (const QByteArray& journal : journals) {
            if (journal.isEmpty()) continue;
            QFile j(QFile::decodeName(journal));
            if (!j.exists()) continue;
            needed = !j.open(QIODevice::ReadOnly) || j.readAll().contains(name);
            if (needed) break;
        }
        if (!needed && QFile::remove(super.absoluteFilePath())) ++removed;
    }
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    return removed;
}

// ---------------------------------------------------------------- files

bool copyFileAccess(const QString& from, const QString& to) {
    struct stat st {};
    if (::stat(QFile::encodeName(from).constData(), &st) != 0) return false;
    const QByteArray target = QFile::encodeName(to);
    // Owner and group first: changing them may clear set-id bits. Only a
    // privileged process may give a file away; a member of the group may
    // still pass the group on. Where neither is allowed the file stays the
    // process's own, with the same permission bits.
    if (::chown(target.constData(), st.st_uid, st.st_gid) != 0 && ::chown(target.constData(), uid_t(-1), st.st_gid) != 0)
        errno = 0;
    return ::chmod(target.constData(), st.st_mode & 07777) == 0;
}

ExclusiveFile::ExclusiveFile(const QString& path) : path_(path) {
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        const QString why = openReason(rc, sqliteMessage(db_, rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(code, why, path);
    }
    // In exclusive locking mode the lock taken by the first write
    // transaction is kept until the connection closes: no other connection
    // can read or write meanwhile, and none is waited for.
    sqlite3_busy_timeout(db_, 0);
    rc = sqlite3_exec(db_, "pragma locking_mode = exclusive; begin exclusive; commit", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
        busy_ = true;
        return;
    }
    if (rc != SQLITE_OK) {
        try {
            fail(db_, rc, path);
        } catch (...) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw;
        }
    }
}

ExclusiveFile::~ExclusiveFile() { sqlite3_close_v2(db_); }

void ExclusiveFile::compactInto(const QString& to) {
    if (busy_) throw DbError(SQLITE_BUSY, QStringLiteral("他で使用中です"), path_);
    const QByteArray target = QFile::encodeName(to);
    // The copy starts as an empty file of the live file's access: VACUUM INTO
    // takes an empty file, and the data is never briefly readable by others.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw DbError(SQLITE_CANTOPEN, QString::fromLocal8Bit(std::strerror(errno)), to);
    ::close(fd);
    copyFileAccess(path_, to);
    Stmt st;
    int rc = sqlite3_prepare_v2(db_, "vacuum into ?", -1, &st.s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st.s, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st.s);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        QFile::remove(to);
        fail(db_, rc, to);
    }
}

QString ExclusiveFile::differencesFrom(const QString& copy) {
    sqlite3* c = nullptr;
    QString why;
    auto tables = [](sqlite3* db, const char* schema) {
        QStringList names;
        Stmt st;
        const QByteArray sql = QByteArray("select name from ") + schema +
                               ".sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' order by name";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st.s, nullptr) == SQLITE_OK)
            while (sqlite3_step(st.s) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
        return names;
    };
    auto text = [](sqlite3* db, const QString& sql) {
        Stmt st;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st.s, nullptr) != SQLITE_OK || sqlite3_step(st.s) != SQLITE_ROW)
            return QString::fromUtf8(sqlite3_errmsg(db));
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
    };
    const int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        why = openReason(rc, sqliteMessage(c, rc));
    } else if (const QString integrity = text(c, QStringLiteral("pragma integrity_check")); integrity != u"ok") {
        why = QStringLiteral("最適化したファイルが壊れています: %1").arg(integrity);
    } else {
        const QStringList names = tables(db_, "main");
        if (tables(c, "main") != names) why = QStringLiteral("最適化したファイルのテーブルが元のファイルと合いません");
        for (const auto& t : names) {
            if (!why.isEmpty()) break;
            const QString count = QStringLiteral("select count(*) from %1").arg(quoteIdent(t));
            if (text(db_, count) != text(c, count))
                why = QStringLiteral("最適化したファイルのテーブル「%1」の行数が元のファイルと合いません").arg(t);
        }
    }
    sqlite3_close_v2(c);
    return why;
}

void ExclusiveFile::replaceWith(const QString& copy) {
    if (busy_) throw DbError(SQLITE_BUSY, QStringLiteral("他で使用中です"), path_);
    sqlite3* c = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &c, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = openReason(rc, sqliteMessage(c, rc));
        sqlite3_close_v2(c);
        throw DbError(rc, why, copy);
    }
    // The backup writes the whole copy into the file in one write
    // transaction, through the file's rollback journal.
    sqlite3_backup* b = sqlite3_backup_init(db_, "main", c, "main");
    if (!b) {
        sqlite3_close_v2(c);
        fail(db_, sqlite3_errcode(db_), path_);
    }
    rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close_v2(c);
    if (rc != SQLITE_DONE) fail(db_, rc, path_);
}

void backupDatabase(const QString& from, const QString& to, const std::function<void(int)>& progress) {
    sqlite3* src = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(from).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const int code = src ? sqlite3_extended_errcode(src) : rc;
        const QString why = openReason(rc, sqliteMessage(src, rc));
        sqlite3_close_v2(src);
        throw DbError(code, why, from);
    }
    // A writer elsewhere is waited for a while, as the program's own
    // statements wait.
    sqlite3_busy_timeout(src, 5000);
    const QString part = to + QStringLiteral(".part");
    const QByteArray target = QFile::encodeName(part);
    sqlite3* dst = nullptr;
    sqlite3_backup* b = nullptr;
    auto cleanUp = [&] {
        if (b) sqlite3_backup_finish(b);
        b = nullptr;
        sqlite3_close_v2(dst);
        dst = nullptr;
        sqlite3_exec(src, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close_v2(src);
        QFile::remove(part);
    };
    QFile::remove(part);  // a leftover of an interrupted copy
    // The copy starts empty with the access of the source: it is never
    // readable by more people than the file it copies.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        sqlite3_close_v2(src);
        throw DbError(SQLITE_CANTOPEN, why, to);
    }
    ::close(fd);
    copyFileAccess(from, part);
    // The read lock is taken first and held by the read transaction, so every
    // step copies the same moment of the file.
    rc = sqlite3_exec(src, "begin; select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(src);
        const QString why = sqliteMessage(src, rc);
        cleanUp();
        throw DbError(code, why, from);
    }
    rc = sqlite3_open_v2(target.constData(), &dst, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        // The copy is synced once, whole, before it is renamed into place.
        sqlite3_exec(dst, "pragma synchronous = off; pragma journal_mode = off", nullptr, nullptr, nullptr);
        b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) rc = sqlite3_errcode(dst);
    }
    if (rc != SQLITE_OK) {
        const int code = dst ? sqlite3_extended_errcode(dst) : rc;
        const QString why = openReason(rc, sqliteMessage(dst, rc));
        cleanUp();
        throw DbError(code, why, to);
    }
    if (progress) progress(0);
    // Pages of 4 KiB: about 16 MB between two reports.
    do {
        rc = sqlite3_backup_step(b, 4096);
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
            const int total = sqlite3_backup_pagecount(b);
            const int left = sqlite3_backup_remaining(b);
            progress(total > 0 ? int(std::int64_t(total - left) * 100 / total) : 100);
        }
    } while (rc == SQLITE_OK);
    sqlite3_backup_finish(b);
    b = nullptr;
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(dst);
        const QString why = sqliteMessage(dst, rc);
        cleanUp();
        throw DbError(code, why, to);
    }
    rc = sqlite3_close_v2(dst);
    dst = nullptr;
    QString why;
    if (rc != SQLITE_OK) why = openReason(rc, {});
    if (why.isEmpty()) {
        const int f = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
        if (f < 0 || ::fsync(f) != 0) why = QString::fromLocal8Bit(std::strerror(errno));
        if (f >= 0) ::close(f);
    }
    if (why.isEmpty() && ::rename(target.constData(), QFile::encodeName(to).constData()) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (!why.isEmpty()) {
        cleanUp();
        throw DbError(SQLITE_IOERR, why, to);
    }
    cleanUp();
}

void createDatabaseFile(const QString& path, const QString& sql, const std::vector<SeedStatement>& seeds) {
    if (QFileInfo::exists(path)) throw DbError(QStringLiteral("ファイル「%1」が既にあります").arg(path));
    const QString tmp = path + QStringLiteral(".part");
    QFile::remove(tmp);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(tmp).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString err;
    if (rc == SQLITE_OK) {
        char* msg = nullptr;
        const QByteArray script = "begin;\n" + sql.toUtf8();
        rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, &msg);
        if (rc != SQLITE_OK) err = msg ? QString::fromUtf8(msg) : openReason(rc, {});
        sqlite3_free(msg);
        for (const SeedStatement& seed : seeds) {
            if (!err.isEmpty()) break;
            Stmt st;
            const QByteArray text = seed.sql.toUtf8();
            rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st.s, nullptr);
            if (rc != SQLITE_OK) {
                err = sqliteMessage(db, rc);
            } else if (sqlite3_bind_parameter_count(st.s) != int(seed.params.size())) {
                err = QStringLiteral("パラメータの数が合いません (%1 / %2)").arg(seed.params.size()).arg(sqlite3_bind_parameter_count(st.s));
            } else {
                for (size_t i = 0; i < seed.params.size(); ++i) bindValue(st.s, int(i) + 1, seed.params[i]);
                if ((rc = sqlite3_step(st.s)) != SQLITE_DONE) err = sqliteMessage(db, rc);
            }
        }
        if (err.isEmpty() && (rc = sqlite3_exec(db, "commit", nullptr, nullptr, nullptr)) != SQLITE_OK)
            err = sqliteMessage(db, rc);
    } else {
        err = openReason(rc, sqliteMessage(db, rc));
    }
    sqlite3_close_v2(db);
    if (err.isEmpty() && !QFile::rename(tmp, path)) err = QStringLiteral("名前を変更できません");
    if (!err.isEmpty()) {
        QFile::remove(tmp);
        throw DbError(QStringLiteral("ファイル「%1」を作成できません: %2").arg(path, err));
    }
}

// ---------------------------------------------------------------- cursor

Cursor::~Cursor() = default;

Cursor& Cursor::operator=(Cursor&& o) noexcept {
    if (this != &o) {
        lease_.reset();  // while the connection it belongs to is still held
        conn_ = std::move(o.conn_);
        shape_ = std::move(o.shape_);
        lease_ = std::move(o.lease_);
        sql_ = std::move(o.sql_);
        file_ = std::move(o.file_);
    }
    return *this;
}

void Cursor::step() {
    StatementLease& e = *lease_;
    const int rc = sqlite3_step(e.stmt);
    // SQLite prepares a statement afresh after a schema change (a column
    // added, a table rebuilt with other types); its columns are read again.
    const int reprepares = sqlite3_stmt_status(e.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (reprepares != e.reprepares) {
        e.shape = readShape(e.stmt, e.shape->offset);
        e.reprepares = reprepares;
    }
    shape_ = e.shape;
    if (rc == SQLITE_ROW) return;
    lease_.reset();
    if (rc != SQLITE_DONE) fail(conn_->db, rc, file_, sql_);
}

void Cursor::moveNext() {
    if (!lease_) return;
    sqlite3_stmt* s = lease_->stmt;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return;
    lease_.reset();
    if (rc != SQLITE_DONE) fail(conn_->db, rc, file_, sql_);
}

Value Cursor::value(int index) const {
    if (index < 0 || index >= fieldCount()) throw DbError(QStringLiteral("項目番号 %1 がありません").arg(index));
    if (!lease_) throw DbError(QStringLiteral("カレント レコードがありません"));
    return readValue(lease_->stmt, index + shape_->offset, shape_->cols[size_t(index)].type);
}

Value Cursor::value(const QString& field) const {
    const int i = shape_->indexOf(field);
    if (i < 0) throw DbError(QStringLiteral("項目「%1」がありません").arg(field));
    return value(i);
}

bool Cursor::isNull(int index) const {
    if (index < 0 || index >= fieldCount() || !lease_) return value(index).isNull();  // raises its error
    return sqlite3_column_type(lease_->stmt, index + shape_->offset) == SQLITE_NULL;
}

std::int64_t Cursor::rowid() const { return sqlite3_column_int64(lease_->stmt, 0); }

// ---------------------------------------------------------------- statement

Statement Database::prepare(const QString& sql) const {
    requireOpen(*this, conn_, path_, openError_);
    Statement s;
    s.conn_ = conn_;
    s.sql_ = sql;
    s.file_ = path_;
    s.lease_ = lease(*conn_, conn_->plain, qualifyCreate(sql, schema_), false, path_);
    sqlite3_clear_bindings(s.lease_->stmt);
    s.parameters_ = sqlite3_bind_parameter_count(s.lease_->stmt);
    return s;
}

Statement::~Statement() = default;

int Statement::parameterCount() const { return lease_ ? parameters_ : 0; }

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) fail(conn_->db, rc, file_, sql_);
}

void Statement::bind(int index, const Value& v) {
    if (!lease_) throw DbError(QStringLiteral("ステートメントが準備されていません"));
    if (index < 0 || index >= parameterCount())
        throw DbError(SQLITE_RANGE, QStringLiteral("パラメータ %1 がありません").arg(index), file_, sql_);
    if (v.kind() == Value::Kind::Date) {
        // The storage form (Date::toStorage) written as bytes, with no text
        // in between, for the years it writes in four digits.
        const Date d = v.toDate();
        int y = 0, m = 0, day = 0;
        d.date().getDate(&y, &m, &day);
        if (y >= 1 && y <= 9999) {
            char out[19];
            auto put = [&out](int at, int value, int digits) {
                for (int i = digits - 1; i >= 0; --i, value /= 10) out[at + i] = char('0' + value % 10);
            };
            put(0, y, 4);
            out[4] = '-';
            put(5, m, 2);
            out[7] = '-';
            put(8, day, 2);
            out[10] = ' ';
            put(11, d.time().hour(), 2);
            out[13] = ':';
            put(14, d.time().minute(), 2);
            out[16] = ':';
            put(17, d.time().second(), 2);
            return check(sqlite3_bind_text(lease_->stmt, index + 1, out, 19, SQLITE_TRANSIENT));
        }
    }
    bindValue(lease_->stmt, index + 1, v);
}

void Statement::bind(int index, RowMemory& memory) {
    if (!lease_) throw DbError(QStringLiteral("ステートメントが準備されていません"));
    if (index < 0 || index >= parameterCount())
        throw DbError(SQLITE_RANGE, QStringLiteral("パラメータ %1 がありません").arg(index), file_, sql_);
    check(sqlite3_bind_pointer(lease_->stmt, index + 1, &memory, kRowMemoryType, nullptr));
}

int Statement::run() {
    if (!lease_) throw DbError(QStringLiteral("ステートメントが準備されていません"));
    sqlite3_stmt* s = lease_->stmt;
    seamBefore(file_, sql_);
    ++conn_->stats.run;
    int rc;
    {
        // Reset after SQLite's reason of a failure is read, ready for the next run.
        const struct Reset {
            sqlite3_stmt* s;
            ~Reset() { sqlite3_reset(s); }
        } reset{s};
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {}
        if (rc != SQLITE_DONE) fail(conn_->db, rc, file_, sql_);
    }
    seamAfter();
    return sqlite3_changes(conn_->db);
}

// ---------------------------------------------------------------- record set

void Recordset::moveFirst() { pos_ = 0; removed_ = false; }
void Recordset::moveLast() { pos_ = rows_.empty() ? 0 : int(rows_.size()) - 1; removed_ = false; }
void Recordset::moveNext() {
    if (removed_) { removed_ = false; return; }
    if (pos_ < int(rows_.size())) ++pos_;
}
void Recordset::movePrevious() { removed_ = false; if (pos_ >= 0) --pos_; }
void Recordset::move(int absolute) { removed_ = false; pos_ = absolute; }

bool Recordset::findFirst(const QString& field, const Value& v) {
    const int i = indexOf(field);
    if (i < 0) throw DbError(QStringLiteral("項目「%1」がありません").arg(field));
    return findFirst([&](const Recordset& r) { return r.rows_[size_t(r.pos_)][size_t(i)] == v; });
}

void Recordset::requireCurrent() const {
    if (removed_ || pos_ < 0 || pos_ >= int(rows_.size())) throw DbError(QStringLiteral("カレント レコードがありません"));
}

Value Recordset::value(int index) const {
    if (index < 0 || index >= fieldCount()) throw DbError(QStringLiteral("項目番号 %1 がありません").arg(index));
    if (mode_ != Mode::None) return buffer_[size_t(index)];
    requireCurrent();
    return rows_[size_t(pos_)][size_t(index)];
}

Value Recordset::value(const QString& field) const {
    const int i = indexOf(field);
    if (i < 0) throw DbError(QStringLiteral("項目「%1」がありません").arg(field));
    return value(i);
}

void Recordset::edit() {
    if (!updatable()) throw DbError(QStringLiteral("更新できないレコードセットです"));
    requireCurrent();
    buffer_ = rows_[size_t(pos_)];
    dirty_.assign(size_t(fieldCount()), false);
    mode_ = Mode::Edit;
}

void Recordset::addNew() {
    if (!updatable()) throw DbError(QStringLiteral("更新できないレコードセットです"));
    buffer_.assign(size_t(fieldCount()), Value());
    dirty_.assign(size_t(fieldCount()), false);
    mode_ = Mode::Add;
}

void Recordset::editFirstOrAddNew() {
    if (eof() && bof()) {
        addNew();
    } else {
        moveFirst();
        edit();
    }
}

void Recordset::set(const QString& field, const Value& v) {
    if (mode_ == Mode::None) throw DbError(QStringLiteral("編集中ではありません"));
    const int i = indexOf(field);
    if (i < 0) throw DbError(QStringLiteral("項目「%1」がありません").arg(field));
    buffer_[size_t(i)] = v;
    dirty_[size_t(i)] = true;
}

void Recordset::cancelUpdate() { mode_ = Mode::None; buffer_.clear(); dirty_.clear(); }

std::vector<Value> Recordset::reread(std::int64_t rowid) const {
    QStringList names;
    for (const auto& o : shape_->origin) names << quoteIdent(o);
    const QString sql = QStringLiteral("select %1 from %2.%3 where _rowid_ = ?")
                            .arg(names.join(u", "), quoteIdent(shape_->schema), quoteIdent(shape_->table));
    const QString file = conn_->pathOf(shape_->schema);
    const LeaseHandle l = lease(*conn_, conn_->plain, sql, false, file);
    sqlite3_bind_int64(l->stmt, 1, rowid);
    ++conn_->stats.run;
    std::vector<Value> row(static_cast<size_t>(fieldCount()));
    const int rc = sqlite3_step(l->stmt);
    if (rc == SQLITE_ROW)
        for (int i = 0; i < fieldCount(); ++i) row[size_t(i)] = readValue(l->stmt, i, shape_->cols[size_t(i)].type);
    else if (rc != SQLITE_DONE)
        fail(conn_->db, rc, file, sql);
    return row;
}

void Recordset::update() {
    if (mode_ == Mode::None) throw DbError(QStringLiteral("編集中ではありません"));
    QStringList names;
    Params params;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!dirty_[size_t(i)]) continue;
        names << quoteIdent(shape_->origin[size_t(i)]);
        params.push_back(buffer_[size_t(i)]);
    }
    Database db;
    db.conn_ = conn_;
    db.schema_ = QStringLiteral("main");
    db.path_ = conn_->pathOf(shape_->schema);
    const QString target = quoteIdent(shape_->schema) + u'.' + quoteIdent(shape_->table);
    if (mode_ == Mode::Edit) {
        const std::int64_t rid = rowids_[size_t(pos_)];
        if (!names.isEmpty()) {
            QStringList sets;
            for (const auto& n : names) sets << n + QStringLiteral(" = ?");
            params.push_back(Value(qint64(rid)));
            db.execute(QStringLiteral("update %1 set %2 where _rowid_ = ?").arg(target, sets.join(u", ")), params);
        }
        rows_[size_t(pos_)] = reread(rid);
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        if (names.isEmpty()) db.execute(QStringLiteral("insert into %1 default values").arg(target));
        else db.execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(target, names.join(u", "), marks.join(u", ")), params);
        const std::int64_t rid = sqlite3_last_insert_rowid(conn_->db);
        rows_.push_back(reread(rid));
        rowids_.push_back(rid);
        if (rows_.size() == 1) pos_ = 0;
    }
    cancelUpdate();
}

void Recordset::remove() {
    if (!updatable()) throw DbError(QStringLiteral("更新できないレコードセットです"));
    requireCurrent();
    Database db;
    db.conn_ = conn_;
    db.schema_ = QStringLiteral("main");
    db.path_ = conn_->pathOf(shape_->schema);
    db.execute(QStringLiteral("delete from %1.%2 where _rowid_ = ?").arg(quoteIdent(shape_->schema), quoteIdent(shape_->table)),
               {Value(qint64(rowids_[size_t(pos_)]))});
    rows_.erase(rows_.begin() + pos_);
    rowids_.erase(rowids_.begin() + pos_);
    // As with a dynaset, the next moveNext lands on the row after the deleted one.
    removed_ = true;
}

int TextWidth(const ColumnInfo& column) {
    if (column.type != ColumnType::Text) return 0;
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto m = width.match(column.declared);
    return m.hasMatch() ? m.captured(1).toInt() : 255;
}
