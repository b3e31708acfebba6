#pragma once
// How a stationery's 印刷フォーム row reaches a layout's controls: each layout
// binds its controls once, in its constructor, to the row's titles, offsets,
// font blocks and switches; LayoutBase::ApplyStationery then applies the row
// of the current print job to every bound control in one place.
//
// Units: bases and positions in twips. Page, title and part offsets (LM, TM,
// T1-T3, TM1-TM3) are whole twips added as stored. Block adjustments (顧客名TM
// and the like, ロゴ位置X ...) are stored in tenths of a millimetre on the
// slip bodies (turned into twips by ConvLength, and only when not 0) or in
// twips on the invoice bodies (added as stored, 0 included).

#include "platform/db/Value.h"
#include "platform/report/Report.h"

#include <limits>
#include <vector>

struct 印刷フォームRec;

// The font-and-place blocks of a row.
enum class StationeryBlock {
    顧客名,
    顧客情報,
    自社名,
    自社名2,             // its own face and size columns
    自社名2_自社情報書体, // the second name in the face and size of the company block
    自社情報,
    自社情報記入,        // the row's own company text: applied, text included, only when it is not empty
    日付,                // face and colour of the date, slip number and person
    品名,                // the copy's line font and colour: 品名1-品名3 by the copy
    品名色,              // the copy's line colour alone
    領収書自社名,
    領収書自社情報,
    領収書顧客名,
    領収書顧客名_顧客名太字,  // the receipt's customer name, bold as the invoice's
    領収書金額,
};

enum class StationeryOffsets { TenthMmWhenSet, TwipsAlways };

// The twip bases of a block's adjustable properties; NaN: not adjusted.
struct StationeryPlace {
    static constexpr double None = std::numeric_limits<double>::quiet_NaN();
    double top = None, left = None, height = None, width = None;
};

class StationeryBindings {
public:
    using Column = Value 印刷フォームRec::*;

    // Page margins: left = LM + leftBase, top = TM + topBase.
    void margins(double leftBase, double topBase);
    // Copy title n (1-3): top = Tn + topBase; text タイトルn, else the
    // default; colour タイトルn色 (0 black).
    void title(int part, report::TextControl* control, double topBase, const QString& defaultText);
    // Part n of the sheet (a copy's SubReport, a stub): top = TMn + topBase.
    void part(int part, report::Control* control, double topBase);
    // A font block: face when the row's face is not empty; size, or
    // defaultSize when the row's size is 0 (0: the design size stays); bold
    // as the row's flag says; colour; place by the offsets rule.
    // onlyCopy 1-3: the block applies on that copy only (0: on every copy).
    void block(StationeryBlock block, report::TextControl* control, double defaultSize = 0,
               StationeryPlace place = {}, StationeryOffsets offsets = StationeryOffsets::TenthMmWhenSet,
               int onlyCopy = 0);
    // A line drawn in a block's colour (日付色 ...).
    void lineColor(StationeryBlock block, report::Line* line);
    // A switch: the control is shown exactly when the column is True.
    void visibleBy(Column column, report::Control* control);
    // A copy's switch: stem "単価", "数量" or "金額" names 単価n印刷 ... of copy n.
    // A control bound to several switches is shown when all are on.
    void visibleByCopy(const QString& stem, report::Control* control);
    // A rule, box or printed caption of a plain-paper form: drawn in the
    // row's 白紙罫線色 (0 black) - a Label's text, a Line's or Shape's pen.
    void ruleColor(report::Control* control);
    // The logo: shown by ロゴ使用, zoomed by ロゴズーム, loaded from ロゴパス
    // when not empty, placed by ロゴ位置Y, ロゴ位置X, ロゴH and ロゴW (tenths of
    // a millimetre, when not 0) on the bases.
    void logo(report::Image* image, StationeryPlace place);

    // Applies the row to every bound control. copy: the copy (1-3) whose
    // 品名n and switch columns apply; 0 leaves those controls as they are.
    // Only columns the 型番's editor owns are applied: the others keep the
    // design values. Throws DbError for a 型番 the store does not know.
    void apply(report::Report& layout, const QString& 型番, const 印刷フォームRec& row, int copy) const;

private:
    struct Margins {
        bool bound = false;
        double left = 0, top = 0;
    };
    struct Title {
        int part;
        report::TextControl* control;
        double topBase;
        QString defaultText;
    };
    struct Part {
        int part;
        report::Control* control;
        double topBase;
    };
    struct Block {
        StationeryBlock block;
        report::TextControl* control;
        double defaultSize;
        StationeryPlace place;
        StationeryOffsets offsets;
        int onlyCopy;
    };
    struct Switch {
        Column column;  // nullptr: by copy
        QString stem;
        report::Control* control;
    };
    struct Logo {
        report::Image* image;
        StationeryPlace place;
    };
    Margins margins_;
    std::vector<Title> titles_;
    std::vector<Part> parts_;
    std::vector<Block> blocks_;
    std::vector<Switch> switches_;
    std::vector<Logo> logos_;
    std::vector<report::Control*> rules_;
    std::vector<std::pair<StationeryBlock, report::Line*>> lines_;
};
