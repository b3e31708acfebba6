#include "app/receipts/Nden.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/FormHandOver.h"
#include "app/base/Messages.h"
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/masters/MasterLookups.h"
#include "app/receipts/ReceiptSlip.h"
#include "app/sales/FrmWatchCenter.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(Nden);

namespace {

// The button row in the button frame, left to right; all at top 60, 900 high.
const FormButton<Nden> kButtons[] = {
    {0, u"cmd読込", u"読込", &Nden::cmd読込_Click, {60, 60, 690, 900}},
    {Qt::Key_F1, u"cmd戻る", u"戻る", &Nden::cmd戻る_Click, {720, 60, 615, 900}},
    {Qt::Key_F2, u"cmdメニュー", u"ﾒﾆｭｰ", &Nden::cmdメニュー_Click, {1320, 60, 675, 900}},
    {Qt::Key_F3, u"cmd顧客参照", u"顧客", &Nden::cmd顧客参照_Click, {1980, 60, 735, 900}},
    {Qt::Key_F5, u"cmd登録", u"登録", &Nden::cmd登録_Click, {2700, 60, 800, 900}},
    {Qt::Key_F6, u"cmd削除", u"削除", &Nden::cmd削除_Click, {3480, 60, 740, 900}},
    {Qt::Key_F7, u"cmd入金一覧", u"入金一覧", &Nden::cmd入金一覧_Click, {4200, 60, 915, 900}},
    {Qt::Key_F8, u"cmd元帳", u"売上一覧", &Nden::cmd元帳_Click, {5100, 60, 915, 900}},
    {Qt::Key_F9, u"cmdクリア", u"クリア", &Nden::cmdクリア_Click, {6000, 60, 735, 900}},
    {Qt::Key_F12, u"cmd行削除", u"行削除", &Nden::cmd行削除_Click, {6720, 60, 795, 900}},
    {0, u"cmd閉じる", u"閉じる", &Nden::cmd閉じる_Click, {7500, 60, 880, 900}},
};

const MoneySlipScreenDesc kDesc{
    .side = &k入金伝票,
    .caption = u"入金伝票",
    .heightTwips = 6870,
    .gridName = u"Grid入金",
    .countName = u"num入金件数",
    .countCaption = u"入金件数",
    .money = u"入金",
    .partyWord = u"顧客",
    .nameCaption = u"顧　客　名",
    .amountCaption = u"入金額",
    .dateCaption = u"日付",
    .legend = u"              F1       F2       F3          F5         F6         F7            F8          F9        F12 ",
    .western = {u"yy/mm/dd", u"yyyy年 mm月", u"yyyy/mm/dd", 1320, 2050, 3570},
    .era = {u"ggg ee年mm月dd日", u"ggg ee年 mm月", u"gee/mm/dd", 2340, 3040, 4605},
    .startsToday = true,
    .lookup = &LookupCustomer,
};

}  // namespace

Nden::Nden() : MoneySlipScreen(u"Nden"_s, kDesc) { SetButtons(ImFrame3D6, kButtons); }

void Nden::Form_Load() {
    FormInit();
    // The sales list may not be part of the program: its button and F8 then do nothing.
    Button(u"cmd元帳"_s)->setEnabled(IsFormRegistered(u"UriageList"_s));
    if (WatchCenterInfo.入金伝票再表示) Restore入金伝票();
    else Clear入金伝票(true);
}

std::optional<QStringList> Nden::partyList() { return 入金顧客List(); }

bool Nden::restoring() const { return WatchCenterInfo.入金伝票再表示; }

void Nden::linesOfAnotherDay() {
    ShowMsg(Msg::その他注意, u"表示中の明細は %1 の入金ではありません。読込で %1 の入金を読み込んでから登録してください。"_s
                                 .arg(txt日付->text()));
}

bool Nden::postLines(QDate day) {
    const ReceiptOutcome o = ::Entry入金伝票(day, [this](int v) { showProgress(v); });
    if (o.kind == ReceiptOutcome::Kind::BackupFailed) {
        ReportDbFailure(*o.error, o.what());
        return false;
    }
    if (o.kind == ReceiptOutcome::Kind::RolledBack) {
        ReportDbFailure(*o.error, o.what());
        Unload();
        FrmWatchCenter::ShowRecovery();
        return false;
    }
    return true;
}

void Nden::Restore入金伝票() {
    try {
        const auto d = ::Restore入金伝票();
        if (d) txt日付->SetValue(Value(Date(*d)));
        setLinesDay(d);
        Grid入金->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金伝票の再表示"_s);
    }
    AddCmdin入金伝票();
    Calc入金伝票();
}

void Nden::cmd入金一覧_Click() {
    const QString name = currentName();
    if (!name.isEmpty()) {
        Current顧客.名称 = name;
        try {
            Load顧客詳細();
        } catch (const DbError& e) {
            ReportDbFailure(e, u"顧客の読み込み"_s);
        }
        FormHandOver.List名称 = Current顧客.名称;
    } else {
        FormHandOver.List名称.clear();
    }
    const auto d = day();
    FormHandOver.List日付 = d ? Date(*d) : Date();
    OpenScreen(u"NyukinList"_s);
}

void Nden::cmd元帳_Click() {
    const QString name = currentName();
    const auto d = day();
    if (name.isEmpty() || !d) return;
    Current顧客.名称 = name;
    try {
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客の読み込み"_s);
    }
    FormHandOver.List名称 = Current顧客.名称;
    FormHandOver.List締日 = Current顧客.締日;
    FormHandOver.List日付 = Date(*d);
    OpenScreen(u"UriageList"_s);
}
