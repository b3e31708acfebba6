// The sales list without widgets: the periods, the list rows and the header
// figures on a real data file.
#include "SalesFixture.h"

#include "WorkRows.h"
#include "app/lists/SalesList.h"

using namespace Qt::StringLiterals;

namespace {

QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), u"yyyy/MM/dd"_s); }
QString text(const std::optional<締め期間>& p) { return p ? p->開始日 + u"-"_s + p->終了日 : u"none"_s; }

TEST_F(SalesListTest, PeriodsHandedOverByDefaultAndByTheButtons) {
    struct Case {
        const char* what;
        std::optional<締め期間> got;
        const char* expected;
    };
    const Case cases[] = {
        {"hand-over on the closing day", HandOverPeriod(d("2003/01/20"), 20), "2002/12/21-2003/01/20"},
        {"hand-over after it", HandOverPeriod(d("2003/01/21"), 20), "2003/01/21-2003/02/20"},
        {"hand-over closing 0", HandOverPeriod(d("2003/01/21"), 0), "2003/01/01-2003/01/31"},
        {"hand-over closing 31", HandOverPeriod(d("2003/01/21"), 31), "2003/01/01-2003/01/31"},
        {"default closing 20", DefaultPeriod(20, d("2024/03/25")), "2024/03/21-2024/04/20"},
        {"default closing 0", DefaultPeriod(0, d("2024/03/25")), "2024/03/01-2024/03/31"},
        {"default closing 31", DefaultPeriod(31, d("2024/03/25")), "2024/03/01-2024/03/31"},
        {"previous billing 20", StepPeriod(d("2024/02/21"), d("2024/03/20"), 20, -1), "2024/01/21-2024/02/20"},
        {"next billing 20", StepPeriod(d("2024/02/21"), d("2024/03/20"), 20, 1), "2024/03/21-2024/04/20"},
        {"previous billing 5", StepPeriod(d("2024/03/06"), d("2024/04/05"), 5, -1), "2024/02/06-2024/03/05"},
        {"previous month end 31", StepPeriod(d("2024/03/01"), d("2024/03/31"), 31, -1), "2024/02/01-2024/02/29"},
        {"again from the 29th", StepPeriod(d("2024/02/01"), d("2024/02/29"), 31, -1), "2024/01/01-2024/01/31"},
        {"closing 0 previous", StepPeriod(d("2024/03/15"), d("2024/04/10"), 0, -1), "2024/02/01-2024/02/29"},
        {"closing 0 next", StepPeriod(d("2024/03/15"), d("2024/04/10"), 0, 1), "2024/04/01-2024/04/30"},
        // Closing 30 in a leap year: 01/31 belongs to the period before March's.
        {"closing 30 previous", StepPeriod(d("2024/03/01"), d("2024/03/30"), 30, -1), "2024/01/31-2024/02/29"},
        {"closing 30 next", StepPeriod(d("2024/01/31"), d("2024/02/29"), 30, 1), "2024/03/01-2024/03/30"},
        {"end on the closing day, not a billing period", StepPeriod(d("2024/03/10"), d("2024/03/20"), 20, 1),
         "2024/04/10-2024/04/20"},
        {"an empty box", StepPeriod(QDate(), d("2024/03/20"), 20, 1), "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.got), QString::fromLatin1(c.expected)) << c.what;
}

class SalesListRows : public SalesListTest {
protected:
    void SetUp() override {
        SalesListTest::SetUp();
        // Slip 120: three lines and a payment on it; a receipt and a discount
        // the same day; slip 121 the same day; period tax rows on the 31st.
        ledger({"2024-03-05 10:00:00", 120, 1, 1, u"甲"_s, u"りんご"_s, 2, 100, 200, {}, {}, 40, 60, u"外税"_s, 1200});
        ledger({"2024-03-05 10:00:00", 120, 1, 2, u"甲"_s, u"みかん"_s, 0, 0, 0, {}, {}, 0, 0, u"外税"_s, 1200});
        ledger({"2024-03-05 10:00:00", 120, 1, 3, u"甲"_s, u"備考"_s, {}, {}, {}, {}, {}, {}, {}, {}, 1200, true});
        ledger({"2024-03-05 10:00:00", 120, 5, 4, u"甲"_s, u"消費税"_s, 1, 20, 20, {}, {}, {}, {}, u"外税"_s, 1220});
        ledger({"2024-03-05 10:00:00", 120, 7, 5, u"甲"_s, u"入金"_s, {}, {}, {}, 3000, {}, {}, {}, {}, -1780});
        ledger({"2024-03-05 11:00:00", 121, 1, 1, u"甲"_s, u"ぶどう"_s, 1, 500, 500, {}, {}, {}, {}, u"内税"_s, -1280});
        ledger({"2024-03-05 11:00:00", 121, 6, 2, u"甲"_s, u"消費税"_s, {}, {}, 45, {}, {}, {}, {}, u"内税"_s, -1280});
        ledger({"2024-03-05 23:59:59", 入出金伝票番号, 21, 1, u"甲"_s, u"現金"_s, {}, {}, {}, 1000, {}, {}, {}, {}, -2280});
        ledger({"2024-03-05 23:59:59", 入出金伝票番号, 23, 2, u"甲"_s, u"値引"_s, {}, {}, {}, 500, {}, {}, {}, {}, -2780});
        ledger({"2024-03-31 23:59:50", {}, 15, 1, u"甲"_s, u"消費税"_s, {}, {}, 100, {}, 30, {}, {}, u"混在"_s, -2650});
        ledger({"2024-03-31 23:59:50", {}, 16, 2, u"甲"_s, u"消費税"_s, {}, {}, {}, {}, 70, {}, {}, u"内税"_s, -2650});
        ledger({"2024-04-01 09:00:00", 122, 1, 1, u"乙"_s, u"りんご"_s, 1, 100, 100, {}, {}, {}, {}, u"外税"_s, 100});
    }
    static 売上一覧Query march(const QString& name = u"甲"_s) {
        return {.顧客名 = name, .開始 = QDate(2024, 3, 1), .終了 = QDate(2024, 3, 31)};
    }
};

TEST_F(SalesListRows, SlipsReceiptsAndTaxRowsAsListed) {
    自社情報Settings.商品インデント数 = 1;
    自社情報Settings.メモインデント数 = 2;
    EXPECT_EQ(Read売上一覧(march()), 10);
    const auto col = [](const char* c) { return column(u"w売上一覧"_s, QString::fromUtf8(c)); };
    // The first line of a slip shows its date and number, the later lines
    // neither; a receipt shows its date again, the period tax row too.
    EXPECT_EQ(col("日付"), (QStringList{u"2024/03/05"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"2024/03/05"_s, u"-"_s,
                                        u"2024/03/05"_s, u"-"_s, u"2024/03/31"_s}));
    EXPECT_EQ(col("伝票番号"), (QStringList{u"120"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"121"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(col("伝票名"), (QStringList{u"売上伝票"_s, u"売上伝票"_s, u"売上伝票"_s, u"売上伝票"_s, u"売上伝票"_s,
                                          u"売上伝票"_s, u"売上伝票"_s, u"入金伝票"_s, u"入金伝票"_s, u"売上伝票"_s}));
    EXPECT_EQ(col("商品名"), (QStringList{u" りんご"_s, u" みかん"_s, u"  備考"_s, u"消費税"_s, u"入金"_s, u" ぶどう"_s,
                                          u"消費税"_s, u"現金"_s, u"値引"_s, u"消費税"_s}));
    // Payments and receipts negative; kind 15 "混在" adds its included tax;
    // kinds 5 and 15 lose unit, quantity and price, kind 6 keeps them.
    EXPECT_EQ(col("金額"), (QStringList{u"200"_s, u"0"_s, u"-"_s, u"20"_s, u"-3000"_s, u"500"_s, u"45"_s, u"-1000"_s,
                                        u"-500"_s, u"130"_s}));
    EXPECT_EQ(col("数量"), (QStringList{u"2"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"1"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(col("単位").mid(3, 4), (QStringList{u"-"_s, u"個"_s, u"個"_s, u"個"_s}));
    EXPECT_EQ(col("残高").first(), u"1200"_s);
    EXPECT_EQ(col("lno"), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s}));

    // Zero figures show 0 when the setting asks; the 内税 kind-15 row lists its included tax.
    自社情報Settings.単価数量ゼロ表示 = true;
    exec(u"update 顧客元帳 set 税区分 = '内税' where 伝票区分 = 15"_s);
    Read売上一覧(march());
    EXPECT_EQ(col("数量")[1], u"0"_s);
    EXPECT_EQ(col("粗利")[1], u"0"_s);
    EXPECT_EQ(col("金額").last(), u"30"_s);
}

// The same rows written in the reverse order: the list's order decides on
// which row a day and a slip number show, and what lno counts.
TEST_F(SalesListRows, RowsWrittenInAnotherOrderListTheSame) {
    const Value written = DataEnv.DataDB.scalar(u"select max(rowid) from 顧客元帳"_s);
    exec(u"insert into 顧客元帳 select * from 顧客元帳 order by rowid desc"_s);
    exec(u"delete from 顧客元帳 where rowid <= ?"_s, {written});
    自社情報Settings.商品インデント数 = 0;
    EXPECT_EQ(Read売上一覧(march()), 10);
    const auto col = [](const char* c) { return column(u"w売上一覧"_s, QString::fromUtf8(c)); };
    EXPECT_EQ(col("商品名"), (QStringList{u"りんご"_s, u"みかん"_s, u"備考"_s, u"消費税"_s, u"入金"_s, u"ぶどう"_s,
                                          u"消費税"_s, u"現金"_s, u"値引"_s, u"消費税"_s}));
    EXPECT_EQ(col("日付"), (QStringList{u"2024/03/05"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"2024/03/05"_s, u"-"_s,
                                        u"2024/03/05"_s, u"-"_s, u"2024/03/31"_s}));
    EXPECT_EQ(col("伝票番号"), (QStringList{u"120"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"121"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(col("lno"), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s}));
}

// Lines whose every figure and text differs from the others': each column
// of the list takes its own ledger column, and the three flags each their own.
TEST_F(SalesListRows, EveryColumnOfALineTakesItsOwnValue) {
    自社情報Settings.商品インデント数 = 0;
    自社情報Settings.メモインデント数 = 0;
    struct Line {
        int 行番号;
        const char16_t *商品名, *単位;
        int 数量, 単価, 金額, 粗利, 仕入単価, 残高;
        bool Bold, 売上非課税, メモ;
    };
    const Line lines[] = {
        {7, u"梨", u"箱", 3, 170, 510, 110, 130, 4321, true, false, false},
        {8, u"桃", u"袋", 4, 190, 760, 120, 150, 5081, false, true, false},
        {9, u"栗", u"本", 5, 210, 1050, 140, 180, 6131, false, false, true},
    };
    for (const Line& l : lines)
        exec(u"insert into 顧客元帳 (日付, 伝票番号, 伝票区分, 行番号, 請求先名, 顧客名, 商品名, 単位, 数量, 単価, 金額, 粗利, 仕入単価, "
             u"残高, Bold, 売上非課税, メモ, 税区分) values ('2024-06-03 10:00:00', 140, 1, ?, '丁', '戊', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '外税')"_s,
             {l.行番号, QString::fromUtf16(l.商品名), QString::fromUtf16(l.単位), l.数量, l.単価, l.金額, l.粗利, l.仕入単価, l.残高,
              l.Bold, l.売上非課税, l.メモ});
    ASSERT_EQ(Read売上一覧({.顧客名 = u"丁"_s, .開始 = QDate(2024, 6, 1), .終了 = QDate(2024, 6, 30)}), 3);
    // 日付|伝票番号|伝票区分|行番号|担当者|商品名|単位|数量|単価|金額|粗利|仕入単価|入金額|残高|顧客名|伝票名|Bold|売上非課税|仕入非課税|メモ|lno
    EXPECT_EQ(WorkRows(u"w売上一覧"_s),
              (QStringList{u"2024/06/03|140|1|7|-|梨|箱|3|170|510|110|130|-|4321|戊|売上伝票|True|False|-|False|1"_s,
                           u"-|-|1|8|-|桃|袋|4|190|760|120|150|-|5081|戊|売上伝票|False|True|-|False|2"_s,
                           u"-|-|1|9|-|栗|本|5|210|1050|140|180|-|6131|戊|売上伝票|False|False|-|True|3"_s}));
}

TEST_F(SalesListRows, SelectionOrderAndSettings) {
    struct Case {
        const char* what;
        std::function<void()> setting;
        売上一覧Query query;
        QStringList products;
    };
    const Case cases[] = {
        // Tax of tax-included slips left out.
        {"しない", [] { 自社情報Settings.売上内税消費税表示 = u"しない"_s; }, march(),
         {u"りんご"_s, u"みかん"_s, u"備考"_s, u"消費税"_s, u"入金"_s, u"ぶどう"_s, u"現金"_s, u"値引"_s, u"消費税"_s}},
        {"newest first keeps a day's slips ascending", {}, {.顧客名 = u"甲"_s, .開始 = QDate(2024, 3, 5), .終了 = QDate(2024, 4, 1), .新しい順 = true},
         {u"消費税"_s, u"現金"_s, u"値引"_s, u"ぶどう"_s, u"消費税"_s, u"りんご"_s, u"みかん"_s, u"備考"_s, u"消費税"_s, u"入金"_s}},
        {"filter anywhere", {}, {.顧客名 = u"甲"_s, .開始 = QDate(2024, 3, 1), .終了 = QDate(2024, 3, 31), .品名 = u"ん"_s},
         {u"りんご"_s, u"みかん"_s}},
        {"wildcard ?", {}, {.開始 = QDate(2024, 3, 1), .終了 = QDate(2024, 4, 30), .品名 = u"ぶ?う"_s}, {u"ぶどう"_s}},
        {"literal %", {}, {.開始 = QDate(2024, 3, 1), .終了 = QDate(2024, 4, 30), .品名 = u"%"_s}, {}},
        {"all customers", {}, {.開始 = QDate(2024, 4, 1), .終了 = QDate(2024, 4, 30)}, {u"りんご"_s}},
        {"start after end", {}, {.開始 = QDate(2024, 4, 1), .終了 = QDate(2024, 3, 1)}, {}},
        {"quote in a name", {}, march(u"甲' or 1=1 --"_s), {}},
        {"case of the name", {}, {.顧客名 = u"X"_s, .開始 = QDate(2024, 5, 1), .終了 = QDate(2024, 5, 31)}, {u"x品"_s}},
        {"delivery customer", {}, {.顧客名 = u"丙"_s, .納品先 = true, .開始 = QDate(2024, 5, 1), .終了 = QDate(2024, 5, 31)}, {u"x品"_s}},
        // Rows alike in date, slip, kind and line: in the order written, newest first the reverse.
        {"alike, one customer", {}, {.顧客名 = u"甲"_s, .開始 = QDate(2024, 5, 2), .終了 = QDate(2024, 5, 2)}, {u"先"_s, u"後"_s}},
        {"alike, one customer, newest first", {}, {.顧客名 = u"甲"_s, .開始 = QDate(2024, 5, 2), .終了 = QDate(2024, 5, 2), .新しい順 = true},
         {u"後"_s, u"先"_s}},
        {"alike, all customers", {}, {.開始 = QDate(2024, 5, 2), .終了 = QDate(2024, 5, 2)}, {u"先"_s, u"後"_s}},
        {"alike, all customers, newest first", {}, {.開始 = QDate(2024, 5, 2), .終了 = QDate(2024, 5, 2), .新しい順 = true},
         {u"後"_s, u"先"_s}},
    };
    ledger({"2024-05-01 09:00:00", 130, 1, 1, u"x"_s, u"x品"_s, 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 77, {}, u"丙"_s});
    for (const char16_t* product : {u"先", u"後"})
        ledger({"2024-05-02 09:00:00", 131, 1, 1, u"甲"_s, QString::fromUtf16(product), 1, 1, 1, {}, {}, {}, {}, u"外税"_s, 1});
    for (const Case& c : cases) {
        自社情報Settings.売上内税消費税表示 = u"(消費税相当額)"_s;
        if (c.setting) c.setting();
        Read売上一覧(c.query);
        QStringList products = column(u"w売上一覧"_s, u"商品名"_s);
        EXPECT_EQ(products, c.products) << c.what;
    }
    // All customers: no balance; the delivery customer's row keeps its bill-to balance.
    Read売上一覧({.開始 = QDate(2024, 4, 1), .終了 = QDate(2024, 4, 30)});
    EXPECT_EQ(column(u"w売上一覧"_s, u"残高"_s), QStringList{u"-"_s});
    Read売上一覧({.顧客名 = u"丙"_s, .納品先 = true, .開始 = QDate(2024, 5, 1), .終了 = QDate(2024, 5, 31)});
    EXPECT_EQ(column(u"w売上一覧"_s, u"残高"_s), QStringList{u"77"_s});
}

TEST_F(SalesListRows, HeaderFigures) {
    // Before the period: the balance stored on the last row; an opening row inside adds.
    ledger({"2024-02-28 10:00:00", 100, 1, 1, u"甲"_s, u"前月"_s, 1, 1000, 1000, {}, {}, {}, {}, u"外税"_s, 5000});
    ledger({"2024-03-01 00:00:01", 0, 0, 1, u"甲"_s, u"期首"_s, {}, {}, 700});
    ledger({"2024-03-06 10:00:00", 124, 1, 1, u"甲"_s, u"送料"_s, 5, 10, 50, {}, {}, 5, {}, u"非課税"_s});
    ledger({"2024-03-06 10:00:00", 124, 1, 2, u"甲"_s, u"値引き"_s, 1, -10, -10, {}, {}, {}, {}, u"非課税"_s});
    ledger({"2024-03-06 10:00:00", 124, 1, 3, u"甲"_s, {}, 3, 1, 1, {}, {}, {}, {}, u"なし"_s});
    ledger({"2024-04-01 00:00:00", 125, 1, 1, u"甲"_s, u"翌月"_s, 1, 1, 999, {}, {}, {}, {}, u"外税"_s});
    const auto h = Calc売上一覧Header(u"甲"_s, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_TRUE(h.繰越);
    EXPECT_EQ(*h.繰越, Money::fromInt(5700));
    // a 500 (内税), b 200 (外税), c 40 (送料, 値引き); d = 20 + 100; e = 45 + 70.
    EXPECT_EQ(h.売上合計, Money::fromInt(500 + 200 + 40 + 120));
    EXPECT_EQ(h.売上計, Money::fromInt(500 + 200 + 40 - 115));
    EXPECT_EQ(h.税計, Money::fromInt(120 + 115));
    EXPECT_EQ(h.入金額, Money::fromInt(3000 + 1000));
    EXPECT_EQ(h.入金値引, Money::fromInt(500));
    EXPECT_EQ(h.粗利, Money::fromInt(40 + 5));
    // 送料, 値引き and a nameless line add no quantity.
    EXPECT_DOUBLE_EQ(h.数量計, 2 + 0 + 1);
    // Slips 120, 121 and 124; receipts, discounts and period tax are no slips.
    EXPECT_EQ(h.伝票枚数, 3);

    自社情報Settings.売上内税消費税表示 = u"しない"_s;
    const auto hidden = Calc売上一覧Header(u"甲"_s, QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(hidden.税計, Money::fromInt(120));
    EXPECT_EQ(hidden.売上計, h.売上計);

    // A receipt at 23:59:59 of the last day belongs to the period.
    const auto day5 = Calc売上一覧Header(u"甲"_s, QDate(2024, 3, 5), QDate(2024, 3, 5));
    EXPECT_EQ(day5.入金額, Money::fromInt(4000));
    // All customers: no brought-forward balance, both customers' sales.
    const auto all = Calc売上一覧Header(QString(), QDate(2024, 3, 1), QDate(2024, 4, 30));
    EXPECT_FALSE(all.繰越);
    EXPECT_EQ(all.伝票枚数, 5);
    // Nothing before and no opening row: 0.
    EXPECT_EQ(*Calc売上一覧Header(u"乙"_s, QDate(2024, 4, 1), QDate(2024, 4, 30)).繰越, Money());
}

}  // namespace
