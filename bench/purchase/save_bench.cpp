// Saving, loading, deleting and printing a purchase slip on generated data:
// 1,000 suppliers, 5,000 products, 1,000,000 supplier-ledger rows (100,000
// of them of one supplier over the year before today), 200,000 history
// rows. Targets (median): a 30-line slip dated today saved under 25 ms and
// within 3x the floor (the same rows by prepared inserts in one
// transaction); a slip a year back saved again or deleted under 500 ms; the
// period tax over 5,000 per-invoice lines under 5 ms; a 30-line slip loaded
// under 15 ms.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/base/StartUp.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"
#include "app/purchase/PurchaseSlip.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSuppliers = 1000;
constexpr int kProducts = 5000;
constexpr int kLedgerRows = 1000000;
constexpr int kBusyRows = 100000;  // rows of the supplier 仕入先0
constexpr int kHistoryRows = 200000;

bool prepare() {
    static QTemporaryDir dir;
    static bool done = false;
    if (done) return true;
    if (!RunStartUp(dir.path()).isEmpty()) return false;
    SetClockForTests(QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
    自社情報Rec& s = 自社情報Settings;
    s.仕入税区分 = QStringLiteral("外税"), s.仕入税処理 = QStringLiteral("伝票"), s.仕入税端数 = QStringLiteral("切り捨て");
    s.在庫管理 = s.仕入実績 = s.仕入先登録 = s.商品登録 = true;
    const Database db = DataEnv.DataDB;
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    Transaction t(DataEnv.Ws);
    db.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
    db.execute(series.arg(kSuppliers - 1) + QStringLiteral("INSERT INTO 仕入先マスタ (名称) SELECT '仕入先' || i FROM n"));
    db.execute(series.arg(kProducts - 1) +
               QStringLiteral("INSERT INTO 商品マスタ (名称, 単位, 単価, 仕入単価, 在庫管理, 在庫数, 在庫単価) "
                              "SELECT '商品' || i, '個', 100, 60, 1, 1000, 60 FROM n"));
    // One slip of 30 lines per 30 rows, dated through 2024; the busy
    // supplier's slips are taxed on the invoice.
    db.execute(series.arg(kLedgerRows - 1) +
               QStringLiteral("INSERT INTO 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 数量, 単価, 金額, 税区分, 税処理) "
                              "SELECT c, strftime('%Y-%m-%d %H:%M:%S', '2024-01-01', (i / 30 % 366) || ' days', "
                              "(i / 30 % 36000) || ' seconds'), 100000 + i / 30, 3, i % 30, '商品' || (i % %1), 1, 100, 100, "
                              "'外税', CASE WHEN c = '仕入先0' THEN '請求書' ELSE '伝票' END "
                              "FROM (SELECT i, CASE WHEN i < %2 THEN '仕入先0' ELSE '仕入先' || (1 + i / 30 % 999) END c FROM n)")
                   .arg(kProducts).arg(kBusyRows));
    db.execute(series.arg(kHistoryRows - 1) +
               QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称, 単位, 単価, 回数) "
                              "SELECT '仕入先' || (i % %1), '商品' || (i / %1), '個', 60, 1 FROM n").arg(kSuppliers));
    t.commit();
    Transaction w(DataEnv.Ws);
    Calc残高(kPurchase, QStringLiteral("仕入先0"), QStringLiteral("2000/01/01"));
    w.commit();
    done = true;
    return true;
}

仕入伝票 slip(const QString& number, QDate day, const QString& supplier, int price) {
    仕入伝票 s;
    s.伝票番号 = number, s.日付 = Value(Date(day)), s.仕入先名 = supplier;
    s.税区分 = QStringLiteral("外税"), s.税処理 = QStringLiteral("伝票"), s.税端数 = QStringLiteral("切り捨て");
    for (int i = 0; i < 30; ++i) {
        仕入明細 l;
        l.商品名 = QStringLiteral("商品%1").arg(i * 7), l.数量 = 2, l.単価 = price, l.金額 = 2 * price, l.単位 = QStringLiteral("個");
        s.明細.push_back(l);
    }
    s.税計 = 30 * 2 * price / 10;
    return s;
}

void BM_SaveToday(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    int number = 8000000;
    for (auto _ : state) {
        仕入伝票 s = slip(QString::number(++number), QDate(2025, 1, 1), QStringLiteral("仕入先%1").arg(number % kSuppliers), 100);
        Entry仕入伝票(s);
    }
}

// The floor: the same 30 line rows, tax row and header by prepared inserts in one transaction.
void BM_SaveTodayFloor(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    const Database db = DataEnv.DataDB;
    int number = 9000000;
    for (auto _ : state) {
        ++number;
        Transaction t(DataEnv.Ws);
        for (int i = 0; i < 31; ++i)
            db.execute(QStringLiteral("insert into 仕入元帳 (伝票番号, 仕入先名, 日付, 行番号, 伝票区分, 単価, 数量, 金額, 商品名) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {number, QStringLiteral("仕入先1"), QStringLiteral("2025-01-01 09:30:00"), i, 3, 100, 2, 200,
                        QStringLiteral("商品1")});
        db.execute(QStringLiteral("insert into 仕入元帳ヘッダ (伝票番号, 日付, 名称) values (?, ?, ?)"),
                   {number, QStringLiteral("2025-01-01 00:00:00"), QStringLiteral("仕入先1")});
        t.commit();
    }
}

// A slip a year back of the busy supplier: saved again unchanged, and with
// another amount (every later row rewritten).
void BM_ResaveYearBack(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    const bool change = state.range(0) != 0;
    int price = 100;
    for (auto _ : state) {
        if (change) price = price == 100 ? 101 : 100;
        仕入伝票 s = slip(QStringLiteral("7000000"), QDate(2024, 1, 2), QStringLiteral("仕入先0"), price);
        s.時刻 = QStringLiteral("10:00:00");
        Entry仕入伝票(s);
    }
}

void BM_DeleteYearBack(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        state.PauseTiming();
        仕入伝票 s = slip(QStringLiteral("7000001"), QDate(2024, 1, 2), QStringLiteral("仕入先0"), 100);
        s.時刻 = QStringLiteral("11:00:00");
        Entry仕入伝票(s);
        state.ResumeTiming();
        Delete仕入伝票(7000001);
    }
}

// The busy supplier's period of January 2024: about 8,000 per-invoice lines.
void BM_PeriodTax(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        Transaction t(DataEnv.Ws);
        Calc消費税(kPurchase, QStringLiteral("仕入先0"), Value(QStringLiteral("2024/01/15")), QStringLiteral("切り捨て"), Value(31));
        t.commit();
    }
}

void BM_Load(benchmark::State& state) {
    if (!prepare()) return state.SkipWithError("start-up failed");
    仕入伝票 s = slip(QStringLiteral("7000002"), QDate(2024, 6, 1), QStringLiteral("仕入先5"), 100);
    Entry仕入伝票(s);
    for (auto _ : state) benchmark::DoNotOptimize(Read仕入伝票(7000002));
}

}  // namespace

BENCHMARK(BM_SaveToday)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveTodayFloor)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ResaveYearBack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_DeleteYearBack)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeriodTax)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
