// Printing the quotation on Q-310 and on plain A4, and the quotation list,
// into PDF files: no printer is installed, so each print is saved as PDF.
#include "QuotesFixture.h"

#include "app/printing/PrintHandOver.h"
#include "app/quotes/MitumoriList.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateBox.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class QuotePrint : public MitumoriTest {
protected:
    // Lines 1..n of 2.5 at 1,200.75 (3,002 each) but for the blank line gap.
    void lines(int n, int gap = 0) {
        DataEnv.WorkDB.execute(u"update work.w見積明細 set 商品名 = '品' || 行番号, 数量 = 2.5, 単位 = '個', 単価 = 1200.75, "
                               "金額 = 3002 where 行番号 <= ? and 行番号 <> ?"_s,
                               {Value(n), Value(gap)});
        g->Rebind();
        s->Calc明細();
    }
    // The text of the PDF that the action prints into.
    QString printed(const std::function<void()>& action) {
        QTemporaryDir dir;
        const QString pdf = dir.path() + u"/見積.pdf"_s;
        {
            report::PrintDialogScript noPrinter({}, false);
            FileDialogScript files({pdf});
            action();
        }
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(QuotePrint, Q310PrintsEveryNamedLineWithItsDecimalsAndTrailers) {
    settings(u"売上小数 = '数量＋単価'"_s);
    openQuote();
    s->cmb顧客名->SetText(u"甲商店"_s);
    lines(4, 2);
    s->cmb見積書用紙->SetText(u"Q-310"_s);
    const QString text = printed([&] {
        s->cmd登録_Click();
        s->cmd登録サブ_Click(3);
    });
    for (const QString& want : {u"品1"_s, u"品3"_s, u"品4"_s, u"50"_s, u"75"_s, u"税抜計"_s, u"税額計"_s, u"甲商店"_s})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"品2"_s));
    EXPECT_EQ(伝票印刷データ.税抜計, u"9,006"_s);
    EXPECT_EQ(伝票印刷データ.明細行数, 4) << "the blank line 2 does not cut the count";
}

TEST_F(QuotePrint, APlainA4QuotationOfThirtyLinesPrintsThemAll) {
    openQuote();
    s->cmb顧客名->SetText(u"乙"_s);
    lines(30, 5);
    s->cmb見積書用紙->SetText(u"Ａ４白紙"_s);
    const QString text = printed([&] {
        s->cmd登録_Click();
        s->cmd登録サブ_Click(3);
    });
    for (int i = 1; i <= 30; ++i) {
        const QString name = u"品%1"_s.arg(i);
        if (i == 5) continue;
        EXPECT_TRUE(text.contains(QRegularExpression(name + u"\\b"_s))) << name.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(伝票印刷データ.明細行数, 30);
}

TEST_F(QuotePrint, TheListPrintsEveryRow) {
    exec(u"insert into 見積書ヘッダ (伝票番号, 日付, 名称, 担当者, 金額) values (1, '2024-05-02 00:00:00', '甲', '山田', 1234), "
         "(2, '2024-05-03 00:00:00', '乙', '佐藤', 56)"_s);
    auto* l = open<MitumoriList>();
    ASSERT_TRUE(l);
    l->cmd読込_Click();
    DataEnv.WorkDB.execute(u"update work.w見積一覧 set チェック = 1 where 伝票番号 = 1"_s);
    const QString text = printed([&] {
        QTest::keyClick(l, Qt::Key_F7);
        l->cmd印刷サブ_Click(0);
    });
    // Marked or not, every row.
    for (const QString& want : {u"甲"_s, u"乙"_s, u"山田"_s, u"佐藤"_s, u"1,234"_s, u"56"_s})
        EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
    // The period goes over as the box's day, which reads back whole.
    ASSERT_TRUE(l->txt開始->Day());
    EXPECT_EQ(Date::parse(一覧印刷データ.開始日付).date(), *l->txt開始->Day());
}

}  // namespace
