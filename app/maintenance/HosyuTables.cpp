/*
 * Defines the maintenance frame's constant tables: eleven tabs with captions and hint buttons,
 * four function keys tied to a tab, and two parallel sets of five date formats, Gregorian and era.
 * HosyuDateFormats picks a set by the date display, and 分割説明Text assembles the split tab's
 * explanation.
 */
#include "app/maintenance/HosyuTables.h"

#include <Qt>

// Entries follow the tab indexes. The hint names do not follow that order: データ分割 at index 9 has
// cmdHint11, and 旧データ at 10 has cmdHint10.
const HosyuTabDesc kHosyuTabs[kHosyuTabCount] = {
    {u"期首登録", u"cmdHint"},          {u"データコピー", u"cmdHint2"},   {u"データの一括削除", u"cmdHint1"},
    {u"商品実績", u"cmdHint4"},         {u"データコンバータ", u"cmdHint5"}, {u"締日消費税保守", u"cmdHint6"},
    {u"顧客名変更", u"cmdHint7"},       {u"仕入先・品名変更", u"cmdHint8"}, {u"データインポート", u"cmdHint9"},
    {u"データ分割", u"cmdHint11"},      {u"旧データ", u"cmdHint10"},
};

// F3 appears twice; the tab field decides which of the two buttons a press clicks.
const HosyuKeyDesc kHosyuKeys[kHosyuKeyCount] = {
    {Qt::Key_F3, HosyuTab::期首登録, u"cmd期首参照"},
    {Qt::Key_F3, HosyuTab::締日消費税保守, u"cmd消費税保守参照"},
    {Qt::Key_F5, HosyuTab::期首登録, u"cmd登録"},
    {Qt::Key_F6, HosyuTab::期首登録, u"cmd削除"},
};

namespace {

// Both sets list the controls in the same order, so one index means the same control in either.
// Only txt終了 gets a new left: 2760 here, 3720 in the era set.
const HosyuDateFormat kGregorian[kHosyuDateFormatCount] = {
    {u"txt日付", u"yy/mm/dd", u"yyyy/mm/dd", u"yyyy/mm", 1335, 0},
    {u"txt開始", u"yy/mm/dd", u"yyyy/mm/dd", u"yyyy/mm", 1350, 0},
    {u"txt終了", u"yy/mm/dd", u"yy/mm/dd", u"yyyy/mm", 1350, 2760},
    {u"dt分割日付", u"yy/mm/dd", u"yyyy/mm/dd", u"yyyy/mm", 1335, 0},
    {u"Grid締日消費税", u"yy/mm/dd", u"yy/mm/dd", u"", 0, 0},
};
const HosyuDateFormat kEra[kHosyuDateFormatCount] = {
    {u"txt日付", u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"gee/mm", 2340, 0},
    {u"txt開始", u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"gee/mm", 2370, 0},
    {u"txt終了", u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"gee/mm", 2370, 3720},
    {u"dt分割日付", u"ggg ee年mm月dd日", u"ggg ee年mm月dd日", u"gee/mm", 2340, 0},
    {u"Grid締日消費税", u"gee/mm/dd", u"gee/mm/dd", u"", 0, 0},
};

}  // namespace

// An empty 年号 counts as Gregorian, like "西暦" itself.
bool Is西暦(const QString& 年号) { return 年号.isEmpty() || 年号 == QStringLiteral("西暦"); }

const HosyuDateFormat* HosyuDateFormats(const QString& 年号) { return Is西暦(年号) ? kGregorian : kEra; }

QString 分割説明Text() {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("　　　　データ分割") + crlf + crlf +
           QStringLiteral("　データの蓄積、肥大化によって生じたデータ処理速度の低下を改善することや"
                          "年度ごとに分割することでデータの整理をおこなうものです。") + crlf +
           QStringLiteral("　「分割日付」には、分割したい日付を指定してください。") + crlf +
           QStringLiteral("例えば、H15/12/31で指定すると、H15/12/31を含むそれ以前のデータを切り離します。") + crlf +
           QStringLiteral("　「作成ファイル名」には任意のわかり易い名称を付けて下さい。例えば"
                          "「○○商店１５年度」や「○○会社８期」などです。") + crlf +
           QStringLiteral("　分割したデータは「元に戻す」で直前の状態に戻せますが、ねんのためバックアップを"
                          "とってから作業を行ってください。") + crlf;
}
