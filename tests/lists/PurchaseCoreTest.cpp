// The purchase list without widgets: the list rows and the header figures
// on a real data file.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/lists/PurchaseList.h"
#include "PurchaseRows.h"
#include "WorkRows.h"
#include "support/AppFixture.h"

#include <ostream>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

class PurchaseList : public AppFixture, protected PurchaseRows {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        自社情報Rec& s = 自社情報Settings;
        s.仕入内税消費税表示 = u"(消費税相当額)"_s;
        s.単価数量ゼロ表示 = false;
        s.メモインデント数 = 2;
        s.商品インデント数 = 1;
    }
    // The list as "日付|伝票番号|伝票名|商品名|数量|単価|金額|残高", Null as "-".
    static QStringList rows() {
        QStringList out;
        for (Cursor c = DataEnv.WorkDB.openCursor(
                 u"select 日付, 伝票番号, 伝票名, 商品名, 数量, 単価, 金額, 残高 from w仕入一覧 order by rowid"_s);
             !c.eof(); c.moveNext()) {
            QStringList parts;
            for (int i = 0; i < 8; ++i)
                parts << (c.value(i).isNull() ? u"-"_s
                                              : i == 0 ? c.value(0).toDate().date().toString(u"MM/dd"_s) : c.value(i).toString());
            out << parts.join(u'|');
        }
        return out;
    }
};

TEST_F(PurchaseList, RowsAsTheListShowsThem) {
    // Slip 120: two lines, a memo, its tax row and a payment on it, one date
    // and time; slip 121 with tax included; payments out; a period row.
    ledger({"2024-03-05 10:00:00", 120, 3, 0, u"甲"_s, u"りんご"_s, 2, 100, 200, {}, {}, u"外税"_s, 200});
    ledger({"2024-03-05 10:00:00", 120, 3, 1, u"甲"_s, u"みかん"_s, 0, 0, 0, {}, {}, u"外税"_s, 200});
    ledger({"2024-03-05 10:00:00", 120, 3, 2, u"甲"_s, u"備考"_s, {}, {}, {}, {}, {}, {}, 200, true});
    ledger({"2024-03-05 10:00:00", 120, 5, 1, u"甲"_s, u"　消費税"_s, {}, {}, 20, {}, {}, u"外税"_s, 220});
    ledger({"2024-03-05 10:00:00", 120, 9, 1, u"甲"_s, u" 伝票出金"_s, {}, {}, {}, {}, 100, {}, 120});
    ledger({"2024-03-05 11:00:00", 121, 3, 0, u"甲"_s, u"ぶどう"_s, 1, 540, 540, {}, {}, u"内税"_s, 660});
    ledger({"2024-03-05 11:00:00", 121, 6, 1, u"甲"_s, u"　(消費税相当額)"_s, {}, {}, 40, {}, {}, u"内税"_s, 660});
    ledger({"2024-03-05 23:59:59", 9999999, 19, 0, u"甲"_s, u"現金"_s, {}, {}, {}, {}, 10000, {}, -9340});
    ledger({"2024-03-05 23:59:59", 9999999, 25, 1, u"甲"_s, u"出金値引き"_s, {}, {}, {}, {}, 500, {}, -9840});
    ledger({"2024-03-25 23:59:50", {}, 15, 1, u"甲"_s, u"　消費税"_s, {}, {}, 300, 200, {}, u"混在"_s, -9540});
    ledger({"2024-03-26 00:00:01", 0, 0, 0, u"甲"_s, u"仕入期首"_s, {}, {}, 700, {}, {}, {}, {}});
    ledger({"2024-03-06 10:00:00", 130, 3, 0, u"乙"_s, u"りんご"_s, 1, 50, 50, {}, {}, u"外税"_s, 50});
    const QStringList all{
        u"03/05|120|仕入伝票| りんご|2|100|200|200"_s,
        u"-|-|仕入伝票| みかん|-|-|0|200"_s,
        u"-|-|仕入伝票|  備考|-|-|-|200"_s,
        u"-|-|仕入伝票|　消費税|-|-|20|220"_s,
        u"-|-|仕入伝票| 伝票出金|-|-|-100|120"_s,
        u"03/05|121|仕入伝票| ぶどう|1|540|540|660"_s,
        u"-|-|仕入伝票|　(消費税相当額)|-|-|40|660"_s,
        u"03/05|-|出金伝票|現金|-|-|-10000|-9340"_s,
        u"-|-|出金伝票|出金値引き|-|-|-500|-9840"_s,
        u"03/25|-|出金伝票|　消費税|-|-|500|-9540"_s,
        u"03/26|-|出金伝票|仕入期首|-|-|700|0"_s,
    };
    EXPECT_EQ(Read仕入一覧({u"甲"_s, QDate(2024, 3, 1), QDate(2024, 3, 31)}), 11);
    EXPECT_EQ(rows(), all);

    // Every supplier: no balances; newest first keeps a date's rows ascending.
    Read仕入一覧({QString(), QDate(2024, 3, 6), QDate(2024, 3, 26), {}, true});
    EXPECT_EQ(rows(), (QStringList{u"03/26|-|出金伝票|仕入期首|-|-|700|-"_s, u"03/25|-|出金伝票|　消費税|-|-|500|-"_s,
                                   u"03/06|130|仕入伝票| りんご|1|50|50|-"_s}));

    // "しない": the included-tax slip rows go; the period row stays.
    自社情報Settings.仕入内税消費税表示 = u"しない"_s;
    自社情報Settings.単価数量ゼロ表示 = true;
    Read仕入一覧({u"甲"_s, QDate(2024, 3, 5), QDate(2024, 3, 5), u"ぶどう"_s});
    EXPECT_EQ(rows(), QStringList{u"03/05|121|仕入伝票| ぶどう|1|540|540|660"_s});
    Read仕入一覧({u"甲"_s, QDate(2024, 3, 5), QDate(2024, 3, 5), u"か*"_s});
    EXPECT_EQ(rows(), QStringList{u"03/05|120|仕入伝票| みかん|0|0|0|200"_s});
    Read仕入一覧({u"甲"_s, QDate(2024, 3, 5), QDate(2024, 3, 31)});
    EXPECT_EQ(rows().size(), 10);  // the kind-6 row gone
    // A name that is no supplier lists nothing.
    EXPECT_EQ(Read仕入一覧({u"x' or '1'='1"_s, QDate(2024, 3, 1), QDate(2024, 3, 31)}), 0);
}

// Lines whose every figure and text differs from the others': each column
// of the list takes its own ledger column.
TEST_F(PurchaseList, EveryColumnOfALineTakesItsOwnValue) {
    自社情報Settings.商品インデント数 = 0;
    struct Line {
        int 行番号;
        const char16_t *商品名, *単位;
        int 数量, 単価, 金額, 残高;
        bool 仕入非課税;
    };
    const Line lines[] = {{7, u"梨", u"箱", 3, 170, 510, 4321, true}, {8, u"桃", u"袋", 4, 190, 760, 5081, false}};
    for (const Line& l : lines)
        DataEnv.DataDB.execute(
            u"insert into 仕入元帳 (日付, 伝票番号, 伝票区分, 行番号, 仕入先名, 商品名, 単位, 数量, 単価, 金額, 残高, 仕入非課税, 税区分) "
            u"values ('2024-06-03 10:00:00', 140, 3, ?, '丁', ?, ?, ?, ?, ?, ?, ?, '外税')"_s,
            {l.行番号, QString::fromUtf16(l.商品名), QString::fromUtf16(l.単位), l.数量, l.単価, l.金額, l.残高, l.仕入非課税});
    ASSERT_EQ(Read仕入一覧({u"丁"_s, QDate(2024, 6, 1), QDate(2024, 6, 30)}), 2);
    // 日付|伝票番号|伝票名|伝票区分|行番号|商品名|数量|単位|単価|金額|残高|仕入非課税|仕入先名|担当者|出金額|非課税
    EXPECT_EQ(WorkRows(u"w仕入一覧"_s), (QStringList{u"2024/06/03|140|仕入伝票|3|7|梨|3|箱|170|510|4321|True|丁|-|-|-"_s,
                                                     u"-|-|仕入伝票|3|8|桃|4|袋|190|760|5081|False|丁|-|-|-"_s}));
}

TEST_F(PurchaseList, HeaderFigures) {
    auto text = [](const 仕入一覧Header& h) {
        return u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(h.繰越.toString(), h.仕入計.toString(), h.税計.toString(),
                                                h.仕入合計.toString(), h.出金額.toString(), h.出金値引.toString(),
                                                h.残高.toString())
            .arg(h.伝票枚数);
    };
    // Carried 50,000 and nothing in the period.
    ledger({"2024-02-20 10:00:00", 100, 3, 0, u"甲"_s, u"前"_s, {}, {}, 50000, {}, {}, u"外税"_s, 50000});
    EXPECT_EQ(text(Calc仕入一覧Header(u"甲"_s, QDate(2024, 3, 1), QDate(2024, 3, 31))), u"50000 0 0 0 0 0 50000 0"_s);
    // An opening row inside the period is carried, not bought; three slips
    // (外税, 内税, 非課税), a mixed period row, payments and a discount.
    ledger({"2024-03-01 00:00:01", 0, 0, 0, u"乙"_s, u"仕入期首"_s, {}, {}, 20000, {}, {}, {}, 20000});
    ledger({"2024-03-05 10:00:00", 201, 3, 0, u"乙"_s, u"A"_s, {}, {}, 10000, {}, {}, u"外税"_s});
    ledger({"2024-03-05 10:00:00", 201, 5, 1, u"乙"_s, u"　消費税"_s, {}, {}, 1000, {}, {}, u"外税"_s});
    ledger({"2024-03-06 10:00:00", 202, 3, 0, u"乙"_s, u"B"_s, {}, {}, 10800, {}, {}, u"内税"_s});
    ledger({"2024-03-06 10:00:00", 202, 6, 1, u"乙"_s, u"　消費税"_s, {}, {}, 800, {}, {}, u"内税"_s});
    ledger({"2024-03-07 10:00:00", 203, 3, 0, u"乙"_s, u"C"_s, {}, {}, 5000, {}, {}, u"非課税"_s});
    ledger({"2024-03-07 10:00:00", 203, 9, 1, u"乙"_s, u" 伝票出金"_s, {}, {}, {}, {}, 3000});
    ledger({"2024-03-25 23:59:50", {}, 15, 1, u"乙"_s, u"　消費税"_s, {}, {}, 300, 200, {}, u"混在"_s});
    ledger({"2024-03-25 23:59:59", 9999999, 19, 0, u"乙"_s, u"現金"_s, {}, {}, {}, {}, 30000});
    ledger({"2024-03-25 23:59:59", 9999999, 25, 1, u"乙"_s, u"出金値引き"_s, {}, {}, {}, {}, 500});
    // 仕入計 25,800 - 1,000 = 24,800; 税計 1,300 + 1,000 = 2,300; 合計 27,100.
    EXPECT_EQ(text(Calc仕入一覧Header(u"乙"_s, QDate(2024, 3, 1), QDate(2024, 3, 31))),
              u"20000 24800 2300 27100 33000 500 13600 3"_s);
    // Every supplier: the balances are those of the empty name.
    EXPECT_EQ(text(Calc仕入一覧Header(QString(), QDate(2024, 3, 1), QDate(2024, 3, 31))),
              u"0 24800 2300 27100 33000 500 -6400 3"_s);
}

}  // namespace
