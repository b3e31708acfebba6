/*
 * Builds the shared ledger data set that ledger benchmarks read, inside StartWithData's single
 * transaction. The test clock is fixed first, then both masters, both ledgers and both header
 * tables are filled from generated series. Later calls return at once without refilling.
 */
#pragma once
// Generated ledgers for the benchmarks that read them: 2,000 customers and
// 500 suppliers, 1,000,000 rows in each ledger and 200,000 slip headers on
// each side over 2024, 5,000 products; started as the program starts, the
// clock at 2025/01/01 09:30. Made once a run; false when start-up failed.
#include "app/base/Clock.h"
#include "bench/support/GeneratedData.h"

inline bool PrepareLedgers() {
    return StartWithData([](const Database& db) {
        SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
        db.execute(Series(1999) + QStringLiteral("INSERT INTO 顧客マスタ (名称, ふりがな) SELECT '顧客' || i, 'こ' || i FROM n"));
        db.execute(Series(499) + QStringLiteral("INSERT INTO 仕入先マスタ (名称, ふりがな) SELECT '仕入先' || i, 'し' || i FROM n"));
        // One pass per side: kind 1 writes customers to 顧客元帳, kind 3 writes suppliers to 仕入元帳. The
        // last field is the number of parties to cycle through.
        for (const auto& [ledger, party, kind, parties] :
             {std::tuple{QStringLiteral("顧客元帳"), QStringLiteral("請求先名"), 1, 2000},
              std::tuple{QStringLiteral("仕入元帳"), QStringLiteral("仕入先名"), 3, 500}}) {
            const QString prefix = kind == 1 ? QStringLiteral("顧客") : QStringLiteral("仕入先");
            db.execute(Series(999999) +
                       QStringLiteral("INSERT INTO %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 金額, 残高) "
                                      "SELECT '%3' || (i % %4), strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', (i / 2740) || ' days', "
                                      "(i % 36000) || ' seconds'), 100000 + i / 5, %5, i % 5, '商品' || (i % 5000), 1, 100, i "
                                      "FROM n")
                           .arg(ledger, party, prefix)
                           .arg(parties)
                           .arg(kind));
        }
        // Headers spread 548 per day over the same 365 days and use the same slip numbers 100000
        // to 299999 as the ledger. The due date is 30 days after the slip date.
        db.execute(Series(199999) +
                   QStringLiteral("INSERT INTO 顧客元帳ヘッダ (伝票番号, 日付, 名称, 金額, 税抜計, 粗利, 入金予定日) "
                                  "SELECT 100000 + i, date('2024-01-01', (i / 548) || ' days') || ' 00:00:00', '顧客' || (i % 2000), "
                                  "500, 500, 50, date('2024-01-01', (i / 548 + 30) || ' days') || ' 00:00:00' FROM n"));
        // Same spread as the customer headers, with names cycling over the 500 suppliers and no
        // 粗利.
        db.execute(Series(199999) +
                   QStringLiteral("INSERT INTO 仕入元帳ヘッダ (伝票番号, 日付, 名称, 金額, 税抜計, 出金予定日) "
                                  "SELECT 100000 + i, date('2024-01-01', (i / 548) || ' days') || ' 00:00:00', '仕入先' || (i % 500), "
                                  "400, 400, date('2024-01-01', (i / 548 + 30) || ' days') || ' 00:00:00' FROM n"));
    });
}
