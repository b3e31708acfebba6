/*
 * The payment list: a MoneyList set up wholly by its description.
 */
#include "app/reports/rpt出金一覧.h"

namespace {
const MoneyListDesc 出金一覧Desc{
    u"出金一覧プレビュー", u"出金一覧", u"仕入先名", u"出金合計", u"仕入先名", u"w出金一覧", u"仕入先名", u"出金額",
    1740, 275, 45, 10740, true,
};
}  // namespace

rpt出金一覧::rpt出金一覧() : MoneyList(出金一覧Desc) {}
