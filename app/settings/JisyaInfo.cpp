/*
 * The company-information screen lays out nine labelled boxes from kBoxes, binds them to the field
 * table and reads the 自社情報 row on load. A failed read is kept in readFailure_, and both save and
 * reset refuse through refuseUnread until a later read succeeds. Saving writes the boxes and then
 * reloads the shared settings. Reset rebuilds the row with defaults and empties the boxes. An
 * event filter gives the postal-code box its address lookup and sends Enter in the last bank box
 * back to the first box.
 */
#include "app/settings/JisyaInfo.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/core/postal.h"
#include "app/shell/Hint.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

VKT_REGISTER_FORM(JisyaInfo);

namespace {

// The boxes from top to bottom, 480 twips apart: box, label, width in twips.
struct BoxLayout {
    const char16_t* box;
    const char16_t* label;
    int width;
};
// The order sets both the vertical placement and the tab order. The box names must match the field
// table's box names, because binding and findChild look boxes up by name.
constexpr BoxLayout kBoxes[] = {
    {u"txt自社名", u"自　社　名", 6100},  {u"txt自社名2", u"自社名2", 6100},     {u"txt郵便番号", u"郵便番号", 1600},
    {u"txt住所1", u"住　　　所", 6100},   {u"txt電話番号", u"電話番号", 2600},   {u"txtFAX", u"ＦＡＸ", 2600},
    {u"txt取引銀行1", u"取引銀行１", 6100}, {u"txt取引銀行2", u"取引銀行２", 6100}, {u"txt取引銀行3", u"取引銀行３", 6100},
};

// Each entry is a key, a button name, a caption, a handler and a geometry. Escape has a key only,
// with no button.
const FormButton<JisyaInfo> kJisyaInfoButtons[] = {
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {3000, 120, 800, 800}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {3820, 120, 800, 800}},
    {Qt::Key_F5, u"cmd登録", u"登録", &JisyaInfo::cmd登録_Click, {4640, 120, 800, 800}},
    {Qt::Key_F6, u"cmd削除", u"削除", &JisyaInfo::Delete自社情報, {5460, 120, 800, 800}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &JisyaInfo::cmdクリア_Click, {6280, 120, 800, 800}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {7100, 120, 800, 800}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

const QString kRead = QStringLiteral("自社情報の読み込み");
const QString kUnread = QStringLiteral("自社情報は表示も登録もできません。");

}  // namespace

JisyaInfo::JisyaInfo() : Form(QStringLiteral("JisyaInfo")) {
    Setup(QStringLiteral("自社情報"), 8400, 6300);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);

    SSTab1 = Place<TabStrip>(this, QStringLiteral("SSTab1"), {60, 60, 8280, 6180});
    auto* frame = MakeFrame(SSTab1->AddPage(QStringLiteral("自社情報")), QStringLiteral("Frame1"), {60, 60, 8040, 5640});
    // The first box sits at 1100 twips and each later one 480 lower, so the ninth sits at 1100 + 8
    // × 480 = 4940.
    int top = 1100;
    QWidget* previous = nullptr;
    for (const BoxLayout& b : kBoxes) {
        const QString name = QString::fromUtf16(b.box);
        // The label's name drops the box's "txt" prefix, so "txt住所1" gets "lbl住所1".
        MakeLabel(frame, QStringLiteral("lbl") + name.mid(3), QString::fromUtf16(b.label), {240, top, 1300, 360});
        auto* box = Place<TextBox>(frame, name, {1600, top, b.width, 360});
        SetInputPalette(box);
        if (previous) setTabOrder(previous, box);
        previous = box;
        top += 480;
    }
    // The boxes first, top to bottom, then the buttons left to right.
    SetButtons(frame, kJisyaInfoButtons);
    // Tabbing from the last bank box goes to the first button.
    setTabOrder(previous, Button(QStringLiteral("cmd戻る")));

    boxes_ = bindControls(this, 自社情報FieldTable());
    txt自社名 = findChild<TextBox*>(QStringLiteral("txt自社名"));
    txt郵便番号 = findChild<TextBox*>(QStringLiteral("txt郵便番号"));
    txt住所1 = findChild<TextBox*>(QStringLiteral("txt住所1"));
    txt取引銀行3 = findChild<TextBox*>(QStringLiteral("txt取引銀行3"));
    connect(SSTab1, &QTabWidget::tabBarDoubleClicked, this, [this](int) { ShowHint(this, QStringLiteral("SSTab1")); });
    txt郵便番号->installEventFilter(this);
    txt取引銀行3->installEventFilter(this);
}

void JisyaInfo::Form_Load() {
    CenterOnOwner();
    Clear自社情報();
    Read自社情報();
}

void JisyaInfo::Clear自社情報() { boxes_.clear(); }

void JisyaInfo::Read自社情報() {
    // Reset first, so a read that succeeds allows storing again.
    readFailure_.reset();
    try {
        // The boxes take no more typing than their columns hold.
        for (const Field<自社情報Fields>& f : 自社情報FieldTable())
            findChild<TextBox*>(QString::fromUtf16(f.control))->SetMaxChars(自社情報TextWidth(QString::fromUtf16(f.column)));
        if (const auto f = Read自社情報Fields()) boxes_.show(*f);
        else Clear自社情報();
    } catch (const DbError& e) {
        // Empty boxes; storing them would overwrite what could not be read.
        readFailure_ = e;
        Clear自社情報();
        ReportDbFailure(e, kRead, kUnread);
    }
}

// Reports the remembered read failure with the given action; false when the last read succeeded.
bool JisyaInfo::refuseUnread(const QString& what) const {
    if (!readFailure_) return false;
    ReportDbFailure(*readFailure_, what, kUnread);
    return true;
}

void JisyaInfo::Entry自社情報() {
    自社情報Fields f;
    boxes_.gather(f);
    // Notice::Never means no completion message, and focus returns to the first box only when the
    // entry is done.
    if (RunEntry({.subject = QStringLiteral("自社情報"),
                  .notice = EntryDesc::Notice::Never,
                  .check = [this] { return !refuseUnread(QStringLiteral("自社情報の登録")); }},
                 [&] { Write自社情報Fields(f); }) == EntryResult::Done)
        txt自社名->setFocus();
}

void JisyaInfo::Delete自社情報() {
    // The shared settings keep what they hold until the next load.
    RunEntry({.subject = QStringLiteral("自社情報"),
              .ask = Msg::削除確認,
              .done = Msg::削除完了,
              .notice = EntryDesc::Notice::Always,
              .what = QStringLiteral("自社情報の削除"),
              .check = [this] { return !refuseUnread(QStringLiteral("自社情報の削除")); }},
             [this] {
                 Reset自社情報();
                 // The boxes are emptied, which matches the new row: the reset sets none of the
                 // nine company columns.
                 Clear自社情報();
             });
}

void JisyaInfo::cmd登録_Click() {
    Entry自社情報();
    // Whatever the answer, the shared settings hold what the table holds; a
    // table that cannot be read has been told already.
    if (readFailure_) return;
    try {
        Load自社情報();
    } catch (const DbError& e) {
        ReportDbFailure(e, kRead);
    }
}

void JisyaInfo::cmdクリア_Click() {
    Clear自社情報();
    txt自社名->setFocus();
}

void JisyaInfo::txt郵便番号_LostFocus() {
    const QString code = txt郵便番号->text();
    // The lookup fills only an empty address, so a typed address is never replaced. A code with no
    // match changes nothing.
    if (code.isEmpty() || !txt住所1->text().isEmpty()) return;
    if (const auto address = Get住所from郵便番号(code)) txt住所1->setText(*address);
}

bool JisyaInfo::eventFilter(QObject* o, QEvent* e) {
    if (o == txt取引銀行3 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txt自社名->setFocus(Qt::TabFocusReason);
            // Returning true consumes the Enter key, so the box never sees it.
            return true;
        }
    }
    if (o == txt郵便番号 && e->type() == QEvent::FocusOut) {
        // Only a move to another control of this screen, not to another window.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) txt郵便番号_LostFocus();
    }
    // Every event, including those handled above without consuming them, still reaches Form.
    return Form::eventFilter(o, e);
}
