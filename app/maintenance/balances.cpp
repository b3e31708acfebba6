#include "app/maintenance/balances.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRunFrom = u"1990/01/01"_s;

// The walk from 0, when the name has a row from that moment; else nothing,
// not even the master.
void walkFrom(const PartySide& side, const QString& name, const QString& from, MasterPolicy policy) {
    if (name.isEmpty() || from.isEmpty()) return;
    const Date start = Date::parse(from);
    if (!start.isValid()) return;
    const QString ledger = QString::fromUtf16(side.ledger), party = QString::fromUtf16(side.ledgerParty);
    if (DataEnv.DataDB.scalar(u"select 1 from %1 where %2 = ? and 日付 >= ? limit 1"_s.arg(ledger, party),
                              {Value(name), Value(start.toStorage())})
            .isNull())
        return;
    WalkLedgerBalances(side, name, Value(start), Money(), policy);
}

// The header's partner column and the ledger's, united: a union compares by
// the first column's collation, so case variants are one name.
QStringList names(const PartySide& side, const QString& headerColumn) {
    const QString header = QString::fromUtf16(side.ledgerHeader), ledger = QString::fromUtf16(side.ledger),
                  party = QString::fromUtf16(side.ledgerParty);
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(
             u"select %2 from %1 where %2 is not null and %2 <> '' union select %4 from %3 where %4 is not null and %4 <> ''"_s
                 .arg(header, headerColumn, ledger, party));
         !c.eof(); c.moveNext())
        out << c.value(0).toString();
    return out;
}

}  // namespace

void Calc残高_売上期首(const QString& name, const QString& from) { walkFrom(kSales, name, from, MasterPolicy::WriteOnly); }
void Calc残高_仕入期首(const QString& name, const QString& from) { walkFrom(kPurchase, name, from, MasterPolicy::None); }

QStringList 売上残高Names() { return names(kSales, u"名称"_s); }
QStringList 仕入残高Names() { return names(kPurchase, u"仕入先名"_s); }

void Recalc売上残高() {
    for (const QString& name : 売上残高Names()) Calc残高_売上期首(name, kRunFrom);
}

void Recalc仕入残高() {
    for (const QString& name : 仕入残高Names()) Calc残高_仕入期首(name, kRunFrom);
}

bool Run残高再計算(bool purchase, const std::function<void(int)>& progress) {
    if (!ShowMsg(Msg::その他確認, u"残高再計算をします"_s)) return false;
    const bool bar = !purchase && progress;
    if (bar) progress(10);
    try {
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
