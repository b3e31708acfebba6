// A stationery's 印刷フォーム row applied in one place: margins, copy titles
// and tops, font blocks by both offset rules, copy switches and the logo, as
// the 型番's editor owns them.
#include "app/printing/PrintForm.h"
#include "app/reports/ReportFrame.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

// The engine's names for this file alone: the program compiles its files
// as one, and the files after this one keep their own meanings.
namespace stationery_test {
using namespace report;

namespace {

// A sheet bound in the manner of the three-copy slip.
class BoundSheet : public LayoutBase {
public:
    QString code = "N410";
    int copy = 0;
    report::Field* titles[3];
    SubReport* copies[3];
    report::Field* customer;
    report::Field* invoiceCustomer;
    report::Field* company2;
    report::Field* amount;
    Image* logo;

    BoundSheet() {
        detail().height = 11325;
        const double copyTops[] = {70, 4040, 7920}, titleTops[] = {250, 4240, 8120};
        const QString defaults[] = {"納品書", "請求書", "納品書(控)"};
        stationery.margins(1140, 340);
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            copies[i] = detail().addSubReport("SubRpt売上明細" + n, 0, 100 + 3900 * i, 10530, 2610);
            stationery.part(i + 1, copies[i], copyTops[i]);
            titles[i] = detail().addField("txt売伝タイトル" + n, 375, 30 + 3900 * i, 2880, 360);
            stationery.title(i + 1, titles[i], titleTops[i], defaults[i]);
        }
        customer = detail().addField("txt顧客名", 600, 1500, 4700, 500);
        stationery.block(StationeryBlock::顧客名, customer, 15, {1559, 638, 567, 4748});
        invoiceCustomer = detail().addField("txt顧客名B", 600, 1500, 4700, 500);
        stationery.block(StationeryBlock::顧客名, invoiceCustomer, 16, {1550, 420, 500, 4605}, StationeryOffsets::TwipsAlways);
        company2 = detail().addField("txt自社名2", 5310, 680, 5315, 220);
        stationery.block(StationeryBlock::自社名2_自社情報書体, company2, 11);
        amount = detail().addField("txt金額", 7900, 2000, 1700, 290);
        stationery.block(StationeryBlock::品名, amount);
        stationery.visibleByCopy("金額", amount);
        logo = detail().addImage("ImgLogo", 4465, 213, 800, 650);
        stationery.logo(logo, {213, 4800, 650, 800});
    }

protected:
    void ReportStart() override { ApplyStationery(code, copy); }
};

class StationeryTest : public AppFixture {};

TEST_F(StationeryTest, RowAppliedToEveryBoundControl) {
    // No row yet: bases, default titles and the values a Null column reads as.
    印刷フォームSlot = Read印刷フォーム("N410");
    BoundSheet sheet;
    ASSERT_TRUE(sheet.Restart()) << sheet.lastError().toStdString();
    EXPECT_EQ(sheet.leftMargin, 1140);
    EXPECT_EQ(sheet.topMargin, 340);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sheet.copies[i]->top, (std::array{70, 4040, 7920})[size_t(i)]);
    const Page& empty = sheet.pages().at(0);
    EXPECT_EQ(empty.item("txt売伝タイトル1")->text, "納品書");
    EXPECT_EQ(empty.item("txt売伝タイトル3")->text, "納品書(控)");
    EXPECT_EQ(empty.item("txt売伝タイトル2")->rect.top(), 340 + 4240);
    EXPECT_EQ(sheet.customer->font.size(), 16);  // a Null size reads as 16
    EXPECT_EQ(sheet.customer->top, 1500);         // no adjustment: the design place
    EXPECT_FALSE(sheet.logo->visible);

    Save印刷フォーム("N410", {{"LM", -100}, {"TM", 20}, {"T2", 100}, {"TM2", 100}, {"タイトル1", "御請求書"},
                              {"タイトル2色", 255}, {"顧客名フォント", "ＭＳ ゴシック"}, {"顧客名サイズ", 0},
                              {"顧客名太字", true}, {"顧客名TM", 10}, {"自社情報フォント", "ＭＳ 明朝"},
                              {"自社情報サイズ", 9}, {"金額2印刷", false}, {"品名2フォント", "ＭＳ Ｐゴシック"},
                              {"品名2色", 128}, {"ロゴ使用", true}, {"ロゴ位置X", 100}});
    sheet.copy = 2;
    ASSERT_TRUE(sheet.Restart());
    EXPECT_EQ(sheet.leftMargin, 1040);
    EXPECT_EQ(sheet.topMargin, 360);
    EXPECT_EQ(sheet.copies[0]->top, 70);
    EXPECT_EQ(sheet.copies[1]->top, 4140);  // TM2 moves only the middle copy
    const Page& p = sheet.pages().at(0);
    EXPECT_EQ(p.item("txt売伝タイトル1")->text, "御請求書");
    EXPECT_EQ(p.item("txt売伝タイトル2")->text, "請求書");
    EXPECT_EQ(p.item("txt売伝タイトル2")->rect.top(), 360 + 4340);
    EXPECT_EQ(p.item("txt売伝タイトル2")->color, 255);
    EXPECT_EQ(p.item("txt売伝タイトル1")->color, 0);
    // Slip body rule: 0.1 mm through ConvLength, only where set (10 -> 57 twips).
    EXPECT_EQ(sheet.customer->font.face, "ＭＳ ゴシック");
    EXPECT_EQ(sheet.customer->font.size(), 15);  // stored 0: the layout's default
    EXPECT_TRUE(sheet.customer->font.bold);
    EXPECT_EQ(sheet.customer->top, 1559 + 57);
    EXPECT_EQ(sheet.customer->left, 600);
    // Invoice body rule: twips added as stored, 0 included.
    EXPECT_EQ(sheet.invoiceCustomer->top, 1560);
    EXPECT_EQ(sheet.invoiceCustomer->left, 420);
    EXPECT_EQ(sheet.invoiceCustomer->width, 4605);
    EXPECT_EQ(sheet.invoiceCustomer->font.size(), 16);
    EXPECT_EQ(sheet.company2->font.face, "ＭＳ 明朝");
    EXPECT_EQ(sheet.company2->font.size(), 9);
    // The copy's own line font, colour and switches.
    EXPECT_FALSE(sheet.amount->visible);
    EXPECT_EQ(sheet.amount->font.face, "ＭＳ Ｐゴシック");
    EXPECT_EQ(sheet.amount->foreColor, 128);
    sheet.copy = 1;
    ASSERT_TRUE(sheet.Restart());
    EXPECT_TRUE(sheet.amount->visible);
    EXPECT_TRUE(sheet.logo->visible);
    EXPECT_EQ(sheet.logo->left, 567 + 4800);
    EXPECT_EQ(sheet.logo->top, 213);
}

TEST_F(StationeryTest, OnlyTheColumnsOfTheCodesEditorApply) {
    // N-440's editor keeps no copy offsets or block places: stray values in
    // its row move nothing.
    DataEnv.DataDB.execute("insert into 印刷フォーム (型番, LM, TM2, 顧客名TM, タイトル2, 顧客名サイズ) "
                           "values ('N440', 30, 300, 10, 'x', 12)");
    印刷フォームSlot = Read印刷フォーム("N440");
    BoundSheet sheet;
    sheet.code = "N440";
    ASSERT_TRUE(sheet.Restart()) << sheet.lastError().toStdString();
    EXPECT_EQ(sheet.leftMargin, 1170);
    EXPECT_EQ(sheet.copies[1]->top, 4040);
    EXPECT_EQ(sheet.customer->top, 1500);
    EXPECT_EQ(sheet.pages().at(0).item("txt売伝タイトル2")->text, "請求書");
    EXPECT_EQ(sheet.customer->font.size(), 12);

    BoundSheet unknown;
    unknown.code = "X999";
    EXPECT_FALSE(unknown.Restart());
    EXPECT_TRUE(unknown.lastError().contains("X999"));
}

}  // namespace

}  // namespace stationery_test
