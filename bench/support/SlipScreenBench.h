#pragma once
// What the benchmarks of the slip screens (sales, purchase, quotation)
// generate and measure alike: the product master, the sales history, and a
// multiple placement of 50 products with the totals after it.
#include "platform/db/Database.h"

#include <QStringList>
#include <benchmark/benchmark.h>

// The series n(i) of `count` rows, i from 0, to put before a select over it.
inline QString SeriesOf(int count) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(count - 1);
}

// Products 商品0.. with a reading, unit 個, price i yen, cost i / 2 and i % 997
// as the count column named (売上回数 / 仕入回数).
inline void InsertBenchProducts(const Database& db, int count, const QString& countColumn) {
    db.execute(SeriesOf(count) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, ふりがな, 単位, 単価, 仕入単価, %1) "
                              "SELECT '商品' || i, 'しょうひん' || i, '個', i, i / 2, i % 997 FROM n")
                   .arg(countColumn));
}

// Sales-history rows spread over customers 顧客0 to 顧客<customers - 1>.
inline void InsertBenchSalesHistory(const Database& db, int rows, int customers) {
    db.execute(SeriesOf(rows) +
               QStringLiteral("INSERT INTO 商品売上実績 (顧客名, 名称, 単位, 単価, 仕入単価, 回数) "
                              "SELECT '顧客' || (i % %1), '商品' || (i / %1), '個', i, i, i % 31 FROM n")
                   .arg(customers));
}

// Places products 商品0, 商品<step>, ... (50 of them) from the first line of
// an emptied slip and computes the totals; the emptying is not timed.
template <class Slip>
void PlaceFiftyProducts(benchmark::State& state, Slip* s, int step) {
    QStringList names;
    for (int i = 0; i < 50; ++i) names << QStringLiteral("商品%1").arg(i * step);
    for (auto _ : state) {
        state.PauseTiming();
        s->Clear伝票明細();
        state.ResumeTiming();
        s->PlaceProducts(names, 0);
        s->Calc明細();
    }
}
