// ItemFinder: the product lookup component, class ClsSyohinSanST, and its
// window FrmSyohinSanST: search by name and category or by the first kana of
// the reading, single or multiple selection.
#include "finders/common/Kana.h"
#include "finders/common/LookupForm.h"
#include "finders/common/Searches.h"
#include "finders/LookupClasses.h"
#include "platform/com/ComServer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The library's state for the run (the module ModSyohinSanST of the
// original): the inputs of the current lookup and the choice made.
struct LookupStateRec {
    Value DataFile = Value::empty();
    Value FrmStyle = Value::empty();
    Value SelectMode = Value::empty();
    Value SyosuMode = Value::empty();
    Value Chosen商品名 = Value::empty();
    Value Chosen商品区分 = Value::empty();
    Value Chosen単位 = Value::empty();
    // Reset to Money() by show and copied into the Currency properties by SetRetVal.
    Money Chosen単価;
    Money Chosen仕入単価;
    bool Chosen売上非課税 = false;
    bool Chosen仕入非課税 = false;
    Value ChosenMarkCnt = Value::empty();
    Value ChosenCodes = Value::empty();
    // The marked names one by one, so that a name holding "," survives.
    QStringList ChosenNames;
};
// show fills this before the window is built, the window reads the inputs and writes the choice,
// and SetRetVal reports it. SwitchMode changes SelectMode while the window is open, and SetRetVal
// reports that changed mode.
LookupStateRec LookupState;

// "SelectMode 1": a number or a numeric text equal to 1.
bool isSingle(const Value& v) {
    if (v.isNumber() || v.kind() == Value::Kind::Bool) return v.toDouble() == 1.0;
    if (v.isText()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && d == 1.0;
    }
    return false;
}

// ModeSingle and ModeMulti toggle through SwitchMode. ModeMultiFixed is shown when the window
// opens in multiple selection, and SwitchMode ignores it, so such a window cannot switch to
// single.
const QString ModeSingle = u"単選択"_s;
const QString ModeMulti = u"複　数"_s;
const QString ModeMultiFixed = u"複数選択"_s;

// Matches the order of kItemColumns and the row layout built in fill; ColCount sizes an empty row.
enum Col { ColMark, Col名称, Col単位, Col単価, Col仕入単価, Col商品区分, Col売上非課税, Col仕入非課税, ColCount };

// The result grid; the rows are the search's, held by the grid.
constexpr GridColumn kItemColumns[] = {
    {.caption = u"チェック", .widthTwips = 700, .align = GridAlign::Centre, .kind = CellKind::Check},
    {.caption = u"品　　　　名", .widthTwips = 2600},
    {.caption = u"単位", .widthTwips = 700},
    {.caption = u"単　価", .widthTwips = 1100, .align = GridAlign::Right},
    {.caption = u"仕入単価", .widthTwips = 1100, .align = GridAlign::Right},
    {.caption = u"商品区分", .widthTwips = 1100},
    {.caption = u"売上非課税", .widthTwips = 800, .align = GridAlign::Centre, .kind = CellKind::Check},
    {.caption = u"仕入非課税", .widthTwips = 800, .align = GridAlign::Centre, .kind = CellKind::Check},
};

class FrmSyohinSanST : public LookupForm {
public:
    explicit FrmSyohinSanST(ServerModule& module) : LookupForm(u"FrmSyohinSanST"_s, module) {
        SetupWindow(u"商品検索"_s, 9735, 7170, false, false);
        SetFormBackColor(0x00E0E0E0);
        const QFont labelFont = UiFont(u"ＭＳ Ｐゴシック"_s, 12);

        frames_.all = MakeFrame(this, u"imContainer3D3"_s, {0, 0, 9735, 7155});
        frames_.kana = MakeFrame(frames_.all, u"imContainer3D2"_s, {180, 120, 4395, 2235});
        const QStringList& captions = ItemKanaCaptions();
        // Two 5 × 5 blocks: k 0–24 form the left block at 60 and k 25–49 the right block at 2220,
        // each at column within % 5 and row within / 5. For example, k = 37 gives within 12, left
        // 2220 + 840 = 3060 and top tops[2] = 900.
        for (int k = 0; k < 50; ++k) {
            const int within = k % 25;
            const int left = (k < 25 ? 60 : 2220) + 420 * (within % 5);
            const int tops[] = {60, 480, 900, 1320, 1740};
            auto* b = MakeButton(frames_.kana, u"cmd50_%1"_s.arg(k), captions[k], {left, tops[within / 5], 435, 435});
            b->setFocusPolicy(Qt::TabFocus);
            const QString caption = captions[k];
            connect(b, &QPushButton::clicked, this, [this, caption] { ReadSansyo(caption); });
        }

        frames_.buttons = MakeFrame(frames_.all, u"imContainer3D1"_s, {5580, 120, 3960, 1155});
        static const FormButton<FrmSyohinSanST> kButtons[] = {
            {Qt::Key_F5, u"cmd検索", u"検索", &FrmSyohinSanST::ReadData商品参照, {60, 60, 1035, 800}},
            {Qt::Key_F9, u"cmdクリア", u"クリア", &FrmSyohinSanST::Clear, {1080, 60, 915, 800}},
            {Qt::Key_F10, u"cmd選択", u"選択", &FrmSyohinSanST::Select, {1980, 60, 915, 800}},
            {Qt::Key_Escape, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {2880, 60, 1020, 800}},
        };
        SetButtons(frames_.buttons, kButtons);
        frames_.legend = MakeFrame(frames_.buttons, u"ImFrame3D2"_s, {60, 840, 3840, 255});
        MakeKeyLegend(frames_.legend, u"   F5             F9           F10          ESC",
                      {u"cmd検索", u"cmdクリア", u"cmd選択", u"cmd閉じる"});
        labelBack(frames_.legend);

        // Has no caption until FormInit sets one from SelectMode.
        mode_ = MakeButton(frames_.all, u"cmd選択モード"_s, QString(), {4620, 120, 915, 435});
        connect(mode_, &QPushButton::clicked, this, [this] { SwitchMode(); });
        count_ = Place<NumberBox>(frames_.all, u"num商品数"_s, {4620, 600, 915, 300});
        count_->SetPattern(u"#,##0"_s);
        // A count, never negative; six figures show whole in the box.
        count_->SetRange(0, 999999);
        count_->setReadOnly(true);
        count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count_->setFocusPolicy(Qt::NoFocus);

        frames_.category = MakeFrame(frames_.all, u"ImFrame3D28"_s, {4680, 1320, 4860, 525});
        QLabel* l2 = MakeLabel(frames_.category, u"Label2"_s, u"商品区分"_s, {150, 150, 1005, 285});
        l2->setFont(labelFont);
        labelBack(l2);
        category_ = Place<ComboBox>(frames_.category, u"cmb商品区分"_s, {1215, 75, 3570, 360});
        category_->SetTypingAllowed(true);
        category_->setEditable(true);
        category_->setFont(labelFont);
        SetBackColor(category_, 0x00B7EDF7);

        frames_.name = MakeFrame(frames_.all, u"ImFrame3D3"_s, {4680, 1875, 4860, 495});
        // Widened from 915 to the name box's left: its caption needs 1050.
        QLabel* l3 = MakeLabel(frames_.name, u"Label3"_s, u"品　 　名"_s, {150, 120, 1050, 285});
        l3->setFont(labelFont);
        labelBack(l3);
        name_ = Place<TextBox>(frames_.name, u"txt商品名"_s, {1215, 75, 3570, 345});

        Frame3D* gridFrame = MakeFrame(frames_.all, u"imContainer3D4"_s, {180, 2460, 9350, 4490});
        grid_ = Place<DataGrid>(gridFrame, u"TDBGrid"_s, {60, 60, 9210, 4350});
        grid_->SetColumns(kItemColumns);
        // In single selection, activating any cell chooses the row and closes the window.
        connect(grid_, &DataGrid::RowActivated, this, [this](int row) {
            // A double-click in the mark column has toggled the mark with its
            // first click already; toggling again would undo it.
            if (!isSingle(LookupState.SelectMode) && grid_->ActivationColumn() == ColMark) return;
            ActivateRow(row);
        });
        connect(grid_, &DataGrid::CellClicked, this, [this](int row, int col) {
            // In multiple selection a click in the mark column marks the row too.
            if (col == ColMark && !isSingle(LookupState.SelectMode)) toggleMark(row);
        });

        frames_.msg = MakeFrame(frames_.all, u"Msg検索中"_s, {4080, 3360, 2160, 435});
        frames_.msg->setAutoFillBackground(true);
        QLabel* l1 = MakeLabel(frames_.msg, u"Label1"_s, u"検索中です･･･"_s, {60, 60, 2040, 315}, Qt::AlignCenter);
        SetForeColor(l1, 0x00404000);
        frames_.msg->hide();

        // Load: colours, the connection, captions and formats, an empty grid
        // and the category list; no search runs.
        SetContainerEffect();
        // DataFile comes from LookupState, which show sets before constructing the window.
        openError_ = OpenLookupFile(ws_, LookupState.DataFile.toString(), true, u"データファイル"_s);
        // FormInit and InitGrid need mode_, count_ and grid_ already built; Read商品区分 needs the
        // workspace opened just above.
        FormInit();
        InitGrid();
        Read商品区分();
        name_->setFocus();
    }

    // Unlike the kana search, this shows no searching panel. The category's typed text is used as
    // it is, and an empty text adds no filter.
    void ReadData商品参照() {
        InitGrid();
        fill([&] { return ItemSearchRows(ws_.data(), name_->text(), category_->currentText()); });
        grid_->setFocus();
    }

    void ReadSansyo(const QString& ch) {
        SearchingPanel panel(frames_.msg);
        InitGrid();
        fill([&] { return ItemKanaRows(ws_.data(), ch); });
    }

    void Select() {
        if (isSingle(LookupState.SelectMode)) {
            chooseRow(grid_->CurrentRow());
        } else {
            // Each marked name is followed by a comma; for example, marks on A and B give "A,B,"
            // and a count of 2. With no marks the result is "" and 0.
            QString codes;
            QStringList names;
            for (int r = 0; r < grid_->RowCount(); ++r) {
                if (!grid_->Cell(r, ColMark).toBool()) continue;
                const QString name = grid_->Cell(r, Col名称).toString();
                codes += name + u',';
                names << name;
            }
            LookupState.ChosenCodes = Value(codes);
            LookupState.ChosenMarkCnt = Value(int(names.size()));
            LookupState.ChosenNames = names;
        }
        // Both modes unload; in multiple selection, ChosenMarkCnt comes from this loop rather than
        // chooseRow.
        Unload();
    }

    void ActivateRow(int row) {
        // In multiple selection, activation only toggles the mark and the window stays open.
        if (!isSingle(LookupState.SelectMode)) {
            toggleMark(row);
            return;
        }
        chooseRow(row);
        Unload();
    }

    // Marks already set stay in the grid when switching to single selection.
    void SwitchMode() {
        if (mode_->text() == ModeSingle) {
            mode_->setText(ModeMulti);
            LookupState.SelectMode = Value(2);
        } else if (mode_->text() == ModeMulti) {
            mode_->setText(ModeSingle);
            LookupState.SelectMode = Value(1);
        }
    }

    // The category list keeps its items; only the typed text is cleared.
    void Clear() {
        name_->clear();
        category_->setEditText(QString());
        count_->SetValue(Value());
        InitGrid();
        name_->setFocus();
    }

protected:
    void AfterShow() override {
        if (!openError_.isEmpty()) ShowError(openError_);
    }
    void Form_Unload() override {
        ws_.close();
        LookupForm::Form_Unload();
    }

private:
    static void labelBack(QWidget* l) {
        l->setAutoFillBackground(true);
        SetBackColor(l, FormGrey);
    }

    // The border effect of the frames: the raised edge's light side takes
    // the frame's own colour, its dark side the system menu colour.
    void SetContainerEffect() {
        const QColor menu = QApplication::palette().color(QPalette::Window);
        const std::pair<Frame3D*, quint32> effects[] = {
            {frames_.all, 0x00FFFFFF}, {frames_.kana, 0x0081B4A3}, {frames_.buttons, 0x00FFFFFF},
            {frames_.category, 0x00FFFFFF}, {frames_.name, 0x00FFFFFF}, {frames_.legend, 0x0081B4A3},
            {frames_.msg, 0x00FFFFFF}};
        // The frame palette's Light, Dark and Mid roles are set per frame.
        for (const auto& [f, style1] : effects) {
            QPalette p = f->palette();
            p.setColor(QPalette::Light, VbColor(style1));
            p.setColor(QPalette::Dark, menu);
            p.setColor(QPalette::Mid, menu);
            f->setPalette(p);
        }
    }

    void FormInit() {
        mode_->setText(isSingle(LookupState.SelectMode) ? ModeSingle : ModeMultiFixed);
        // A true SyosuMode gives the "Standard" format for both price columns.
        const QString fmt = LookupState.SyosuMode.toBool() ? u"Standard"_s : u"#,###"_s;
        grid_->SetColumnFormat(Col単価, fmt);
        grid_->SetColumnFormat(Col仕入単価, fmt);
    }

    void InitGrid() {
        // A single empty row and a blank count, the same state as a search that found nothing.
        grid_->SetRows({emptyRow()});
        count_->SetValue(Value());
    }

    static std::vector<Value> emptyRow() {
        std::vector<Value> row(ColCount);
        // An unmarked empty row, so Select skips it in multiple selection.
        row[ColMark] = Value(false);
        return row;
    }

    void Read商品区分() {
        category_->clear();
        try {
            // Skipped when the data file did not open; that open error is already pending.
            if (ws_.data().isOpen()) category_->addItems(ItemCategories(ws_.data()));
        } catch (const DbError& e) {
            pendingError(u"商品区分を読み込めません: %1"_s.arg(e.message()));
        }
        category_->setEditText(QString());
    }

    void pendingError(const QString& text) {
        // Only the first error is kept, and AfterShow shows it once the window is visible.
        if (openError_.isEmpty()) openError_ = text;
    }

    void fill(const std::function<std::vector<ItemRow>()>& search) {
        std::vector<std::vector<Value>> rows;
        QString error;
        try {
            for (const ItemRow& r : search())
                rows.push_back({Value(false), r.名称, r.単位, r.単価, r.仕入単価, r.商品区分, r.売上非課税, r.仕入非課税});
        } catch (const DbError& e) {
            rows.clear();
            error = e.message();
        }
        // n counts the result rows only; the empty row added next is not included, and a count of
        // zero shows blank.
        const int n = int(rows.size());
        rows.push_back(emptyRow());
        grid_->SetRows(std::move(rows));
        count_->SetValue(n ? Value(n) : Value());
        if (!error.isEmpty()) ShowError(u"検索できませんでした。\n%1"_s.arg(error));
    }

    // Text columns are stored as text Values, prices as Money and the tax flags as bools.
    void chooseRow(int row) {
        auto text = [&](int col) { return Value(grid_->Cell(row, col).toString()); };
        LookupState.Chosen商品名 = text(Col名称);
        LookupState.Chosen単位 = text(Col単位);
        LookupState.Chosen商品区分 = text(Col商品区分);
        LookupState.Chosen単価 = grid_->Cell(row, Col単価).toMoney();
        LookupState.Chosen仕入単価 = grid_->Cell(row, Col仕入単価).toMoney();
        LookupState.Chosen売上非課税 = grid_->Cell(row, Col売上非課税).toBool();
        LookupState.Chosen仕入非課税 = grid_->Cell(row, Col仕入非課税).toBool();
        LookupState.ChosenMarkCnt = Value::empty();
    }

    void toggleMark(int row) {
        // Rows outside the grid are ignored.
        if (row < 0 || row >= grid_->RowCount()) return;
        grid_->SetCell(row, ColMark, Value(!grid_->Cell(row, ColMark).toBool()));
    }

    struct {
        Frame3D *all = nullptr, *kana = nullptr, *buttons = nullptr, *legend = nullptr, *category = nullptr,
                *name = nullptr, *msg = nullptr;
    } frames_;
    Workspace ws_;
    QString openError_;
    CommandButton* mode_ = nullptr;
    NumberBox* count_ = nullptr;
    ComboBox* category_ = nullptr;
    TextBox* name_ = nullptr;
    DataGrid* grid_ = nullptr;
};

class ClsSyohinSanST : public ComObjectBase {
public:
    explicit ClsSyohinSanST(ServerModule& m) : ComObjectBase(m) {
        addProperty(u"pc商品名"_s, &pc商品名);
        addProperty(u"pc商品区分"_s, &pc商品区分);
        addProperty(u"pc単位"_s, &pc単位);
        // The price and flag properties are typed, which SetRetVal fills from Money and bool
        // values.
        addProperty(u"pc単価"_s, &pc単価, PropType::Currency);
        addProperty(u"pc仕入単価"_s, &pc仕入単価, PropType::Currency);
        addProperty(u"pc売上非課税"_s, &pc売上非課税, PropType::Boolean);
        addProperty(u"pc仕入非課税"_s, &pc仕入非課税, PropType::Boolean);
        addProperty(u"pcFrmStyle"_s, &pcFrmStyle);
        addProperty(u"pcSelectMode"_s, &pcSelectMode);
        addProperty(u"pcSyosuMode"_s, &pcSyosuMode);
        addProperty(u"pcDataFileName"_s, &pcDataFileName);
        addProperty(u"pcMarkCnt"_s, &pcMarkCnt);
        addProperty(u"pcCodes"_s, &pcCodes);
        addMethod(u"SetRetVal"_s, [this] { SetRetVal(); return Value::empty(); });
        addMethod(u"show"_s, [this] { show(); return Value::empty(); });
        // The i-th marked name (from 0, grid order) of a multiple selection:
        // unlike pcCodes it keeps a name that holds ",".
        addMethod(u"GetCode"_s, 1, [](const std::vector<Value>& a) {
            // For example, with two marked names, GetCode(1) returns the second and GetCode(2)
            // throws out_of_range.
            const std::int64_t i = a[0].toInt();
            if (i < 0 || i >= LookupState.ChosenNames.size())
                throw std::out_of_range(u"GetCode: %1 は 0 から %2 の範囲にありません"_s.arg(i).arg(LookupState.ChosenNames.size() - 1).toStdString());
            return Value(LookupState.ChosenNames[qsizetype(i)]);
        });
    }

private:
    // Copies the properties in and resets every choice first, so a window closed without a choice
    // reports empties and zeros.
    void show() {
        LookupState.DataFile = pcDataFileName;
        LookupState.FrmStyle = pcFrmStyle;
        LookupState.SelectMode = pcSelectMode;
        LookupState.SyosuMode = pcSyosuMode;
        LookupState.Chosen商品名 = Value::empty();
        LookupState.Chosen商品区分 = Value::empty();
        LookupState.Chosen単位 = Value::empty();
        LookupState.ChosenMarkCnt = Value::empty();
        LookupState.ChosenCodes = Value::empty();
        LookupState.ChosenNames.clear();
        LookupState.Chosen単価 = Money();
        LookupState.Chosen仕入単価 = Money();
        LookupState.Chosen売上非課税 = false;
        LookupState.Chosen仕入非課税 = false;
        // The window's constructor reads LookupState, so the copies above must come first.
        LookupForm::ShowModal(new FrmSyohinSanST(module()), true);
    }

    void SetRetVal() {
        // Reports the mode in effect when the window closed, which SwitchMode may have changed.
        pcSelectMode = LookupState.SelectMode;
        if (isSingle(LookupState.SelectMode)) {
            pc商品名 = LookupState.Chosen商品名;
            pc商品区分 = LookupState.Chosen商品区分;
            pc単位 = LookupState.Chosen単位;
            pc単価 = Value(LookupState.Chosen単価);
            pc仕入単価 = Value(LookupState.Chosen仕入単価);
            pc売上非課税 = Value(LookupState.Chosen売上非課税);
            pc仕入非課税 = Value(LookupState.Chosen仕入非課税);
        } else {
            // pcMarkCnt and pcCodes are set only here; single selection leaves them as they were.
            pcMarkCnt = LookupState.ChosenMarkCnt;
            pcCodes = LookupState.ChosenCodes;
            // Any mode that is not single is reported as 2; an empty value or 3, for example, both
            // become 2.
            pcSelectMode = Value(2);
        }
    }

    Value pc商品名, pc商品区分, pc単位, pc単価, pc仕入単価, pc売上非課税, pc仕入非課税;
    Value pcFrmStyle, pcSelectMode, pcSyosuMode, pcDataFileName, pcMarkCnt, pcCodes;
};

ServerModule g_module(ComClassInfo{ItemLookupClass.library, ItemLookupClass.className, ItemLookupClass.clsid,
                                   ItemLookupClass.iid, ItemLookupClass.typeLib},
                      [](ServerModule& m) -> ComObjectBase* { return new ClsSyohinSanST(m); });

}  // namespace

VKT_COM_SERVER(g_module)
