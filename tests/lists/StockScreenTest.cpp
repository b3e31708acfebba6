// The stock list screen: filters, clear, keys, the grid's amount, the save,
// the product panel and the print choice.
#include "StockFixture.h"

#include "app/core/masters.h"
#include "app/lists/ZaikoList.h"
#include "app/printing/PrintHandOver.h"
#include "app/reports/LayoutRegistry.h"
#include "platform/os/Dialogs.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/PrintJob.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"
#include "support/ScreenFixture.h"

#include <QCheckBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests run against one opened ZaikoList. RegisterMenuAndHintStandIns runs before the base SetUp.
class StockScreen : public ScreenFixture<ZaikoList> {
protected:
    void SetUp() override {
        RegisterMenuAndHintStandIns();
        ScreenFixture::SetUp();
    }
    // Every preview window is closed before the base teardown, so previews opened by print tests
    // do not outlive the test.
    void TearDown() override {
        report::PreviewWindow::closeAll();
        ScreenFixture::TearDown();
    }
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
    // Each product gets 在庫金額 1000 and 単価 1500, so two listed products total 2000.
    static void product(const QString& name, const Value& 在庫数, const Value& 在庫管理 = true, const QString& kind = {}) {
        exec(u"insert into 商品マスタ (名称, 在庫数, 在庫管理, 商品区分, 在庫金額, 単価) values (?, ?, ?, ?, 1000, 1500)"_s,
             {name, 在庫数, 在庫管理, kind.isEmpty() ? Value() : Value(kind)});
    }
    // The name is in column 1; column 0 is hidden, as the first test checks.
    static QStringList names(const DataGrid* g) {
        QStringList out;
        for (int r = 0; r < g->RowCount(); ++r) out << g->CellText(r, 1);
        return out;
    }
    static void key(QWidget* w, int k) { QTest::keyClick(w, Qt::Key(k)); }
    // The texts a fresh run of the stock layout prints for a control.
    static QStringList printed(const QString& control) {
        QStringList out;
        auto layout = CreateLayout(u"rpt在庫一覧"_s);
        if (!layout || !layout->Restart()) return {u"<layout did not run>"_s};
        for (const report::Page& page : layout->pages())
            for (const report::PageItem* item : page.itemsOf(control)) out << item->text;
        return out;
    }
};

// With 在庫管理表示 on, C (not kept) is never listed. The read shows A and B, leaves B's zero stock
// blank and totals 2 × 1000 = 2000. The panel's 在庫あり filter then drops B.
TEST_F(StockScreen, LoadsEmptyReadsWithTheFiltersAndClearKeepsStockOnly) {
    自社情報Settings.在庫管理表示 = true;
    product(u"A"_s, 3);
    product(u"B"_s, 0);
    product(u"C"_s, 2, false);
    ZaikoList* s = open();
    DataGrid* g = s->Grid在庫一覧;
    EXPECT_EQ(s->windowTitle(), u"在庫一覧"_s);
    EXPECT_EQ(g->Column(6).caption, u"売単価"_s);
    EXPECT_TRUE(g->Column(0).desc.hidden);
    EXPECT_EQ(g->RowCount(), 0);
    EXPECT_TRUE(s->Chk在庫管理表示->isChecked());
    EXPECT_EQ(s->Chk在庫管理表示->text(), u"在庫管理するものだけ表示"_s);

    s->Button(u"cmd読込"_s)->click();
    EXPECT_EQ(names(g), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(g->CellText(1, 2), u""_s);  // zero stock blank
    EXPECT_EQ(s->num在庫金額合計->GetValue().toDouble(), 2000);

    s->findChild<QPushButton*>(u"cmd集計条件"_s)->click();
    EXPECT_TRUE(s->Cn集計条件->isVisible());
    s->Chk在庫あり->setChecked(true);
    s->findChild<QPushButton*>(u"Cmd集計実行"_s)->click();
    EXPECT_FALSE(s->Cn集計条件->isVisible());
    EXPECT_EQ(names(g), QStringList{u"A"_s});

    // クリア keeps 在庫あり; the panel's クリア unchecks it.
    key(g, Qt::Key_F9);
    EXPECT_EQ(g->RowCount(), 0);
    EXPECT_EQ(s->num在庫金額合計->GetValue().toDouble(), 0);
    EXPECT_TRUE(s->Chk在庫あり->isChecked());
    s->findChild<QPushButton*>(u"Cmd集計条件クリア"_s)->click();
    EXPECT_FALSE(s->Chk在庫あり->isChecked());
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

// Grid columns 2 to 7 use the "standard" format with two decimals and "#,###" otherwise; boxes
// show 1.5 as "1.50" or "2". The cases make 売上小数 govern columns 2, 3, 5 and 6, and 仕入小数 govern
// column 7 and num仕入単価. Both the full-width ＋ and the ASCII + spellings give the same result.
TEST_F(StockScreen, DecimalsFollowBothSettingsInEitherSpelling) {
    struct Case { const char16_t *sales, *purchase; std::vector<int> twoDecimalCols; QStringList twoDecimalBoxes; };
    const QStringList all = {u"num単価"_s, u"num在庫単価"_s, u"num在庫数"_s, u"num適正在庫数"_s, u"num仕入単価"_s};
    const std::vector<Case> cases = {
        {u"数量＋単価", u"数量＋単価", {2, 3, 5, 6, 7}, all},
        {u"数量+単価", u"使用しない", {2, 3, 5, 6}, {u"num単価"_s, u"num在庫単価"_s, u"num在庫数"_s, u"num適正在庫数"_s}},
        {u"単価", u"使用しない", {3, 6}, {u"num単価"_s, u"num在庫単価"_s}},
        {u"使用しない", u"数量", {}, {u"num在庫数"_s, u"num適正在庫数"_s}},
        {u"使用しない", u"使用しない", {}, {}},
    };
    for (const Case& c : cases) {
        自社情報Settings.売上小数 = QString::fromUtf16(c.sales);
        自社情報Settings.仕入小数 = QString::fromUtf16(c.purchase);
        ZaikoList* s = open();
        for (int col = 2; col <= 7; ++col) {
            const bool two = std::find(c.twoDecimalCols.begin(), c.twoDecimalCols.end(), col) != c.twoDecimalCols.end();
            EXPECT_EQ(s->Grid在庫一覧->Column(col).format, two ? u"standard"_s : u"#,###"_s)
                << QString::fromUtf16(c.sales) << " col " << col;
        }
        for (const QString& box : all) {
            s->panel.Box(box)->SetValue(1.5);
            EXPECT_EQ(s->panel.Box(box)->text(), c.twoDecimalBoxes.contains(box) ? u"1.50"_s : u"2"_s)
                << QString::fromUtf16(c.sales) << " " << box;
        }
        // The screen is unloaded so that the next open() builds it again under the next case's
        // settings.
        s->UnloadNow();
    }
}

// Under 切り捨て, 3 × 1250.5 = 3751.5 is shown as 3751. B's stock is changed to 4 outside the grid,
// and because B is never edited the save keeps 4.
TEST_F(StockScreen, GridAmountFollowsTheRoundingSettingAndTheSaveWritesEdits) {
    自社情報Settings.売伝行金額端数 = u"切り捨て"_s;
    自社情報Settings.売上小数 = u"単価"_s;  // the cost column takes decimals
    product(u"A"_s, 1);
    product(u"B"_s, 5);
    ZaikoList* s = open();
    s->cmd読込_Click();
    DataGrid* g = s->Grid在庫一覧;
    // Typed edits through the grid's update events.
    auto edit = [g](int row, int col, const QString& text) {
        g->SetCurrentCell(row, col);
        g->setFocus();
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        g->CommitEdit();
    };
    edit(0, 2, u"3"_s);
    edit(0, 3, u"1250.5"_s);
    EXPECT_EQ(g->Cell(0, 2).toDouble(), 3);
    EXPECT_EQ(g->Cell(0, 3).toDouble(), 1250.5);
    EXPECT_EQ(g->Cell(0, 4).toDouble(), 3751);
    // A slip moves B meanwhile; B is not touched in the grid.
    exec(u"update 商品マスタ set 在庫数 = 4 where 名称 = 'B'"_s);

    boxes.Answer(R::Yes);
    key(g, Qt::Key_F5);
    // The save shows exactly two boxes, a confirmation and then a completion message, and the
    // progress bar is hidden afterwards.
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"在庫 を登録します。よろしいですか"_s);
    EXPECT_EQ(boxes.Shown()[0].title, u"登録の確認"_s);
    EXPECT_EQ(boxes.Shown()[1].text, u"在庫 を登録しました。"_s);
    EXPECT_EQ(boxes.Shown()[1].title, u"登録完了"_s);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'A'"_s).toDouble(), 3);
    EXPECT_EQ(scalar(u"select 在庫金額 from 商品マスタ where 名称 = 'A'"_s).toDouble(), 3751);
    EXPECT_EQ(scalar(u"select 在庫数 from 商品マスタ where 名称 = 'B'"_s).toDouble(), 4);
    EXPECT_FALSE(s->PBar->isVisible());

    // The name is read-only; an empty list asks but claims nothing.
    EXPECT_TRUE(g->Column(1).desc.locked);
    s->cmdクリア_Click();
    boxes.Answer(R::Yes);
    s->cmd登録_Click();
    // After the list is cleared, the save still asks (the third box) but shows no completion
    // message.
    ASSERT_EQ(boxes.Shown().size(), 3);
    EXPECT_EQ(boxes.Shown()[2].text, u"在庫 を登録します。よろしいですか"_s);
}

// A fraction is stored whole and only displayed rounded: 1250.5 shows as 1,251. −3.25 shows as −3.
// Digits past a column's limit are refused. Column 6 keeps 9 digits, column 2 keeps 10 and column
// 4 keeps 12, so each column has its own range. Letters are dropped.
TEST_F(StockScreen, TypedFiguresKeepTheirFractionAndStayWithinTheColumnsRange) {
    自社情報Settings.売上小数 = u"使用しない"_s;
    product(u"A"_s, 1);
    ZaikoList* s = open();
    s->cmd読込_Click();
    DataGrid* g = s->Grid在庫一覧;
    auto type = [g](int col, const QString& text) {
        g->SetCurrentCell(0, col);
        g->setFocus();
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        g->CommitEdit();
        return g->Cell(0, col);
    };
    struct Case {
        int col;
        const char16_t* typed;
        double stored;
        const char16_t* shown;
    } cases[] = {
        {3, u"1250.5", 1250.5, u"1,251"},             // a fraction under "#,###"
        {2, u"-3.25", -3.25, u"-3"},                   // negatives
        {6, u"1234567890", 123456789, u"123,456,789"},  // the 10th digit passes ±999,999,999.99: refused
        {2, u"12345678901", 1234567890, u"1,234,567,890"},
        {4, u"1234567890123", 123456789012, u"123,456,789,012"},
        {7, u"12x3", 123, u"123"},                     // letters refused
    };
    for (const Case& c : cases) {
        // The trace labels each failure with the text that was typed.
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        EXPECT_EQ(type(c.col, QString::fromUtf16(c.typed)).toDouble(), c.stored);
        EXPECT_EQ(g->CellText(0, c.col), QString::fromUtf16(c.shown));
    }
}

// query_only makes the work file refuse writes, so the read fails. The failure is reported in an
// exclamation box that names the 在庫一覧 read. The grid and the total stay empty.
TEST_F(StockScreen, AReadOnlyWorkFileOnReadIsReportedAndTheListStaysEmpty) {
    product(u"A"_s, 1);
    ZaikoList* s = open();
    // The read writes the work file only: refused as a read-only file refuses.
    DataEnv.WorkDB.execute(u"pragma query_only = 1"_s);
    s->cmd読込_Click();
    // Writes are allowed again straight away, so the later steps and the teardown can write to the
    // work file.
    DataEnv.WorkDB.execute(u"pragma query_only = 0"_s);
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Shown()[0].icon, MessageBox::Icon::Exclamation);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(u"在庫一覧の読み込み"_s)) << boxes.Shown()[0].text.toStdString();
    EXPECT_EQ(s->Grid在庫一覧->RowCount(), 0);
    EXPECT_EQ(s->num在庫金額合計->GetValue().toDouble(), 0);
}

// The value 7 set in the cell before the failed save is still in the grid afterwards.
TEST_F(StockScreen, FailedSaveIsReportedAndChangesNothing) {
    product(u"A"_s, 1);
    ZaikoList* s = open();
    s->cmd読込_Click();
    s->Grid在庫一覧->SetCell(0, 2, 7);
    expectFailedSaveChangesNothing([s] { s->cmd登録_Click(); });
    EXPECT_EQ(s->Grid在庫一覧->Cell(0, 2).toDouble(), 7);  // the edit is kept
}

// With the product panel open, the five buttons are disabled, yet F7 shows SelEnt, F5 asks to save
// (answered No) and F9 clears the grid. F1 goes back while keeping ZaikoList loaded beside
// MainMenu, and Esc from a reopened screen closes it.
TEST_F(StockScreen, KeysActWhileThePanelDisablesTheirButtonsAndEscCloses) {
    product(u"A"_s, 1);
    ZaikoList* s = open();
    s->cmd読込_Click();
    s->Button(u"cmd商品詳細"_s)->click();
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    for (const char* b : {"cmd読込", "cmd登録", "cmd印刷", "cmdクリア", "cmd商品詳細"})
        EXPECT_FALSE(s->Button(QString::fromUtf8(b))->isEnabled()) << b;
    QWidget* f = s->panel.txt品名;
    EXPECT_EQ(QApplication::focusWidget(), f);
    key(f, Qt::Key_F7);
    EXPECT_TRUE(s->SelEnt->isVisible());
    boxes.Answer(R::No);
    key(f, Qt::Key_F5);
    EXPECT_EQ(boxes.Last().text, u"在庫 を登録します。よろしいですか"_s);
    key(f, Qt::Key_F9);
    EXPECT_EQ(s->Grid在庫一覧->RowCount(), 0);
    EXPECT_TRUE(s->Cn商品詳細->isVisible());

    // Back with an empty stack keeps the screen loaded behind the menu.
    key(f, Qt::Key_F1);
    EXPECT_NE(Form::Find(u"ZaikoList"_s), nullptr);
    EXPECT_NE(Form::Find(u"MainMenu"_s), nullptr);
    s = open();
    key(s->panel.txt品名, Qt::Key_Escape);
    EXPECT_EQ(Form::Find(u"ZaikoList"_s), nullptr);
}

TEST_F(StockScreen, PanelOpensRegistersAndDeletesProducts) {
    exec(u"insert into 商品マスタ (名称, 商品区分, 単位, 単価, 在庫数, 在庫単価, 在庫金額, 売上回数, クイック, 在庫管理, ふりがな) "
         u"values ('O''Ring', '部品', '個', 100, null, 70, 700, 4, 1, 1, 'おーりんぐ')"_s);
    exec(u"insert into 商品マスタ (名称, 在庫管理, ふりがな) values ('Other', 1, 'ん')"_s);
    自社情報Settings.売上小数 = u"単価"_s;  // the panel's cost takes decimals
    ZaikoList* s = open();
    s->cmd読込_Click();
    DataGrid* g = s->Grid在庫一覧;
    g->SetCurrentCell(0, 1);
    s->cmd商品詳細_Click();
    ProductPanelFields& p = s->panel;
    EXPECT_EQ(p.txt品名->text(), u"O'Ring"_s);
    EXPECT_EQ(p.cmb商品区分->Text(), u"部品"_s);
    EXPECT_EQ(p.cmb単位->Text(), u"個"_s);
    EXPECT_EQ(p.txtふりがな->objectName(), u"txt商品ふりがな"_s);
    EXPECT_EQ(p.txtふりがな->text(), u"おーりんぐ"_s);
    EXPECT_EQ(p.num在庫数->GetValue().toDouble(), 0);  // Null shows 0
    EXPECT_EQ(p.num在庫金額->GetValue().toDouble(), 700);
    EXPECT_TRUE(p.chkクイック->isChecked());

    // The panel's amount rounds half away from zero whatever the setting.
    自社情報Settings.売伝行金額端数 = u"切り捨て"_s;
    p.num在庫数->SetValue(-3);
    p.num在庫単価->SetValue(1250.5);
    EXPECT_EQ(p.num在庫金額->GetValue().toDouble(), -3752);

    // Keys of the two drop-downs.
    p.cmb商品区分->setFocus();
    // Right moves from 商品区分 to 単位, and Down moves from 単位 to 単価.
    key(p.cmb商品区分, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), p.cmb単位);
    key(p.cmb単位, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), p.num単価);

    // Renamed and registered: a new product; the old one stays.
    p.txt品名->setText(u"O'Ring 2"_s);
    p.num在庫数->SetValue(3);
    boxes.Answer(R::Yes);
    s->findChild<QPushButton*>(u"cmd商品詳細登録"_s)->click();
    EXPECT_EQ(boxes.Shown()[0].text, u"商品情報 を登録します。よろしいですか"_s);
    EXPECT_EQ(boxes.Last().text, u"商品情報 を登録しました。"_s);
    EXPECT_FALSE(s->Cn商品詳細->isVisible());
    EXPECT_TRUE(s->Button(u"cmd登録"_s)->isEnabled());
    EXPECT_EQ(scalar(u"select 在庫金額 from 商品マスタ where 名称 = 'O''Ring 2'"_s).toDouble(), 3752);
    EXPECT_EQ(scalar(u"select 在庫金額 from 商品マスタ where 名称 = 'O''Ring'"_s).toDouble(), 700);
    EXPECT_EQ(names(g), (QStringList{u"O'Ring"_s, u"O'Ring 2"_s, u"Other"_s}));

    // Delete: an empty name is told; the question defaults to No.
    s->cmd商品詳細_Click();
    s->findChild<QPushButton*>(u"cmd商品詳細クリア"_s)->click();
    s->findChild<QPushButton*>(u"cmd商品詳細削除"_s)->click();
    EXPECT_EQ(boxes.Last().text, u"品名が記入されていません。"_s);
    EXPECT_EQ(boxes.Last().title, u""_s);
    p.txt品名->setText(u"o'ring"_s);
    s->findChild<QPushButton*>(u"cmd商品詳細削除"_s)->click();
    EXPECT_EQ(boxes.Last().text, u"o'ring を削除します。よろしいですか"_s);
    EXPECT_EQ(boxes.Last().title, u"削除の確認"_s);
    EXPECT_EQ(boxes.Last().defaultResult(), MessageBox::Result::No);
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 3);
    p.txt品名->setText(u"o'ring"_s);
    boxes.Answer(R::Yes);
    // Once answered Yes, the case-insensitive delete removes O'Ring from both the master and the
    // grid. The panel stays open with the name cleared.
    s->findChild<QPushButton*>(u"cmd商品詳細削除"_s)->click();
    EXPECT_EQ(scalar(u"select count(*) from 商品マスタ"_s).toInt(), 2);
    EXPECT_EQ(names(g), (QStringList{u"O'Ring 2"_s, u"Other"_s}));
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(p.txt品名->text(), u""_s);

    // A failed registration keeps the panel filled and open.
    p.txt品名->setText(u"New"_s);
    expectFailedSaveChangesNothing([s] { s->findChild<QPushButton*>(u"cmd商品詳細登録"_s)->click(); });
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(p.txt品名->text(), u"New"_s);

    // A failed delete keeps the master row, the listed row and the panel.
    p.txt品名->setText(u"Other"_s);
    expectFailedSaveChangesNothing([s] { s->findChild<QPushButton*>(u"cmd商品詳細削除"_s)->click(); });
    EXPECT_EQ(names(g), (QStringList{u"O'Ring 2"_s, u"Other"_s}));
    EXPECT_TRUE(s->Cn商品詳細->isVisible());
    EXPECT_EQ(p.txt品名->text(), u"Other"_s);
}

// With 在庫管理表示 off, both A and B are listed. サブ2 closes the choice without a preview and サブ1 opens
// one. The print shows the total 2,000, no class label, ○ and × for the kept flag, and a blank
// zero stock.
TEST_F(StockScreen, PrintHandsOverTheChosenClassAndTheShownTotal) {
    自社情報Settings.在庫管理表示 = false;
    exec(u"insert into コードマスタ (kcode, code, sname) values ('商品区分', 1, '部品')"_s);
    product(u"A"_s, 3, true, u"部品"_s);
    product(u"B"_s, 0, false, u"部品"_s);
    ZaikoList* s = open();
    s->cmd読込_Click();
    s->cmd印刷_Click();
    EXPECT_TRUE(s->SelEnt->isVisible());
    s->findChild<QPushButton*>(u"cmd印刷サブ2"_s)->click();
    EXPECT_FALSE(s->SelEnt->isVisible());
    EXPECT_TRUE(report::PreviewWindow::openWindows().isEmpty());

    s->cmd印刷_Click();
    s->findChild<QPushButton*>(u"cmd印刷サブ1"_s)->click();
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 1);
    EXPECT_EQ(report::PreviewWindow::openWindows()[0]->windowTitle(), u"在庫一覧プレビュー"_s);
    EXPECT_EQ(printed(u"txt合計"_s), QStringList{u"2,000"_s});
    EXPECT_TRUE(printed(u"lbl商品区分"_s).isEmpty());
    EXPECT_EQ(printed(u"txt在庫管理"_s), (QStringList{u"○"_s, u"×"_s}));
    EXPECT_EQ(printed(u"txt在庫数"_s), (QStringList{u"3"_s, u""_s}));

    // The class chosen after the read, and a cleared list's total 0 blank.
    s->cmb商品区分選択->SetText(u"部品"_s);
    s->Prn在庫一覧(true);
    EXPECT_EQ(printed(u"txt商品区分"_s), QStringList{u"部品"_s});
    EXPECT_EQ(printed(u"lbl商品区分"_s), QStringList{u"商品区分"_s});
    s->cmdクリア_Click();
    s->Prn在庫一覧(true);
    EXPECT_EQ(printed(u"txt合計"_s), QStringList{u""_s});
    EXPECT_EQ(report::PreviewWindow::openWindows().size(), 3);
}

// サブ0 prints to the file path given by FileDialogScript, with PrintDialogScript set to have no
// printer. pdftotext -layout then turns the file back into text lines.
TEST_F(StockScreen, ThePrintedPdf) {
    自社情報Settings.在庫管理表示 = false;
    product(u"A"_s, 3, true, u"部品"_s);
    product(u"B"_s, 0, false, u"部品"_s);
    ZaikoList* s = open();
    s->cmd読込_Click();
    QTemporaryDir dir;
    report::PrintDialogScript noPrinter({}, false);
    // What the printed file says: the class only when one is chosen.
    auto print = [&](const QString& kind) {
        s->cmb商品区分選択->SetText(kind);
        const QString pdf = dir.filePath(kind.isEmpty() ? u"all.pdf"_s : u"kind.pdf"_s);
        FileDialogScript files({pdf});
        s->cmd印刷_Click();
        s->findChild<QPushButton*>(u"cmd印刷サブ0"_s)->click();
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        // pdftotext is given at most 30 seconds to finish.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString all = print({});
    for (const QString& want : {u"在庫一覧"_s, u"在庫金額計"_s, u"2,000"_s, u"○"_s, u"×"_s, u"売単価"_s})
        EXPECT_TRUE(all.contains(want)) << want.toStdString() << "\n" << all.toStdString();
    EXPECT_FALSE(all.contains(u"部品"_s)) << all.toStdString();
    // B's zero stock prints blank: its line has one figure fewer than A's.
    auto words = [&](const char16_t* name) {
        // The pattern finds the text line that starts with the product name. Splitting it on
        // single spaces puts A's stock, 3, as its second word.
        const QRegularExpression line(u"^\\s*"_s + QString::fromUtf16(name) + u"\\s"_s);
        return all.split(u'\n').filter(line).value(0).simplified().split(u' ');
    };
    EXPECT_EQ(words(u"A").value(1), u"3"_s) << all.toStdString();
    EXPECT_EQ(words(u"B").size(), words(u"A").size() - 1) << all.toStdString();
    EXPECT_TRUE(print(u"部品"_s).contains(u"部品"_s));
}

}  // namespace
