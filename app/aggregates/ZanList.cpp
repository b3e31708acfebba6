/*
 * Runs the balance list screen. Form_Load centres it, then FormInit fills the side box and binds
 * the grid to w残高一覧, and Clear残高一覧(true) resets it to the customer side. ReadButton reads the side
 * the combo names through Read残高一覧, with the category text as a filter, then rebinds the grid and
 * shows the total. Leaving cmb集計区分 empties the work table and switches the name caption, the label
 * and the category list to the chosen side. Printing hands the side and the total to rpt残高一覧.
 */
#include "app/aggregates/ZanList.h"

#include "app/aggregates/Aggregates.h"
#include "app/base/DbFailure.h"
#include "app/masters/MasterPrinting.h"
#include "app/printing/PrintHandOver.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(ZanList);

namespace {

constexpr GridColumn kZanListColumns[] = {
    {.field = u"名称", .caption = u"顧　客　名", .widthTwips = 5400},
    {.field = u"金額", .caption = u"金　額", .widthTwips = 2200, .align = GridAlign::Right, .format = u"#,###",
     .kind = CellKind::Number},
    {.field = u"構成比", .caption = u"構成比", .widthTwips = 1200, .align = GridAlign::Right, .format = u"0.00",
     .kind = CellKind::Number},
};

// Used as the failure text of the read, the binding and each rebinding.
const QString kZanListRead = u"残高一覧の読み込み"_s;

}  // namespace

ZanList::ZanList()
    : AggregateScreen(u"ZanList"_s, {u"残高一覧", 9690, 7545, u"  F1      F2      F7         F9      ESC", false,
                                     EscapeKey::Unload, true}) {
    Frame3D* sel = MakeFrame(outer, u"Frame条件"_s, {120, 1260, 9450, 495});
    MakeLabel(sel, u"Label5"_s, u"区分"_s, {60, 120, 600, 255}, Qt::AlignCenter);
    cmb集計区分 = Place<ComboBox>(sel, u"cmb集計区分"_s, {700, 60, 1000, 360});
    Lbl名称 = MakeLabel(sel, u"Lbl名称"_s, u"顧客区分"_s, {1800, 120, 1100, 255}, Qt::AlignCenter);
    cmb顧客区分 = Place<ComboBox>(sel, u"cmb顧客区分"_s, {2940, 60, 2400, 360});
    MakeLabel(sel, u"Label3"_s, u"合計"_s, {5500, 120, 600, 255}, Qt::AlignCenter);
    num合計 = Place<NumberBox>(sel, u"num合計"_s, {6140, 75, 2200, 345});
    num合計->SetPattern(u"##,###,###,###"_s);
    num合計->setReadOnly(true);
    Grid明細->SetColumns(kZanListColumns);
    // Lets eventFilter react when focus leaves the side box.
    cmb集計区分->installEventFilter(this);
}

void ZanList::Form_Load() {
    CenterOnOwner();
    FormInit();
    Clear残高一覧(true);
}

void ZanList::FormInit() {
    Grid明細->SetColumnFormat(C金額, u"#,###"_s);
    Grid明細->SetColumnFormat(C構成比, u"0.00"_s);
    Grid明細->SetColumnCaption(C名称, u"顧　客　名"_s);
    Grid明細->SetColumnCaption(C金額, u"金　額"_s);
    FillSides(cmb集計区分);
    Lbl名称->setText(u"顧客区分"_s);
    Bind(u"w残高一覧"_s, kZanListRead);
}

void ZanList::SetComb(bool customers) { FillPartyCategories(cmb顧客区分, customers); }

void ZanList::Clear残高一覧(bool all) {
    ClearWork(&Clear残高一覧Tables, u"残高一覧のクリア"_s, kZanListRead);
    // With all false the side box and the category list keep their choice; eventFilter clears this
    // way.
    if (!all) return;
    cmb集計区分->SetText(u"売上"_s);
    SetComb(true);
}

void ZanList::ReadButton() {
    // The one repaint before a computation that may take a while.
    QApplication::processEvents();
    // Any text other than 売上 reads the supplier side.
    calc(cmb集計区分->Text() == u"売上");
    Grid明細->setFocus(Qt::OtherFocusReason);
}

void ZanList::calc(bool customers) {
    // Only the customer side shows progress; the supplier read gets an empty AggregateProgress and
    // the bar stays hidden.
    if (customers) {
        PBar->show();
        PBar->Show(10);
    }
    残高一覧結果 r;
    try {
        r = Read残高一覧(customers, cmb顧客区分->Text(),
                       customers ? AggregateProgress([this](int v) { PBar->Show(v); }) : AggregateProgress());
    } catch (const DbError& e) {
        // After a failure the total shows the default result's 合計, and the grid is still rebound.
        r = {};
        ReportDbFailure(e, kZanListRead);
    }
    Rebind(kZanListRead);
    num合計->SetValue(Value(r.合計));
    if (customers) {
        PBar->Show(100);
        PBar->hide();
    }
}

void ZanList::ClearButton() {
    Clear残高一覧(true);
    // Clear残高一覧 leaves num合計 as it is; only this button blanks it.
    num合計->SetValue(Value());
    cmb顧客区分->setFocus(Qt::OtherFocusReason);
}

void ZanList::Prn残高一覧(bool preview) {
    一覧印刷データ.集計区分 = cmb集計区分->Text();
    一覧印刷データ.売上合計 = num合計->GetValue();
    RunMasterLayout(u"rpt残高一覧"_s, preview);
}

bool ZanList::eventFilter(QObject* o, QEvent* e) {
    // This runs at every focus out, even when the side is unchanged, so each departure empties the
    // work table.
    if (o == cmb集計区分 && e->type() == QEvent::FocusOut) {
        Clear残高一覧(false);
        const bool sales = cmb集計区分->Text() == u"売上";
        Grid明細->SetColumnCaption(C名称, sales ? u"顧　客　名"_s : u"仕入先"_s);
        Lbl名称->setText(sales ? u"顧客区分"_s : u"仕入先区分"_s);
        SetComb(sales);
    }
    return AggregateScreen::eventFilter(o, e);
}
