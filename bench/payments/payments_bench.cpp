// The payments of a day and the payment list on generated data: 1,000
// suppliers, 1,000,000 supplier-ledger rows over 2024. Targets (median):
// posting 100 lines of 50 suppliers dated today under 50 ms; posting a day a
// year back whose 10 suppliers have 10,000 later rows each under 500 ms;
// reading a day of 100 payments under 10 ms; a blank slip of 100 lines with
// the drop-down lists of 1,000 suppliers under 50 ms; the list of a year
// with 100,000 matching rows under 1 s.
#include "app/payments/PaymentSlip.h"
#include "bench/support/MoneySlipBench.h"

namespace {

const MoneyBenchSide kPayments{
    .side = &k出金伝票, .master = u"仕入先マスタ", .prefix = u"仕入先",
    // Purchase rows through 2024, every tenth a payment made on the slip:
    // the list's 100,000 rows.
    .ledgerRows = u"INSERT INTO 仕入元帳 (仕入先名, 日付, 出金日付, 伝票番号, 伝票区分, 行番号, 商品名, 金額, 出金額) "
                  u"SELECT c, strftime('%Y-%m-%d %H:%M:%S', '2024-01-02', (i / 30 % 365) || ' days', "
                  u"(i % 36000) || ' seconds'), "
                  u"CASE WHEN i % 10 = 0 THEN date('2024-01-02', (i / 30 % 365) || ' days') END, "
                  u"100000 + i / 30, CASE WHEN i % 10 = 0 THEN 9 ELSE 3 END, i % 30, '商品', 100, "
                  u"CASE WHEN i % 10 = 0 THEN 50 END",
    .post = [](QDate day) {
        Entry出金伝票(day);
        return true;
    },
    .partyList = [] { benchmark::DoNotOptimize(出金仕入先List()); },
    .listName = "BM_ListYear",
    .listRows = nullptr,
    .listIterations = 3,
};

}  // namespace

int main(int argc, char** argv) { return RunMoneySlipBenchmarks(argc, argv, kPayments); }
