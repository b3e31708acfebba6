/*
 * The code table screen: a combo box names a code kind, and a grid bound to the work table wコードマスタ
 * shows that kind's slots. The CodeTable functions (::Readコードマスタ, ::Entryコードマスタ, ::Deleteコードマスタ,
 * ::Clearコード明細) do the database work, and this form reports their DbError failures. readKind_
 * records which kind the grid holds, so a save or delete first checks that the box still names it.
 * Leaving the box, or pressing Enter in it, reads the named kind. A progress bar is shown during a
 * read.
 */
#include "app/masters/CodeMaster.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/Messages.h"
#include "app/core/codes.h"
#include "app/masters/CodeTable.h"
#include "app/shell/Hint.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ProgressBar.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(CodeMaster);

namespace {

// Column indexes in the order of kCodeColumns.
enum CodeCol { cコードチェック, ccode, csname };

constexpr GridColumn kCodeColumns[] = {
    {.field = u"チェック", .caption = u"", .widthTwips = 400, .align = GridAlign::Centre, .kind = CellKind::Check, .ime = Ime::Off},
    {.field = u"code", .caption = u"code", .widthTwips = 500, .locked = true, .hidden = true, .ime = Ime::Off},
    {.field = u"sname", .caption = u"名　　　　称", .widthTwips = 4700, .ime = Ime::On, .maxChars = 40},
};

// Each entry gives a key, a button name, a caption, a handler and a rectangle in twips. The Escape
// entry has no name, caption or rectangle.
const FormButton<CodeMaster> kCodeMasterButtons[] = {
    {0, u"cmd読込", u"読込", &CodeMaster::cmd読込_Click, {120, 720, 800, 600}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {920, 720, 800, 600}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1720, 720, 800, 600}},
    {Qt::Key_F5, u"cmd登録", u"登録", &CodeMaster::cmd登録_Click, {2520, 720, 800, 600}},
    {Qt::Key_F6, u"cmd削除", u"行削除", &CodeMaster::cmd削除_Click, {3320, 720, 800, 600}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &CodeMaster::cmdクリア_Click, {4120, 720, 800, 600}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {4920, 720, 800, 600}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

}  // namespace

CodeMaster::CodeMaster() : Form(u"CodeMaster"_s) {
    Setup(u"コード表"_s, 6045, 7005);
    // Only the close button stays in the title bar: minimize and maximize are removed.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    MakeLabel(this, u"lbl区分"_s, u"コード区分"_s, {120, 180, 1100, 360});
    cmb区分 = Place<ComboBox>(this, u"cmb区分"_s, {1250, 180, 3000, 360});
    SetInputPalette(cmb区分);
    // The filter reads the kind when the box loses focus and sends Enter on to the grid.
    cmb区分->installEventFilter(this);
    auto* hint = MakeButton(this, u"cmdHint"_s, QString(), {5400, 180, 420, 400});
    hint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    hint->setToolTip(u"ヒント"_s);
    connect(hint, &QPushButton::clicked, this, &CodeMaster::cmdHint_Click);
    SetButtons(this, kCodeMasterButtons);
    MakeKeyLegend(MakeFrame(this, u"lblKeys"_s, {120, 1340, 5700, 240}), u"F1 F2 F5 F6 F9 ESC",
                  {u"cmd戻る", u"cmdメニュー", u"cmd登録", u"cmd削除", u"cmdクリア", u"cmd閉じる"});

    Gridコードマスタ = Place<DataGrid>(this, u"Gridコードマスタ"_s, {120, 1700, 5800, 5200});
    Gridコードマスタ->SetColumns(kCodeColumns);
    Gridコードマスタ->SetEditable(true);
    // Enter in the name column moves one row down and stays on the last row; handled suppresses
    // the grid's own Enter. Other columns keep the default.
    connect(Gridコードマスタ, &DataGrid::EnterKey, this, [this](int row, int col, bool& handled) {
        if (col != csname) return;
        handled = true;
        if (row + 1 < Gridコードマスタ->RowCount()) Gridコードマスタ->SetCurrentCell(row + 1, csname);
    });
    // Failures of cell edits written through the grid are reported here, not thrown.
    connect(Gridコードマスタ, &DataGrid::WriteFailed, this, [](const DbError& e) { ReportDbFailure(e, u"コード表の変更"_s); });

    PBar = new ProgressBar(this);
    PBar->setObjectName(u"PBar"_s);
    PlaceTwips(PBar, 600, 3600, 4800, 400);
    PBar->hide();
}

void CodeMaster::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clearコード明細();
    // The first kind is preselected and read at once. FormInit has bound the grid before
    // Clearコード明細 rebinds it.
    cmb区分->SetText(コードKind.front());
    Readコードマスタ();
}

void CodeMaster::FormInit() {
    QStringList kinds;
    for (const QString& k : コードKind) kinds << k;
    cmb区分->SetWords(kinds);
    // A failed bind is reported and the form stays open.
    try {
        Gridコードマスタ->BindTable([] { return DataEnv.WorkDB; }, u"wコードマスタ"_s);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コード表の読み込み"_s);
    }
}

void CodeMaster::rebind() {
    try {
        Gridコードマスタ->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コード表の読み込み"_s);
    }
}

void CodeMaster::Clearコード明細() {
    try {
        ::Clearコード明細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"コード表のクリア"_s);
    }
    // After a clear the grid holds no kind, so the next save or delete reads the named kind first.
    readKind_.reset();
    rebind();
}

void CodeMaster::Readコードマスタ() {
    // The bar shows 10 at the start, 50 after the read and 100 at the end, then hides.
    PBar->Show(10);
    PBar->show();
    const QString kind = cmb区分->Text();
    // An empty box gives the blank list and returns the focus to the box.
    if (kind.isEmpty()) {
        Clearコード明細();
        cmb区分->setFocus();
    } else {
        int found = 0;
        try {
            found = ::Readコードマスタ(kind);
            // readKind_ is set only after a successful read; a failure resets it, so a later save
            // reads again rather than writing a half-read list.
            readKind_ = kind;
        } catch (const DbError& e) {
            readKind_.reset();
            ReportDbFailure(e, kind + u"の読み込み"_s);
        }
        PBar->Show(50);
        // Rebinds even after a failure, so the grid shows whatever the work table holds.
        rebind();
        // The focus moves to the first name only when the kind has stored rows. A kind with 0 rows
        // leaves the focus where it was.
        if (found > 0) {
            Gridコードマスタ->SetCurrentCell(0, csname);
            Gridコードマスタ->setFocus();
        }
    }
    PBar->Show(100);
    PBar->hide();
}

bool CodeMaster::holdsNamedKind() {
    // Example: the box names A while the grid holds B. A's slots are read, false is returned, and
    // the user has to save again after seeing them.
    if (readKind_ && *readKind_ == cmb区分->Text()) return true;
    Readコードマスタ();
    return false;
}

void CodeMaster::cmd登録_Click() {
    // Commits the cell still being edited so that it reaches the work table before the slots are
    // written.
    Gridコードマスタ->CommitEdit();
    Entryコードマスタ();
}

void CodeMaster::Entryコードマスタ() {
    const QString kind = cmb区分->Text();
    if (kind.isEmpty()) {
        ShowMsg(Msg::入力区分なし);
        cmb区分->setFocus();
        return;
    }
    if (!holdsNamedKind()) return;
    // The notice is always shown. The focus goes back to the box only when the save is Done.
    if (RunEntry({.subject = kind, .notice = EntryDesc::Notice::Always}, [&] { ::Entryコードマスタ(kind); }) ==
        EntryResult::Done)
        cmb区分->setFocus();
}

void CodeMaster::Deleteコードマスタ() {
    // Commits the open edit so a freshly ticked mark counts.
    Gridコードマスタ->CommitEdit();
    const QString kind = cmb区分->Text();
    // Unlike a save, an empty kind returns without a message.
    if (kind.isEmpty() || !holdsNamedKind()) return;
    if (RunEntry({.subject = u"指定されたデータ"_s,
                  .ask = Msg::削除伝票確認2,
                  .notice = EntryDesc::Notice::Never,
                  .what = kind + u"の削除"_s},
                 [&] { ::Deleteコードマスタ(kind); }) != EntryResult::Done)
        return;
    // Rebinds only after a completed delete, to show the closed-up list read back from the table.
    rebind();
    Gridコードマスタ->setFocus();
}

void CodeMaster::cmdクリア_Click() {
    // Resets to the first kind without reading it. The read follows when the box loses focus or
    // Enter is pressed.
    FormInit();
    Clearコード明細();
    cmb区分->SetText(コードKind.front());
    cmb区分->setFocus();
}

void CodeMaster::cmdHint_Click() { ShowHint(this, u"cmdHint"_s); }

bool CodeMaster::eventFilter(QObject* o, QEvent* e) {
    if (o == cmb区分 && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening the box's popup does not trigger a read; any
        // other move out of the box reads the named kind.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Readコードマスタ();
    }
    if (o == cmb区分 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter in the box moves to the grid, and the resulting focus-out reads the kind. The key
        // is consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Gridコードマスタ->setFocus();
            return true;
        }
    }
    return Form::eventFilter(o, e);
}
