// Saving, loading and deleting a sales slip on generated data: 1,000
// customers, 5,000 products, 1,000,000 ledger rows, 100,000 of them of one
// bill-to over the year before today. Targets (median): a 30-line slip dated
// today saved under 20 ms and within 3x the floor (the same rows by prepared
// inserts in one transaction); a slip a year back saved again or deleted
// under 500 ms; a 30-line slip loaded under 15 ms.
#include "app/core/ledger.h"
#include "app/sales/SalesSlip.h"
#include "bench/support/SlipSaveBench.h"

namespace {

const SlipSaveSide<売上伝票> kSalesSlips{
    .master = u"顧客マスタ", .prefix = u"顧客", .ledger = u"顧客元帳", .partyColumns = u"請求先名, 顧客名", .kind = 1,
    .taxing = u"'伝票'",
    .settings = [] {
        自社情報Rec& s = 自社情報Settings;
        s.税区分 = QStringLiteral("外税"), s.税処理 = QStringLiteral("伝票"), s.税端数 = QStringLiteral("切り捨て");
        s.在庫管理 = s.売上実績 = s.顧客登録 = s.商品登録 = true;
    },
    .moreRows = nullptr,
    .balance = [](const QString& partner) { Calc残高(partner, QStringLiteral("2000/01/01")); },
    .partner = &売上伝票::顧客名,
    .save = [](売上伝票& s) { return Entry売上伝票(s).kind == SaveOutcome::Kind::Saved; },
    .remove = [](std::int64_t number) { return Delete売上伝票(number); },
    .load = [](std::int64_t number) { benchmark::DoNotOptimize(Read売上伝票(number)); },
    .extraName = nullptr,
    .extra = nullptr,
};

}  // namespace

int main(int argc, char** argv) { return RunSlipSaveBenchmarks(argc, argv, kSalesSlips); }
