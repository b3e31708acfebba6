/*
 * Moves one day's receipts or payments between the side's ledger and the work lines a grid edits.
 * Reading copies the day's rows onto numbered lines and snapshots them; posting deletes the day's
 * rows and writes one row per line with an amount; deleting removes the day's rows. Posting and
 * deleting first gather the partners of the old rows in a WalkList, add the partners written, and
 * then call Calc残高 once per partner from its earliest day. The day's rows are always chosen by
 * dayRows and dayParams, so reading, posting, checking and deleting all see the same set.
 */
#include "app/core/money_slip.h"

#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
#include "app/core/party.h"
#include "platform/text/Cp932.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString col(const char16_t* name) { return QString::fromUtf16(name); }

void step(const MoneySlipProgress& p, int v) {
    if (p) p(v);
}

bool blank(const Value& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

Value dayValue(QDate day) { return Value(Date(day)); }

// The day's rows of both kinds. Receipts are chosen by 入金日付 (midnight),
// which the index (伝票区分, 入金日付) serves; payments by the payment number
// at the day's 入出金時刻, which the index (伝票番号, 日付) serves.
QString dayRows(const MoneySlipSide& side) {
    const QString kinds = u"伝票区分 in (%1, %2)"_s.arg(side.kind).arg(side.discountKind);
    // For receipts, both kinds are matched on the paid-on column, bound to the day at midnight.
    if (side.byPaidOn) return kinds + u" and %1 = ?"_s.arg(col(side.party->paidOn));
    // For payments, rows must carry the fixed payment slip number and a 日付 equal to the day at
    // 入出金時刻, so a line written with its own 日付 is found only on that day.
    return u"伝票番号 = %1 and 日付 = ? and "_s.arg(入出金伝票番号) + kinds;
}
Params dayParams(const MoneySlipSide& side, QDate day) {
    return {side.byPaidOn ? dayValue(day) : Value(入出金日時(day))};
}

// The partners whose balances a posting or delete walks, each once from the
// earliest day it needs. Names compare without regard to case, as the
// ledger's name column does.
class WalkList {
public:
    void add(const QString& name, QDate from) {
        if (name.trimmed().isEmpty()) return;
        for (auto& [n, d] : items_)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                // A partner seen again only moves its start earlier: adding the 10th and then the
                // 3rd leaves the 3rd.
                if (from < d) d = from;
                return;
            }
        items_.emplace_back(name, from);
    }
    void walk(const PartySide& party) const {
        for (const auto& [n, d] : items_) Calc残高(party, n, dayValue(d));
    }

private:
    std::vector<std::pair<QString, QDate>> items_;
};

void addBlankLines(const MoneySlipSide& side, int from, int to) {
    const Database work = DataEnv.WorkDB;
    const QString insert = u"insert into %1 (行番号) values (?)"_s.arg(col(side.work));
    for (int i = from; i <= to; ++i) work.execute(insert, {i});
}

// The partners of the day's rows, before they are removed.
void addRemoved(const MoneySlipSide& side, QDate day, WalkList& walks) {
    // Null partners are skipped, and every partner found starts its walk from the day itself.
    for (Cursor c = DataEnv.DataDB.openCursor(u"select distinct %1 from %2 where "_s.arg(
                                                   col(side.party->ledgerParty), col(side.party->ledger)) +
                                                   dayRows(side),
                                               dayParams(side, day));
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) walks.add(c.value(0).toString(), day);
}

void registerMoneyKinds(const MoneySlipSide& side) {
    if (!(自社情報Settings.*side.金種登録)) return;
    std::vector<QString> kinds;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 金種 from %1 order by rowid"_s.arg(col(side.work))); !c.eof();
         c.moveNext())
        if (!blank(c.value(0))) kinds.push_back(c.value(0).toString());
    // Every non-blank kind goes to AddCmd金種 in line order, once for each line that holds it.
    for (const QString& k : kinds) side.AddCmd金種(k);
}

// Every named line, with an amount or not, gives its name a master row
// holding the name alone when it has none (the name compares without regard
// to case, as the master's key does).
void registerNames(const MoneySlipSide& side) {
    // k入金伝票 has no switch, so receipts never register names.
    if (!side.名称登録 || !(自社情報Settings.*side.名称登録)) return;
    std::vector<QString> names;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 名称 from %1 order by rowid"_s.arg(col(side.work))); !c.eof();
         c.moveNext())
        if (!blank(c.value(0))) names.push_back(c.value(0).toString());
    const QString master = col(side.party->master);
    // The name is bound twice: once for the insert and once for the existence check.
    const QString insert =
        u"insert into %1 (名称) select ? where not exists (select 1 from %1 where 名称 = ?)"_s.arg(master);
    for (const QString& n : names) DataEnv.DataDB.execute(insert, {n, n});
}

// One row per line with an amount, in line order. A blank name takes the
// carried partner: that of the nearest line above with a name and an amount,
// unless a line without an amount lies between.
void writeRows(const MoneySlipSide& side, QDate day, WalkList& walks) {
    const PartySide& p = *side.party;
    const Database db = DataEnv.DataDB;
    Cursor c = DataEnv.WorkDB.openCursor(
        u"select 名称, 金種, %1, 値引き, 日付 from %2 order by rowid"_s.arg(col(side.amount), col(side.work)));
    QStringList columns{u"伝票番号"_s, u"日付"_s, col(p.paidOn), u"伝票区分"_s, u"行番号"_s, col(p.ledgerParty),
                        u"商品名"_s, col(p.ledgerPaid)};
    // When alsoParty is set, the carried partner is written to that column too.
    if (p.alsoParty) columns << col(p.alsoParty);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << u"?"_s;
    const QString insert = u"insert into %1 (%2) values (%3)"_s.arg(col(p.ledger), columns.join(u", "_s),
                                                                   marks.join(u", "_s));
    QString carried;
    int position = 0;
    for (; !c.eof(); c.moveNext()) {
        const Value amount = c.value(2);
        if (amount.isNull()) {
            // A line without an amount breaks the carry. With the lines "A 100", " 200", "(no
            // amount)" and " 300", the first two rows go to A and the last goes to an empty name,
            // which 名称なし行 reports at position 3.
            carried.clear();
            continue;
        }
        if (!blank(c.value(0))) carried = c.value(0).toString();
        const Date own = c.value(4).toDate();
        // A line's own 日付 overrides the screen's day, both for its row and for its balance walk.
        const QDate lineDay = own.isValid() ? own.date() : day;
        const bool discount = !c.value(3).isNull() && c.value(3).toBool();
        // 行番号 counts only the rows written, starting from 0, so lines without an amount leave no
        // gaps.
        Params values{入出金伝票番号, Value(入出金日時(lineDay)), dayValue(lineDay),
                      discount ? side.discountKind : side.kind, position++, carried, c.value(1), amount};
        if (p.alsoParty) values.push_back(carried);
        db.execute(insert, values);
        walks.add(carried, lineDay);
    }
}

}  // namespace

int 入出金伝票行数(const MoneySlipSide& side) {
    const int n = 自社情報Settings.*side.最大行数;
    return n > 0 ? n : 100;
}

void Clear入出金明細(const MoneySlipSide& side, int lines) {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from %1"_s.arg(col(side.work)));
    addBlankLines(side, 1, lines);
    t.commit();
}

void Read入出金明細(const MoneySlipSide& side, QDate day, const MoneySlipProgress& progress) {
    // An invalid day returns before any progress is reported.
    if (!day.isValid()) return;
    step(progress, 10);
    struct Row {
        Value 行番号, 日付, 名称, 伝票区分, 商品名, 金額;
    };
    std::vector<Row> rows;
    Cursor c = DataEnv.DataDB.openCursor(u"select 行番号, 日付, %1, 伝票区分, 商品名, %2 from %3 where "_s.arg(
                                             col(side.lineName), col(side.party->ledgerPaid), col(side.party->ledger)) +
                                             dayRows(side) + u" order by 行番号, 日付, rowid"_s,
                                         dayParams(side, day));
    // The ledger rows are held in memory before the work transaction begins.
    for (; !c.eof(); c.moveNext())
        rows.push_back({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
    const Database work = DataEnv.WorkDB;
    const QString lines = col(side.work), copy = col(side.workCopy);
    // The screen's lines only: see UnsyncedWrites.
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from %1"_s.arg(lines));
    // A day with more rows than the default line count gets one line per row: 120 rows against 100
    // lines gives 120 lines.
    addBlankLines(side, 1, std::max<int>(入出金伝票行数(side), int(rows.size())));
    step(progress, 30);
    // Rows fill lines by position: the first row (行番号 0) the first line.
    const QString fill = u"update %1 set 読込行番号 = ?, 読込日付 = ?, 名称 = ?, 値引き = ?, 金種 = ?, %2 = ? "
                         u"where 行番号 = ?"_s.arg(lines, col(side.amount));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        // Any 伝票区分 other than the side's discount kind reads back as money received or paid.
        const bool discount = !r.伝票区分.isNull() && r.伝票区分.toInt() == side.discountKind;
        // The ledger's own 行番号 and 日付 are kept in 読込行番号 and 読込日付.
        work.execute(fill, {r.行番号, r.日付, r.名称, discount, r.商品名, r.金額, int(i + 1)});
    }
    step(progress, 50);
    work.execute(u"delete from %1"_s.arg(copy));
    work.execute(u"insert into %1 select * from %2 order by rowid"_s.arg(copy, lines));
    t.commit();
    step(progress, 80);
    step(progress, 100);
}

入出金伝票計 Calc入出金明細(const MoneySlipSide& side) {
    入出金伝票計 out;
    // sum and count both skip Null amounts, so a 0 amount counts as a line while a blank line does
    // not.
    Recordset r = DataEnv.WorkDB.openRecordset(
        u"select sum(%1), count(%1) from %2"_s.arg(col(side.amount), col(side.work)));
    if (!r.eof()) {
        if (!r.value(0).isNull()) out.合計 = Value(Money::fromDouble(r.value(0).toDouble()));
        out.件数 = r.value(1).toInt();
    }
    return out;
}

bool Has入出金(const MoneySlipSide& side, QDate day) {
    if (!day.isValid()) return false;
    return !DataEnv.DataDB
                .scalar(u"select 1 from %1 where "_s.arg(col(side.party->ledger)) + dayRows(side) + u" limit 1"_s,
                        dayParams(side, day))
                .isNull();
}

std::optional<int> 名称なし行(const MoneySlipSide& side) {
    Cursor c = DataEnv.WorkDB.openCursor(u"select 名称, %1 from %2 order by rowid"_s.arg(col(side.amount), col(side.work)));
    bool carried = false;
    // This is the same carry rule writeRows applies, so the position found is the line that would
    // be posted with an empty name.
    for (int i = 0; !c.eof(); c.moveNext(), ++i) {
        if (c.value(1).isNull()) {
            carried = false;
            continue;
        }
        if (!blank(c.value(0))) carried = true;
        else if (!carried) return i;
    }
    return std::nullopt;
}

QString 入出金名称(const MoneySlipSide& side, const QString& text) {
    // A name that fits is never looked up.
    const QString cut = Cp932Left(text, 40);
    // A longer text stays whole only when LoadPartyTerms finds it as a partner; otherwise it is
    // cut to 40 bytes.
    if (cut == text || LoadPartyTerms(*side.party, text)) return text;
    return cut;
}

QStringList 入出金金種List(const MoneySlipSide& side) {
    QStringList out;
    // Null texts are left out, stored order is rowid order, and at most 101 texts are taken.
    for (Cursor c = DataEnv.DataDB.openCursor(
             u"select sname from コードマスタ where kcode = ? and sname is not null order by rowid limit 101"_s,
             {col(side.金種kcode)});
         !c.eof(); c.moveNext())
        out << c.value(0).toString();
    out << QString();
    return out;
}

void Post入出金明細(const MoneySlipSide& side, QDate day, const MoneySlipProgress& progress,
                     const std::function<void(int)>& stageDone) {
    auto done = [&](int stage) {
        if (stageDone) stageDone(stage);
    };
    // Registration comes first, and then the old rows' partners are gathered before the delete
    // removes those rows.
    registerMoneyKinds(side);
    registerNames(side);
    step(progress, 40);
    WalkList walks;
    addRemoved(side, day, walks);
    // No transaction is opened here, because the caller's transaction covers both removing and
    // writing.
    DataEnv.DataDB.execute(u"delete from %1 where "_s.arg(col(side.party->ledger)) + dayRows(side), dayParams(side, day));
    done(1);
    step(progress, 50);
    writeRows(side, day, walks);
    done(2);
    step(progress, 80);
    // Balances are walked only after every row is written, from each partner's earliest day among
    // the removed and written rows.
    walks.walk(*side.party);
    done(3);
}

void Delete入出金明細(const MoneySlipSide& side, QDate day) {
    if (!day.isValid()) return;
    Transaction t(DataEnv.Ws);
    WalkList walks;
    // The partners must be read before the delete, from the rows that the same dayRows condition
    // then removes.
    addRemoved(side, day, walks);
    DataEnv.DataDB.execute(u"delete from %1 where "_s.arg(col(side.party->ledger)) + dayRows(side), dayParams(side, day));
    walks.walk(*side.party);
    t.commit();
}
