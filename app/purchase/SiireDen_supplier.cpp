// The supplier-detail panel: one supplier of the master, read, edited and
// registered over the slip, and copied into the slip's header.
#include "app/purchase/SiireDen.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/lines/SlipLook.h"
#include "app/masters/MasterLookups.h"
#include "app/masters/PartyMaster.h"
#include "app/purchase/PurchaseHeader.h"
#include "platform/ui/BoundControls.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// One button of the panel's right-hand column: object name, caption, member handler and place in
// twips. A null handler marks the clear button, which buildSupplierPanel wires to a lambda.
struct PanelButton {
    const char16_t* name;
    const char16_t* caption;
    void (SiireDen::*handler)();
    Twips at;
};
// Five buttons at x 7740, each 560 twips below the last: tops 480, 1040, 1600, 2160 and 2720.
const PanelButton kPanelButtons[] = {
    {u"cmdS仕入先参照", u"仕入先", &SiireDen::cmdS仕入先参照_Click, {7740, 480, 1200, 500}},
    {u"cmdS仕入先登録", u"登録", &SiireDen::Entry仕入先詳細, {7740, 1040, 1200, 500}},
    {u"cmd仕入先詳細クリア", u"クリア", nullptr, {7740, 1600, 1200, 500}},
    {u"cmdS郵便", u"郵便", &SiireDen::cmdS郵便_Click, {7740, 2160, 1200, 500}},
    {u"cmdS仕入先詳細閉じる", u"閉じる", &SiireDen::cmdS仕入先詳細閉じる_Click, {7740, 2720, 1200, 500}},
};


}  // namespace

// Builds the supplier-detail frame over the slip. It has an S-prefixed input for each header field
// it mirrors, a tax frame, a registration-date frame and the button column, and stays hidden until
// cmd仕入先詳細_Click shows it.
void SiireDen::buildSupplierPanel() {
    Con仕入先詳細 = MakeFrame(this, u"Con仕入先詳細"_s, {1680, 660, 9060, 4320});
    Con仕入先詳細->setAutoFillBackground(true);
    QLabel* title = MakeLabel(Con仕入先詳細, u"lbl仕入先詳細"_s, u"仕入先詳細"_s, {60, 60, 7560, 375}, Qt::AlignCenter);
    title->setAutoFillBackground(true);
    SetBackColor(title, FormGrey);
    QWidget* p = Con仕入先詳細;

    MakeCaption(p, u"lblS仕入先名"_s, u"仕入先名"_s, {120, 480, 1000, 375});
    txtS仕入先名 = PlaceInput<TextBox>(p, u"txtS仕入先名"_s, {1140, 480, 3800, 375});
    MakeCaption(p, u"lblSふりがな"_s, u"ふりがな"_s, {120, 900, 1000, 375});
    txtSふりがな = PlaceInput<TextBox>(p, u"txtSふりがな"_s, {1140, 900, 3800, 375});
    MakeCaption(p, u"lblS電話番号"_s, u"電話番号"_s, {120, 1320, 1000, 375});
    txtS電話番号 = PlaceInput<TextBox>(p, u"txtS電話番号"_s, {1140, 1320, 1900, 375});
    MakeCaption(p, u"lblSFAX"_s, u" Ｆ Ａ Ｘ"_s, {3120, 1320, 900, 375});
    txtSFAX = PlaceInput<TextBox>(p, u"txtSFAX"_s, {4040, 1320, 1900, 375});
    MakeCaption(p, u"lblS郵便番号"_s, u"郵便番号"_s, {120, 1740, 1000, 375});
    txtS郵便番号 = PlaceInput<TextBox>(p, u"txtS郵便番号"_s, {1140, 1740, 1300, 375});
    MakeCaption(p, u"lblS住所1"_s, u"住所１"_s, {120, 2160, 1000, 375});
    txtS住所1 = PlaceInput<TextBox>(p, u"txtS住所1"_s, {1140, 2160, 4800, 375});
    MakeCaption(p, u"lblS住所2"_s, u"住所２"_s, {120, 2580, 1000, 375});
    txtS住所2 = PlaceInput<TextBox>(p, u"txtS住所2"_s, {1140, 2580, 4800, 375});
    chkSクイック読込 = Place<QCheckBox>(p, u"chkSクイック読込"_s, {5100, 480, 2000, 375});
    chkSクイック読込->setText(u"クイック読込"_s);

    Frame3D* tax = MakeFrame(p, u"fraS税処理"_s, {6060, 900, 1560, 1700});
    MakeCaption(tax, u"lblS税処理"_s, u"税処理"_s, {60, 60, 1440, 330});
    cmbS税区分 = PlaceCombo(tax, u"cmbS税区分"_s, {60, 450, 1440, 375}, false, SlipPanelPick);
    cmbS税端数 = PlaceCombo(tax, u"cmbS税端数"_s, {60, 870, 1440, 375}, false, SlipPanelPick);
    cmbS税処理 = PlaceCombo(tax, u"cmbS税処理"_s, {60, 1290, 1440, 375}, false, SlipPanelPick);

    CnS登録日 = MakeFrame(p, u"CnS登録日"_s, {120, 3000, 3555, 495});
    MakeCaption(CnS登録日, u"lblS登録日"_s, u"登録日"_s, {60, 60, 1000, 375});
    DtS登録日 = PlaceInput<DateBox>(CnS登録日, u"DtS登録日"_s, {1100, 60, 2355, 375});
    MakeCaption(p, u"lblS仕入区分"_s, u"仕入区分"_s, {3780, 3060, 1000, 375});
    cmbS仕入区分 = PlaceCombo(p, u"cmbS仕入区分"_s, {4800, 3060, 1300, 375}, false, SlipPanelPick);
    MakeCaption(p, u"lblS締日"_s, u"締　日"_s, {120, 3540, 700, 375});
    txtS締日 = PlaceInput<NumberBox>(p, u"txtS締日"_s, {840, 3540, 600, 375});
    MakeCaption(p, u"lblS支払日"_s, u"支払日"_s, {1560, 3540, 800, 375});
    txtS支払日 = PlaceInput<NumberBox>(p, u"txtS支払日"_s, {2400, 3540, 600, 375});
    SetDayBoxes({txtS締日, txtS支払日});
    MakeCaption(p, u"lblS支払月"_s, u"支払月"_s, {3120, 3540, 800, 375});
    cmbS支払月 = PlaceCombo(p, u"cmbS支払月"_s, {3960, 3540, 1300, 375}, false, SlipPanelPick);
    MakeCaption(p, u"lblS仕入先区分"_s, u"仕入先区分"_s, {5340, 3540, 1200, 375});
    // The supplier class is the one combo here that takes typed text; the rest only pick.
    cmbS仕入先区分 = PlaceCombo(p, u"cmbS仕入先区分"_s, {6560, 3540, 1060, 375}, true, SlipFreeCombo);

    for (const PanelButton& b : kPanelButtons) {
        CommandButton* button = MakeButton(Con仕入先詳細, QString::fromUtf16(b.name), QString::fromUtf16(b.caption), b.at);
        if (b.handler) connect(button, &QPushButton::clicked, this, b.handler);
        else connect(button, &QPushButton::clicked, this, [this] { 仕入先詳細クリア(true); });
    }
    Con仕入先詳細->hide();

    // These six get the form as event filter, so its eventFilter sees their events before the
    // controls do.
    for (QWidget* w : std::initializer_list<QWidget*>{txtS仕入先名, cmbS仕入先区分, cmbS税区分, cmbS税端数, cmbS税処理,
                                                      cmbS支払月})
        w->installEventFilter(this);
}

// Pairs each panel control with the slip header control it mirrors. Both copy directions walk this
// one list, so a field added here moves both ways, and one left out moves neither way.
std::vector<std::pair<QWidget*, QWidget*>> SiireDen::panelPairs() const {
    return {
        {txtS仕入先名, cmb仕入先名},  {txtSふりがな, txtふりがな},   {txtS電話番号, txt電話番号},
        {txtSFAX, txtFAX},             {txtS郵便番号, txt郵便番号},   {txtS住所1, txt住所1},
        {txtS住所2, txt住所2},         {chkSクイック読込, chkクイック読込}, {cmbS税区分, cmb税区分},
        {cmbS税端数, cmb税端数},       {cmbS税処理, cmb税処理},       {DtS登録日, Dt登録日},
        {cmbS仕入区分, cmb仕入区分},   {txtS締日, txt締日},           {txtS支払日, txt支払日},
        {cmbS支払月, cmb支払月},       {cmbS仕入先区分, cmb仕入先区分},
    };
}

// With a supplier on the slip, the panel starts from the header's values; with none, it is reset
// to defaults, name included.
void SiireDen::cmd仕入先詳細_Click() {
    if (!cmb仕入先名->Text().isEmpty()) Move仕入先詳細();
    else 仕入先詳細クリア(true);
    Con仕入先詳細->show();
    Con仕入先詳細->raise();
    txtS仕入先名->setFocus();
}

// Resets the panel to new-supplier defaults: closing day 31, quick load off, tax 外税, 切り捨て and 伝票,
// purchase kind 買掛, empty payment month and class, and today as registration date. nameToo false
// keeps the name for Read仕入先詳細 to look up.
void SiireDen::仕入先詳細クリア(bool nameToo) {
    if (nameToo) txtS仕入先名->clear();
    for (TextBox* t : {txtSふりがな, txtS電話番号, txtSFAX, txtS郵便番号, txtS住所1, txtS住所2}) t->clear();
    // The payment-day box is not reset here; Read仕入先詳細 takes its text as the default for a Null
    // column.
    txtS締日->SetValue(Value(31));
    chkSクイック読込->setChecked(false);
    const struct {
        ComboBox* box;
        const QStringList& words;
        QString chosen;
    } lists[] = {
        {cmbS税区分, 仕入税区分Words, u"外税"_s},      {cmbS税端数, 仕入税端数Words, u"切り捨て"_s},
        {cmbS税処理, 仕入税処理Words, u"伝票"_s},      {cmbS仕入区分, 仕入区分Words, u"買掛"_s},
        {cmbS支払月, 仕入先詳細支払月Words, QString()},
    };
    // Each combo gets its word list before its default text.
    for (const auto& l : lists) {
        l.box->SetWords(l.words);
        l.box->SetText(l.chosen);
    }
    DtS登録日->SetValue(Value(Today()));
    cmbS仕入先区分->SetText(QString());
}

// Looks the panel's name up in the supplier master. An empty name does nothing; otherwise the
// panel is reset first, with the name kept.
void SiireDen::Read仕入先詳細() {
    const QString name = txtS仕入先名->text();
    if (name.isEmpty()) return;
    仕入先詳細クリア(false);
    // What the cleared panel shows stands for a Null column; the payment day
    // keeps what the box showed.
    PartyDetail blank;
    blank.支払日 = txtS支払日->text();
    // The closing-day default is fixed at "31", as the reset sets it.
    blank.締日 = u"31"_s;
    blank.税区分 = cmbS税区分->Text();
    blank.税端数 = cmbS税端数->Text();
    blank.税処理 = cmbS税処理->Text();
    std::optional<PartyDetail> r;
    try {
        r = LoadPartyDetail(k仕入先, name, blank);
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入先マスタの読み込み"_s);
        return;
    }
    // No row for the name leaves the reset defaults in place, as does a failed read after its
    // report.
    if (!r) return;
    txtS住所1->setText(r->住所1);
    txtS住所2->setText(r->住所2);
    txtSふりがな->setText(r->ふりがな);
    cmbS仕入先区分->SetText(r->区分);
    cmbS税区分->SetText(r->税区分);
    cmbS税端数->SetText(r->税端数);
    cmbS税処理->SetText(r->税処理);
    // An empty day column empties the box; other text goes through toInt, which gives 0 for text
    // that is not a number.
    txtS締日->SetValue(r->締日.isEmpty() ? Value() : Value(r->締日.toInt()));
    txtS支払日->SetValue(r->支払日.isEmpty() ? Value() : Value(r->支払日.toInt()));
    txtS電話番号->setText(r->電話番号);
    txtSFAX->setText(r->fax);
    txtS郵便番号->setText(r->郵便番号);
    cmbS支払月->SetText(r->支払月);
    DtS登録日->SetValue(r->登録日 ? Value(*r->登録日) : Value());
    chkSクイック読込->setChecked(r->クイック);
    cmbS仕入区分->SetText(r->取引区分);
}

// Copies header to panel, each pair through ControlValue and SetControlValue in panelPairs order.
void SiireDen::Move仕入先詳細() {
    for (const auto& [panel, header] : panelPairs()) SetControlValue(panel, ControlValue(header));
}

// Copies panel to header, the reverse of Move仕入先詳細, used after a registration that went through.
void SiireDen::Move仕入先詳細To伝票() {
    for (const auto& [panel, header] : panelPairs()) SetControlValue(header, ControlValue(panel));
}

// Saves the panel as a supplier master row. An empty name does nothing, and the registration date
// is stored only when the date box holds one.
void SiireDen::Entry仕入先詳細() {
    const QString name = txtS仕入先名->text();
    if (name.isEmpty()) return;
    PartyDetail p;
    p.名称 = name;
    p.住所1 = txtS住所1->text();
    p.住所2 = txtS住所2->text();
    p.電話番号 = txtS電話番号->text();
    p.fax = txtSFAX->text();
    p.郵便番号 = txtS郵便番号->text();
    p.ふりがな = txtSふりがな->text();
    p.区分 = cmbS仕入先区分->Text();
    p.税区分 = cmbS税区分->Text();
    p.税端数 = cmbS税端数->Text();
    p.税処理 = cmbS税処理->Text();
    p.クイック = chkSクイック読込->isChecked();
    p.取引区分 = cmbS仕入区分->Text();
    p.締日 = txtS締日->text();
    p.支払日 = txtS支払日->text();
    p.支払月 = cmbS支払月->Text();
    const Value registered = DtS登録日->GetValue();
    if (!registered.isNull()) p.登録日 = registered.toDate().date();
    // Notice::Never keeps RunEntry from showing a completion message; the result alone decides
    // what follows.
    const EntryResult done = RunEntry(
        {.subject = name, .notice = EntryDesc::Notice::Never, .what = u"仕入先「"_s + name + u"」の登録"_s},
        [&] { EntryPartyDetail(k仕入先, p); });
    // A failed or declined save leaves the panel and the slip as they are.
    if (done != EntryResult::Done) return;
    // After the save, the slip's header takes the panel's values, then the panel is reset, name
    // too, ready for another supplier.
    Move仕入先詳細To伝票();
    仕入先詳細クリア(true);
    txtS仕入先名->setFocus();
}

// A cancelled or empty lookup changes nothing. A chosen name is put in the box and read from the
// master at once, with focus ending on the reading.
void SiireDen::cmdS仕入先参照_Click() {
    const std::optional<QString> name = LookupSupplier(this);
    if (!name || name->isEmpty()) return;
    txtS仕入先名->setText(*name);
    txtS仕入先名->setFocus();
    Read仕入先詳細();
    txtSふりがな->setFocus();
}

// A chosen postal entry fills the postal code and the first address line; focus then moves to that
// address line.
void SiireDen::cmdS郵便_Click() {
    const std::optional<PostalChoice> p = LookupPostal(this);
    if (p) {
        txtS郵便番号->setText(p->郵便番号);
        txtS住所1->setText(p->住所);
    } else if (!QFileInfo::exists(DataEnv.YubinFilePath)) {
        return;  // the missing dictionary was told; the focus stays
    }
    // A search closed without a choice keeps both boxes.
    txtS住所1->setFocus();
}

// Closing only hides the panel; nothing is copied to the slip, and focus moves to the slip's
// reading box.
void SiireDen::cmdS仕入先詳細閉じる_Click() {
    Con仕入先詳細->hide();
    txtふりがな->setFocus();
}
