// The import tab on the screen: the checks of the read with their texts and
// focus, the browse, the clear and the return to the parameters, a text file
// and an Excel range read into the source grid, cells dragged onto the
// mapping grid, and the import with its meter.
#include "MaintenanceFixture.h"

#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuImportTab.h"
#include "app/maintenance/Import.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class HosyuImport : public MaintenanceFixture<Hosyu> {
protected:
    HosyuImportTab* t = nullptr;
    QTemporaryDir dir;

    void SetUp() override {
        MaintenanceFixture<Hosyu>::SetUp();
        Hosyu* h = open();
        ASSERT_NE(h, nullptr);
        h->SSTab1->SetTab(HosyuTab::データインポート);
        t = h->tabデータインポート;
    }
    QString file(const QString& name, const QByteArray& bytes) const {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    void textForm(const QString& path, const QString& kind = u"顧客情報"_s) {
        t->cmbデータ形式->SetText(QString::fromUtf16(kTextFormat));
        t->txtインポートファイル名->setText(path);
        t->cmb情報種別->SetText(kind);
    }
    // A cell of the source grid dragged and released over the mapping grid.
    void drag(int row, int col) {
        DataGrid* from = t->GridInp;
        const QPoint at = from->visualRect(from->model()->index(row, col)).center();
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseMove(from->viewport(), at + QPoint(0, 30));
        QWidget* to = t->Gridマスタテーブル;
        QTest::mouseRelease(from->viewport(), Qt::LeftButton, {}, from->viewport()->mapFromGlobal(to->mapToGlobal(QPoint(5, to->height() - 5))));
    }
    QStringList mapColumn(int col) const {
        return {t->Gridマスタテーブル->CellText(0, col), t->Gridマスタテーブル->CellText(1, col)};
    }
};

// The boxes stand in the blanks of their labels, in the face the labels are
// drawn in: the words on either side of each box keep clear of it, the last
// character of "エクセルデータ開始位置" and of "終了位置" among them.
TEST_F(HosyuImport, TheRangeBoxesLeaveTheirLabelsWordsWhole) {
    t->cmbデータ形式->SetText(u"Excel"_s);
    constexpr int kClear = 1;  // pixels between a word's ink and a box
    for (const auto& [label, boxes] : {std::pair{t->lbl開始, std::pair{t->cmb開始行, t->cmb開始列}},
                                       std::pair{t->lbl終了, std::pair{t->cmb終了行, t->cmb終了列}}}) {
        const QImage img = label->grab().toImage();
        const QRgb ground = img.pixel(0, 0);
        auto inked = [&](int x) {
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) != ground) return true;
            return false;
        };
        for (const ComboBox* box : {boxes.first, boxes.second}) {
            const int left = box->x() - label->x(), right = box->geometry().right() - label->x();
            ASSERT_LT(right + kClear, img.width());
            for (int x = left - kClear; x <= right + kClear; ++x)
                EXPECT_FALSE(inked(x)) << label->objectName().toStdString() << ": ink at " << x << " beside "
                                       << box->objectName().toStdString() << " (" << left << "–" << right << ")";
        }
    }
}

TEST_F(HosyuImport, ChecksOneToFifteenShowTheirTextsAndFocus) {
    const QString exists = file(u"in.xls"_s, "x");
    struct Case {
        const char* format;
        QString path;
        const char* kind;
        const char* sheet;
        const char *startRow, *startCol, *endRow, *endCol;
        const char* text;
        ComboBox* HosyuImportTab::* combo;  // the focus, when a combo
        bool fileBox;                        // the focus in the file name
    };
    using T = HosyuImportTab;
    const Case cases[] = {
        {"", exists, "顧客情報", "S", "1", "A", "5", "E", "データ形式を指定してください。", &T::cmbデータ形式, false},
        {"テキスト形式", "", "顧客情報", "S", "1", "A", "5", "E", "インポートするファイル名を指定してください。", nullptr, true},
        {"Excel", dir.filePath(u"none.xls"_s), "顧客情報", "S", "1", "A", "5", "E", "指定されたインポートデータは存在しません。", nullptr, true},
        {"Excel", exists, "", "S", "1", "A", "5", "E", "情報種別を指定してください。", &T::cmb情報種別, false},
        {"Excel", exists, "顧客情報", "", "1", "A", "5", "E", "シート名を指定してください。", &T::cmbデータ形式, false},
        {"Excel", exists, "顧客情報", "S", "", "A", "5", "E", "開始行を指定してください。", &T::cmbデータ形式, false},
        {"Excel", exists, "顧客情報", "S", "1", "A", "", "E", "終了行を指定してください。", &T::cmbデータ形式, false},
        {"Excel", exists, "顧客情報", "S", "1", "", "5", "E", "開始列を指定してください。", &T::cmbデータ形式, false},
        {"Excel", exists, "顧客情報", "S", "1", "A", "5", "", "終了列を指定してください。", &T::cmbデータ形式, false},
        // Columns and rows both reversed: only the columns are told.
        {"Excel", exists, "顧客情報", "S", "5", "D", "1", "B", "開始列と終了列が無効です。", &T::cmb開始列, false},
        {"Excel", exists, "顧客情報", "S", "5", "B", "1", "D", "開始行と終了行が無効です。", &T::cmb開始行, false},
        {"Excel", exists, "顧客情報", "S", "0", "B", "5", "D", "開始行が無効です。", &T::cmb開始行, false},
        {"Excel", exists, "顧客情報", "S", "x", "B", "5", "D", "開始行が無効です。", &T::cmb開始行, false},  // no number: as before, 0
        {"Excel", exists, "顧客情報", "S", "1", "1", "5", "D", "開始列が無効です。", &T::cmb開始列, false},   // a digit is no column
        {"Excel", exists, "顧客情報", "S", "-1", "B", "0", "D", "終了行が無効です。", &T::cmb終了行, false},
        // An end column of 0 lies below any start column: check 15 is never reached.
        {"Excel", exists, "顧客情報", "S", "1", "B", "5", "AAA", "開始列と終了列が無効です。", &T::cmb開始列, false},
    };
    for (const Case& c : cases) {
        t->cmbデータ形式->SetText(QString::fromUtf8(c.format));
        t->txtインポートファイル名->setText(c.path);
        t->cmb情報種別->SetText(QString::fromUtf8(c.kind));
        t->txtシート名->setText(QString::fromUtf8(c.sheet));
        t->cmb開始行->SetText(QString::fromUtf8(c.startRow));
        t->cmb開始列->SetText(QString::fromUtf8(c.startCol));
        t->cmb終了行->SetText(QString::fromUtf8(c.endRow));
        t->cmb終了列->SetText(QString::fromUtf8(c.endCol));
        t->cmd形式読取->setFocus();
        t->cmd形式読取->click();
        ASSERT_EQ(texts(), QStringList{QString::fromUtf8(c.text)}) << c.text;
        QWidget* focus = c.fileBox ? static_cast<QWidget*>(t->txtインポートファイル名) : t->*c.combo;
        EXPECT_EQ(QApplication::focusWidget(), focus) << c.text;
        EXPECT_EQ(t->panels->currentWidget(), t->Cnデータインポート1->parentWidget()) << c.text;
    }
}

TEST_F(HosyuImport, BrowseClearAndCloseKeepWhatThePartsSay) {
    // The browse needs a format; the text format lists only .txt files.
    t->cmdインポート元参照->click();
    EXPECT_EQ(texts(), QStringList{u"データ形式を指定してください"_s});
    {
        FileDialogScript dialogs({u"/tmp/a.txt"_s});
        t->cmbデータ形式->SetText(u"テキスト形式"_s);
        t->cmdインポート元参照->click();
        t->cmbデータ形式->SetText(u"Excel"_s);
        t->cmdインポート元参照->click();  // cancelled: the name stays
        ASSERT_EQ(dialogs.Shown().size(), 2);
        EXPECT_EQ(dialogs.Shown()[0].DialogTitle, "ファイルの読込...");
        EXPECT_EQ(dialogs.Shown()[0].Filter, "テキストファイル(*.txt)|*.txt|");
        EXPECT_EQ(dialogs.Shown()[0].FilterIndex, 1);
        EXPECT_EQ(dialogs.Shown()[1].Filter, "");
    }
    EXPECT_EQ(t->txtインポートファイル名->text(), "/tmp/a.txt");
    EXPECT_TRUE(t->Cnエクセル条件->isEnabled() && t->lbl開始->isEnabled());

    // The clear empties the file name and the format only.
    t->txtシート名->setText(u"Sheet1"_s);
    t->cmb情報種別->SetText(u"商品情報"_s);
    t->cmb開始行->SetText(u"3"_s);
    t->OptMode2->setChecked(true);
    t->cmdクリア->click();
    EXPECT_EQ(t->txtインポートファイル名->text(), "");
    EXPECT_EQ(t->cmbデータ形式->Text(), "");
    EXPECT_EQ(QApplication::focusWidget(), t->cmbデータ形式);
    EXPECT_FALSE(t->Cnエクセル条件->isEnabled() || t->lblシート名->isEnabled());
    EXPECT_EQ(t->txtシート名->text(), "Sheet1");
    EXPECT_EQ(t->cmb情報種別->Text(), "商品情報");
    EXPECT_EQ(t->cmb開始行->Text(), "3");
    EXPECT_TRUE(t->OptMode2->isChecked());
    // The format takes no typed key.
    QTest::keyClick(t->cmbデータ形式, Qt::Key_E);
    QTest::keyClick(t->cmbデータ形式, Qt::Key_Delete);
    EXPECT_EQ(t->cmbデータ形式->Text(), "");

    // 閉じる sets the tab up again: the parameters, the lists and 上書き.
    t->cmbデータ形式->SetText(u"Excel"_s);
    t->txtインポートファイル名->setText(u"keep.txt"_s);
    t->FormInit2();
    EXPECT_EQ(t->panels->currentWidget(), t->Cnデータインポート2);
    EXPECT_EQ(t->lblテーブル->text(), "商品情報");
    t->CSCmdBtn1->click();
    EXPECT_EQ(t->panels->currentWidget(), t->Cnデータインポート1->parentWidget());
    EXPECT_TRUE(t->OptMode1->isChecked() && !t->OptMode2->isChecked());
    EXPECT_EQ(t->cmb情報種別->Text(), "");
    EXPECT_EQ(t->cmb情報種別->count(), 2);
    EXPECT_EQ(t->cmbデータ形式->Text(), "Excel");
    EXPECT_TRUE(t->Cnエクセル条件->isEnabled());
    EXPECT_EQ((QStringList{t->cmb開始行->Text(), t->cmb終了行->Text(), t->cmb開始列->Text(), t->cmb終了列->Text()}),
              (QStringList{u"1"_s, u"5"_s, u"A"_s, u"E"_s}));
    EXPECT_EQ(t->cmb終了列->itemText(4), "E");
    EXPECT_EQ(t->txtインポートファイル名->text(), "keep.txt");
    EXPECT_EQ(t->txtシート名->text(), "Sheet1");
}

TEST_F(HosyuImport, ATextFileIsReadMappedByDraggingAndImported) {
    const QString path = file(u"kokyaku.txt"_s,
                              "no,name,kana,day,memo\r\n1,A商店,あ,20,\r\n2,X商店,えっくす,,\r\n3,Z商店,ぜっと,25," + QByteArray(251, 'z') + "\r\n");
    textForm(path);
    t->cmd形式読取->click();
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(t->panels->currentWidget(), t->Cnデータインポート2);
    EXPECT_EQ(t->lblテーブル->text(), "顧客情報");
    EXPECT_EQ(ImportParams.InpRowTotal, 3);
    EXPECT_EQ(ImportParams.InpFileName, "kokyaku.txt");
    ASSERT_EQ(t->GridInp->RowCount(), 3);
    ASSERT_EQ(t->GridInp->ColumnCount(), 5);
    EXPECT_EQ(t->GridInp->CellText(2, 4), QString(250, u'z'));
    ASSERT_EQ(t->Gridマスタテーブル->RowCount(), 2);
    EXPECT_EQ(t->Gridマスタテーブル->Column(1).caption, "名称");

    // A drop fills rows 1 and 2 of the mapping grid's current column; a
    // second drop on it replaces both.
    t->Gridマスタテーブル->SetCurrentColumn(1);
    drag(0, 2);
    EXPECT_EQ(mapColumn(1), (QStringList{u"あ"_s, u"2"_s}));
    drag(1, 1);
    EXPECT_EQ(mapColumn(1), (QStringList{u"X商店"_s, u"1"_s}));
    EXPECT_EQ(t->Gridマスタテーブル->CurrentRow(), 0);
    t->Gridマスタテーブル->SetCurrentColumn(2);  // ふりがな
    drag(0, 2);
    int day = 0;
    while (day < t->Gridマスタテーブル->ColumnCount() && t->Gridマスタテーブル->Column(day).caption != u"締日"_s) ++day;
    ASSERT_LT(day, t->Gridマスタテーブル->ColumnCount());
    t->Gridマスタテーブル->SetCurrentColumn(day);
    drag(2, 3);
    EXPECT_EQ(mapColumn(day), (QStringList{u"25"_s, u"3"_s}));

    t->cmdインポート実行->click();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_TRUE(t->CSMeter1->isVisible());
    EXPECT_EQ(t->CSMeter1->value(), 100);
    EXPECT_EQ(t->LblInpMag1->text(), u"データをインポートしています･･･\r\n\r\n25"_s);
    EXPECT_EQ(cell("select 締日 || ふりがな || 残高 from 顧客マスタ where 名称 = 'A商店'"), "20あ500");
    EXPECT_EQ(cell("select ふりがな from 顧客マスタ where 名称 = 'X商店'"), "えっくす");
    EXPECT_EQ(rows(u"顧客マスタ"_s), 5);  // X商店 and Z商店 added

    // A refused row: nothing is written and the row is named.
    ASSERT_TRUE(DataEnv.WorkDB.execute(u"update TextInp set Field3 = '二十' where Field0 = '2'"_s) == 1);
    const QStringList before = snapshot();
    t->cmdインポート実行->click();
    EXPECT_EQ(boxes.Last().title, "注意");
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"2 行目、締日（Field3）の値「二十」"_s)) << shown[0].toStdString();
    EXPECT_EQ(snapshot(), before);
    // A master that cannot be written: reported, nothing changed.
    DataEnv.WorkDB.execute(u"update TextInp set Field3 = '20'"_s);
    expectFailedSaveChangesNothing([&] { t->cmdインポート実行->click(); });
}

TEST_F(HosyuImport, AnExcelRangeIsReadIntoOneFieldPerColumnAndABadSheetKeepsTheLastRead) {
    auto excel = [&](const char* file, const char* sheet) {
        t->CSCmdBtn1->click();
        t->cmbデータ形式->SetText(u"Excel"_s);
        t->txtインポートファイル名->setText(QStringLiteral(VKT_FIXTURES_DIR "/xls/") + QString::fromUtf8(file));
        t->cmb情報種別->SetText(u"商品情報"_s);
        t->txtシート名->setText(QString::fromUtf8(sheet));
        t->cmb開始行->SetText(u"2"_s);
        t->cmb開始列->SetText(u"B"_s);
        t->cmb終了行->SetText(u"5"_s);
        t->cmb終了列->SetText(u"d"_s);
        t->cmd形式読取->click();
    };
    excel("tutorial03.xlsx", "sheet1");
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(ImportParams.InpRowTotal, 4);
    EXPECT_EQ((std::vector<int>{ImportParams.InpStartRow, ImportParams.InpEndRow, ImportParams.InpStartCol, ImportParams.InpEndCol}),
              (std::vector<int>{2, 5, 2, 4}));
    ASSERT_EQ(t->GridInp->ColumnCount(), 3);
    EXPECT_EQ(t->GridInp->Column(2).caption, "Field2");
    ASSERT_EQ(t->GridInp->RowCount(), 4);
    EXPECT_EQ((QStringList{t->GridInp->CellText(0, 0), t->GridInp->CellText(0, 1), t->GridInp->CellText(3, 2)}),
              (QStringList{u"2013/01/13"_s, u"1000"_s, u""_s}));
    EXPECT_EQ(t->lblテーブル->text(), "商品情報");
    EXPECT_EQ(t->Gridマスタテーブル->Column(0).caption, "名称");

    // The rows of the range make the meter reach 100 on the last one.
    t->Gridマスタテーブル->SetCurrentColumn(0);
    drag(0, 0);
    int price = 0;
    while (t->Gridマスタテーブル->Column(price).caption != u"単価"_s) ++price;
    t->Gridマスタテーブル->SetCurrentColumn(price);
    drag(0, 1);
    t->cmdインポート実行->click();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(t->CSMeter1->value(), 100);
    EXPECT_EQ(cell("select 単価 from 商品マスタ where 名称 = '2013/01/20'"), "50");

    // No such sheet, or a workbook that cannot be read: told which, and the last read stays.
    excel("tutorial03.xlsx", "Sheet9");
    EXPECT_EQ(texts(), QStringList{u"シート名が無効です。"_s});
    excel("encrypted.xls", "Sheet1");
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(u"インポート元のブックを読み込めませんでした。\n"_s)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(u"暗号化"_s)) << shown[0].toStdString();
    EXPECT_EQ(ImportParams.InpRowTotal, 4);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select count(*) from TextInp"_s).toInt(), 4);
    EXPECT_EQ(t->GridInp->RowCount(), 4);
}

// A1 holds 16,001 characters, stored over CONTINUE records: read, and kept
// as its first 250.
TEST_F(HosyuImport, AWorkbookWithAStringOfAnyLengthIsRead) {
    t->cmbデータ形式->SetText(u"Excel"_s);
    t->txtインポートファイル名->setText(QStringLiteral(VKT_FIXTURES_DIR "/xls/LongString.xls"));
    t->cmb情報種別->SetText(u"顧客情報"_s);
    t->txtシート名->setText(u"Sheet1"_s);
    for (ComboBox* box : {t->cmb開始行, t->cmb終了行}) box->SetText(u"1"_s);
    t->cmb開始列->SetText(u"A"_s);
    t->cmb終了列->SetText(u"B"_s);
    t->cmd形式読取->click();
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(ImportParams.InpRowTotal, 1);
    EXPECT_EQ(DataEnv.WorkDB.scalar(u"select Field0 from TextInp"_s).toString(), QString(u"ABCDEFGHIJ"_s).repeated(25));
    EXPECT_EQ(t->GridInp->CellText(0, 1), u"0.333333333333333"_s);
}

TEST_F(HosyuImport, AFileWithoutRowsLeavesNoSourceAndARefusedFileKeepsTheLastRead) {
    textForm(file(u"one.txt"_s, "a,b\r\nx,y\r\n"));
    t->cmd形式読取->click();
    ASSERT_EQ(t->GridInp->RowCount(), 1);
    // A file the reader refuses: its line is told, the last read stays.
    textForm(file(u"bad.txt"_s, "a,b\r\n1,2\r\n\"open,3\r\n"));
    t->CSCmdBtn1->click();
    t->cmb情報種別->SetText(u"顧客情報"_s);
    t->cmd形式読取->click();
    const QStringList shown = texts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(u"インポート元のファイルを読み込めませんでした。\n"_s)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(u"3"_s));
    EXPECT_EQ(t->GridInp->CellText(0, 0), "x");
    EXPECT_EQ(ImportParams.InpRowTotal, 1);
    // Only the names: TextInp dropped, the source grid empty, no rows to import.
    t->CSCmdBtn1->click();
    textForm(file(u"head.txt"_s, "a,b\r\n"));
    t->cmd形式読取->click();
    EXPECT_FALSE(DataEnv.WorkDB.hasTable(u"TextInp"_s));
    EXPECT_EQ(t->GridInp->RowCount(), 0);
    EXPECT_EQ(ImportParams.InpRowTotal, 0);
    t->cmdインポート実行->click();
    EXPECT_EQ(texts().size(), 1);
    EXPECT_EQ(rows(u"顧客マスタ"_s), 3);
}

}  // namespace
