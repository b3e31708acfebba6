/*
 * Registers the payment list screen and builds it on the shared money-list screen from one
 * description of captions, widget names and hooks. The supplier lookup and the by-reading supplier
 * list feed its filter.
 */
#include "app/payments/OdenList.h"

#include "app/masters/MasterLookups.h"
#include "app/payments/PaymentSlip.h"

using namespace Qt::StringLiterals;

VKT_REGISTER_FORM(OdenList);

namespace {

// Rows come from the payment side (k出金伝票), and the party filter is filled by 出金一覧仕入先List.
const MoneyListScreenDesc kOdenListDesc{
    .side = &k出金伝票,
    .caption = u"出金一覧",
    .heightTwips = 7605,
    .comboName = u"cmb仕入先名",
    .partyCaption = u"仕入先名",
    .kindCaption = u"金　　種",
    .kindPickOnly = true,
    .totalCaption = u"出金合計",
    .lookupName = u"cmd仕入先参照",
    .lookupCaption = u"仕入先",
    .partyColumnCaption = u"仕入先名",
    .dayCaption = u"日　付",
    .kindColumnCaption = u"金　　種",
    .amountCaption = u"金　額",
    .layout = u"rpt出金一覧",
    .slipScreen = u"SiireDen",
    .slipHandOver = &FormHandOverRec::Open仕入伝票番号,
    .moneyScreen = u"Oden",
    .lookup = &LookupSupplier,
    .partyWords = &出金一覧仕入先List,
};

}  // namespace

OdenList::OdenList() : MoneyListScreen(u"OdenList"_s, kOdenListDesc) {}
