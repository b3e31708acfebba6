/*
 * Builds the stationery-settings screen: one tab with an introduction, a button to the catalogue,
 * a banner that opens a browser, and a frame of six panels built from panels(). Each panel gets
 * buttons for its layout editors and either a combo of stationery names or, for the purchase slip,
 * the blank-line checkbox. Form_Load puts defaults on screen with Clear伝票設定 and then overwrites
 * them with Read伝票設定. 登録 stores the choices through RunEntry but refuses while the last read
 * failed (readFailure_), then re-reads the shared settings. クリア brings back the defaults.
 */
#include "app/editors/SetDenpyo.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/shell/FrmInfo.h"
#include "app/shell/Hint.h"
#include "platform/os/Services.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TabStrip.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

VKT_REGISTER_FORM(SetDenpyo);

namespace {

// This is the last choice of every list and what a Null list column shows.
const QString kA4 = QStringLiteral("A4白紙");

struct EditorButton {
    // The button's object name.
    const char16_t* name;
    const char16_t* caption;
    // The registered form name that ShowForm opens.
    const char16_t* editor;
};

// One document's panel: its editors and its list of stationery.
struct Panel {
    const char16_t* caption;
    const char16_t* combo;  // nullptr: the purchase-slip panel, which holds the switch
    // Stationery choices; the first word is the default that Clear伝票設定 selects.
    QStringList words;
    std::vector<EditorButton> editors;
};

// Built once on first use. The index sets each panel's place: panel i goes to column i % 3 and row
// i / 3, so the six panels fill a 3 × 2 grid.
const std::vector<Panel>& panels() {
    static const std::vector<Panel> p = {
        {u"売上伝票", u"cmb売上伝票用紙", {u"N-410"_qs, u"N-420"_qs, u"N-430"_qs, u"N-440"_qs, u"N-450"_qs, kA4},
         {{u"CmdN410", u"N410", u"SetPrnN410"}, {u"CmdN420", u"N420", u"SetPrnN420"}, {u"CmdN430", u"N430", u"SetPrnN430"},
          {u"CmdN440", u"N440", u"SetPrnN440"}, {u"CmdN450", u"N450", u"SetPrnN450"}, {u"cmdNA4", u"A4", u"SetPrnNA4"}}},
        // B-810 has an editor here but is no choice of the invoice list.
        {u"請求書", u"cmb請求書用紙", {u"B-610"_qs, u"B-620"_qs, u"B-630"_qs, u"B-640"_qs, u"B-640B"_qs, u"B-650"_qs, kA4},
         {{u"CSCmdBtn1", u"B610", u"SetPrnB610"}, {u"CSCmdBtn2", u"B620", u"SetPrnB620"}, {u"CSCmdBtn3", u"B630", u"SetPrnB630"},
          {u"CSCmdBtn4", u"B640", u"SetPrnB640"}, {u"CSCmdBtn5", u"B650", u"SetPrnB650"}, {u"CSCmdBtn6", u"B810", u"SetPrnB810"},
          {u"CSCmdBtn12", u"B640B", u"SetPrnB640B"}, {u"cmdBA4", u"A4", u"SetPrnBA4"}}},
        {u"見積書", u"cmb見積書用紙", {u"Q-310"_qs, kA4}, {{u"CSCmdBtn7", u"Q310", u"SetPrnQ310"}, {u"cmdQA4", u"A4", u"SetPrnQA4"}}},
        {u"売上一覧", u"cmb売上一覧用紙", {u"LG-910"_qs, u"LG-920"_qs, kA4},
         {{u"CSCmdBtn8", u"LG910", u"SetPrnLG910U"}, {u"CSCmdBtn9", u"LG920", u"SetPrnLG920U"}}},
        {u"仕入一覧", u"cmb仕入一覧用紙", {u"LG-910"_qs, u"LG-920"_qs, kA4},
         {{u"CSCmdBtn10", u"LG910", u"SetPrnLG910S"}, {u"CSCmdBtn11", u"LG920", u"SetPrnLG920S"}}},
        {u"仕入伝票", nullptr, {}, {}},
    };
    return p;
}

// The Escape entry has no name, caption or rectangle and acts as a key binding only.
const FormButton<SetDenpyo> kSetDenpyoButtons[] = {
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Form::BackButton, {120, 8340, 900, 560}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {1080, 8340, 900, 560}},
    {Qt::Key_F5, u"cmd登録", u"登録", &SetDenpyo::cmd登録_Click, {2040, 8340, 900, 560}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &SetDenpyo::cmdクリア_Click, {3000, 8340, 900, 560}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {3960, 8340, 900, 560}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

const QString kSubject = QStringLiteral("伝票設定");
// Shown both when the row cannot be read and when 登録 is then refused.
const QString kUnread = QStringLiteral("伝票設定は登録できません。");

}  // namespace

SetDenpyo::SetDenpyo() : Form(QStringLiteral("SetDenpyo")) {
    Setup(kSubject, 11400, 9020);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    SSTab1 = Place<TabStrip>(this, QStringLiteral("SSTab1"), {60, 60, 11280, 8200});
    QWidget* page = SSTab1->AddPage(kSubject);

    // The text is set by FormInit at load time.
    lblはじめに = MakeLabel(page, QStringLiteral("lblはじめに"), QString(), {120, 120, 6500, 1900}, Qt::AlignLeft | Qt::AlignTop);
    lblはじめに->setWordWrap(true);
    auto* list = MakeButton(page, QStringLiteral("cmd伝票リスト"), QStringLiteral("使用可能伝票"), {6840, 120, 1600, 450});
    connect(list, &QPushButton::clicked, this, [] { ShowForm(QStringLiteral("SenyoDenpyoList")); });
    auto* label25 = MakeLabel(page, QStringLiteral("Label25"),
                              QStringLiteral("専用伝票のフォームを見たい方、専用伝票の注文をする方は下のバナーをクリックしモルベクスサイトでごらんください。"),
                              {6840, 640, 4200, 640}, Qt::AlignLeft | Qt::AlignTop);
    label25->setWordWrap(true);
    Image2 = MakeLabel(page, QStringLiteral("Image2"), QString(), {6840, 1320, 4200, 700});
    Image2->setPixmap(ProgramBanner(Image2->size()));
    Image2->setCursor(Qt::PointingHandCursor);
    // Clicks on the banner are handled in eventFilter.
    Image2->installEventFilter(this);
    auto* hint2 = MakeButton(page, QStringLiteral("cmdHint2"), QStringLiteral("ヒント"), {120, 2060, 900, 400});
    connect(hint2, &QPushButton::clicked, this, [this] { ShowHint(this, QStringLiteral("cmdHint2")); });

    auto* frame = MakeFrame(page, QStringLiteral("Frm伝票タイトル指定"), {120, 2560, 10980, 5200});
    int i = 0;
    for (const Panel& p : panels()) {
        // For example, i = 4 gives left 120 + 1 × 3600 = 3720 and top 120 + 1 × 2520 = 2640.
        const int left = 120 + (i % 3) * 3600, top = 120 + (i / 3) * 2520;
        ++i;
        auto* panel = MakeFrame(frame, QStringLiteral("fra") + QString::fromUtf16(p.caption), {left, top, 3480, 2400});
        MakeLabel(panel, QStringLiteral("lbl") + QString::fromUtf16(p.caption), QString::fromUtf16(p.caption), {120, 60, 3200, 330});
        int b = 0;
        for (const EditorButton& e : p.editors) {
            const QString editor = QString::fromUtf16(e.editor);
            auto* button = MakeButton(panel, QString::fromUtf16(e.name), QString::fromUtf16(e.caption),
                                      {120 + (b % 4) * 820, 420 + (b / 4) * 420, 800, 380});
            ++b;
            // An editor shows modeless, as one instance, without a push on the stack.
            button->setEnabled(IsFormRegistered(editor));
            // The editor's name is captured by value because the loop variable does not outlive
            // the loop.
            connect(button, &QPushButton::clicked, this, [editor] { ShowForm(editor); });
        }
        // The purchase-slip panel has no editors, so its checkbox takes the buttons' place and the
        // combo is skipped.
        if (!p.combo) {
            chk仕伝A4空白行印刷 = Place<QCheckBox>(panel, QStringLiteral("chk仕伝A4空白行印刷"), {120, 480, 3300, 400});
            chk仕伝A4空白行印刷->setText(QStringLiteral("仕入伝票A4白紙で空白行を印刷する"));
            continue;
        }
        MakeLabel(panel, QStringLiteral("lbl標準") + QString::fromUtf16(p.caption), QStringLiteral("標準使用用紙"), {120, 1400, 1500, 360});
        // The combo carries p.combo as its object name, which findChild below and Clear伝票設定 use to
        // find it again.
        auto* combo = Place<ComboBox>(panel, QString::fromUtf16(p.combo), {120, 1780, 2000, 360});
        SetInputPalette(combo);
    }
    // These names must match the combo strings in panels(); otherwise the pointer is null.
    cmb売上伝票用紙 = findChild<ComboBox*>(QStringLiteral("cmb売上伝票用紙"));
    cmb請求書用紙 = findChild<ComboBox*>(QStringLiteral("cmb請求書用紙"));
    cmb見積書用紙 = findChild<ComboBox*>(QStringLiteral("cmb見積書用紙"));
    cmb売上一覧用紙 = findChild<ComboBox*>(QStringLiteral("cmb売上一覧用紙"));
    cmb仕入一覧用紙 = findChild<ComboBox*>(QStringLiteral("cmb仕入一覧用紙"));

    SetButtons(this, kSetDenpyoButtons);
    auto* hint = MakeButton(this, QStringLiteral("cmdHint"), QStringLiteral("ヒント"), {10320, 8340, 900, 560});
    connect(hint, &QPushButton::clicked, this, [this] { ShowHint(this, QStringLiteral("cmdHint")); });
}

void SetDenpyo::Form_Load() {
    CenterOnScreen();
    FormInit();
    // Defaults come first, so that a Null column, a missing row or a failed read leaves them on
    // screen.
    Clear伝票設定();
    Read伝票設定();
}

void SetDenpyo::FormInit() {
    const QString crlf = QStringLiteral("\r\n");
    lblはじめに->setText(QStringLiteral("印刷が早くて綺麗な専用伝票をぜひご利用ください。") + crlf + crlf +
                         QStringLiteral("専用伝票については、お買い求めの販売店にお問い合わせください。") + crlf + crlf +
                         QStringLiteral("これらの専用伝票を無断で複製したりすると法律で罰せられます。くれぐれもご注意ください。") + crlf +
                         QStringLiteral("専用伝票のリストおよびフォームの詳細は下のボタンをクリックしてください。"));
}

void SetDenpyo::Clear伝票設定() {
    for (const Panel& p : panels()) {
        if (!p.combo) continue;
        auto* combo = findChild<ComboBox*>(QString::fromUtf16(p.combo));
        combo->SetWords(p.words);
        // The defaults are N-410, B-610, Q-310 and LG-910 for both lists.
        combo->SetText(p.words.first());
    }
    // The default is checked, but a stored Null reads as unchecked.
    chk仕伝A4空白行印刷->setChecked(true);
}

void SetDenpyo::Read伝票設定() {
    // Cleared first, so that a successful read allows 登録 again.
    readFailure_.reset();
    std::optional<伝票設定Rec> r;
    try {
        r = Read伝票設定Row();
    } catch (const DbError& e) {
        // The defaults stay on the screen, and 登録 will not store them over
        // choices that could not be read.
        readFailure_ = e;
        ReportDbFailure(e, QStringLiteral("伝票設定の読み込み"), kUnread);
        return;
    }
    // With no row there is no failure, so the defaults stay and 登録 may store them.
    if (!r) return;
    // A Null invoice or slip choice keeps the default; the others show A4 plain
    // paper. A text outside the list is shown as it is.
    if (!r->請求書用紙.isNull()) cmb請求書用紙->SetText(r->請求書用紙.toString());
    cmb売上一覧用紙->SetText(r->売上一覧用紙.isNull() ? kA4 : r->売上一覧用紙.toString());
    if (!r->売上伝票用紙.isNull()) cmb売上伝票用紙->SetText(r->売上伝票用紙.toString());
    cmb仕入一覧用紙->SetText(r->仕入一覧用紙.isNull() ? kA4 : r->仕入一覧用紙.toString());
    cmb見積書用紙->SetText(r->見積書用紙.isNull() ? kA4 : r->見積書用紙.toString());
    // Checked only when the stored value is non-Null and true.
    chk仕伝A4空白行印刷->setChecked(!r->仕入伝票空白行印刷.isNull() && r->仕入伝票空白行印刷.toBool());
}

void SetDenpyo::Entry伝票設定() {
    伝票設定Rec r;
    // Each combo's text is stored as it stands, including a text outside the list.
    r.売上伝票用紙 = cmb売上伝票用紙->Text();
    r.請求書用紙 = cmb請求書用紙->Text();
    r.見積書用紙 = cmb見積書用紙->Text();
    r.売上一覧用紙 = cmb売上一覧用紙->Text();
    r.仕入一覧用紙 = cmb仕入一覧用紙->Text();
    r.仕入伝票空白行印刷 = chk仕伝A4空白行印刷->isChecked();
    // RunEntry calls this check before writing and stops when the last read failed.
    const auto check = [this] {
        if (!readFailure_) return true;
        ReportDbFailure(*readFailure_, QStringLiteral("伝票設定の登録"), kUnread);
        return false;
    };
    // The focus returns to the first combo only when the write completed.
    if (RunEntry({.subject = kSubject, .notice = EntryDesc::Notice::Always, .check = check}, [&] { Write伝票設定(r); }) ==
        EntryResult::Done)
        cmb売上伝票用紙->setFocus();
}

void SetDenpyo::cmd登録_Click() {
    Entry伝票設定();
    Read用紙設定();
}

bool SetDenpyo::eventFilter(QObject* o, QEvent* e) {
    // Only a left-button release over the banner is taken; returning true keeps it from the base
    // filter.
    if (o == Image2 && e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        OpenBrowser(FrmInfo::ReadmeUrl());
        return true;
    }
    return Form::eventFilter(o, e);
}
