/*
 * Computes slip line amounts, gross profit and header totals from cell values and line-table sums,
 * checks amounts against their limits, and rebuilds a slip's line table. Every cell goes through
 * CellNumber before any arithmetic, and Calc明細 sums the table before handing the sums to Calc伝票合計.
 * Each rebuild takes one path inside one Transaction: snapshot copies the lines into the sort
 * table in number order, a pass builds a list of Slots naming snapshot rows or empty lines, and
 * writeBack empties the line table and writes that list back numbered from 1. The snapshot has to
 * come first, since writeBack deletes the rows it would read.
 */
#include "app/core/lines.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"
#include "app/core/money.h"
#include "platform/text/Cp932.h"

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// Puts the drag record and the product-lookup flag of lines.h back to their defaults whenever this
// reset runs.
const SharedStateReset dragReset([] {
    明細DragData = {};
    商品参照済Flag = 0;
});
}  // namespace

// The value is scaled to raw units before rounding, so a scaled 2.5 becomes 2 and 3.5 becomes 4.
Money MoneyHalfEven(double v) {
    // std::nearbyint rounds half to even in the default rounding mode.
    return Money::fromRaw(std::int64_t(std::nearbyint(v * double(Money::Scale))));
}

std::optional<double> CellNumber(const Value& v) {
    if (v.isNumber()) return v.toDouble();
    if (!v.isText()) return std::nullopt;
    // Text is trimmed and its commas are dropped before parsing, so " 1,234 " reads as 1234, while
    // a text of only blanks or commas ends as empty and gives nullopt.
    QString s = v.toString().trimmed();
    s.remove(u',');
    if (s.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = s.toDouble(&ok);
    // A parse that succeeds but is not finite is refused as well, so no infinity reaches the
    // amount arithmetic.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

Value 明細行金額(const Value& 数量, const Value& 単価, const QString& mode) {
    const auto q = CellNumber(数量), p = CellNumber(単価);
    if (!q || !p) return Value();
    return Calc端数(*p * *q, mode);
}

namespace {
// Written as a negation so that a NaN, which fails every comparison, also counts as beyond the
// limit.
bool beyondLimit(double v) { return !(std::abs(v) <= kCalc端数Limit); }
}  // namespace

QString 明細行金額範囲外(int line, const Value& 数量, const Value& 単価) {
    const auto q = CellNumber(数量), p = CellNumber(単価);
    if (!q || !p || !beyondLimit(*q * *p)) return QString();
    return u"%1行目の金額（数量×単価）が上限 %2 を超えています。"_s.arg(line).arg(Calc端数LimitText());
}

QString 伝票金額範囲外(const Database& db, const QString& table, std::initializer_list<Value> totals) {
    // Only rows with both cells present are read, ordered by number and then rowid, so lines
    // sharing a number are checked in the order they were written.
    for (Cursor c = db.openCursor(u"select 行番号, 数量, 単価 from %1 where 数量 is not null and 単価 is not null "
                                  u"order by 行番号, rowid"_s.arg(quoteIdent(table)));
         !c.eof(); c.moveNext()) {
        const QString refusal = 明細行金額範囲外(int(c[0].toInt()), c[1], c[2]);
        // The first refusal ends the scan, so later lines and the totals are not checked.
        if (!refusal.isEmpty()) return refusal;
    }
    // Totals are checked only after every line passes; a total that does not read as a number is
    // skipped, not refused.
    for (const Value& t : totals) {
        const auto v = CellNumber(t);
        if (v && beyondLimit(*v)) return u"伝票の合計金額が上限 %1 を超えています。"_s.arg(Calc端数LimitText());
    }
    return QString();
}

Value 明細行粗利(const Value& 数量, const Value& 仕入単価, const Value& 金額, const QString& mode) {
    const auto q = CellNumber(数量), c = CellNumber(仕入単価);
    // A cost of 0 gives no profit at all rather than the full amount as profit; 金額 is read only
    // after this test.
    if (!q || !c || *c == 0) return Value();
    const auto amount = CellNumber(金額);
    if (!amount) return Value();
    // Example: 数量 3, 仕入単価 100 and 金額 500 give 500 − Calc端数(300) = 200.
    return Money::fromDouble(*amount) - Calc端数(*q * *c, mode);
}

SlipTotals Calc伝票合計(Money T, Money H, Money G, const SlipTaxWords& w, double rate, TotalsRule rule) {
    SlipTotals s;
    s.税抜計 = T;
    s.粗利 = G;
    const bool purchase = rule == TotalsRule::Purchase;
    // A sales slip with a zero total, or a purchase slip whose total and taxable sum are both
    // zero, returns with 税計 and 合計 left Null.
    if (T == Money() && (!purchase || H == Money())) return s;
    // The purchase slip shows its tax for either timing.
    const bool perSlip = purchase || w.税処理 == u"伝票";
    // Example at rate 0.1: H 1,100 gives N 1,000 and X 100, so with T 1,100 the slip shows 税抜計
    // 1,000, 税計 100 and 合計 1,100.
    const auto included = [&] {
        // The net part N = H / (1 + r) held as currency, then the tax H − N.
        const Money N = MoneyHalfEven(H.toDouble() / (1.0 + rate));
        const Money X = Calc端数((H - N).toDouble(), w.税端数);
        s.税計 = X;
        s.税抜計 = T - X;
        s.合計 = T;
    };
    if (w.税区分 == u"外税") {
        if (perSlip) {
            // Example: H 1,234 at rate 0.1 gives 123.4, which 税端数 rounds before it is added to T.
            const Money X = Calc端数(H.toDouble() * rate, w.税端数);
            s.税計 = X;
            s.合計 = T + X;
        } else {
            // 税計 stays Null here.
            s.合計 = T;  // charged on the invoice: no tax on the slip
        }
    } else if (w.税区分 == u"内税") {
        included();
        // The included tax is computed for either timing; it is only marked green when the slip
        // does not bear it.
        s.green = w.税処理 != u"伝票";
    } else {
        // Any other tax word, 非課税 included, leaves the slip without tax.
        s.合計 = T;
    }
    return s;
}

namespace {

// Prefixes the schema and quotes the name, so table names come in unquoted.
QString q(const Database& db, const QString& table) { return db.schema() + u'.' + quoteIdent(table); }

Money sumOf(const Database& db, const QString& sql) {
    const Value v = db.scalar(sql);
    // SQL sum over no rows, or over only Null values, yields Null, which counts as 0.
    return v.isNull() ? Money() : v.toMoney();
}

}  // namespace

SlipTotals Calc明細(const Database& db, const QString& table, const QString& exemptField,
                    const SlipTaxWords& words, const Value& 日付, TotalsRule rule, const QString& profitField) {
    const QString t = q(db, table);
    const Money T = sumOf(db, u"select sum(金額) from "_s + t);
    // coalesce makes a Null exempt flag count as taxable.
    const Money H = sumOf(db, u"select sum(金額) from "_s + t + u" where coalesce("_s + quoteIdent(exemptField) + u", 0) = 0"_s);
    const Money G = profitField.isEmpty() ? Money() : sumOf(db, u"select sum("_s + quoteIdent(profitField) + u") from "_s + t);
    return Calc伝票合計(T, H, G, words, Get消費税率(日付), rule);
}

QString Cut商品名(const QString& text, int bytes) {
    // A name within the byte limit is returned without reading the master.
    if (Cp932ByteLength(text) <= bytes) return text;
    const Value held = DataEnv.DataDB.scalar(u"select count(*) from 商品マスタ where 名称 = ?"_s, {商品Key(text)});
    return held.toInt() > 0 ? text : Cp932Left(text, bytes);
}

QString 商品Key(const QString& text) {
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == u' ') ++a;
    while (b > a && text[b - 1] == u' ') --b;
    return text.mid(a, b - a);
}

// "数量＋単価" turns on both DecimalPrice and DecimalQuantity.
bool DecimalPrice(const QString& setting) { return setting == u"単価" || setting == u"数量＋単価"; }
bool DecimalQuantity(const QString& setting) { return setting == u"数量" || setting == u"数量＋単価"; }

bool WithinLimit(QStringView field, double v) {
    for (const CellLimit& l : kCellLimits)
        if (l.field == field) return v >= l.low && v <= l.high;
    return true;
}

namespace {

// One row of the rebuilt table: a snapshot row by its rowid, or an empty line.
struct Slot {
    // 0 can mark an empty line because the sort table is emptied before each snapshot and its rows
    // get positive rowids as they are inserted.
    std::int64_t from = 0;  // rowid in the sort table; 0: an empty line
};

struct Snapshot {
    std::int64_t rowid;
    // The line's number before the rebuild, 0 when it was Null.
    std::int64_t line;
    // Set only when the name is neither Null nor empty text, unlike CountFilledLines, which counts
    // empty text as a name.
    bool named;
};

QStringList checkColumns(const Database& db, const QString& table) {
    QStringList out;
    for (const ColumnInfo& c : db.columns(table))
        if (c.type == ColumnType::Bit) out << c.name;
    return out;
}

QString joined(const QStringList& cols) {
    QStringList q;
    for (const QString& c : cols) q << quoteIdent(c);
    return q.join(u", "_s);
}

// Writes an empty line numbered `line`: check columns false, the rest Null.
void insertEmpty(const Database& db, const LineTable& t, const QStringList& checks, std::int64_t line) {
    QString sql = u"insert into "_s + q(db, t.table) + u" ("_s + quoteIdent(t.lineField);
    QString values = u"?"_s;
    for (const QString& c : checks) {
        sql += u", "_s + quoteIdent(c);
        values += u", 0"_s;
    }
    db.execute(sql + u") values ("_s + values + u')', {Value(qint64(line))});
}

// Snapshots the lines into the sort table in number order (equal numbers in
// the order written) and reads the snapshot back.
std::vector<Snapshot> snapshot(const Database& db, const LineTable& t, const QStringList& all) {
    const QString cols = joined(all);
    // Emptying the sort table first leaves only this snapshot's rows in it for writeBack to copy
    // by rowid.
    db.execute(u"delete from "_s + q(db, t.sortTable));
    db.execute(u"insert into "_s + q(db, t.sortTable) + u" ("_s + cols + u") select "_s + cols + u" from "_s +
               q(db, t.table) + u" order by "_s + quoteIdent(t.lineField) + u", rowid"_s);
    std::vector<Snapshot> out;
    for (Cursor c = db.openCursor(u"select rowid, "_s + quoteIdent(t.lineField) + u", "_s + quoteIdent(t.nameField) +
                                  u" from "_s + q(db, t.sortTable) + u" order by rowid"_s);
         !c.eof(); c.moveNext()) {
        const Value name = c[2];
        out.push_back({c[0].toInt(), c[1].isNull() ? 0 : c[1].toInt(), !name.isNull() && !(name.isText() && name.toString().isEmpty())});
    }
    return out;
}

// Empties the line table and writes the order in order, numbered 1, 2, 3...
// Snapshot rows carry `cols`; the check columns they do not carry are false.
void writeBack(const Database& db, const LineTable& t, const std::vector<Slot>& order, const QStringList& cols,
               const QStringList& checks) {
    db.execute(u"delete from "_s + q(db, t.table));
    QStringList uncarried;
    for (const QString& c : checks)
        if (!cols.contains(c)) uncarried << c;
    QString extra, zeros;
    for (const QString& c : uncarried) {
        extra += u", "_s + quoteIdent(c);
        zeros += u", 0"_s;
    }
    // The new number is bound at run time, and a source rowid may be bound more than once, which
    // is how CopyLine writes two rows from one snapshot row.
    const QString copy = u"insert into "_s + q(db, t.table) + u" ("_s + quoteIdent(t.lineField) + u", "_s + joined(cols) +
                         extra + u") select ?, "_s + joined(cols) + zeros + u" from "_s + q(db, t.sortTable) +
                         u" where rowid = ?"_s;
    std::int64_t n = 1;
    for (const Slot& s : order) {
        // Columns outside `cols` and the uncarried check columns are not written, so a move or
        // copy, which passes only t.carried, brings no other column of the row across.
        if (s.from) db.execute(copy, {Value(qint64(n)), Value(qint64(s.from))});
        else insertEmpty(db, t, checks, n);
        ++n;
    }
}

QStringList allButLine(const Database& db, const LineTable& t) {
    QStringList out;
    for (const ColumnInfo& c : db.columns(t.table))
        if (c.name != t.lineField) out << c.name;
    return out;
}

QStringList everyColumn(const Database& db, const LineTable& t) {
    QStringList out;
    for (const ColumnInfo& c : db.columns(t.table)) out << c.name;
    return out;
}

// Move and copy: the three or four passes over the snapshot by line number.
template <class Passes>
void rebuildCarried(Workspace& ws, const Database& db, const LineTable& t, Passes&& passes) {
    Transaction tx(ws);
    const QStringList checks = checkColumns(db, t.table);
    // Every column is snapshotted, even though only the carried ones are written back.
    const std::vector<Snapshot> snap = snapshot(db, t, everyColumn(db, t));
    std::vector<Slot> order;
    passes(snap, order);
    writeBack(db, t, order, t.carried, checks);
    tx.commit();
}

void take(const std::vector<Snapshot>& snap, std::vector<Slot>& out, auto pred) {
    // Rows are appended in snapshot order, so lines sharing a number keep their relative order.
    for (const Snapshot& s : snap)
        if (pred(s.line)) out.push_back({s.rowid});
}

}  // namespace

void ClearLines(Workspace& ws, const Database& db, const LineTable& t, const QStringList& alsoEmpty) {
    Transaction tx(ws);
    const QStringList checks = checkColumns(db, t.table);
    db.execute(u"delete from "_s + q(db, t.table));
    // A frame of 0 leaves the table empty; the `alsoEmpty` tables are only emptied and get no
    // empty lines.
    for (int i = 1; i <= t.frame; ++i) insertEmpty(db, t, checks, i);
    for (const QString& other : alsoEmpty) db.execute(u"delete from "_s + q(db, other));
    tx.commit();
}

int CountFilledLines(const Database& db, const LineTable& t) {
    int n = 0;
    for (Cursor c = db.openCursor(u"select "_s + quoteIdent(t.nameField) + u" from "_s + q(db, t.table) +
                                  u" order by "_s + quoteIdent(t.lineField) + u", rowid"_s);
         !c.eof() && !c[0].isNull(); c.moveNext())
        ++n;
    return n;
}

bool InsertLine(Workspace& ws, const Database& db, const LineTable& t, int n) {
    Transaction tx(ws);
    const QStringList checks = checkColumns(db, t.table);
    const std::vector<Snapshot> snap = snapshot(db, t, everyColumn(db, t));
    std::vector<Slot> order;
    bool placed = false;
    for (const Snapshot& s : snap) {
        // The empty slot goes before the first line numbered n or higher; an n of 1 or less puts
        // it at the top, and an n beyond every line appends it.
        if (!placed && s.line >= n) {
            order.push_back({});
            placed = true;
        }
        order.push_back({s.rowid});
    }
    if (!placed) order.push_back({});
    // Only empty lines are cut from the end of the frame.
    for (size_t i = size_t(t.frame); i < order.size(); ++i) {
        if (!order[i].from) continue;
        for (const Snapshot& s : snap)
            if (s.rowid == order[i].from && s.named) return false;  // rolled back: nothing changed
    }
    if (order.size() > size_t(t.frame)) order.resize(size_t(t.frame));
    writeBack(db, t, order, allButLine(db, t), checks);
    tx.commit();
    return true;
}

void MoveLine(Workspace& ws, const Database& db, const LineTable& t, int F, int T) {
    if (F == T) return;
    rebuildCarried(ws, db, t, [&](const std::vector<Snapshot>& snap, std::vector<Slot>& out) {
        if (F < T) {
            take(snap, out, [&](std::int64_t l) { return l < F; });
            take(snap, out, [&](std::int64_t l) { return l > F && l < T; });
            take(snap, out, [&](std::int64_t l) { return l == F; });
            take(snap, out, [&](std::int64_t l) { return l >= T; });
        } else {
            // Example F 5, T 2 gives 1, 5, 2, 3, 4, 6.
            take(snap, out, [&](std::int64_t l) { return l < T; });
            take(snap, out, [&](std::int64_t l) { return l == F; });
            take(snap, out, [&](std::int64_t l) { return l >= T && l < F; });
            take(snap, out, [&](std::int64_t l) { return l > F; });
        }
    });
}

void CopyLine(Workspace& ws, const Database& db, const LineTable& t, int F, int T) {
    if (F == T) return;
    rebuildCarried(ws, db, t, [&](const std::vector<Snapshot>& snap, std::vector<Slot>& out) {
        take(snap, out, [&](std::int64_t l) { return l < T; });
        take(snap, out, [&](std::int64_t l) { return l == F; });
        take(snap, out, [&](std::int64_t l) { return l >= T; });
    });
}
