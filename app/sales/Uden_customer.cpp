// The customer-detail panel: one customer of the master, read, edited and
// registered over the slip, and copied into the slip's header.
#include "app/sales/Uden.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/lines/SlipLook.h"
#include "app/lines/SlipPostal.h"
#include "app/sales/SlipHeader.h"
#include "app/masters/MasterLookups.h"
#include "platform/ui/BoundControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kNavy = 0x00800000;

// The panel's buttons, top to bottom in one column at the right edge.
struct PanelButton {
    const char16_t* name;
    const char16_t* caption;
    void (Uden::*handler)();
};
// The order here is the order on screen: the loop below starts the first button at 480 and puts
// each next one 560 lower, so the sixth, the close button, sits at 3280. The register button calls
// Entry顧客詳細 directly, with no click wrapper.
const PanelButton kPanelButtons[] = {
    {u"cmdS顧客", u"顧客名", &Uden::cmdS顧客_Click},
    {u"cmdS請求先", u"請求先", &Uden::cmdS請求先_Click},
    {u"cmdS顧客詳細登録", u"登録", &Uden::Entry顧客詳細},
    {u"cmdS顧客詳細クリア", u"クリア", &Uden::cmdS顧客詳細クリア_Click},
    {u"cmdS郵便番号", u"郵便", &Uden::cmdS郵便番号_Click},
    {u"cmdS顧客詳細閉じる", u"閉じる", &Uden::cmdS顧客詳細閉じる_Click},
};


}  // namespace

// Builds the panel as a child frame of the form: a title on top and an inner frame holding the
// fields, each placed in its parent frame's own coordinates. The panel is built hidden and only
// cmd顧客詳細_Click shows it.
void Uden::buildCustomerPanel() {
    Con顧客詳細 = MakeFrame(this, u"Con顧客詳細"_s, {1260, 180, 9060, 6630});
    // An ordinary label leaves its background transparent; auto-fill makes Qt paint it, so the
    // background colour set next is visible.
    QLabel* title = MakeLabel(Con顧客詳細, u"lbl顧客詳細"_s, u"顧客詳細"_s, {60, 60, 7560, 375}, Qt::AlignCenter);
    title->setAutoFillBackground(true);
    SetBackColor(title, FormGrey);
    SetForeColor(title, kNavy);
    Con顧客詳細1 = MakeFrame(Con顧客詳細, u"Con顧客詳細1"_s, {60, 480, 7560, 6090});
    QWidget* p = Con顧客詳細1;

    MakeCaption(p, u"lblS顧客名"_s, u"顧客名"_s, {120, 120, 1000, 375});
    txtS顧客名 = PlaceInput<TextBox>(p, u"txtS顧客名"_s, {1140, 120, 3800, 375});
    MakeCaption(p, u"lblS敬称"_s, u"敬称"_s, {5060, 120, 700, 375});
    cmbS敬称 = PlaceCombo(p, u"cmbS敬称"_s, {5780, 120, 1660, 375}, true, SlipFreeCombo);

    MakeCaption(p, u"lblS顧客区分"_s, u"顧客区分"_s, {120, 600, 1000, 375});
    cmbS顧客区分 = PlaceCombo(p, u"cmbS顧客区分"_s, {1140, 600, 2400, 375}, true, SlipFreeCombo);
    MakeCaption(p, u"lblSふりがな"_s, u"ふりがな"_s, {3660, 600, 1000, 375});
    txtSふりがな = PlaceInput<TextBox>(p, u"txtSふりがな"_s, {4680, 600, 2760, 375});

    MakeCaption(p, u"lblS電話番号"_s, u"電話番号"_s, {120, 1080, 1000, 375});
    txtS電話番号 = PlaceInput<TextBox>(p, u"txtS電話番号"_s, {1140, 1080, 1900, 375});
    MakeCaption(p, u"lblSFAX"_s, u"FAX"_s, {3120, 1080, 600, 375});
    txtSFAX = PlaceInput<TextBox>(p, u"txtSFAX"_s, {3740, 1080, 1700, 375});
    MakeCaption(p, u"lblS郵便番号"_s, u"郵便番号"_s, {5460, 1080, 1000, 375});
    txtS郵便番号 = PlaceInput<TextBox>(p, u"txtS郵便番号"_s, {6480, 1080, 960, 375});

    MakeCaption(p, u"lblS住所1"_s, u"住所１"_s, {120, 1560, 1000, 375});
    txtS住所1 = PlaceInput<TextBox>(p, u"txtS住所1"_s, {1140, 1560, 4000, 375});
    MakeCaption(p, u"lblS住所2"_s, u"住所２"_s, {120, 2040, 1000, 375});
    txtS住所2 = PlaceInput<TextBox>(p, u"txtS住所2"_s, {1140, 2040, 4000, 375});
    MakeCaption(p, u"lblSMail"_s, u"E-Mail"_s, {120, 2520, 1000, 375});
    txtSMail = PlaceInput<TextBox>(p, u"txtSMail"_s, {1140, 2520, 4000, 375});
    Frame3D* tax = MakeFrame(p, u"fraS税処理"_s, {5280, 1500, 2160, 1700});
    MakeCaption(tax, u"lblS税処理"_s, u"税処理"_s, {60, 60, 2040, 330});
    cmbS税区分 = PlaceCombo(tax, u"cmbS税区分"_s, {60, 450, 2040, 375}, false, SlipPanelPick);
    cmbS税端数 = PlaceCombo(tax, u"cmbS税端数"_s, {60, 870, 2040, 375}, false, SlipPanelPick);
    cmbS税処理 = PlaceCombo(tax, u"cmbS税処理"_s, {60, 1290, 2040, 375}, false, SlipPanelPick);

    MakeCaption(p, u"lblS売上区分"_s, u"売上区分"_s, {120, 3240, 1000, 375});
    cmbS売上区分 = PlaceCombo(p, u"cmbS売上区分"_s, {1140, 3240, 1300, 375}, false, SlipPanelPick);
    MakeCaption(p, u"lblS締日"_s, u"締日"_s, {2560, 3240, 600, 375});
    txtS締日 = PlaceInput<NumberBox>(p, u"txtS締日"_s, {3180, 3240, 600, 375});
    MakeCaption(p, u"lblS支払日"_s, u"支払日"_s, {3900, 3240, 700, 375});
    txtS支払日 = PlaceInput<NumberBox>(p, u"txtS支払日"_s, {4620, 3240, 600, 375});
    SetDayBoxes({txtS締日, txtS支払日});
    MakeCaption(p, u"lblS支払月"_s, u"支払月"_s, {5340, 3240, 700, 375});
    cmbS支払月 = PlaceCombo(p, u"cmbS支払月"_s, {6060, 3240, 1380, 375}, false, SlipPanelPick);

    MakeCaption(p, u"lblS登録日"_s, u"登録日"_s, {120, 3720, 1000, 375});
    DtS登録日 = PlaceInput<DateBox>(p, u"DtS登録日"_s, {1140, 3720, 2340, 375});
    DtS登録日->SetPatterns(u"yyyy/mm/dd"_s, u"yyyy/mm/dd"_s, u"yyyy年 mm月"_s);
    MakeCaption(p, u"lblS請求先名"_s, u"請求先名"_s, {3600, 3720, 1000, 375});
    txtS請求先名 = PlaceInput<TextBox>(p, u"txtS請求先名"_s, {4620, 3720, 2820, 375});

    MakeCaption(p, u"lblS印刷名"_s, u"印刷名"_s, {120, 4200, 1000, 375});
    txtS印刷名 = PlaceInput<TextBox>(p, u"txtS印刷名"_s, {1140, 4200, 3800, 375});
    ChkS顧客クイック = Place<QCheckBox>(p, u"ChkS顧客クイック"_s, {5100, 4200, 2300, 375});
    ChkS顧客クイック->setText(u"クイック読込"_s);

    MakeCaption(p, u"lblS備考"_s, u"備   考"_s, {120, 4680, 1000, 375});
    txtS備考 = PlaceInput<QPlainTextEdit>(p, u"txtS備考"_s, {1140, 4680, 6300, 1260});
    // Tab leaves the remarks box for the next field instead of typing a tab character into the
    // text.
    txtS備考->setTabChangesFocus(true);

    int top = 480;
    for (const PanelButton& b : kPanelButtons) {
        CommandButton* button =
            MakeButton(Con顧客詳細, QString::fromUtf16(b.name), QString::fromUtf16(b.caption), {7740, top, 1200, 500});
        // The handlers take no arguments, so Qt drops the clicked signal's bool when calling them.
        connect(button, &QPushButton::clicked, this, b.handler);
        top += 560;
    }
    // The panel stays hidden until cmd顧客詳細_Click shows and raises it.
    Con顧客詳細->hide();

    // Only these eight fields pass their events through the form's filter; every other panel field
    // keeps its default key handling. The seven combos among them are the fields buildPanelMoves
    // gives moves from.
    for (QWidget* w : std::initializer_list<QWidget*>{txtS顧客名, cmbS敬称, cmbS顧客区分, cmbS税区分, cmbS税端数,
                                                      cmbS税処理, cmbS売上区分, cmbS支払月})
        w->installEventFilter(this);
}

// Each combo gets three moves: Enter and Right go forward, Left goes back. For example, Left from
// cmbS税区分 goes to txtSMail, the field before the tax frame, and Enter from cmbS売上区分 goes on to
// txtS締日. The entries store the control pointers as they are now, so this must run after
// buildCustomerPanel has created them.
void Uden::buildPanelMoves() {
    constexpr int E = Qt::Key_Return, R = Qt::Key_Right, L = Qt::Key_Left;
    const std::initializer_list<FocusMove> moves = {
        {cmbS敬称, E, cmbS顧客区分},     {cmbS敬称, R, cmbS顧客区分},     {cmbS敬称, L, txtS顧客名},
        {cmbS顧客区分, E, txtSふりがな}, {cmbS顧客区分, R, txtSふりがな}, {cmbS顧客区分, L, cmbS敬称},
        {cmbS税区分, E, cmbS税端数},     {cmbS税区分, R, cmbS税端数},     {cmbS税区分, L, txtSMail},
        {cmbS税端数, E, cmbS税処理},     {cmbS税端数, R, cmbS税処理},     {cmbS税端数, L, cmbS税区分},
        {cmbS税処理, E, cmbS売上区分},   {cmbS税処理, R, cmbS売上区分},   {cmbS税処理, L, cmbS税端数},
        {cmbS売上区分, E, txtS締日},     {cmbS売上区分, R, txtS締日},     {cmbS売上区分, L, cmbS税処理},
    };
    // Appended to the same moves_ table as the header's moves, so one lookup in moveFocus serves
    // both.
    moves_.insert(moves_.end(), moves);
}

// The panel has no key rules of its own; every key goes to the shared table lookup.
bool Uden::panelKey(QObject* o, QKeyEvent* e) { return moveFocus(o, e); }

// All 22 panel fields are listed here, panel side first. Move顧客詳細 copies these pairs one way and
// Move顧客詳細To伝票 the other, so a new panel field needs only one entry here to travel both ways.
std::vector<std::pair<QWidget*, QWidget*>> Uden::panelPairs() const {
    return {
        {txtS顧客名, cmb顧客名},     {cmbS敬称, cmb敬称},       {cmbS顧客区分, cmb顧客区分},
        {txtSふりがな, txtふりがな}, {txtS電話番号, txt電話番号}, {txtSFAX, txtFAX},
        {txtS郵便番号, txt郵便番号}, {txtS住所1, txt住所1},     {txtS住所2, txt住所2},
        {txtSMail, txtMail},         {cmbS税区分, cmb税区分},   {cmbS税端数, cmb税端数},
        {cmbS税処理, cmb税処理},     {cmbS売上区分, cmb売上区分}, {txtS締日, txt締日},
        {txtS支払日, txt支払日},     {cmbS支払月, cmb支払月},   {DtS登録日, Dt登録日},
        {txtS請求先名, txt請求先名}, {txtS印刷名, txt印刷名},   {ChkS顧客クイック, chkクイック読込},
        {txtS備考, txt備考},
    };
}

// With a customer on the slip, the panel starts from the slip's header values, not from the
// master. With none, it starts from the defaults. Raising it puts the panel above its sibling
// controls, over the slip.
void Uden::cmd顧客詳細_Click() {
    if (!cmb顧客名->Text().isEmpty()) Move顧客詳細();
    else 顧客詳細クリア(true);
    Con顧客詳細->show();
    Con顧客詳細->raise();
    txtS顧客名->setFocus();
}

// With nameToo false the name is kept, so a read or copy can refill the rest under it. The word
// lists of the four pick combos and the pay-month combo are set again on every clear. Tax kind,
// rounding and processing go back to the company settings and the sales kind goes back to 売掛.
void Uden::顧客詳細クリア(bool nameToo) {
    if (nameToo) txtS顧客名->clear();
    for (TextBox* t : {txtS請求先名, txtSふりがな, txtS電話番号, txtSFAX, txtS郵便番号, txtS住所1, txtS住所2, txtSMail,
                       txtS印刷名})
        t->clear();
    cmbS敬称->SetText(QString());
    cmbS顧客区分->SetText(QString());
    txtS備考->clear();
    txtS締日->SetValue(Value());
    txtS支払日->SetValue(Value());
    ChkS顧客クイック->setChecked(false);
    DtS登録日->SetValue(Value());
    cmbS税区分->SetWords(税区分Words);
    cmbS税区分->SetText(自社情報Settings.税区分);
    cmbS税端数->SetWords(税端数Words);
    cmbS税端数->SetText(自社情報Settings.税端数);
    cmbS税処理->SetWords(税処理Words);
    cmbS税処理->SetText(自社情報Settings.税処理);
    cmbS売上区分->SetWords(売上区分Words);
    cmbS売上区分->SetText(u"売掛"_s);
    cmbS支払月->SetWords(顧客詳細支払月Words);
    cmbS支払月->SetText(QString());
}

// Looks up the master by the name typed in; an empty name changes nothing. The rest of the panel
// is cleared first, so a name missing from the master leaves that name over default fields. A
// database error is reported and leaves the panel in that cleared state.
void Uden::Read顧客詳細() {
    const QString name = txtS顧客名->text();
    if (name.isEmpty()) return;
    顧客詳細クリア(false);
    std::optional<顧客詳細Rec> r;
    try {
        r = Read顧客詳細Row(name, 自社情報Settings);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客マスタの読み込み"_s);
        return;
    }
    if (!r) return;
    txtS顧客名->setText(r->名称);
    txtS住所1->setText(r->住所1);
    txtS住所2->setText(r->住所2);
    cmbS敬称->SetText(r->敬称);
    txtSMail->setText(r->mail);
    txtSふりがな->setText(r->ふりがな);
    txtS電話番号->setText(r->電話番号);
    txtSFAX->setText(r->fax);
    txtS郵便番号->setText(r->郵便番号);
    cmbS支払月->SetText(r->支払月);
    txtS備考->setPlainText(r->備考);
    txtS印刷名->setText(r->印刷名);
    // Registering does not write the bill-to name; reading it keeps the
    // slip's bill-to when the panel is copied back.
    txtS請求先名->setText(r->請求先名);
    cmbS税区分->SetText(r->税区分);
    cmbS税端数->SetText(r->税端数);
    cmbS税処理->SetText(r->税処理);
    cmbS顧客区分->SetText(r->顧客区分);
    cmbS売上区分->SetText(r->売上区分);
    // With no registration date in the master the box gets Null and shows empty.
    DtS登録日->SetValue(r->登録日 ? Value(*r->登録日) : Value());
    txtS締日->SetValue(r->締日);
    txtS支払日->SetValue(r->支払日);
    ChkS顧客クイック->setChecked(r->クイック);
}

// Every panel field is paired, so after the clear each one is overwritten from the header. What
// the clear leaves behind is the combos' word lists, which are set before the values.
void Uden::Move顧客詳細() {
    if (cmb顧客名->Text().isEmpty()) return;
    顧客詳細クリア(false);
    for (const auto& [panel, header] : panelPairs()) SetControlValue(panel, ControlValue(header));
}

// Nothing is copied back while the panel's name is empty, so an empty name never blanks the slip's
// customer.
void Uden::Move顧客詳細To伝票() {
    if (txtS顧客名->text().isEmpty()) return;
    for (const auto& [panel, header] : panelPairs()) SetControlValue(header, ControlValue(panel));
}

// Builds the master record from the panel. The registration date is set only when its box is not
// Null. The write runs inside RunEntry, dated with Today(), and anything other than Done leaves
// the record unwritten as far as this screen is concerned.
void Uden::Entry顧客詳細() {
    const QString name = txtS顧客名->text();
    if (name.isEmpty()) return;
    顧客詳細Rec r;
    r.名称 = name;
    r.敬称 = cmbS敬称->Text();
    r.顧客区分 = cmbS顧客区分->Text();
    r.ふりがな = txtSふりがな->text();
    r.電話番号 = txtS電話番号->text();
    r.fax = txtSFAX->text();
    r.郵便番号 = txtS郵便番号->text();
    r.住所1 = txtS住所1->text();
    r.住所2 = txtS住所2->text();
    r.mail = txtSMail->text();
    r.税区分 = cmbS税区分->Text();
    r.税端数 = cmbS税端数->Text();
    r.税処理 = cmbS税処理->Text();
    r.売上区分 = cmbS売上区分->Text();
    r.支払月 = cmbS支払月->Text();
    r.印刷名 = txtS印刷名->text();
    r.備考 = txtS備考->toPlainText();
    r.締日 = txtS締日->GetValue();
    r.支払日 = txtS支払日->GetValue();
    const Value registered = DtS登録日->GetValue();
    if (!registered.isNull()) r.登録日 = registered.toDate().date();
    r.クイック = ChkS顧客クイック->isChecked();
    const EntryResult done = RunEntry(
        {.subject = name, .notice = EntryDesc::Notice::Never, .what = u"顧客「"_s + name + u"」の登録"_s},
        [&] { Entry顧客詳細Row(r, 自社情報Settings, Today()); });
    // A failed or declined register leaves the panel and the slip as they are.
    if (done != EntryResult::Done) return;
    // The copy must come before the clear. Clearing first would empty the name, and Move顧客詳細To伝票
    // would then return without copying anything.
    Move顧客詳細To伝票();
    顧客詳細クリア(true);
    txtS顧客名->setFocus();
}

void Uden::cmdS顧客_Click() {
    // A cancelled lookup gives no name and leaves the box as it was; the focus returns to it
    // either way.
    if (const std::optional<QString> name = LookupCustomer(this)) txtS顧客名->setText(*name);
    txtS顧客名->setFocus();
}

void Uden::cmdS請求先_Click() {
    // The bill-to is chosen from the same customer list as the customer.
    if (const std::optional<QString> name = LookupCustomer(this)) txtS請求先名->setText(*name);
    txtS請求先名->setFocus();
}

void Uden::cmdS顧客詳細クリア_Click() {
    顧客詳細クリア(true);
    txtS顧客名->setFocus();
}

void Uden::cmdS郵便番号_Click() { PickSlipPostal(this, txtS郵便番号, txtS住所1); }

// The focus moves to a header field before the panel hides, so it is not left on a field that is
// no longer shown. Closing copies nothing into the slip, and edits that were never registered are
// overwritten the next time the panel opens for a named slip.
void Uden::cmdS顧客詳細閉じる_Click() {
    cmb敬称->setFocus();
    Con顧客詳細->hide();
}
