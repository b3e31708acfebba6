#pragma once
// The constant tables of the maintenance screen's frame: its tabs, the keys
// the frame passes to a tab's button, the date formats by the date display,
// and the split tab's explanation.
#include <QString>

// The tabs of SSTab1 in order: caption and hint button.
struct HosyuTabDesc {
    const char16_t* caption;
    const char16_t* hint;
};
inline constexpr int kHosyuTabCount = 11;
extern const HosyuTabDesc kHosyuTabs[kHosyuTabCount];

// Tab indexes the frame and the tabs refer to.
namespace HosyuTab {
inline constexpr int 期首登録 = 0, データコピー = 1, 一括削除 = 2, 商品実績 = 3, データコンバータ = 4,
                     締日消費税保守 = 5, 顧客名変更 = 6, 仕入先品名変更 = 7, データインポート = 8, データ分割 = 9,
                     旧データ = 10;
}

// A function key that clicks a tab's button, on that tab only.
struct HosyuKeyDesc {
    int key;  // Qt::Key_F3 ...
    int tab;
    const char16_t* button;
};
inline constexpr int kHosyuKeyCount = 4;
extern const HosyuKeyDesc kHosyuKeys[kHosyuKeyCount];

// The formats of one date box (or the period-tax grid's date column) for
// one date display. Widths and lefts are twips; 0: left unchanged.
struct HosyuDateFormat {
    const char16_t* control;
    const char16_t* entry;    // while typing
    const char16_t* display;  // without the focus; for the grid column its number format
    const char16_t* title;    // the drop-down calendar's title; empty for the grid
    int width = 0;
    int left = 0;
};
inline constexpr int kHosyuDateFormatCount = 5;
// The formats of the date display `年号`: "西暦" Gregorian; Null or empty is
// taken as "西暦"; any other value the era calendar.
const HosyuDateFormat* HosyuDateFormats(const QString& 年号);
bool Is西暦(const QString& 年号);
// Where the separator label between the period boxes goes in the era layout
// (twips); the Gregorian layout leaves it where the screen's design has it.
// The design's 3450 puts it under the end of the 2370-wide start box
// (1200 to 3570); centred in the gap up to the end box at 3720 it shows.
inline constexpr int kLabel30EraLeft = 3555;

// The split tab's explanation, lines ended by CR LF.
QString 分割説明Text();
