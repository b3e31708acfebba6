/*
 * Defines the purchase list as a SlipList set up entirely by 仕入一覧Desc: its captions, w仕入一覧 source,
 * headings and measurements.
 */
#include "app/reports/rpt仕入一覧.h"

namespace {
const SlipListDesc 仕入一覧Desc{
    u"仕入一覧プレビュー", u"仕入一覧", u"仕入先名", u"w仕入一覧",
    u"　　繰　　越　　　　仕 入 計　　　　税　　計　　　　出 金 計　　　　残　　高　　　　伝票枚数",
    u"　日　付　　伝票番号　　　　　　　商　品　名",
    u"単位　　数　　量　　単　　価　　　　金　　額　　　　残　　高",
    1000, 700, 1875, 285, 520, 850, 1250, 550, true,
};
}  // namespace

rpt仕入一覧::rpt仕入一覧() : SlipList(仕入一覧Desc) {}
