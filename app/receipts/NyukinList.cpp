/*
 * Registers the receipts list as a MoneyListScreen over the receipt side. kNyukinListDesc gives
 * its captions, lookup and partner list, and sends the slip behind a row to Uden through
 * FormHandOver's Open売上伝票番号.
 */
#include "app/receipts/NyukinList.h"

#include "app/masters/MasterLookups.h"
#include "app/receipts/ReceiptList.h"

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(NyukinList);

namespace {

const MoneyListScreenDesc kNyukinListDesc{
    .side = &k入金伝票,
    .caption = u"入金一覧",
    .heightTwips = 7305,
    .comboName = u"cmb顧客名",
    .partyCaption = u"顧客名",
    .kindCaption = u"金　種",
    .kindPickOnly = false,
    .totalCaption = u"入金合計",
    .lookupName = u"cmd顧客参照",
    .lookupCaption = u"顧客",
    .partyColumnCaption = u"顧  客  名",
    .dayCaption = u"日付",
    .kindColumnCaption = u"金    種",
    .amountCaption = u"入金額",
    .layout = u"rpt入金一覧",
    .slipScreen = u"Uden",
    .slipHandOver = &FormHandOverRec::Open売上伝票番号,
    .moneyScreen = u"Nden",
    .lookup = &LookupCustomer,
    .partyWords = &入金一覧顧客List,
};

}  // namespace

NyukinList::NyukinList() : MoneyListScreen(u"NyukinList"_s, kNyukinListDesc) {}
