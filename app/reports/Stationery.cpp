/*
 * Applies a 印刷フォーム row to the controls a layout has bound. kBlocks maps each StationeryBlock, per
 * copy where 品名 differs, to pointer-to-member columns of 印刷フォームRec. RowView hides the columns that
 * the 型番's descriptor does not list, so a lookup of an unowned or unmapped column yields null and
 * the design value stays. The registration calls of StationeryBindings only record raw control
 * pointers, which must stay valid until apply. apply then works through them in a fixed order:
 * margins, titles, parts, blocks, switches, line colours, rule colours, then the logo.
 */
#include "app/reports/Stationery.h"

#include "app/printing/PrintForm.h"
#include "app/printing/PrintValues.h"

#include <cmath>
#include <map>

using report::Control;
using report::Image;
using report::Label;
using report::Report;
using report::TextControl;

namespace {

using Column = StationeryBindings::Column;
using FormRec = 印刷フォームRec;

// The columns of each block; copy > 0: the block of that copy only.
struct BlockColumns {
    StationeryBlock block;
    int copy;
    Column face, size, bold, color, top, left, height, width;
};

// columnsOf returns the first entry that matches, so entries with copy 0 serve every copy, and the
// 品名 and 品名色 rows are found only for copies 1 to 3. A nullptr column means the block has no such
// property, and RowView turns it into an absent value.
const BlockColumns kBlocks[] = {
    {StationeryBlock::顧客名, 0, &FormRec::顧客名フォント, &FormRec::顧客名サイズ, &FormRec::顧客名太字, &FormRec::顧客名色, &FormRec::顧客名TM, &FormRec::顧客名LM,
     &FormRec::顧客名H, &FormRec::顧客名W},
    {StationeryBlock::顧客情報, 0, &FormRec::顧客情報フォント, &FormRec::顧客情報サイズ, nullptr, &FormRec::顧客情報色, &FormRec::顧客情報TM,
     &FormRec::顧客情報LM, &FormRec::顧客情報H, &FormRec::顧客情報W},
    {StationeryBlock::自社名, 0, &FormRec::自社名フォント, &FormRec::自社名サイズ, &FormRec::自社名太字, &FormRec::自社名色, &FormRec::自社名TM, &FormRec::自社名LM,
     &FormRec::自社名H, &FormRec::自社名W},
    {StationeryBlock::自社名2, 0, &FormRec::自社名2フォント, &FormRec::自社名2サイズ, nullptr, &FormRec::自社名2色, &FormRec::自社名2TM, &FormRec::自社名2LM,
     &FormRec::自社名2H, &FormRec::自社名2W},
    {StationeryBlock::自社名2_自社情報書体, 0, &FormRec::自社情報フォント, &FormRec::自社情報サイズ, nullptr, &FormRec::自社名2色, &FormRec::自社名2TM,
     &FormRec::自社名2LM, &FormRec::自社名2H, &FormRec::自社名2W},
    {StationeryBlock::自社情報, 0, &FormRec::自社情報フォント, &FormRec::自社情報サイズ, nullptr, &FormRec::自社情報色, &FormRec::自社情報TM,
     &FormRec::自社情報LM, &FormRec::自社情報H, &FormRec::自社情報W},
    {StationeryBlock::自社情報記入, 0, &FormRec::自社情報フォント, &FormRec::自社情報サイズ, nullptr, &FormRec::自社情報色, &FormRec::自社情報TM,
     &FormRec::自社情報LM, &FormRec::自社情報H, &FormRec::自社情報W},
    {StationeryBlock::日付, 0, &FormRec::日付フォント, nullptr, nullptr, &FormRec::日付色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::品名, 1, &FormRec::品名1フォント, nullptr, nullptr, &FormRec::品名1色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::品名, 2, &FormRec::品名2フォント, nullptr, nullptr, &FormRec::品名2色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::品名, 3, &FormRec::品名3フォント, nullptr, nullptr, &FormRec::品名3色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::品名色, 1, nullptr, nullptr, nullptr, &FormRec::品名1色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::品名色, 2, nullptr, nullptr, nullptr, &FormRec::品名2色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::品名色, 3, nullptr, nullptr, nullptr, &FormRec::品名3色, nullptr, nullptr, nullptr, nullptr},
    {StationeryBlock::領収書自社名, 0, &FormRec::領収書自社名フォント, &FormRec::領収書自社名サイズ, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {StationeryBlock::領収書自社情報, 0, &FormRec::領収書自社情報フォント, &FormRec::領収書自社情報サイズ, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {StationeryBlock::領収書顧客名, 0, &FormRec::領収書顧客名フォント, &FormRec::領収書顧客名サイズ, &FormRec::顧客名太字, nullptr, nullptr, nullptr,
     nullptr, nullptr},
    {StationeryBlock::領収書顧客名_顧客名太字, 0, &FormRec::領収書顧客名フォント, &FormRec::領収書顧客名サイズ, &FormRec::顧客名太字, nullptr, nullptr,
     nullptr, nullptr, nullptr},
    {StationeryBlock::領収書金額, 0, &FormRec::領収書金額フォント, &FormRec::領収書金額サイズ, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr},
};

const BlockColumns* columnsOf(StationeryBlock block, int copy) {
    for (const BlockColumns& b : kBlocks)
        if (b.block == block && (b.copy == 0 || b.copy == copy)) return &b;
    // Reached for 品名 or 品名色 when copy is 0 or above 3; apply then skips the block.
    return nullptr;
}

// An unknown name, or an entry whose member is not a Value column, gives nullptr.
Column columnNamed(const QString& name) {
    const auto* f = 印刷フォームColumns().find(name);
    const Column* m = f ? std::get_if<Column>(&f->member) : nullptr;
    return m ? *m : nullptr;
}

// Linear reverse lookup, repeated for every column that RowView checks.
QString nameOf(Column column) {
    for (const auto& c : 印刷フォームColumns())
        if (const Column* m = std::get_if<Column>(&c.member); m && *m == column) return QString::fromUtf16(c.name);
    return {};
}

// For example, numbered(u"タイトル", 2, u"色") looks up the column named タイトル2色.
Column numbered(const char16_t* stem, int n, const char16_t* tail = u"") {
    return columnNamed(QString::fromUtf16(stem) + QString::number(n) + QString::fromUtf16(tail));
}

// The row as one 型番 sees it: a column its editor does not own reads as absent.
class RowView {
public:
    RowView(const 印刷フォーム型番Desc& desc, const 印刷フォームRec& row) : desc_(desc), row_(row) {}
    const Value* operator()(Column c) const {
        if (!c) return nullptr;
        // Ownership is checked by name: nameOf gives the column's name, which is then looked up in
        // desc_.columns.
        return desc_.columns.contains(nameOf(c)) ? &(row_.*c) : nullptr;
    }
    double number(Column c) const {
        const Value* v = (*this)(c);
        // An absent column reads as 0, so an unowned offset adds nothing to its base.
        return v ? v->toDouble() : 0;
    }

private:
    const 印刷フォーム型番Desc& desc_;
    const 印刷フォームRec& row_;
};

// One adjustable property: TenthMmWhenSet moves it only for a column that is
// not 0; TwipsAlways adds the column (0 when absent) to the base.
void adjust(double& property, double base, Column column, const RowView& row, StationeryOffsets offsets) {
    // This test comes before either rule, so a NaN base leaves the property untouched even under
    // TwipsAlways.
    if (std::isnan(base)) return;
    if (offsets == StationeryOffsets::TwipsAlways) {
        // A base of 500 with a stored 30 gives 530; with the column absent, the result is 500.
        property = row.number(column) + base;
        return;
    }
    const Value* v = row(column);
    // An absent value or 0 keeps the design value rather than resetting the property to the base.
    if (!v || v->toInt() == 0) return;
    property = ConvLength(*v, QStringLiteral("T")) + base;
}

// Each of the four properties is adjusted separately, with its own base and its own column.
void place(Control& c, const StationeryPlace& p, const BlockColumns& cols, const RowView& row, StationeryOffsets offsets) {
    adjust(c.top, p.top, cols.top, row, offsets);
    adjust(c.left, p.left, cols.left, row, offsets);
    adjust(c.height, p.height, cols.height, row, offsets);
    adjust(c.width, p.width, cols.width, row, offsets);
}

}  // namespace

// Setting bound makes apply overwrite the layout's margins; without this call the margins keep
// their design values.
void StationeryBindings::margins(double leftBase, double topBase) { margins_ = {true, leftBase, topBase}; }

// The registration calls only append to their lists; nothing reaches a control before apply.
void StationeryBindings::title(int part, TextControl* control, double topBase, const QString& defaultText) {
    titles_.push_back({part, control, topBase, defaultText});
}

void StationeryBindings::part(int part, Control* control, double topBase) { parts_.push_back({part, control, topBase}); }

void StationeryBindings::block(StationeryBlock block, TextControl* control, double defaultSize, StationeryPlace place,
                               StationeryOffsets offsets, int onlyCopy) {
    blocks_.push_back({block, control, defaultSize, place, offsets, onlyCopy});
}

void StationeryBindings::lineColor(StationeryBlock block, report::Line* line) { lines_.push_back({block, line}); }

void StationeryBindings::visibleBy(Column column, Control* control) { switches_.push_back({column, {}, control}); }

void StationeryBindings::visibleByCopy(const QString& stem, Control* control) {
    switches_.push_back({nullptr, stem, control});
}

void StationeryBindings::logo(Image* image, StationeryPlace place) { logos_.push_back({image, place}); }

void StationeryBindings::ruleColor(Control* control) { rules_.push_back(control); }

void StationeryBindings::apply(Report& layout, const QString& 型番, const 印刷フォームRec& data, int copy) const {
    const 印刷フォーム型番Desc* desc = Find印刷フォーム型番(型番);
    // Thrown before any control is touched.
    if (!desc) throw DbError(QStringLiteral("型番 %1 の印刷フォームはありません").arg(型番));
    const RowView row(*desc, data);

    if (margins_.bound) {
        // An unowned LM or TM counts as 0, which leaves the margin at its base.
        layout.leftMargin = row.number(&FormRec::LM) + margins_.left;
        layout.topMargin = row.number(&FormRec::TM) + margins_.top;
    }
    for (const Title& t : titles_) {
        // The top is always rewritten; when T1 is absent for part 1, it becomes topBase alone.
        t.control->top = row.number(numbered(u"T", t.part)) + t.topBase;
        const Value* text = row(numbered(u"タイトル", t.part));
        const QString s = text ? text->toString() : QString();
        // An empty or absent title falls back to the default; a text control that is neither a
        // Field nor a Label keeps its text.
        if (auto* f = dynamic_cast<report::Field*>(t.control)) f->text = s.isEmpty() ? t.defaultText : s;
        else if (auto* l = dynamic_cast<Label*>(t.control)) l->caption = s.isEmpty() ? t.defaultText : s;
        // An absent colour column gives 0, which overwrites the design colour.
        t.control->foreColor = qint64(row.number(numbered(u"タイトル", t.part, u"色")));
    }
    for (const Part& p : parts_) p.control->top = row.number(numbered(u"TM", p.part)) + p.topBase;
    for (const Block& b : blocks_) {
        const BlockColumns* cols = columnsOf(b.block, copy);
        if (!cols) continue;  // a copy's block outside a copy
        // A block limited to one copy is skipped on every other copy, copy 0 included.
        if (b.onlyCopy != 0 && b.onlyCopy != copy) continue;
        TextControl& c = *b.control;
        if (b.block == StationeryBlock::自社情報記入) {
            // An empty stored text leaves the composed block in the design's font and place.
            const Value* text = row(&FormRec::自社情報);
            if (!text || text->toString().isEmpty()) continue;
            if (auto* f = dynamic_cast<report::Field*>(&c)) f->text = text->toString();
        }
        if (const Value* face = row(cols->face); face && !face->toString().isEmpty()) c.font.face = face->toString();
        // A block without a size column keeps the design size, whatever its defaultSize is.
        if (cols->size) {
            const double size = row.number(cols->size);
            // A stored 0 with a defaultSize of 10.5 sets 10.5; when both are 0, the design size
            // stays.
            if (size > 0) c.font.setSize(size);
            else if (b.defaultSize > 0) c.font.setSize(b.defaultSize);
        }
        if (const Value* bold = row(cols->bold)) c.font.bold = bold->toBool();
        if (const Value* color = row(cols->color)) c.foreColor = color->toInt();
        place(c, b.place, *cols, row, b.offsets);
    }
    // A control under several switches is shown when all of them are on.
    std::map<Control*, bool> shown;
    for (const Switch& s : switches_) {
        Column column = s.column;
        if (!column) {
            // A copy switch needs a copy from 1 to 3; otherwise this switch leaves the control's
            // visibility alone.
            if (copy < 1 || copy > 3) continue;
            column = columnNamed(s.stem + QString::number(copy) + QStringLiteral("印刷"));
        }
        // An unowned switch column does not vote, so a control whose switches are all unowned
        // keeps its visibility.
        if (const Value* on = row(column)) {
            auto [it, added] = shown.try_emplace(s.control, true);
            // try_emplace starts each control at true, and every owned switch ANDs its own value
            // into it.
            it->second = it->second && on->toBool();
        }
    }
    for (const auto& [control, on] : shown) control->visible = on;
    for (const auto& [block, line] : lines_) {
        const BlockColumns* cols = columnsOf(block, copy);
        // The line keeps its colour when the block has no colour column for this copy or when the
        // 型番 does not own that column.
        if (const Value* color = cols ? row(cols->color) : nullptr) line->color = color->toInt();
    }
    if (const Value* color = row(&FormRec::白紙罫線色)) {
        const long long c = color->toInt();
        for (Control* r : rules_) {
            // Only text controls, lines and shapes are coloured; any other bound control is passed
            // over.
            if (auto* t = dynamic_cast<TextControl*>(r)) t->foreColor = c;
            else if (auto* l = dynamic_cast<report::Line*>(r)) l->color = c;
            else if (auto* s = dynamic_cast<report::Shape*>(r)) s->lineColor = c;
        }
    }
    // place reads only the four place columns of this entry, so its block value plays no part;
    // being static, it is built once.
    static const BlockColumns logoColumns = {StationeryBlock::日付, 0, nullptr, nullptr, nullptr, nullptr,
                                             &FormRec::ロゴ位置Y, &FormRec::ロゴ位置X, &FormRec::ロゴH, &FormRec::ロゴW};
    for (const Logo& l : logos_) {
        // Each logo property changes only when its column is owned, and an empty path keeps the
        // current image.
        if (const Value* use = row(&FormRec::ロゴ使用)) l.image->visible = use->toBool();
        if (const Value* zoom = row(&FormRec::ロゴズーム)) l.image->zoom = zoom->toBool();
        if (const Value* path = row(&FormRec::ロゴパス); path && !path->toString().isEmpty()) l.image->load(path->toString());
        // The logo always uses the tenth-of-a-millimetre rule, whatever rule the blocks use.
        place(*l.image, l.place, logoColumns, row, StationeryOffsets::TenthMmWhenSet);
    }
}
