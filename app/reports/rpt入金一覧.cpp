/*
 * The receipt list: a MoneyList set up wholly by its description.
 */
#include "app/reports/rpt入金一覧.h"

namespace {
const MoneyListDesc 入金一覧Desc{
    u"入金一覧プレビュー", u"入金一覧", u"顧客名", u"入金合計", u"顧　客　名", u"w入金一覧", u"顧客名", u"入金額",
    1710, 262, 0, 10455, false,
};
}  // namespace

rpt入金一覧::rpt入金一覧() : MoneyList(入金一覧Desc) {}
