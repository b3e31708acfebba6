/*
 * Keeps the ledgers' stored balances in step when opening-balance rows (伝票区分 0) or closing-tax
 * rows (伝票区分 15) change, on the sales side (kSales) or the purchase side (kPurchase) as a flag
 * picks. Those rows are copied into work tables (w期首, w締日消費税), where the screen edits and ticks
 * them, and are then written back to or deleted from DataDB. After each change WalkLedgerBalances
 * runs over the names whose rows changed, each name walked once regardless of letter case. A work
 * table has to be filled by its reader before the writers read it back in rowid order.
 */
#include "app/maintenance/balances.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The walk from 0, when the name has a row from that moment; else nothing,
// not even the master.
void walkFrom(const PartySide& side, const QString& name, const QString& from, MasterPolicy policy) {
    // An empty name or start, or a start that does not parse, returns before any query runs.
    if (name.isEmpty() || from.isEmpty()) return;
    const Date start = Date::parse(from);
    if (!start.isValid()) return;
    const QString ledger = QString::fromUtf16(side.ledger), party = QString::fromUtf16(side.ledgerParty);
    // The probe compares the start in its stored form; a name whose rows all lie before it is not
    // walked, so its balances stay as stored.
    if (DataEnv.DataDB.scalar(u"select 1 from %1 where %2 = ? and 日付 >= ? limit 1"_s.arg(ledger, party),
                              {Value(name), Value(start.toStorage())})
            .isNull())
        return;
    // Money() is the zero the walk starts from; sales passes WriteOnly, purchase passes None.
    WalkLedgerBalances(side, name, Value(start), Money(), policy);
}

}  // namespace

void Calc残高_売上期首(const QString& name, const QString& from) { walkFrom(kSales, name, from, MasterPolicy::WriteOnly); }
void Calc残高_仕入期首(const QString& name, const QString& from) { walkFrom(kPurchase, name, from, MasterPolicy::None); }

bool Run残高再計算(bool purchase, const std::function<void(int)>& progress) {
    if (!ShowMsg(Msg::その他確認, u"残高再計算をします"_s)) return false;
    // Only the sales recalculation reports progress: 10 before it starts, and 100 after it, on
    // failure as well as success.
    const bool bar = !purchase && progress;
    if (bar) progress(10);
    try {
        // The recalculation runs as one transaction; a DbError is reported and gives false.
        Transaction t(DataEnv.Ws);
        purchase ? Recalc仕入残高() : Recalc売上残高();
        t.commit();
    } catch (const DbError& e) {
        if (bar) progress(100);
        ReportDbFailure(e, u"残高再計算"_s);
        return false;
    }
    if (bar) progress(100);
    ShowMsg(Msg::その他メッセージ, u"残高の再計算を終わりました"_s);
    return true;
}

namespace {

const PartySide& sideOf(bool purchase) { return purchase ? kPurchase : kSales; }

// Walks a name from its first ledger row, the customer master written; a
// name left without rows has the balance 0.
void walkFromFirst(bool purchase, const QString& name) {
    const PartySide& side = sideOf(purchase);
    // A name with no rows gets Null from min() and is walked from 1900-01-01.
    const Value first = DataEnv.DataDB.scalar(u"select min(日付) from %1 where %2 = ?"_s.arg(
                                                  QString::fromUtf16(side.ledger), QString::fromUtf16(side.ledgerParty)),
                                              {Value(name)});
    // min() gives the stored text, not a typed date.
    WalkLedgerBalances(side, name, Value(first.isNull() ? Date(1900, 1, 1) : Date::parse(first.toString())), Money(),
                       purchase ? MasterPolicy::None : MasterPolicy::WriteOnly);
}

// Adds a name to a list unless it holds it already, without regard to case.
void addOnce(QStringList& names, const QString& name) {
    if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
}

}  // namespace

// Sales keeps the customer's name in w期首's 名称 column, purchase in its 仕入先名 column.
QString 期首NameColumn(bool purchase) { return purchase ? u"仕入先名"_s : u"名称"_s; }

Value Read期首(bool purchase) {
    const PartySide& side = sideOf(purchase);
    const Database& work = DataEnv.WorkDB;
    work.execute(u"delete from w期首"_s);
    const QString insert = u"insert into w期首 (%1, 残高) values (?, ?)"_s.arg(期首NameColumn(purchase));
    Value first;
    // The index led by 伝票区分 finds the opening rows; rowid keeps the
    // ledger's own order.
    for (Cursor c = DataEnv.DataDB.openCursor(u"select %2, 残高, 日付 from %1 where 伝票区分 = 0 order by rowid"_s.arg(
                                                  QString::fromUtf16(side.ledger), purchase ? u"仕入先名"_s : u"顧客名"_s));
         !c.eof(); c.moveNext()) {
        // Only the first non-Null 日付 is kept, with its time of day dropped; with no opening rows
        // the result stays Null.
        if (first.isNull() && !c.value(2).isNull()) first = Value(Date(c.value(2).toDate().date()));
        work.execute(insert, {c.value(0), c.value(1)});
    }
    return first;
}

// Null when w期首 is empty, since SQL sum over no rows gives Null.
Value Calc期首残高() { return DataEnv.WorkDB.scalar(u"select sum(残高) from w期首"_s); }

std::optional<期首Duplicate> 重複期首(bool purchase) {
    const QString col = 期首NameColumn(purchase);
    Recordset rs = DataEnv.WorkDB.openRecordset(
        u"select %1, min(rowid) from w期首 where %1 is not null and %1 <> '' group by %1 collate nocase "
        u"having count(*) > 1 order by min(rowid)"_s.arg(col));
    if (rs.eof()) return std::nullopt;
    return 期首Duplicate{rs.value(0).toString(), rs.value(1).toInt()};
}

void Entry期首(bool purchase, QDate date) {
    const PartySide& side = sideOf(purchase);
    const QString ledger = QString::fromUtf16(side.ledger);
    const QString col = 期首NameColumn(purchase);
    struct Line {
        QString name;
        Value amount;
    };
    std::vector<Line> lines;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select %1, 残高 from w期首 order by rowid"_s.arg(col)); !c.eof(); c.moveNext())
        lines.push_back({c.value(0).isNull() ? QString() : c.value(0).toString(), c.value(1)});
    // An empty w期首 returns here and leaves the ledger's opening rows untouched.
    if (lines.empty()) return;
    // The names whose opening rows go, to be walked again if no line
    // writes them anew.
    QStringList dropped;
    // The names are read before the delete, since afterwards no opening row shows them.
    for (Cursor c = DataEnv.DataDB.openCursor(
             u"select distinct %2 from %1 where 伝票区分 = 0"_s.arg(ledger, QString::fromUtf16(side.ledgerParty)));
         !c.eof(); c.moveNext())
        addOnce(dropped, c.value(0).toString());
    // Every opening row of the side goes, not only those of the listed names.
    DataEnv.DataDB.execute(u"delete from %1 where 伝票区分 = 0"_s.arg(ledger));
    // Opening rows are dated 00:00:01 on the given day; `at` is that same moment as text for
    // walkFrom.
    const Date moment(date, QTime(0, 0, 1));
    const QString at = moment.toText(true);
    const QString insert =
        purchase ? u"insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名, 金額, 残高) values (?, 0, 0, 0, ?, '仕入期首', ?, ?)"_s
                 : u"insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 顧客名, 請求先名, 商品名, 金額, 残高) "
                   u"values (?, 0, 0, 0, ?, ?, '売上期首', ?, ?)"_s;
    QStringList walked;
    for (const Line& l : lines) {
        // A line with no name, a Null amount or zero writes no row, but a named line is still
        // walked from the moment and counted as walked.
        if (!l.name.isEmpty() && !l.amount.isNull() && l.amount.toDouble() != 0) {
            if (purchase)
                DataEnv.DataDB.execute(insert, {Value(moment), l.name, l.amount, l.amount});
            else
                DataEnv.DataDB.execute(insert, {Value(moment), l.name, l.name, l.amount, l.amount});
        }
        if (l.name.isEmpty()) continue;
        purchase ? Calc残高_仕入期首(l.name, at) : Calc残高_売上期首(l.name, at);
        addOnce(walked, l.name);
    }
    // A name that lost its opening row and that no line named is walked from its first remaining
    // row: with old rows for A and B and a single line for 'a', only B goes to walkFromFirst.
    for (const QString& name : dropped)
        if (!walked.contains(name, Qt::CaseInsensitive)) walkFromFirst(purchase, name);
}

void LineDelete期首(bool purchase) {
    const PartySide& side = sideOf(purchase);
    const QString ledger = QString::fromUtf16(side.ledger);
    const QString byName = purchase ? u"仕入先名"_s : u"顧客名"_s;
    QStringList ticked;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select %1 from w期首 where チェック = 1 order by rowid"_s.arg(期首NameColumn(purchase)));
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) ticked << c.value(0).toString();
    QStringList billTo;
    for (const QString& name : ticked) {
        // The balances that change are those of the rows' bill-to names.
        for (Cursor c = DataEnv.DataDB.openCursor(u"select distinct %2 from %1 where %3 = ? and 伝票区分 = 0"_s.arg(
                                                      ledger, QString::fromUtf16(side.ledgerParty), byName),
                                                  {Value(name)});
             !c.eof(); c.moveNext())
            addOnce(billTo, c.value(0).toString());
        // The delete goes by the ticked name's column (顧客名 or 仕入先名); the walks go by the names
        // collected just before.
        DataEnv.DataDB.execute(u"delete from %1 where %2 = ? and 伝票区分 = 0"_s.arg(ledger, byName), {Value(name)});
    }
    for (const QString& name : billTo) walkFromFirst(purchase, name);
    // The ticked work rows are cleared last, once the ledger rows they named are gone.
    DataEnv.WorkDB.execute(u"delete from w期首 where チェック = 1"_s);
}

void Read月締消費税(const 締日消費税Query& q) {
    // An empty name returns before w締日消費税 is cleared, so it keeps its previous rows.
    if (q.name.isEmpty()) return;
    const PartySide& side = sideOf(q.purchase);
    DataEnv.WorkDB.execute(u"delete from w締日消費税"_s);
    // The amount is 金額 plus 内税額, with each Null taken as 0: 1000 and Null give 1000.
    QString sql = u"select 日付, 商品名, coalesce(金額, 0) + coalesce(内税額, 0) from %1 where %2 = ? and 伝票区分 = 15"_s.arg(
        QString::fromUtf16(side.ledger), QString::fromUtf16(side.ledgerParty));
    Params p{Value(q.name)};
    if (q.from.isValid()) {
        sql += u" and 日付 >= ?"_s;
        p.push_back(Value(Date(q.from).toStorage()));
    }
    if (q.to.isValid()) {
        sql += u" and 日付 <= ?"_s;
        // The end date includes the whole day, up to 23:59:59; an invalid from or to leaves that
        // end open.
        p.push_back(Value(Date(q.to, QTime(23, 59, 59)).toStorage()));
    }
    sql += u" order by 日付"_s;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, p); !c.eof(); c.moveNext())
        DataEnv.WorkDB.execute(u"insert into w締日消費税 (チェック, 日付, 商品名, 金額) values (0, ?, ?, ?)"_s,
                               {c.value(0), c.value(1), c.value(2)});
}

bool 締日消費税Ticked() { return !DataEnv.WorkDB.scalar(u"select 1 from w締日消費税 where チェック = 1 limit 1"_s).isNull(); }

void LineDelete締日消費税(const 締日消費税Query& q) {
    if (q.name.isEmpty()) return;
    const PartySide& side = sideOf(q.purchase);
    const QString ledger = QString::fromUtf16(side.ledger), party = QString::fromUtf16(side.ledgerParty);
    const QString byName = q.purchase ? u"仕入先名"_s : u"顧客名"_s;
    QStringList billTo;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 日付 from w締日消費税 where チェック = 1 order by rowid"_s); !c.eof();
         c.moveNext()) {
        // Each ticked date removes every closing-tax row of the name on exactly that 日付, however
        // many there are.
        const Params p{Value(q.name), c.value(0)};
        for (Cursor b = DataEnv.DataDB.openCursor(
                 u"select distinct %2 from %1 where %3 = ? and 日付 = ? and 伝票区分 = 15"_s.arg(ledger, party, byName), p);
             !b.eof(); b.moveNext())
            addOnce(billTo, b.value(0).toString());
        DataEnv.DataDB.execute(u"delete from %1 where %2 = ? and 日付 = ? and 伝票区分 = 15"_s.arg(ledger, byName), p);
    }
    // Each name found is walked from its first remaining row, once only, regardless of letter
    // case.
    for (const QString& name : billTo) walkFromFirst(q.purchase, name);
    DataEnv.WorkDB.execute(u"delete from w締日消費税 where チェック = 1"_s);
}
