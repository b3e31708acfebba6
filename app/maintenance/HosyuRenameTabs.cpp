/*
 * Builds the two rename tabs as frames of labelled boxes and wires each button to its handler. A
 * rename handler packs the boxes' texts (and, for products, the three check boxes) into the input
 * of the free rename routine of the same name, then moves the focus to whichever of the old, new
 * or reading box that routine's outcome names. The class lists are filled by the Read…区分 methods
 * from Read区分 and left with no item chosen. The clear buttons empty the boxes and put the focus
 * back on the old name.
 */
#include "app/maintenance/HosyuRenameTabs.h"

#include "app/maintenance/Hosyu.h"
#include "app/masters/MasterLookups.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"

#include <QCheckBox>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// One labelled entry row of a frame: label at the left, the box beside it.
constexpr int kLabelLeft = 240, kLabelWidth = 2100, kBoxLeft = 2400, kBoxWidth = 4200, kRowHeight = 360;

// The label is named "lbl" plus the box's name after its three-letter prefix, so "txt旧顧客名" gets
// "lbl旧顧客名". Every name box takes at most k名称Width characters.
TextBox* nameBox(QWidget* frame, const QString& name, const QString& label, int top) {
    MakeLabel(frame, u"lbl"_s + name.mid(3), label, {kLabelLeft, top, kLabelWidth, kRowHeight});
    auto* t = Place<TextBox>(frame, name, {kBoxLeft, top, kBoxWidth, kRowHeight});
    t->SetMaxChars(k名称Width);
    return t;
}

// Same label naming as nameBox ("cmb新顧客区分" gets "lbl新顧客区分"). The list is 3000 twips wide, narrower
// than a name box, and has no character limit.
ComboBox* classBox(QWidget* frame, const QString& name, const QString& label, int top) {
    MakeLabel(frame, u"lbl"_s + name.mid(3), label, {kLabelLeft, top, kLabelWidth, kRowHeight});
    return Place<ComboBox>(frame, name, {kBoxLeft, top, 3000, kRowHeight});
}

// Both tabs share this: the outcome's field picks the old, new or reading box, and None leaves the
// focus where it was.
void focusOn(RenameField f, QWidget* old, QWidget* neu, QWidget* reading) {
    switch (f) {
    case RenameField::Old: old->setFocus(); break;
    case RenameField::New: neu->setFocus(); break;
    case RenameField::Reading: reading->setFocus(); break;
    case RenameField::None: break;
    }
}

}  // namespace

// Five name boxes and the class list stand 480 twips apart from top 480. Each picker button sits
// at the right of the row it fills, and the run and clear buttons sit below the rows. The context
// is not used.
HosyuCustomerRenameTab::HosyuCustomerRenameTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuCustomerRenameTab"_s);
    Frame3D* f = MakeFrame(this, u"Frame顧客名変更"_s, {240, 0, 9000, 4200});
    MakeLabel(f, u"lbl顧客名の変更"_s, u"顧客名の変更"_s, {120, 60, 3000, 300});
    txt旧顧客名 = nameBox(f, u"txt旧顧客名"_s, u"旧顧客名 (必須)"_s, 480);
    txt新顧客名 = nameBox(f, u"txt新顧客名"_s, u"新顧客名 (必須)"_s, 960);
    txt新ふりがな = nameBox(f, u"txt新ふりがな"_s, u"新ふりがな (必須)"_s, 1440);
    txt新印刷名 = nameBox(f, u"txt新印刷名"_s, u"新印刷名"_s, 1920);
    txt新請求先名 = nameBox(f, u"txt新請求先名"_s, u"新請求先名"_s, 2400);
    cmb新顧客区分 = classBox(f, u"cmb新顧客区分"_s, u"新顧客区分"_s, 2880);
    cmdS顧客 = MakeButton(f, u"cmdS顧客"_s, u"旧顧客名"_s, {6720, 480, 1500, kRowHeight});
    cmd新請求先名参照 = MakeButton(f, u"cmd新請求先名参照"_s, u"新請求先名"_s, {6720, 2400, 1500, kRowHeight});
    cmd顧客名変更 = MakeButton(f, u"cmd顧客名変更"_s, u"書換え実行"_s, {2400, 3480, 1500, 480});
    cmd顧客名変更クリア = MakeButton(f, u"cmd顧客名変更クリア"_s, u"クリア"_s, {4020, 3480, 1500, 480});
    connect(cmdS顧客, &QPushButton::clicked, this, &HosyuCustomerRenameTab::cmdS顧客_Click);
    connect(cmd新請求先名参照, &QPushButton::clicked, this, &HosyuCustomerRenameTab::cmd新請求先名参照_Click);
    connect(cmd顧客名変更, &QPushButton::clicked, this, &HosyuCustomerRenameTab::Chg顧客名);
    connect(cmd顧客名変更クリア, &QPushButton::clicked, this, &HosyuCustomerRenameTab::cmd顧客名変更クリア_Click);
}

// The words come from Read区分 for "顧客区分", and index -1 leaves no item chosen after the refill.
void HosyuCustomerRenameTab::Read顧客区分() {
    cmb新顧客区分->SetWords(Read区分(u"顧客区分"_s));
    cmb新顧客区分->setCurrentIndex(-1);
}

// The :: reaches the free routine rather than this method. The texts go in the order old, new,
// reading, print name, billing name, class. Messages and writes are the routine's; this tab only
// moves the focus.
void HosyuCustomerRenameTab::Chg顧客名() {
    const RenameOutcome r = ::Chg顧客名({txt旧顧客名->text(), txt新顧客名->text(), txt新ふりがな->text(),
                                        txt新印刷名->text(), txt新請求先名->text(), cmb新顧客区分->Text()});
    focusOn(r.focus, txt旧顧客名, txt新顧客名, txt新ふりがな);
}

void HosyuCustomerRenameTab::cmd顧客名変更クリア_Click() {
    // Print name and billing name are emptied too, and the class list loses its choice, which the
    // supplier tab's clear keeps.
    for (TextBox* t : {txt旧顧客名, txt新顧客名, txt新ふりがな, txt新請求先名, txt新印刷名}) t->clear();
    cmb新顧客区分->setCurrentIndex(-1);
    txt旧顧客名->setFocus();
}

// The customer pickers copy what the lookup answers, an empty answer included.
void HosyuCustomerRenameTab::cmdS顧客_Click() {
    // value_or turns a lookup with no answer into an empty text, so even a cancelled lookup
    // overwrites the box.
    txt旧顧客名->setText(LookupCustomer(this).value_or(QString()));
    txt旧顧客名->setFocus();
}

void HosyuCustomerRenameTab::cmd新請求先名参照_Click() {
    txt新請求先名->setText(LookupCustomer(this).value_or(QString()));
    txt新請求先名->setFocus();
}

// The supplier frame stands at top 0 and the product frame at top 3000, each with its own run and
// clear buttons. The product frame's three check boxes choose whether issued sales slips, purchase
// slips and estimates get the new name too. The context is not used.
HosyuRenameTab::HosyuRenameTab(QWidget* parent, HosyuContext&) : QWidget(parent) {
    setObjectName(u"HosyuRenameTab"_s);
    Frame3D* s = MakeFrame(this, u"Frame仕入先名変更"_s, {240, 0, 9000, 2880});
    MakeLabel(s, u"lbl仕入先名の変更"_s, u"仕入先名の変更"_s, {120, 60, 3000, 300});
    txt旧仕入先名 = nameBox(s, u"txt旧仕入先名"_s, u"旧仕入先名 (必須)"_s, 480);
    txt新仕入先名 = nameBox(s, u"txt新仕入先名"_s, u"新仕入先名 (必須)"_s, 960);
    txt新仕入先ふりがな = nameBox(s, u"txt新仕入先ふりがな"_s, u"新ふりがな (必須)"_s, 1440);
    cmb新仕入先区分 = classBox(s, u"cmb新仕入先区分"_s, u"新仕入先区分"_s, 1920);
    cmd旧仕入先名 = MakeButton(s, u"cmd旧仕入先名"_s, u"旧仕入先名"_s, {6720, 480, 1500, kRowHeight});
    cmd仕入先名変更 = MakeButton(s, u"cmd仕入先名変更"_s, u"書換え実行"_s, {2400, 2340, 1500, 420});
    cmd仕入先変更クリア = MakeButton(s, u"cmd仕入先変更クリア"_s, u"クリア"_s, {4020, 2340, 1500, 420});

    Frame3D* p = MakeFrame(this, u"Frame品名変更"_s, {240, 3000, 9000, 4440});
    MakeLabel(p, u"lbl品名の変更"_s, u"品名の変更"_s, {120, 60, 3000, 300});
    txt旧品名 = nameBox(p, u"txt旧品名"_s, u"旧品名　 (必須)"_s, 480);
    txt新品名 = nameBox(p, u"txt新品名"_s, u"新品名 (必須)"_s, 960);
    txt新品名ふりがな = nameBox(p, u"txt新品名ふりがな"_s, u"新ふりがな (必須)"_s, 1440);
    cmb新商品区分 = classBox(p, u"cmb新商品区分"_s, u"新商品区分"_s, 1920);
    Chk売上伝票品名 = Place<QCheckBox>(p, u"Chk売上伝票品名"_s, {kBoxLeft, 2400, 5000, 300});
    Chk売上伝票品名->setText(u"発行済み売上伝票の品名も変更"_s);
    chk仕入伝票品名 = Place<QCheckBox>(p, u"chk仕入伝票品名"_s, {kBoxLeft, 2760, 5000, 300});
    chk仕入伝票品名->setText(u"発行済み仕入伝票の品名も変更する"_s);
    Chk見積書品名 = Place<QCheckBox>(p, u"Chk見積書品名"_s, {kBoxLeft, 3120, 5000, 300});
    Chk見積書品名->setText(u"発行済み見積書の品名も変更"_s);
    cmd旧品名 = MakeButton(p, u"cmd旧品名"_s, u"旧品名"_s, {6720, 480, 1500, kRowHeight});
    cmd品名変更 = MakeButton(p, u"cmd品名変更"_s, u"書換え実行"_s, {2400, 3600, 1500, 420});
    cmd品名変更クリア = MakeButton(p, u"cmd品名変更クリア"_s, u"クリア"_s, {4020, 3600, 1500, 420});

    connect(cmd旧仕入先名, &QPushButton::clicked, this, &HosyuRenameTab::cmd旧仕入先名_Click);
    connect(cmd仕入先名変更, &QPushButton::clicked, this, &HosyuRenameTab::Chg仕入先名);
    connect(cmd仕入先変更クリア, &QPushButton::clicked, this, &HosyuRenameTab::cmd仕入先変更クリア_Click);
    connect(cmd旧品名, &QPushButton::clicked, this, &HosyuRenameTab::cmd旧品名_Click);
    connect(cmd品名変更, &QPushButton::clicked, this, &HosyuRenameTab::Chg品名);
    connect(cmd品名変更クリア, &QPushButton::clicked, this, &HosyuRenameTab::cmd品名変更クリア_Click);
}

void HosyuRenameTab::Read仕入先区分() {
    cmb新仕入先区分->SetWords(Read区分(u"仕入先区分"_s));
    cmb新仕入先区分->setCurrentIndex(-1);
}

void HosyuRenameTab::Read商品区分() {
    // Same as Read仕入先区分, with the words of "商品区分".
    cmb新商品区分->SetWords(Read区分(u"商品区分"_s));
    cmb新商品区分->setCurrentIndex(-1);
}

// Four texts go to the routine in this order: old, new, reading, class.
void HosyuRenameTab::Chg仕入先名() {
    const RenameOutcome r =
        ::Chg仕入先名({txt旧仕入先名->text(), txt新仕入先名->text(), txt新仕入先ふりがな->text(), cmb新仕入先区分->Text()});
    focusOn(r.focus, txt旧仕入先名, txt新仕入先名, txt新仕入先ふりがな);
}

// The check boxes follow the four texts, in the order sales slips, purchase slips, estimates.
void HosyuRenameTab::Chg品名() {
    const RenameOutcome r =
        ::Chg品名({txt旧品名->text(), txt新品名->text(), txt新品名ふりがな->text(), cmb新商品区分->Text(),
                   Chk売上伝票品名->isChecked(), chk仕入伝票品名->isChecked(), Chk見積書品名->isChecked()});
    focusOn(r.focus, txt旧品名, txt新品名, txt新品名ふりがな);
}

// The class list keeps its text: the next rename applies it again.
void HosyuRenameTab::cmd仕入先変更クリア_Click() {
    for (TextBox* t : {txt旧仕入先名, txt新仕入先名, txt新仕入先ふりがな}) t->clear();
    txt旧仕入先名->setFocus();
}

void HosyuRenameTab::cmd品名変更クリア_Click() {
    for (TextBox* t : {txt旧品名, txt新品名, txt新品名ふりがな}) t->clear();
    // All three are unchecked, so each product rename starts with none of the issued documents
    // chosen.
    for (QCheckBox* c : {Chk売上伝票品名, chk仕入伝票品名, Chk見積書品名}) c->setChecked(false);
    txt旧品名->setFocus();
}

// The supplier and product pickers leave the box as it was on no choice.
void HosyuRenameTab::cmd旧仕入先名_Click() {
    // Only an answer with a value reaches the box.
    if (auto name = LookupSupplier(this)) txt旧仕入先名->setText(*name);
}

void HosyuRenameTab::cmd旧品名_Click() {
    if (auto name = LookupProduct(this)) txt旧品名->setText(*name);
}
