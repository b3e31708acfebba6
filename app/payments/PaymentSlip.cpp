/*
 * Gives the payment side its two supplier lists, its posting of a day's lines and its opening
 * balance for a supplier. The posting and the ledger balance are handed to shared routines.
 */
#include "app/payments/PaymentSlip.h"

#include "app/base/DataEnv.h"
#include "app/core/ledger.h"

using namespace Qt::StringLiterals;

std::optional<QStringList> 出金仕入先List() {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select 名称 from 仕入先マスタ order by rowid"_s); !c.eof(); c.moveNext())
        out << (c.value(0).isNull() ? QString() : c.value(0).toString());
    // No supplier at all gives no value; otherwise one empty entry follows the names.
    if (out.isEmpty()) return std::nullopt;
    out << QString();
    return out;
}

void Entry出金伝票(QDate day, const MoneySlipProgress& progress) {
    if (!day.isValid()) return;
    if (progress) progress(10);
    // The transaction begins only after the 10% progress step; if Post入出金明細 throws, commit is
    // never reached.
    Transaction t(DataEnv.Ws);
    Post入出金明細(k出金伝票, day, progress);
    t.commit();
    if (progress) progress(100);
}

Money Get仕入残高(const QString& name, QDate day) {
    if (name.isEmpty() || !day.isValid()) return Money();
    return Get仕入元帳残高(name, Value(Date(day)));
}

QStringList 出金一覧仕入先List() {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select 名称 from 仕入先マスタ order by ふりがな, rowid"_s); !c.eof();
         c.moveNext())
        out << (c.value(0).isNull() ? QString() : c.value(0).toString());
    return out;
}
