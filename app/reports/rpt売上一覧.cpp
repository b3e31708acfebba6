/*
 * Builds the sales list by handing SlipList one constant description of its titles, headings and
 * sizes.
 */
#include "app/reports/rpt売上一覧.h"

namespace {
const SlipListDesc 売上一覧Desc{
    u"売上一覧プレビュー", u"売上一覧", u"顧客名", u"w売上一覧",
    u"　　繰　　越　　　　売 上 計　　　　税　　計　　　　入 金 計　　　　残　　高　　　　伝票枚数",
    u"　日　付　　伝票番号　　　　　　　　品 名",
    u"単位　　数　　量　　単　　価　　　　金　　額　　　　残　　高",
    500, 200, 2220, 315, 620, 980, 1450, 600, false,
};
}  // namespace

rpt売上一覧::rpt売上一覧() : SlipList(売上一覧Desc) {}
