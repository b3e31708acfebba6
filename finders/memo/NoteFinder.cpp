// NoteFinder: the memo phrase lookup component, class ClsMemoST, and its
// window FrmMemoST over the work table wメモ参照.
#include "finders/common/LookupForm.h"
#include "finders/common/Searches.h"
#include "finders/LookupClasses.h"
#include "platform/com/ComServer.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/Units.h"

#include <QKeyEvent>
#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace {

// Shared by ClsMemoST and FrmMemoST through the single LookupState below: show fills the file
// names and clears ChosenMemo, Select writes the pick, and RetMemo reads it back, so every object
// of the library sees one pick.
struct LookupStateRec {
    Value DataFile = Value::empty();
    Value WorkFile = Value::empty();
    Value ChosenMemo = Value::empty();
};
LookupStateRec LookupState;

// The phrases copied into the work table.
constexpr GridColumn kMemoColumns[] = {{.field = u"sname", .caption = u"sname", .widthTwips = 5200}};

class FrmMemoST : public LookupForm {
public:
    FrmMemoST(ServerModule& module, const QString& dataFile, const QString& workFile)
        : LookupForm(u"FrmMemoST"_s, module) {
        SetupWindow(u"メモ参照"_s, 6135, 5475, true, true);
        setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 9));
        all_ = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, 6105, 5490});
        buttons_ = MakeFrame(all_, u"imContainer3D1"_s, {3960, 120, 1935, 1110});
        static const FormButton<FrmMemoST> kButtons[] = {
            {Qt::Key_F5, u"cmd選択", u"選択", &FrmMemoST::Select, {60, 60, 915, 780}},
            {Qt::Key_Escape, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {960, 60, 900, 780}},
        };
        SetButtons(buttons_, kButtons);
        // The legend names F5, the key that chooses; F10 does nothing here.
        Frame3D* legend = MakeFrame(buttons_, u"ImFrame3D4"_s, {60, 810, 1800, 240});
        MakeKeyLegend(legend, u"F5 ESC", {u"cmd選択", u"cmd閉じる"});
        legend->setAutoFillBackground(true);
        SetBackColor(legend, FormGrey);
        gridFrame_ = MakeFrame(all_, u"imContainer3D2"_s, {180, 1320, 5715, 3975});
        grid_ = Place<DataGrid>(gridFrame_, u"Grid"_s, {60, 60, 5570, 3855});
        grid_->SetColumns(kMemoColumns);
        // Activating a row does nothing: a phrase is taken only by F5 or 選択.

        error_ = ReadMemo(dataFile, workFile);
    }

    // Copies the memo phrases of the data file into wメモ参照 and shows them.
    // Returns what went wrong, or an empty text.
    QString ReadMemo(const QString& dataFile, const QString& workFile) {
        // The work table is opened first, so a bad work file is reported without the data file
        // ever being opened.
        QString e = OpenLookupFile(work_, workFile, false, u"作業ファイル"_s, true);
        if (!e.isEmpty()) return e;
        QStringList phrases;
        {
            // data is a local of this block, so it is destroyed before the work table is refilled;
            // a return from inside the block destroys it too.
            Workspace data;
            e = OpenLookupFile(data, dataFile, true, u"データファイル"_s);
            if (!e.isEmpty()) return e;
            try {
                phrases = ReadMemoPhrases(data.data());
            } catch (const DbError& x) {
                return u"メモを読み込めません: %1"_s.arg(x.message());
            }
        }
        try {
            RefillMemoTable(work_, phrases);
            // The grid fetches the table through work_ each time it asks, so work_ has to stay
            // open while the grid is shown; Form_Unload closes it.
            grid_->BindTable([this] { return work_.work(); }, u"wメモ参照"_s);
        } catch (const DbError& x) {
            return u"メモの一覧を作成できません: %1"_s.arg(x.message());
        }
        return {};
    }

    void Select() {
        const int row = grid_->CurrentRow();
        // With no current row (a negative row) ChosenMemo keeps the empty value that show set, so
        // RetMemo returns empty, the same as closing with ESC.
        if (row >= 0) LookupState.ChosenMemo = grid_->Cell(row, 0);
        Unload();
    }

protected:
    void AfterShow() override {
        if (!error_.isEmpty()) ShowError(error_);
    }
    void Form_Unload() override {
        work_.close();
        LookupForm::Form_Unload();
    }
    // The one resizable lookup: the list grows with the window.
    void resizeEvent(QResizeEvent* e) override {
        LookupForm::resizeEvent(e);
        // grid_ is null until the constructor places it; a resize before then reaches only the
        // base class.
        if (!grid_) return;
        all_->setGeometry(rect());
        const int margin = TwipsToPixels(180);
        // The frame keeps its top-left corner and stretches so its bottom-right sits one margin
        // inside the window: if the margin came to 12 px in a 500 x 400 window, that corner would
        // be at (488, 388).
        gridFrame_->setGeometry(QRect(gridFrame_->pos(), QPoint(width() - margin, height() - margin)));
        // Insets the grid 60 twips on each side, the same inset the constructor used.
        grid_->setGeometry(gridFrame_->rect().adjusted(TwipsToPixels(60), TwipsToPixels(60), -TwipsToPixels(60), -TwipsToPixels(60)));
        // Pins the button block to the right edge at the same margin; its size and y stay as laid
        // out.
        buttons_->move(width() - margin - buttons_->width(), buttons_->y());
    }

private:
    Workspace work_;
    QString error_;
    Frame3D* all_ = nullptr;
    Frame3D* buttons_ = nullptr;
    Frame3D* gridFrame_ = nullptr;
    DataGrid* grid_ = nullptr;
};

class ClsMemoST : public ComObjectBase {
public:
    explicit ClsMemoST(ServerModule& m) : ComObjectBase(m) {
        addProperty(u"CpDataFile"_s, &CpDataFile);
        addProperty(u"CpWorkFile"_s, &CpWorkFile);
        addProperty(u"CpMemo"_s, &CpMemo);
        addMethod(u"show"_s, [this] {
            LookupState.DataFile = CpDataFile;
            LookupState.WorkFile = CpWorkFile;
            // Cleared before the window opens so a pick from an earlier show is never returned by
            // RetMemo.
            LookupState.ChosenMemo = Value::empty();
            LookupForm::ShowModal(new FrmMemoST(module(), LookupState.DataFile.toString(), LookupState.WorkFile.toString()));
            return Value::empty();
        });
        addMethod(u"RetMemo"_s, [] { return LookupState.ChosenMemo; });
    }

private:
    Value CpDataFile, CpWorkFile, CpMemo;
};

ServerModule g_module(ComClassInfo{MemoLookupClass.library, MemoLookupClass.className, MemoLookupClass.clsid,
                                   MemoLookupClass.iid, MemoLookupClass.typeLib},
                      [](ServerModule& m) -> ComObjectBase* { return new ClsMemoST(m); });

}  // namespace

VKT_COM_SERVER(g_module)
