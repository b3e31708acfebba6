// Saving, loading, deleting and printing a purchase slip on generated data:
// 1,000 suppliers, 5,000 products, 1,000,000 supplier-ledger rows (100,000
// of them of one supplier over the year before today), 200,000 history
// rows. Targets (median): a 30-line slip dated today saved under 25 ms and
// within 3x the floor (the same rows by prepared inserts in one
// transaction); a slip a year back saved again or deleted under 500 ms; the
// period tax over 5,000 per-invoice lines under 5 ms; a 30-line slip loaded
// under 15 ms.
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"
#include "app/purchase/PurchaseSlip.h"
#include "bench/support/SlipSaveBench.h"

namespace {

constexpr int kHistoryRows = 200000;

void periodTax(benchmark::State& state);

const SlipSaveSide<仕入伝票> kPurchaseSlips{
    .master = u"仕入先マスタ", .prefix = u"仕入先", .ledger = u"仕入元帳", .partyColumns = u"仕入先名", .kind = 3,
    // The busy supplier's slips are taxed on the invoice.
    .taxing = u"CASE WHEN c = '仕入先0' THEN '請求書' ELSE '伝票' END",
    .settings = [] {
        自社情報Rec& s = 自社情報Settings;
        s.仕入税区分 = QStringLiteral("外税"), s.仕入税処理 = QStringLiteral("伝票"), s.仕入税端数 = QStringLiteral("切り捨て");
        s.在庫管理 = s.仕入実績 = s.仕入先登録 = s.商品登録 = true;
    },
    .moreRows = [](const Database& db, const QString& series) {
        db.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
        db.execute(series.arg(kHistoryRows - 1) +
                   QStringLiteral("INSERT INTO 商品仕入実績 (仕入先名, 名称, 単位, 単価, 回数) "
                                  "SELECT '仕入先' || (i % %1), '商品' || (i / %1), '個', 60, 1 FROM n")
                       .arg(slip_save_bench::kPartners));
    },
    .balance = [](const QString& partner) { Calc残高(kPurchase, partner, QStringLiteral("2000/01/01")); },
    .partner = &仕入伝票::仕入先名,
    .save = [](仕入伝票& s) {
        Entry仕入伝票(s);
        return true;
    },
    .remove = [](std::int64_t number) {
        Delete仕入伝票(number);
        return true;
    },
    .load = [](std::int64_t number) { benchmark::DoNotOptimize(Read仕入伝票(number)); },
    .extraName = "BM_PeriodTax",
    .extra = periodTax,
};

// The busy supplier's period of January 2024: about 8,000 per-invoice lines.
void periodTax(benchmark::State& state) {
    if (!slip_save_bench::prepare(kPurchaseSlips)) return state.SkipWithError("start-up failed");
    for (auto _ : state) {
        Transaction t(DataEnv.Ws);
        Calc消費税(kPurchase, QStringLiteral("仕入先0"), Value(QStringLiteral("2024/01/15")), QStringLiteral("切り捨て"), Value(31));
        t.commit();
    }
}

}  // namespace

int main(int argc, char** argv) { return RunSlipSaveBenchmarks(argc, argv, kPurchaseSlips); }
