#include "app/payments/Oden.h"

#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/core/masters.h"
#include "app/masters/MasterLookups.h"
#include "app/payments/PaymentSlip.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(Oden);

namespace {

const MoneySlipScreenDesc kOdenDesc{
    .side = &k出金伝票,
    .caption = u"出金伝票",
    .heightTwips = 6660,
    .gridName = u"Grid出金",
    .countName = u"num出金件数",
    .countCaption = u"出金件数",
    .money = u"出金",
    .partyWord = u"仕入先",
    .nameCaption = u"仕入先名",
    .amountCaption = u"出金額",
    .dateCaption = u"日　付",
    .legend = u"              F1       F2       F3          F5         F6         F7            F8          F9        F12         ESC",
    .western = {u"yy/mm/dd", u"yyyy年 mm月", u"yyyy/mm/dd", 1320, 2050, 3570},
    .era = {u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd", 2340, 3105, 4605},
    .startsToday = false,
    .lookup = &LookupSupplier,
    .lookupButton = {u"cmd仕入先参照", u"仕入先"},
    .listButton = {u"cmd出金一覧", u"出金一覧"},
    .tradeButton = {u"cmd仕入一覧", u"仕入一覧"},
    .tradeScreen = u"SiireList",
    .escUnloads = true,  // the close button, unlike Esc, shows the menu first when no other screen would remain
};

}  // namespace

Oden::Oden() : MoneySlipScreen(u"Oden"_s, kOdenDesc) {}

std::optional<QStringList> Oden::partyList() { return 出金仕入先List(); }

// The lines belong to another day: the box's day is read instead, and
// nothing is posted.
void Oden::linesOfAnotherDay() { Read出金伝票(); }

bool Oden::postLines(QDate day) {
    try {
        ::Entry出金伝票(day, [this](int v) { showProgress(v); });
        return true;
    } catch (const DbError& e) {
        ReportDbFailure(e, u"出金伝票の登録"_s);
        return false;
    }
}

void Oden::cmd出金一覧_Click() {
    FormHandOver.List名称 = currentName();
    const auto d = day();
    FormHandOver.List日付 = d ? Date(*d) : Date();
    // The list shows the calendar month of the date, whatever an earlier hand-over left.
    FormHandOver.List締日 = 0;
    OpenScreen(u"OdenList"_s);
}

void Oden::cmd仕入一覧_Click() {
    const QString name = currentName();
    const auto d = day();
    if (name.isEmpty() || !d) return;
    Current仕入先.名称 = name;
    try {
        Load仕入先詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"仕入先の読み込み"_s);
        return;
    }
    // A supplier without a master row closes at 0: the calendar month.
    FormHandOver.List名称 = name;
    FormHandOver.List締日 = Current仕入先.名称.isEmpty() ? 0 : Current仕入先.締日;
    FormHandOver.List日付 = Date(*d);
    OpenScreen(u"SiireList"_s);
}
