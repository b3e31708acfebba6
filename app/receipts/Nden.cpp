/*
 * Gives the money-slip screen its receipt side. kNdenDesc supplies the side, captions, date
 * layouts and buttons. The overrides post through Entry入金伝票, restore an unfinished posting while
 * WatchCenterInfo.入金伝票再表示 is set, and open the receipts and sales lists for the current row's
 * customer. Data for those lists passes through FormHandOver and Current顧客.
 */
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

const MoneySlipScreenDesc kNdenDesc{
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
    .lookupButton = {u"cmd顧客参照", u"顧客"},
    .listButton = {u"cmd入金一覧", u"入金一覧"},
    .tradeButton = {u"cmd元帳", u"売上一覧"},
    .tradeScreen = u"UriageList",
    .escUnloads = false,
};

// Current顧客 loaded for `name`; a failure is reported, and the lists are
// then opened with what the load left.
void loadCustomer(const QString& name) {
    Current顧客.名称 = name;
    try {
        Load顧客詳細();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"顧客の読み込み"_s);
    }
}

}  // namespace

Nden::Nden() : MoneySlipScreen(u"Nden"_s, kNdenDesc) {}

std::optional<QStringList> Nden::partyList() { return 入金顧客List(); }

bool Nden::restoring() const { return WatchCenterInfo.入金伝票再表示; }

void Nden::linesOfAnotherDay() {
    ShowMsg(Msg::その他注意, u"表示中の明細は %1 の入金ではありません。読込で %1 の入金を読み込んでから登録してください。"_s
                                 .arg(txt日付->text()));
}

bool Nden::postLines(QDate day) {
    const ReceiptOutcome o = ::Entry入金伝票(day, [this](int v) { showProgress(v); });
    // When the backup fails, the failure is only reported: the screen stays open with its lines.
    if (o.kind == ReceiptOutcome::Kind::BackupFailed) {
        ReportDbFailure(*o.error, o.what());
        return false;
    }
    // A rolled-back posting reports the failure, unloads this screen and opens the recovery
    // window. Entry明細's QPointer check covers the screen being gone when this returns.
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
        // Set even when the restore gave no day, in which case linesDay_ then holds none.
        setLinesDay(d);
        Grid入金->Rebind();
    } catch (const DbError& e) {
        ReportDbFailure(e, u"入金伝票の再表示"_s);
    }
    // Lists and totals are refreshed whether or not the restore succeeded.
    AddCmdin入金伝票();
    Calc入金伝票();
}

void Nden::cmd入金一覧_Click() {
    const QString name = currentName();
    // With a customer on the current row, the list starts with the name as loaded from the master;
    // otherwise the handed-over name is cleared.
    if (!name.isEmpty()) {
        loadCustomer(name);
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
    // The sales list needs both a customer and a day; without either, F8 does nothing.
    if (name.isEmpty() || !d) return;
    loadCustomer(name);
    FormHandOver.List名称 = Current顧客.名称;
    // The customer's closing day is handed over along with the name and the date.
    FormHandOver.List締日 = Current顧客.締日;
    FormHandOver.List日付 = Date(*d);
    OpenScreen(u"UriageList"_s);
}
