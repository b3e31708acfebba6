// The period printed at the head of the sales and the purchase list on A4:
// both days with their whole year, in the list's header form, whatever the
// period boxes show (a two-digit year, an era).
#include "PrintToPdf.h"
#include "PurchaseRows.h"
#include "SalesFixture.h"

#include "app/base/CompanySettings.h"
#include "app/lists/SiireList.h"
#include "app/lists/UriageList.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"
#include "report/EngineFixture.h"
#include "support/ScreenFixture.h"

using namespace Qt::StringLiterals;

namespace {

class PrintedPeriod : public ScreenFixture<UriageList>, protected SalesRows, protected PurchaseRows {
protected:
    void SetUp() override {
        for (const char* name : {"MainMenu", "Hint", "Uden", "Nden", "SiireDen", "Oden"})
            RegisterForm(QString::fromLatin1(name), [name] { return new StandInForm(QString::fromLatin1(name)); });
        // The lists themselves, whatever stood in for them before.
        RegisterForm(u"UriageList"_s, [] { return static_cast<Form*>(new UriageList()); });
        RegisterForm(u"SiireList"_s, [] { return static_cast<Form*>(new SiireList()); });
        ScreenFixture::SetUp();
    }
    void TearDown() override {
        report::PreviewWindow::closeAll();
        ScreenFixture::TearDown();
    }
};

TEST_F(PrintedPeriod, BothDaysCarryTheirWholeYearInEitherDateDisplay) {
    // A sale and a purchase of December 2026, so that each list has a row.
    SalesRows::ledger({.日付 = u"2026-12-10 10:00:00"_s, .伝票番号 = 1, .商品名 = u"りんご"_s, .数量 = 1, .単価 = 100,
                       .金額 = 100, .税区分 = u"外税"_s, .残高 = 100});
    PurchaseRows::ledger({"2026-12-10 10:00:00", 2, 3, 1, u"乙"_s, u"みかん"_s, 1, 50, 50, {}, {}, u"外税"_s, 50});

    const struct {
        ListSide list;
        const char* 年号;
        const char16_t *from, *to;
    } cases[] = {
        {ListSide::売上, "西暦", u"2026/12/01", u"2026/12/31"},
        {ListSide::売上, "和暦", u"R08/12/01", u"R08/12/31"},
        {ListSide::仕入, "西暦", u"2026/12/01", u"2026/12/31"},
        {ListSide::仕入, "和暦", u"R08/12/01", u"R08/12/31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(LedgerList(c.list).caption).toStdString() + " " + c.年号);
        自社情報Settings.年号 = QString::fromUtf8(c.年号);
        LedgerListScreen* s =
            c.list == ListSide::売上 ? static_cast<LedgerListScreen*>(open<UriageList>()) : open<SiireList>();
        ASSERT_TRUE(s);
        s->txt開始->SetValue(Value(Date(2026, 12, 1)));
        s->txt終了->SetValue(Value(Date(2026, 12, 31)));
        s->cmd読込_Click();
        ToPdf pdf;
        s->cmb一覧用紙->SetText(u"A4白紙"_s);
        s->cmd売上一覧印刷_Click(0);
        ASSERT_EQ(pdf.jobs, 1);
        QStringList words;
        for (const Word& w : pdfWords(pdf.file(1))) words << w.text;
        const QString text = words.join(u' ');
        EXPECT_TRUE(words.contains(QString::fromUtf16(c.from))) << text.toStdString();
        EXPECT_TRUE(words.contains(QString::fromUtf16(c.to))) << text.toStdString();
        EXPECT_FALSE(text.contains(u"0026"_s)) << text.toStdString();
        // The next case opens the screen afresh, its boxes laid out by 年号.
        s->Unload();
    }
}

}  // namespace
