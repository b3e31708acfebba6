// Reading, posting and clearing the receipts of a day on generated data:
// 1,000 customers, 1,000,000 ledger rows over 2024. Targets (median):
// posting 100 lines of 50 customers dated today under 50 ms; posting a day a
// year back whose 10 customers have 10,000 later rows each under 500 ms;
// reading a day of 100 receipts under 10 ms; a blank slip of 100 lines under
// 50 ms; the receipts list of a year with 100,000 receipts into w入金一覧,
// with its total, under 1 s.
#include "app/receipts/ReceiptSlip.h"
#include "bench/support/MoneySlipBench.h"

namespace {

const MoneyBenchSide kReceipts{
    .side = &k入金伝票, .master = u"顧客マスタ", .prefix = u"顧客",
    // Sales rows through 2024.
    .ledgerRows = u"INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額) "
                  u"SELECT c, c, strftime('%Y-%m-%d %H:%M:%S', '2024-01-02', (i / 30 % 365) || ' days', "
                  u"(i % 36000) || ' seconds'), 100000 + i / 30, 1, i % 30, '商品', 100",
    .post = [](QDate day) { return Entry入金伝票(day).kind == ReceiptOutcome::Kind::Posted; },
    .partyList = [] { benchmark::DoNotOptimize(入金顧客List()); },
    .listName = "BM_List",
    // The year's receipts, spread over its days.
    .listRows = u"INSERT INTO 顧客元帳 (請求先名, 顧客名, 日付, 入金日付, 伝票番号, 伝票区分, 行番号, 商品名, 入金額, 残高) "
                u"SELECT '顧客' || (i % 1000), '顧客' || (i % 1000), date('2024-01-01', (i % 366) || ' days') || ' 23:59:59', "
                u"date('2024-01-01', (i % 366) || ' days') || ' 00:00:00', 9999999, 21, i / 366, '現金', 1000, 0 FROM n",
    .listIterations = 0,
};

}  // namespace

int main(int argc, char** argv) { return RunMoneySlipBenchmarks(argc, argv, kReceipts); }
