#pragma once
// The check the money postings' tests share: a partner's stored running
// balances are those a fresh walk of its ledger would store.
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <QStringList>

// The stored 残高 of `name`'s ledger rows, in the walk's order; Null as "".
inline QStringList StoredBalances(const PartySide& side, const QString& name) {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(
             QStringLiteral("select 残高 from %1 where %2 = ? order by 日付, 伝票番号, 伝票区分, 行番号")
                 .arg(QString::fromUtf16(side.ledger), QString::fromUtf16(side.ledgerParty)),
             {name});
         !c.eof(); c.moveNext())
        out << c.value(0).toString();
    return out;
}

// Each of `names` (none: every partner of the side's ledger) keeps the
// balances a walk from its first row gives (the walk itself rolled back), and
// where the side's master keeps a balance, it holds the last row's.
inline void ExpectBalancesWalked(const PartySide& side, QStringList names = {}) {
    if (names.isEmpty())
        for (Cursor c = DataEnv.DataDB.openCursor(QStringLiteral("select distinct %2 from %1 where %2 <> ''")
                                                      .arg(QString::fromUtf16(side.ledger),
                                                           QString::fromUtf16(side.ledgerParty)));
             !c.eof(); c.moveNext())
            names << c.value(0).toString();
    for (const QString& n : names) {
        const QStringList stored = StoredBalances(side, n);
        const Value master = side.masterKeepsBalance
                                 ? DataEnv.DataDB.scalar(QStringLiteral("select 残高 from %1 where 名称 = ?")
                                                             .arg(QString::fromUtf16(side.master)),
                                                         {n})
                                 : Value();
        Transaction t(DataEnv.Ws);
        Calc残高(side, n, Value(QStringLiteral("1900/01/01")));
        EXPECT_EQ(StoredBalances(side, n), stored) << n.toStdString();
        if (side.masterKeepsBalance && !stored.isEmpty()) EXPECT_EQ(master.toString(), stored.last()) << n.toStdString();
    }
}
