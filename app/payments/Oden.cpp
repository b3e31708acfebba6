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

// The button row in the button frame, left to right; all at top 60, 900 high.
// Esc unloads at once; the close button shows the menu first when no other
// screen would remain.
const FormButton<Oden> kButtons[] = {
    {0, u"cmd読込", u"読込", &Oden::cmd読込_Click, {60, 60, 690, 900}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Oden::cmd戻る_Click, {720, 60, 615, 900}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Oden::cmdメニュー_Click, {1320, 60, 675, 900}},
    {Qt::Key_F3, u"cmd仕入先参照", u"仕入先", &Oden::cmd仕入先参照_Click, {1980, 60, 735, 900}},
    {Qt::Key_F5, u"cmd登録", u"登録", &Oden::cmd登録_Click, {2700, 60, 800, 900}},
    {Qt::Key_F6, u"cmd削除", u"削除", &Oden::cmd削除_Click, {3480, 60, 740, 900}},
    {Qt::Key_F7, u"cmd出金一覧", u"出金一覧", &Oden::cmd出金一覧_Click, {4200, 60, 915, 900}},
    {Qt::Key_F8, u"cmd仕入一覧", u"仕入一覧", &Oden::cmd仕入一覧_Click, {5100, 60, 915, 900}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &Oden::cmdクリア_Click, {6000, 60, 735, 900}},
    {Qt::Key_F12, u"cmd行削除", u"行削除", &Oden::cmd行削除_Click, {6720, 60, 795, 900}},
    {0, u"cmd閉じる", u"閉じる", &Oden::cmd閉じる_Click, {7500, 60, 880, 900}},
    {Qt::Key_Escape, nullptr, nullptr, &Form::UnloadNow},
};

const MoneySlipScreenDesc kDesc{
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
};

}  // namespace

Oden::Oden() : MoneySlipScreen(u"Oden"_s, kDesc) { SetButtons(ImFrame3D6, kButtons); }

void Oden::Form_Load() {
    FormInit();
    // The purchase list may not be part of the program: its button and F8 then do nothing.
    Button(u"cmd仕入一覧"_s)->setEnabled(IsFormRegistered(u"SiireList"_s));
    Clear出金伝票(true);
}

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
