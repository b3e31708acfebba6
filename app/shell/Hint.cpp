/*
 * Shows and edits the free-text note kept for a calling screen and its hint control. A caller
 * stores its screen name, title and control name in HintContext before the window opens. Form_Load
 * copies that context into the three key labels and reads the note, so from then on the labels,
 * not HintContext, form the key for every read, store and delete. The note box starts read-only,
 * and the 編集 button's colour switches it between reading and editing. A shared-state reset puts
 * HintContext back to empty.
 */
#include "app/shell/Hint.h"

#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/base/SharedState.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"

#include <QLabel>
#include <QPlainTextEdit>

VKT_REGISTER_FORM(Hint);

namespace {
// The 編集 button's colour while the note can be edited; its grey means read-only.
constexpr quint32 kEditing = 0x008080FF;
constexpr quint32 kNoteBack = 0x00C7FEF5;

const FormButton<Hint> kHintButtons[] = {
    {0, u"cmd編集", u"編集", &Hint::cmd編集_Click, {120, 180, 840, 600}},
    {0, u"cmd登録", u"登録", &Hint::EntryHint, {990, 180, 840, 600}},
    {0, u"cmd削除", u"削除", &Hint::Deleteヒント, {1860, 180, 840, 600}},
    {0, u"cmdクリア", u"クリア", &Hint::cmdクリア_Click, {2730, 180, 840, 600}},
    {0, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {3600, 180, 840, 600}},
};

QLabel* keyLabel(QWidget* parent, const QString& name, const Twips& at) {
    QLabel* l = MakeLabel(parent, name, QString(), at);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    SetBackColor(l, FormGrey);
    return l;
}
}  // namespace

void ShowHint(const QWidget* caller, const QString& ctlName) {
    if (caller) {
        const QWidget* w = caller->window();
        HintContext.HintFormName = w->objectName();
        HintContext.HintFormTitle = w->windowTitle();
    }
    HintContext.HintCtlName = ctlName;
    ShowForm(QStringLiteral("Hint"));
}

Hint::Hint() : Form(QStringLiteral("Hint")) {
    Setup(QStringLiteral("ヒント        "), 7230, 5040);
    SetButtons(this, kHintButtons);
    // Every button starts grey, and cmd編集_Click reads that grey as "not editing".
    for (const auto& b : kHintButtons) Button(QString::fromUtf16(b.name))->SetBackColor(FormGrey);
    cmd編集 = Button(QStringLiteral("cmd編集"));

    Frame3D* keys = MakeFrame(this, QStringLiteral("fraKeys"), {4560, 60, 2550, 840});
    lblFormTitle = keyLabel(keys, QStringLiteral("lblFormTitle"), {60, 60, 2430, 330});
    lblFormName = keyLabel(keys, QStringLiteral("lblFormName"), {60, 435, 1200, 330});
    lblCtlName = keyLabel(keys, QStringLiteral("lblCtlName"), {1290, 435, 1200, 330});

    txtContents = Place<QPlainTextEdit>(this, QStringLiteral("txtContents"), {120, 1020, 6990, 3900});
    txtContents->setReadOnly(true);
    SetBackColor(txtContents, kNoteBack);
    txtContents->setFont(UiFont(QStringLiteral("ＭＳ ゴシック"), 11));
}

void Hint::Form_Load() {
    lblFormName->setText(HintContext.HintFormName);
    lblFormTitle->setText(HintContext.HintFormTitle);
    lblCtlName->setText(HintContext.HintCtlName);
    ReadHint();
    show();
    txtContents->setFocus();
}

HintKey Hint::key() const { return {lblFormName->text(), lblCtlName->text()}; }

void Hint::ReadHint() {
    try {
        // When no note is stored for the key, the box keeps whatever it already holds.
        if (const auto note = ReadHintNote(key())) txtContents->setPlainText(*note);
    } catch (const DbError& e) {
        // A read failure is reported and leaves the box as it was.
        ReportDbFailure(e, QStringLiteral("ヒントの読み込み"));
    }
}

void Hint::EntryHint() {
    // Without a complete key nothing is stored, and nothing is claimed.
    RunEntry({.subject = QStringLiteral("ヒント"), .notice = EntryDesc::Notice::Always},
             [this] { return WriteHintNote(key(), lblFormTitle->text(), txtContents->toPlainText()); });
}

void Hint::Deleteヒント() {
    RunEntry({.subject = QStringLiteral("ヒント"),
              .ask = Msg::削除確認,
              .done = Msg::削除完了,
              .notice = EntryDesc::Notice::Always,
              .what = QStringLiteral("ヒントの削除")},
             [this] {
                 // An incomplete key deletes nothing, gives false and leaves the box untouched.
                 if (!key().isComplete()) return false;
                 const bool deleted = DeleteHintNote(key());
                 // The box is emptied whether or not a stored note was found to delete.
                 txtContents->clear();
                 return deleted;
             });
}

void Hint::cmdクリア_Click() { txtContents->clear(); }

void Hint::cmd編集_Click() {
    // Pressing while grey turns editing on and paints the button kEditing; pressing again restores
    // grey and read-only.
    const bool editing = cmd編集->BackColor() == FormGrey;
    txtContents->setReadOnly(!editing);
    cmd編集->SetBackColor(editing ? kEditing : FormGrey);
    txtContents->setFocus();
}

namespace {
// Empties the caller context when shared state is reset, so a later window shows no stale key.
const SharedStateReset hintReset([] { HintContext = HintContextRec(); });
}  // namespace
