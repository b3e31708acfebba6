/*
 * Runs the import tab on two pages of one stacked widget. The parameter page gathers the format,
 * file, kind, Excel sheet and range, and the write mode. 形式読取 checks them with CheckImportForm,
 * which is handed ImportParams; every later step reads ImportParams. After the check it switches
 * to the mapping page, reads the source into the work file's TextInp table, binds GridInp to it,
 * and builds and binds the mapping table. Dropping a source cell on the mapping grid records its
 * value and column number. インポート実行 passes ImportParams to ExecInpMaster for customers or products,
 * with progress in the meter and status label.
 */
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"
#include "app/maintenance/Hosyu.h"
#include "app/maintenance/HosyuImportTab.h"
#include "app/maintenance/Import.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Place.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace {

// First line of the status during an import; the latest value follows after two line ends.
const QString kImporting = u"データをインポートしています･･･"_s;
// The meter and the status text repaint at most this often (ms) during an import.
constexpr int kImportRepaintMs = 100;

// The labels carry blanks where the boxes stand; a full-width character of
// the labels is at most this many twips wide (the screen's 9-point face).
constexpr int kChar = 180;

// Keeps a control in the run of `count` blanks that starts `from` characters
// into a label's text, where the label's face draws them (its characters are
// of differing widths), a pixel clear of the words on either side; as wide as
// the blanks unless told. The face is the form's, which reaches the label
// only once the tab stands in the form: the control is placed again whenever
// the label's font changes.
class InBlanks : public QObject {
public:
    // The filter is parented to the control, so it is deleted with it. It places the control at
    // once and again on every font change or move of the label.
    InBlanks(QWidget* w, QLabel* l, int from, int count, int width)
        : QObject(w), w_(w), l_(l), from_(from), count_(count), width_(width) {
        l->installEventFilter(this);
        place();
    }

private:
    static constexpr int kClear = 1;  // pixels between a word and the control

    // Returning false lets the label handle every event itself as well.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::Move) place();
        return false;
    }
    // The left edge is the label's x plus the drawn width of the first from characters, plus 1
    // pixel. Without a given width, the control is as wide as the blanks minus 2 pixels. For
    // cmb開始行, from 11 skips "エクセルデータ開始位置", and count 3 takes the three blanks before 行.
    void place() {
        const QFontMetrics fm = l_->fontMetrics();
        const QString text = l_->text();
        const int blanks = fm.horizontalAdvance(text.mid(from_, count_));
        w_->setGeometry(l_->x() + fm.horizontalAdvance(text.left(from_)) + kClear, l_->y(),
                        width_ < 0 ? blanks - 2 * kClear : width_, l_->height());
    }

    QWidget* w_;
    QLabel* l_;
    int from_, count_, width_;
};

// A width of -1 means the blanks' own width less the clearance.
void placeInBlanks(QWidget* w, QLabel* l, int from, int count, int width = -1) { new InBlanks(w, l, from, count, width); }

// Default choices are rows 1 to 5 and columns A to E; typing is allowed, so other values can be
// entered.
QStringList numbersTo5() { return {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}; }
QStringList lettersToE() { return {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}; }

// The grid's columns: one per column of the table, captioned with its name.
void showColumns(DataGrid* grid, const std::vector<ColumnInfo>& columns) {
    QStringList names;
    for (const ColumnInfo& c : columns) names << c.name;
    std::vector<GridColumn> descs;
    for (const QString& n : names) descs.push_back({.field = n, .caption = n, .widthTwips = 1440});
    grid->SetColumns(descs);
}

}  // namespace

HosyuImportTab::HosyuImportTab(QWidget* parent, HosyuContext& ctx) : QWidget(parent), ctx_(ctx) {
    setObjectName(u"HosyuImportTab"_s);
    // Both panels in one place; the parameters sit a little further in.
    panels = Place<QStackedWidget>(this, u"panels"_s, {240, 300, 12900, 7100});
    // FormInit shows this page by way of Cnデータインポート1's parent. The mapping panel, by contrast, is
    // a page itself.
    auto* page1 = new QWidget(panels);
    panels->addWidget(page1);
    Cnデータインポート1 = Place<QWidget>(page1, u"Cnデータインポート1"_s, {120, 120, 11000, 4500});
    Cnデータインポート2 = new QWidget(panels);
    Cnデータインポート2->setObjectName(u"Cnデータインポート2"_s);
    panels->addWidget(Cnデータインポート2);

    QWidget* p = Cnデータインポート1;
    MakeLabel(p, u"lblデータ形式"_s, u"インポートデータ元形式"_s, {0, 0, 2400, 360});
    cmbデータ形式 = PlaceInput<ComboBox>(p, u"cmbデータ形式"_s, {2520, 0, 2400, 360});
    MakeLabel(p, u"lblインポートファイル名"_s, u"インポート元ファイル名"_s, {0, 480, 2400, 360});
    txtインポートファイル名 = PlaceInput<TextBox>(p, u"txtインポートファイル名"_s, {2520, 480, 6600, 360});
    cmdインポート元参照 = MakeButton(p, u"cmdインポート元参照"_s, u"参照"_s, {9240, 480, 900, 360});
    MakeLabel(p, u"lbl情報種別"_s, u"情報種別"_s, {0, 960, 2400, 360});
    cmb情報種別 = PlaceInput<ComboBox>(p, u"cmb情報種別"_s, {2520, 960, 2400, 360});
    cmb情報種別->SetTypingAllowed(true);

    Cnエクセル条件 = MakeFrame(p, u"Cnエクセル条件"_s, {0, 1440, 10140, 1680});
    lblシート名 = MakeLabel(Cnエクセル条件, u"lblシート名"_s, u"シート名"_s, {120, 120, 2280, 360});
    txtシート名 = PlaceInput<TextBox>(Cnエクセル条件, u"txtシート名"_s, {2400, 120, 3000, 360});
    // 24 × 180 = 4320 twips, room for the 23 characters of the text.
    lbl開始 = MakeLabel(Cnエクセル条件, u"lbl開始"_s, u"エクセルデータ開始位置　　　行　　　　　　　列"_s, {120, 600, 24 * kChar, 360});
    lbl終了 = MakeLabel(Cnエクセル条件, u"lbl終了"_s, u"　　　　　　　　　終了位置　　　行　　　　　　　列"_s, {120, 1080, 26 * kChar, 360});
    // Each box stands in the blanks before its word (行, 列).
    cmb開始行 = PlaceInput<ComboBox>(Cnエクセル条件, u"cmb開始行"_s, {});
    cmb開始列 = PlaceInput<ComboBox>(Cnエクセル条件, u"cmb開始列"_s, {});
    cmb終了行 = PlaceInput<ComboBox>(Cnエクセル条件, u"cmb終了行"_s, {});
    cmb終了列 = PlaceInput<ComboBox>(Cnエクセル条件, u"cmb終了列"_s, {});
    // In lbl開始, characters 11 to 13 are the blanks before 行 and 15 to 21 those before 列. In lbl終了,
    // nine leading blanks shift these to 13 to 15 and 17 to 23.
    placeInBlanks(cmb開始行, lbl開始, 11, 3);
    placeInBlanks(cmb開始列, lbl開始, 15, 7);
    placeInBlanks(cmb終了行, lbl終了, 13, 3);
    placeInBlanks(cmb終了列, lbl終了, 17, 7);
    for (ComboBox* c : {cmb開始行, cmb開始列, cmb終了行, cmb終了列}) c->SetTypingAllowed(true);

    QLabel* mode = MakeLabel(p, u"lblモード"_s, u"データ書き込みモード　　　上書き　　　追加"_s, {0, 3240, 22 * kChar, 360});
    OptMode1 = Place<QRadioButton>(p, u"OptMode1"_s, {});
    OptMode2 = Place<QRadioButton>(p, u"OptMode2"_s, {});
    // Each radio stands after its word: OptMode1 after 上書き, in blanks 16 to 18, and OptMode2 after
    // 追加, at the text's end (21). A count of 0 has no width, so both get an explicit 360 twips.
    placeInBlanks(OptMode1, mode, 16, 3, TwipsToPixels(360));
    placeInBlanks(OptMode2, mode, 21, 0, TwipsToPixels(360));
    cmd形式読取 = MakeButton(p, u"cmd形式読取"_s, u"形式読取"_s, {0, 3840, 1500, 480});
    cmdクリア = MakeButton(p, u"cmdクリア"_s, u"クリア"_s, {1680, 3840, 1500, 480});

    QWidget* m = Cnデータインポート2;
    lblテーブル = MakeLabel(m, u"lblテーブル"_s, QString(), {120, 0, 3000, 300});
    Gridマスタテーブル = Place<DataGrid>(m, u"Gridマスタテーブル"_s, {120, 360, 12600, 1100});
    Gridマスタテーブル->SetEditable(true);
    Lblインポート元 = MakeLabel(m, u"Lblインポート元"_s, u"インポート元データ"_s, {120, 1560, 3000, 300});
    GridInp = Place<DataGrid>(m, u"GridInp"_s, {120, 1920, 12600, 3360});
    // GridInp's cells can be dragged onto the mapping grid; drops arrive as CellDropped, handled
    // by Gridマスタテーブル_DragDrop.
    GridInp->SetCellDragTarget(Gridマスタテーブル);
    CSMeter1 = Place<ProgressBar>(m, u"CSMeter1"_s, {120, 5400, 6000, 300});
    CSMeter1->hide();
    LblInpMag1 = MakeLabel(m, u"LblInpMag1"_s, QString(), {120, 5760, 8400, 960}, Qt::AlignLeft | Qt::AlignTop);
    cmdインポート実行 = MakeButton(m, u"cmdインポート実行"_s, u"インポート実行"_s, {9000, 5400, 1700, 480});
    CSCmdBtn1 = MakeButton(m, u"CSCmdBtn1"_s, u"閉じる"_s, {10860, 5400, 1500, 480});

    connect(cmbデータ形式, &QComboBox::currentTextChanged, this, [this] { cmbデータ形式_Click(); });
    connect(cmdインポート元参照, &QPushButton::clicked, this, &HosyuImportTab::cmdインポート元参照_Click);
    connect(cmd形式読取, &QPushButton::clicked, this, &HosyuImportTab::cmd形式読取_Click);
    connect(cmdクリア, &QPushButton::clicked, this, &HosyuImportTab::cmdクリア_Click);
    connect(cmdインポート実行, &QPushButton::clicked, this, &HosyuImportTab::cmdインポート実行_Click);
    // 閉じる runs the screen's set-up, of which this tab's FormInit is a part.
    connect(CSCmdBtn1, &QPushButton::clicked, this, [this] { ctx_.form->FormInit(); });
    connect(Gridマスタテーブル, &DataGrid::CellDropped, this, &HosyuImportTab::Gridマスタテーブル_DragDrop);
    // Failed writes of cells edited directly in the mapping grid are reported here.
    connect(Gridマスタテーブル, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"インポート項目の割り当て"_s); });
}

void HosyuImportTab::FormInit() {
    cmb情報種別->SetWords({u"顧客情報"_s, u"商品情報"_s});
    cmb情報種別->setCurrentIndex(-1);
    panels->setCurrentWidget(Cnデータインポート1->parentWidget());
    OptMode1->setChecked(true);
    // Runs before the format list is refilled, so the Excel frame's enabled state follows the text
    // the list holds at this point. Later changes arrive through currentTextChanged.
    cmbデータ形式_Click();
    cmbデータ形式->ReplaceWords({QString::fromUtf16(kTextFormat), QString::fromUtf16(kExcelFormat)});
    cmb開始行->SetWords(numbersTo5());
    cmb開始行->SetText(u"1"_s);
    cmb終了行->SetWords(numbersTo5());
    cmb終了行->SetText(u"5"_s);
    cmb開始列->SetWords(lettersToE());
    cmb開始列->SetText(u"A"_s);
    cmb終了列->SetWords(lettersToE());
    cmb終了列->SetText(u"E"_s);
}

void HosyuImportTab::FormInit2() {
    panels->setCurrentWidget(Cnデータインポート2);
    lblテーブル->setText(cmb情報種別->Text());
}

void HosyuImportTab::cmbデータ形式_Click() {
    // Only the Excel format enables the Excel frame and its labels; any other text, empty
    // included, disables them.
    const bool excel = cmbデータ形式->Text() == QStringView(kExcelFormat);
    for (QWidget* w : std::initializer_list<QWidget*>{Cnエクセル条件, lblシート名, lbl開始, lbl終了}) w->setEnabled(excel);
}

void HosyuImportTab::Clearデータインポート() {
    txtインポートファイル名->clear();
    cmbデータ形式->setCurrentIndex(-1);
}

void HosyuImportTab::cmdクリア_Click() {
    Clearデータインポート();
    cmbデータ形式->setFocus();
}

void HosyuImportTab::cmdインポート元参照_Click() {
    const QString format = cmbデータ形式->Text();
    if (format.isEmpty()) {
        ShowMsg(Msg::その他メッセージ, u"データ形式を指定してください"_s);
        return;
    }
    FileDialogParams p;
    p.DialogTitle = u"ファイルの読込..."_s;
    // The root of the file system stands for the system drive "c:\".
    p.InitialDir = QDir::rootPath();
    p.FilterIndex = 1;
    // Only the text format gets a filter; for Excel the dialog gets none. Cancelling leaves the
    // file box as it was.
    if (format == QStringView(kTextFormat)) p.Filter = u"テキストファイル(*.txt)|*.txt|"_s;
    if (!ShowOpenDialog(this, p)) return;
    txtインポートファイル名->setText(QDir::toNativeSeparators(p.FilePath));
}

void HosyuImportTab::cmd形式読取_Click() {
    const ImportForm form{.format = cmbデータ形式->Text(),
                          .filePath = txtインポートファイル名->text(),
                          .kind = cmb情報種別->Text(),
                          .sheet = txtシート名->text(),
                          .startRow = cmb開始行->Text(),
                          .endRow = cmb終了行->Text(),
                          .startCol = cmb開始列->Text(),
                          .endCol = cmb終了列->Text(),
                          .overwrite = OptMode1->isChecked()};
    // The refusal's focus indexes the array below, whose order is format, file, kind, start row,
    // end row, start column, end column. That order must match what CheckImportForm returns.
    if (const auto refused = CheckImportForm(form, ImportParams)) {
        ShowMsg(Msg::その他メッセージ, refused->text);
        QWidget* const focus[] = {cmbデータ形式, txtインポートファイル名, cmb情報種別, cmb開始行, cmb終了行, cmb開始列, cmb終了列};
        focus[int(refused->focus)]->setFocus();
        return;
    }
    // The page switches before the read, so the mapping page shows even when the read fails.
    FormInit2();
    if (ImportParams.InpFormat == QStringView(kTextFormat)) ReadTxtFile();
    if (ImportParams.InpFormat == QStringView(kExcelFormat)) ReadExcelFile();
    try {
        // An empty answer keeps the map table's name from before. After a DbError, rebindMap still
        // runs with whatever name ImportParams holds.
        const QString map = ReadTableVKT2(ImportParams.InpKind);
        if (!map.isEmpty()) ImportParams.InpMapTable = map;
    } catch (const DbError& e) {
        ReportDbFailure(e, u"インポート項目表の作成"_s);
    }
    rebindMap();
}

void HosyuImportTab::rebindSource() {
    try {
        const Database work = DataEnv.WorkDB;
        const QString table = QString::fromUtf16(kTextInp);
        // Without TextInp in the work file, the grid is left with no columns and no rows.
        if (!work.hasTable(table)) {
            GridInp->SetColumns({});
            GridInp->SetRows({});
            return;
        }
        showColumns(GridInp, work.columns(table));
        // The grid gets a function that fetches DataEnv.WorkDB, not the local handle.
        GridInp->BindTable([] { return DataEnv.WorkDB; }, table);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"インポート元データの表示"_s);
    }
}

void HosyuImportTab::rebindMap() {
    const QString table = ImportParams.InpMapTable;
    try {
        const Database work = DataEnv.WorkDB;
        // An empty name, or a table missing from the work file, leaves the grid as it was.
        if (table.isEmpty() || !work.hasTable(table)) return;
        showColumns(Gridマスタテーブル, work.columns(table));
        Gridマスタテーブル->BindTable([] { return DataEnv.WorkDB; }, table);
        // The drops fill rows 1 and 2; the grid stands on row 1.
        Gridマスタテーブル->SetCurrentCell(0, 0);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"インポート項目表の表示"_s);
    }
}

void HosyuImportTab::Gridマスタテーブル_DragDrop(DataGrid* source, int row, int col) {
    // Drops from another grid or outside a column are ignored, and so is a drop with no current
    // column or fewer than two mapping rows. Dropping cell (4, 2) with column 3 current writes
    // that cell's value to (0, 3) and "2" to (1, 3).
    if (source != GridInp || col < 0) return;
    const int target = Gridマスタテーブル->CurrentColumn();
    if (target < 0 || Gridマスタテーブル->RowCount() < 2) return;
    try {
        Gridマスタテーブル->SetCell(0, target, GridInp->Cell(row, col));
        Gridマスタテーブル->SetCell(1, target, QString::number(col));
    } catch (const DbError& e) {
        ReportDbFailure(e, u"インポート項目の割り当て"_s);
    }
    // Runs even after a failed write, so the grid returns to row 1 of the same column.
    Gridマスタテーブル->SetCurrentCell(0, target);
}

void HosyuImportTab::ReadTxtFile() {
    if (txtインポートファイル名->text().isEmpty()) return;
    QString why;
    try {
        // An empty answer means the read succeeded; otherwise it holds the reason. The grid is
        // rebound either way, and the reason is shown afterwards.
        why = ReadTxtIntoTextInp(ImportParams);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"インポート元データの読み込み"_s);
    }
    rebindSource();
    if (!why.isEmpty()) ShowMsg(Msg::その他注意, u"インポート元のファイルを読み込めませんでした。\n"_s + why);
}

void HosyuImportTab::ReadExcelFile() {
    if (txtインポートファイル名->text().isEmpty()) return;
    try {
        // A refused read leaves the source grid as it was; the message says
        // why: the sheet's name, or what is wrong with the workbook.
        const XlsReadResult read = ReadExcelIntoTextInp(ImportParams);
        if (read.noSuchSheet) {
            ShowMsg(Msg::その他メッセージ, u"シート名が無効です。"_s);
            return;
        }
        if (!read.ok) {
            ShowMsg(Msg::その他注意, u"インポート元のブックを読み込めませんでした。\n"_s + read.reason);
            return;
        }
    } catch (const DbError& e) {
        ReportDbFailure(e, u"インポート元データの読み込み"_s);
    }
    // A DbError is reported and falls through to the rebind, unlike the two refusals, which return
    // before it.
    rebindSource();
}

void HosyuImportTab::cmdインポート実行_Click() {
    // The kind is matched by address: entry 0 is customers and entry 1 products. Any other kind
    // does nothing.
    const ImportKindDesc* kind = FindImportKind(ImportParams.InpKind);
    if (kind == &kImportKinds[0]) ExecInp顧客();
    if (kind == &kImportKinds[1]) ExecInp商品();
}

void HosyuImportTab::ExecInp顧客() { execInp(kImportKinds[0]); }

void HosyuImportTab::ExecInp商品() { execInp(kImportKinds[1]); }

void HosyuImportTab::execInp(const ImportKindDesc& kind) {
    CSMeter1->show();
    CSMeter1->setValue(0);
    LblInpMag1->setText(kImporting);
    Repainter repaint(kImportRepaintMs);
    int percent = 0;
    Value shown;
    const auto apply = [&] {
        CSMeter1->setValue(percent);
        LblInpMag1->setText(kImporting + CrLf + CrLf + shown.toString());
        repaint.Turn();
    };
    ImportOutcome outcome;
    try {
        // Every report is stored, but the meter and text repaint only when the Repainter says one
        // is due (kImportRepaintMs).
        outcome = ExecInpMaster(kind, ImportParams, [&](int p, const Value& v) {
            percent = p;
            shown = v;
            if (repaint.Due()) apply();
        });
    } catch (const DbError& e) {
        // The meter is reset and the status emptied before the report; the meter stays visible.
        CSMeter1->setValue(0);
        LblInpMag1->clear();
        ReportDbFailure(e, u"マスタへのインポート"_s);
        return;
    }
    if (outcome.kind == ImportOutcome::Refused) {
        // Nothing was written: the meter and the status say so.
        CSMeter1->setValue(0);
        LblInpMag1->clear();
        ShowMsg(Msg::その他注意, outcome.text);
        return;
    }
    // Draws the last values once more, so the meter and text end on what the import last reported
    // even if the throttle skipped it.
    if (outcome.kind == ImportOutcome::Written) apply();
}
