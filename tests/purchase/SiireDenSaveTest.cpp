// The purchase slip's register and print choice, save, load, delete and
// print on the screen.
#include "PurchaseFixture.h"

#include "app/printing/PrintHandOver.h"
#include "app/purchase/PurchaseSlip.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Opens a slip with 仕入伝票番号MAX at 4 and stock, supplier, product and record keeping on. The tests
// expect a fresh slip to carry number 5.
class SiireDenSave : public SiireDenTest {
protected:
    SiireDen* s = nullptr;
    // Holds the PDFs written by the print scripts. It is removed together with the fixture.
    QTemporaryDir dir;

    void SetUp() override {
        SiireDenTest::SetUp();
        settings(u"仕入伝票番号MAX = 4, 完了メッセージ表示 = 1, 在庫管理 = 1, 仕入先登録 = 1, 商品登録 = 1, 仕入実績 = 1"_s);
        // Registers title code 01, which the print choice shows first when its title box is empty.
        code(u"仕入伝票印刷タイトル"_s, u"01"_s, u"仕入伝票(控)"_s);
        s = openSlip();
    }
    // A slip on the screen: supplier, two lines and their totals.
    void fill() {
        s->cmb仕入先名->SetText(u"甲商事"_s);
        DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = 'ペン', 数量 = 2, 単価 = 100, 金額 = 200 where 行番号 = 1"_s);
        DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = 'ノート', 数量 = 1, 単価 = 50, 金額 = 50 where 行番号 = 2"_s);
        s->Grid明細->Rebind();
        // Refreshes the totals after the SQL writes: 2 × 100 + 1 × 50 = 250 before tax.
        s->Calc明細();
    }
    // Finds a button on the print choice panel by object name.
    CommandButton* choice(const QString& name) const { return s->Cont印刷選択->findChild<CommandButton*>(name); }
    // Counts the stored headers with this slip number: 1 once saved, 0 otherwise.
    static int stored(int number) {
        return scalar(u"select count(*) from 仕入元帳ヘッダ where 伝票番号 = ?"_s, {number}).toInt();
    }
    // Gets a PDF's text through pdftotext, keeping the layout, and waits up to 30 s. If the tool
    // cannot start, the text is empty and the content checks fail.
    static QString pdfText(const QString& path) {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(SiireDenSave, RegisterAndPrintSavesPrintsThenClears) {
    // The choice panel opens before any line is filled, and focus starts on register-and-print.
    s->cmd登録_Click();
    ASSERT_TRUE(s->Cont印刷選択->isVisible());
    EXPECT_EQ(s->cmb印刷タイトル->Text(), "仕入伝票(控)") << "the first title when empty";
    EXPECT_EQ(focus(), choice(u"cmd登録印刷"_s));
    const QStringList captions{u"登録+印刷"_s, u"印刷"_s, u"登録"_s, u"ﾌﾟﾚﾋﾞｭｰ"_s, u"閉じる"_s};
    const QStringList names{u"cmd登録印刷"_s, u"cmd登録なし印刷"_s, u"cmd印刷なし登録"_s, u"cmdプレビュー"_s, u"cmd印刷選択閉じる"_s};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(choice(names[i])->text(), captions[i]);

    fill();
    const QString pdf = dir.filePath(u"slip.pdf"_s);
    // Answers each print dialog by pointing the printer at the PDF and returning true. dialogs()
    // counts how often a dialog was opened.
    report::PrintDialogScript printer([&](QPrinter& p, bool) {
        p.setOutputFileName(pdf);
        return true;
    });
    boxes.Answer(R::Yes);
    choice(u"cmd登録印刷"_s)->click();
    EXPECT_EQ(boxes.Shown().at(0).text, " 甲商事 を登録します。よろしいですか");
    EXPECT_EQ(stored(5), 1);
    EXPECT_EQ(scalar(u"select count(*) from 仕入元帳 where 伝票番号 = 5 and 伝票区分 = 3"_s).toInt(), 2);
    EXPECT_EQ(printer.dialogs(), 1);
    const QString printed = pdfText(pdf);
    EXPECT_TRUE(printed.contains(u"甲商事"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"ノート"_s));
    EXPECT_TRUE(printed.contains(u"仕入伝票(控)"_s));
    // After the save, the screen moves on to number 6 and empties the supplier.
    EXPECT_EQ(s->txt伝票番号->text(), "6") << "then a new slip";
    EXPECT_EQ(s->cmb仕入先名->Text(), "");
    EXPECT_FALSE(s->Cont印刷選択->isVisible());

    // Loaded again by its number: the lines, the time, the totals.
    s->txt伝票番号->setText(u"5"_s);
    s->txt伝票番号->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(s->cmb仕入先名->Text(), "甲商事");
    EXPECT_EQ(s->Grid明細->Cell(1, 1).toString(), u"ノート"_s);
    EXPECT_EQ(s->txt税抜計->GetValue().toMoney(), Money::fromInt(250));
    EXPECT_NE(s->txtTime->text(), "0");
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from w仕入伝票商品修正"_s).toInt(), 2);
}

// The number shown (5) was taken by another save meanwhile: the slip is
// stored and printed under the next free number, and the user is told.
TEST_F(SiireDenSave, ANumberTakenMeanwhileIsStoredUnderTheNextAndToldAndPrinted) {
    // Number 5 is stored directly as another supplier's slip, while the screen still shows 5.
    仕入伝票 other;
    other.伝票番号 = u"5"_s, other.日付 = Value(Date(today())), other.仕入先名 = u"他社"_s;
    Entry仕入伝票(other);
    fill();
    report::PrintDialogScript printer([&](QPrinter& p, bool) {
        p.setOutputFileName(dir.filePath(u"slip.pdf"_s));
        return true;
    });
    boxes.Answer(R::Yes);
    choice(u"cmd登録印刷"_s)->click();
    EXPECT_EQ(messages().mid(0, 2), (QStringList{u" 甲商事 を登録します。よろしいですか"_s,
                                               u"伝票番号 5 は他の伝票で使われていたため、伝票番号 6 で登録しました。"_s}));
    // The print data carries 6, matching the stored number, and the screen moves on to 7.
    EXPECT_EQ(伝票印刷データ.伝票番号, u"6"_s);
    EXPECT_EQ(scalar(u"select 名称 from 仕入元帳ヘッダ where 伝票番号 = 5"_s).toString(), u"他社"_s);
    EXPECT_EQ(scalar(u"select 名称 from 仕入元帳ヘッダ where 伝票番号 = 6"_s).toString(), u"甲商事"_s);
    EXPECT_EQ(s->txt伝票番号->text(), u"7"_s);
}

TEST_F(SiireDenSave, ARefusedSavePrintsNothing) {
    fill();
    report::PrintDialogScript printer([](QPrinter&, bool) { return false; });
    // With the question answered No, neither the save nor the print dialog runs.
    boxes.Answer(R::No);
    s->cmd登録_Click();
    choice(u"cmd登録印刷"_s)->click();
    EXPECT_EQ(stored(5), 0);
    EXPECT_EQ(printer.dialogs(), 0);
    EXPECT_EQ(s->cmb仕入先名->Text(), "甲商事") << "the slip stays";

    // A missing payment term: told on the terms' tab, nothing saved.
    settings(u"支払予定管理 = 1"_s);
    s->cmb仕入区分->SetText(u"買掛"_s);
    s->cmd登録_Click();
    choice(u"cmd登録印刷"_s)->click();
    EXPECT_EQ(boxes.Last().text, "支払日を記入してください");
    EXPECT_EQ(s->SSTab1->Tab(), 2);
    EXPECT_EQ(focus(), s->txt支払日);
    s->txt支払日->SetValue(Value(10));
    s->cmd印刷なし登録_Click();
    EXPECT_EQ(boxes.Last().text, "支払月を記入してください");
    EXPECT_EQ(stored(5), 0);

    // A number the ledger cannot take is refused before the question.
    settings(u"支払予定管理 = 0"_s);
    // Number 0 brings up a single box about a required field, and focus goes back to the number.
    s->txt伝票番号->setText(u"0"_s);
    boxes.Clear();
    EXPECT_FALSE(s->Entry仕入伝票(true));
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, "入力必須項目が空白です。");
    EXPECT_EQ(focus(), s->txt伝票番号);

    // A read-only file: reported, nothing changed, the slip kept unstamped.
    s->txt伝票番号->setText(u"5"_s);
    expectFailedSaveChangesNothing([&] { EXPECT_FALSE(s->Entry仕入伝票(true)); });
    EXPECT_EQ(s->txtTime->text(), "0");
    EXPECT_EQ(s->cmb仕入先名->Text(), "甲商事");

    // Print only and preview write nothing and keep the slip.
    report::PrintDialogScript cancel([](QPrinter&, bool) { return false; });
    s->cmd登録_Click();
    choice(u"cmd登録なし印刷"_s)->click();
    EXPECT_EQ(cancel.dialogs(), 1);
    EXPECT_EQ(focus(), s->txt伝票番号);
    s->cmd登録_Click();
    choice(u"cmdプレビュー"_s)->click();
    EXPECT_EQ(cancel.dialogs(), 1) << "a preview opens no dialog";
    EXPECT_EQ(stored(5), 0);
    EXPECT_EQ(s->cmb仕入先名->Text(), "甲商事");
    s->cmd登録_Click();
    choice(u"cmd印刷選択閉じる"_s)->click();
    EXPECT_FALSE(s->Cont印刷選択->isVisible());
}

TEST_F(SiireDenSave, DeleteAsksAndReportsWhateverIsStored) {
    // The save raises ペン's stock to 2, and the delete brings it back to 0. The delete question
    // defaults to No.
    fill();
    boxes.Answer(R::Yes);
    s->cmd登録_Click();
    choice(u"cmd印刷なし登録"_s)->click();
    ASSERT_EQ(stored(5), 1);
    EXPECT_EQ(boxes.Last().text, " 甲商事 を登録しました。");
    EXPECT_EQ(s->txt伝票番号->text(), "6");
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'ペン'"_s).toDouble(), 2.0);

    // Loaded, the boxes changed, deleted: the stored slip goes with its stock.
    s->txt伝票番号->setText(u"5"_s);
    s->Read仕入伝票();
    // The supplier box is changed before the delete, yet the slip stored under number 5 is still
    // removed.
    s->cmb仕入先名->SetText(u"乙"_s);
    boxes.Clear();
    boxes.Answer(R::Yes);
    QTest::keyClick(s, Qt::Key_F6);
    EXPECT_EQ(boxes.Shown().at(0).text, "伝票 5 を削除します。よろしいですか");
    EXPECT_EQ(boxes.Shown().at(0).defaultResult(), MessageBox::Result::No);
    EXPECT_EQ(boxes.Last().text, "データ 5 を削除しました。");
    EXPECT_EQ(stored(5), 0);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'ペン'"_s).toDouble(), 0.0);
    EXPECT_EQ(s->txt伝票番号->text(), "6");

    // A number never saved: asked, told, cleared.
    s->txt伝票番号->setText(u"40"_s);
    boxes.Answer(R::Yes);
    s->cmd削除_Click();
    EXPECT_EQ(boxes.Last().text, "データ 40 を削除しました。");
    EXPECT_EQ(s->txt伝票番号->text(), "6");
    // An empty number asks nothing.
    boxes.Clear();
    s->txt伝票番号->clear();
    s->cmd削除_Click();
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(SiireDenSave, FortyLinesPrintOnTwoPagesTotalsOnTheLast) {
    s->cmb仕入先名->SetText(u"丙商店"_s);
    s->txtFAX->setText(u"03-9999-9999"_s);
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = '品' || 行番号, 数量 = 1, 単価 = 10, 金額 = 10 where 行番号 <= 40"_s);
    s->Grid明細->Rebind();
    s->Calc明細();
    const QString pdf = dir.filePath(u"forty.pdf"_s);
    report::PrintDialogScript printer([&](QPrinter& p, bool) {
        p.setOutputFileName(pdf);
        return true;
    });
    // Printed directly, without the choice panel, so the title box stays empty.
    s->Exec仕入伝票印刷A4白紙(false);
    QProcess info;
    info.start(u"pdfinfo"_s, {pdf});
    info.waitForFinished(30000);
    // pdfinfo reports the page count as "Pages:" followed by spaces and the number.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(u"Pages:\\s+2"_s)));
    // Gets the text of page n alone, using pdftotext's first-page and last-page options.
    const auto page = [&](int n) {
        QProcess p;
        p.start(u"pdftotext"_s, {u"-f"_s, QString::number(n), u"-l"_s, QString::number(n), u"-layout"_s, pdf, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString first = page(1), second = page(2);
    EXPECT_TRUE(first.contains(u"品35"_s));
    EXPECT_FALSE(first.contains(u"品36"_s));
    EXPECT_TRUE(second.contains(u"品40"_s));
    EXPECT_TRUE(first.contains(u"仕入伝票"_s)) << "the title of an empty title box";
    EXPECT_FALSE(first.contains(u"400"_s)) << "no totals before the last page";
    EXPECT_TRUE(second.contains(u"400"_s));
    EXPECT_FALSE(first.contains(u"03-9999-9999"_s)) << "the supplier's fax is not printed";
    EXPECT_EQ(伝票印刷データ.明細行数, 40);
}

}  // namespace
