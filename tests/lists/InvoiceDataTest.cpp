// The print data of invoices and ledger cards from the sales list's rows.
#include "SalesFixture.h"

#include "app/core/masters.h"
#include "app/printing/InvoicePrintData.h"
#include "app/printing/PrintHandOver.h"

using namespace Qt::StringLiterals;

namespace {

// Splits values into whole part and decimal digits. 3 gives two spaces for its digits. 2.125 keeps
// only "12". -1.5 carries its sign on the whole part -1.0 and gives "5". An empty value splits
// into two empties.
TEST_F(SalesListTest, DecimalsSplitAndPagesCount) {
    struct Case {
        Value v;
        Value whole, digits;
    };
    const Case cases[] = {
        {3, 3.0, u"  "_s}, {1.5, 1.0, u"5"_s},    {2.25, 2.0, u"25"_s}, {2.125, 2.0, u"12"_s},
        {-1.5, -1.0, u"5"_s}, {2.3, 2.0, u"3"_s}, {Value(), Value(), Value()},
    };
    for (const Case& c : cases) {
        const auto [whole, digits] = SplitDecimals(c.v);
        EXPECT_EQ(whole, c.whole) << debugString(c.v).toStdString();
        EXPECT_EQ(digits, c.digits) << debugString(c.v).toStdString();
    }
    const std::pair<int, int> b640[] = {{0, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}};
    // Pages are lines divided by lines per page, rounded up, with at least one: 11 lines at 10 per
    // page make 2, and 0 lines make 1.
    for (const auto& [lines, pages] : b640) EXPECT_EQ(InvoicePages(lines, 10), pages) << lines;
    const std::pair<int, int> b650[] = {{15, 2}, {14, 1}, {0, 1}};
    for (const auto& [lines, pages] : b650) EXPECT_EQ(InvoicePages(lines, 14), pages) << lines;
    const std::pair<Value, int> copies[] = {{Value(), 1}, {0, 1}, {3, 3}};
    // An empty or zero copies box prints one copy.
    for (const auto& [box, n] : copies) EXPECT_EQ(CopiesOf(box), n);
}

TEST_F(SalesListTest, DetailLinesBlankRepeatsAndSkipNamelessRows) {
    // Slip 0 first, three rows of one date and slip, a nameless row between.
    const char* rows[][4] = {
        {"2024-03-05 00:00:00", "0", "期首", "1"},   {"2024-03-06 00:00:00", "5", "a", "2"},
        {"2024-03-06 00:00:00", "5", nullptr, "3"},  {"2024-03-06 00:00:00", "5", "b", "4"},
        {"2024-03-06 00:00:00", "5", "c", "5"},      {"2024-03-07 00:00:00", "6", "", "6"},
    };
    for (const auto& r : rows)
        work(u"insert into w売上一覧 (日付, 伝票番号, 商品名, lno, 数量, 単価) values (?, ?, ?, ?, 1.5, 2)"_s,
             {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]).toInt(), r[2] ? Value(QString::fromUtf8(r[2])) : Value(),
              QString::fromLatin1(r[3]).toInt()});
    // The null-named row is dropped, so 6 rows give 5 lines; the row named "" on slip 6 is kept.
    // Slip 0 prints "-", while its date still shows. b and c repeat a's date and slip 5, so both
    // print "-".
    EXPECT_EQ(Fill請求明細印刷(), 5);
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"伝票番号"_s), (QStringList{u"-"_s, u"5"_s, u"-"_s, u"-"_s, u"6"_s}));
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"日付"_s),
              (QStringList{u"2024/03/05"_s, u"2024/03/06"_s, u"-"_s, u"-"_s, u"2024/03/07"_s}));
    // Quantity 1.5 splits to "5", and price 2 to two spaces.
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"数量小数部"_s), QStringList(5, u"5"_s));
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"単価小数部"_s), QStringList(5, u"  "_s));
    // A sheet continues the blanking of the one before.
    const std::vector<InvoiceLine> lines = ReadInvoiceLines();
    InvoiceLineCarry carry;
    // The carry passes what the first sheet last printed to the second sheet. b and c, following a
    // on slip 5, are blanked. The table then holds only the second sheet's two rows.
    Write請求明細印刷(std::span(lines).first(2), carry, {.lno = true});
    Write請求明細印刷(std::span(lines).subspan(2, 2), carry, {.lno = true});
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"伝票番号"_s), (QStringList{u"-"_s, u"-"_s}));
    EXPECT_EQ(column(u"w請求明細印刷"_s, u"lno"_s), (QStringList{u"4"_s, u"5"_s}));

    // A4: every row whole, only the named ones counted.
    Fill請求明細();
    EXPECT_EQ(wscalar(u"select count(*) from w請求明細"_s).toInt(), 6);
    // The A4 table keeps all six rows, but only the five named ones count as invoice lines; an
    // emptied table counts 0.
    EXPECT_EQ(GetLine請求書(), 5);
    work(u"delete from w請求明細"_s);
    EXPECT_EQ(GetLine請求書(), 0);

    // Ledger card from line 4: three blank rows, numbered on LG-920 only.
    EXPECT_EQ(Fill一覧印刷(u"w売上一覧"_s, u"w売上一覧印刷"_s, 4, false), 9);
    EXPECT_EQ(column(u"w売上一覧印刷"_s, u"行番号"_s).first(3), QStringList(3, u"-"_s));
    EXPECT_EQ(Fill一覧印刷(u"w売上一覧"_s, u"w売上一覧印刷"_s, 4, true), 9);
    EXPECT_EQ(column(u"w売上一覧印刷"_s, u"行番号"_s).first(3), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // On the ledger card, the slip-0 row after the three blank rows shows 0 rather than "-".
    EXPECT_EQ(column(u"w売上一覧印刷"_s, u"伝票番号"_s).first(4), (QStringList{u"-"_s, u"-"_s, u"-"_s, u"0"_s}));
}

// A master row's print name replaces the name, with 御中. An unknown name is kept as given, quote
// and all, while its address and honorific come back empty rather than left from 甲.
TEST_F(SalesListTest, AddresseeOfAnUnknownNameKeepsNothingOfTheCustomerBefore) {
    customer(u"甲"_s, 20);
    exec(u"update 顧客マスタ set 印刷名 = '甲商店' where 名称 = '甲'"_s);
    InvoiceAddressee a = LoadInvoiceAddressee(u"甲"_s);
    EXPECT_EQ(a.名称, u"甲商店"_s);
    EXPECT_EQ(a.敬称, u"御中"_s);
    a = LoadInvoiceAddressee(u"知らない'名"_s);
    EXPECT_EQ(a.名称, u"知らない'名"_s);
    EXPECT_EQ(a.住所1, QString());
    EXPECT_EQ(a.敬称, QString());
}

TEST_F(SalesListTest, SummaryInvoiceTextsFiguresAndCopies) {
    auto& c = 自社情報Settings;
    c.自社名 = u"見本商店"_s;
    c.郵便番号 = u"1000001"_s;
    c.住所1 = u"東京都"_s;
    c.電話番号 = u"03-1"_s;
    c.fax = u"03-2"_s;
    c.取引銀行1 = u"一銀"_s;
    c.取引銀行2 = u"二銀"_s;
    c.売伝取引銀行2 = true;
    // The postal code 1000001 prints as 〒100-0001. With 売伝取引銀行2 set, only the second bank shows,
    // behind full-width spaces.
    EXPECT_EQ(SummaryCompanyBlock(), u"〒100-0001\r\n東京都\r\nTEL 03-1  FAX 03-2\r\n　　　　 二銀\r\n"_s);
    c.電話番号.clear();
    EXPECT_EQ(SummaryCompanyBlock().section(u"\r\n"_s, 2, 2), u"  FAX 03-2"_s);
    // The customer block holds address and phone but not the name.
    EXPECT_EQ(SummaryCustomerBlock({.名称 = u"甲"_s, .住所1 = u"大阪"_s, .電話番号 = u"06"_s}), u"大阪\r\nTEL 06"_s);
    EXPECT_EQ(SummaryPeriodText(QDate(2004, 1, 1), QDate(2004, 1, 31)), Value(u"2004/01/01 ～ 2004/01/31"_s));
    EXPECT_EQ(SummaryPeriodText(std::nullopt, QDate(2004, 1, 31)), Value(u" ～ 2004/01/31"_s));
    EXPECT_TRUE(SummaryPeriodText(std::nullopt, std::nullopt).isNull());
    c.年号 = u"和暦"_s;
    // In 和暦, 2004 reads 平成16, and a period without an end gets the 請求期間 label.
    EXPECT_EQ(SummaryPeriodText(QDate(2004, 1, 1), std::nullopt), Value(u"請求期間  平成16年01月01日"_s));

    // Discounts count with the receipts, so that the columns add up.
    SummaryInvoice s{.to = {.名称 = u"甲"_s}};
    SetSummaryFigures(s, {.繰越 = 100000, .売上計 = 50000, .税計 = 2500, .入金額 = 30000, .入金値引 = 1000,
                          .残高 = 121500, .売上合計 = 52500});
    EXPECT_EQ(s.入金額, Value(Money::fromInt(31000)));
    // The carried amount is the carry minus receipts with discount: 100000 - 31000 = 69000. 税抜額 is
    // the sales total of 50000.
    EXPECT_EQ(s.繰越額, Value(Money::fromInt(69000)));
    EXPECT_EQ(s.税抜額, Value(Money::fromInt(50000)));
    Add合計請求書(s, 4);
    EXPECT_EQ(column(u"w合計請求書印刷"_s, u"顧客名"_s), QStringList(4, u"甲 様"_s));
    // After four rows were written, zero copies leaves the table empty.
    Add合計請求書(s, 0);
    EXPECT_EQ(wscalar(u"select count(*) from w合計請求書印刷"_s).toInt(), 0);
    // Empty boxes print empty.
    SummaryInvoice empty;
    SetSummaryFigures(empty, {});
    EXPECT_TRUE(empty.繰越額.isNull());
    EXPECT_TRUE(empty.合計金額.isNull());
}

}  // namespace
