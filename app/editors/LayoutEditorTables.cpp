/*
 * Builds every print layout editor's description as plain data, once, on first use. A small
 * builder, Row, starts from a kind's defaults through helpers such as title, text, font, size,
 * offset, colour and sw, and chained setters then override single members. Page builders
 * (titlePage, companyPage, logoPage, customerPage, linesPage) and fontRows/receiptRows push whole
 * groups of rows, and per-slip functions such as n410 or b650 assemble them. LayoutEditorDescs
 * then binds each row to the store's column through resolveStore and keeps the list for the
 * program's life; find and FindLayoutEditor search it linearly.
 */
#include "app/editors/LayoutEditorDesc.h"

namespace {

// The face used for most font rows' クリア value and, by default, for what a Null column loads as.
const QString MS = QStringLiteral("ＭＳ Ｐ明朝");
// Used as a row's clear or ifNull to mean that クリア leaves the control alone, or that a Null column
// leaves it as it was.
const Value keep = Value::empty();  // Clear: unchanged; Null: left as it was

// A row under construction: the kind's defaults, then the editor's values.
struct Row {
    // The row being built; every setter below edits it in place and returns the Row, so calls
    // chain in any order and a later call overrides an earlier one.
    EditorField f;
    Row(EdKind kind, const QString& control, const QString& column, const QString& label) {
        f.kind = kind;
        f.control = control;
        f.column = column;
        f.label = label;
    }
    // Index into the editor's pages; rows that never call this stay on page 0.
    Row& page(int p) { f.page = p; return *this; }
    Row& cleared(const Value& v) { f.clear = v; return *this; }
    Row& null(const Value& v) { f.ifNull = v; return *this; }
    Row& empty(const Value& v) { f.emptyStores = v; return *this; }
    Row& zeroIsNull() { f.zeroIsNull = true; return *this; }
    Row& tenthMm() { f.unit = EdUnit::TenthMm; return *this; }
    Row& click() { f.trigger = SwatchTrigger::Click; return *this; }
    Row& heading(const QString& h) { f.heading = h; return *this; }
    // Only font rows call this: the size box the dialog reads and writes, the size it opens on
    // when that box is empty, and the bold box with which boxes pass it (BoldFrom::None by
    // default, so no bold is exchanged).
    Row& picker(const QString& sizeControl, double startSize, const QString& boldControl = {},
                BoldFrom from = BoldFrom::None) {
        f.sizeControl = sizeControl;
        f.startSize = startSize;
        f.boldControl = boldControl;
        f.boldFrom = from;
        return *this;
    }
    Row& preset(SizePreset p) { f.preset = p; return *this; }
    Row& shows(const QString& boldControl) { f.boldControl = boldControl; return *this; }
    Row& noColour() { f.colourMayBeNone = true; return *this; }
    Row& hidden() { f.hidden = true; return *this; }
    // Copies the finished field out, so a Row can be pushed straight into a
    // std::vector<EditorField>.
    operator EditorField() const { return f; }
};

// Title rows use control "txt" + column; an empty box stores the empty text, not Null.
Row title(const QString& column, const QString& label, const QString& clear, const QString& null) {
    return Row(EdKind::Title, u"txt"_qs + column, column, label).cleared(clear).null(null).empty(QString());
}
// Company lines and memos: クリア and a Null column both show an empty box, and an empty box stores
// Null.
Row text(const QString& column, const QString& label, EdKind kind = EdKind::Text) {
    return Row(kind, u"txt"_qs + column, column, label).cleared(QString()).null(QString()).empty(Value());
}
// Names its control explicitly; used for receipt and line rows, whose control names do not follow
// the "txt" + column pattern.
Row font(const QString& control, const QString& column, const QString& label, const Value& null = MS,
         const Value& empty = Value()) {
    return Row(EdKind::FontName, control, column, label).cleared(MS).null(null).empty(empty);
}
// Builds names from the block, e.g. "自社名" gives control "txt自社名フォント" and column "自社名フォント", and
// labels the row with the block itself.
Row font(const QString& block, const Value& null = MS, const Value& empty = Value()) {
    return font(u"txt"_qs + block + u"フォント"_qs, block + u"フォント"_qs, block, null, empty);
}
Row size(const QString& control, const QString& column, const QString& label, const QString& clear,
         const QString& null, double empty) {
    return Row(EdKind::Size, control, column, label).cleared(clear).null(null).empty(empty);
}
// E.g. block "顧客名" gives control "txt顧客名サイズ" and column "顧客名サイズ"; the label repeats the column
// name.
Row size(const QString& block, const QString& clear, const QString& null, double empty) {
    return size(u"txt"_qs + block + u"サイズ"_qs, block + u"サイズ"_qs, block + u"サイズ"_qs, clear, null, empty);
}
// Offsets load, clear and store 0 for Null or an empty box; the control defaults to "num" +
// column, and only the logo position rows pass another.
Row offset(const QString& column, const QString& label, const QString& control = {}) {
    return Row(EdKind::Offset, control.isEmpty() ? u"num"_qs + column : control, column, label)
        .cleared(qint64(0)).null(qint64(0)).empty(qint64(0));
}
Row colour(const QString& column, const QString& label, const QString& swatch = {}) {
    // Colour rows default to 0 for clear, Null and empty, and to swatch "Pic" + column, e.g.
    // "Pic自社名色".
    Row r = Row(EdKind::Colour, u"num"_qs + column, column, label).cleared(qint64(0)).null(qint64(0)).empty(qint64(0));
    r.f.swatch = swatch.isEmpty() ? u"Pic"_qs + column : swatch;
    return r;
}
// Switches set no emptyStores, since a check box is never empty.
Row sw(const QString& control, const QString& column, const QString& label, const Value& clear, const Value& null) {
    return Row(EdKind::Switch, control, column, label).cleared(clear).null(null);
}

// What differs between the free-header editors (N-410, N-430, B-640B).
struct FreeHeader {
    // Matched against colour column names in swatch(); any colour not listed keeps the
    // double-click trigger.
    QStringList clickSwatches;      // swatches that open on a single click
    bool blocksTwips = false;       // block columns hold twips, shown in 0.1 mm
    QString dateLabel;              // what the date font and colour print
    BoldFrom customerBold = BoldFrom::None;
};

// Block positions and sizes of the free header.
void block(std::vector<EditorField>& out, const QString& name, int page, bool withBox, const FreeHeader& h) {
    // Four parts with a box (LM, TM, H, W), two without; labels are indexed in step, so parts and
    // labels keep the same order.
    QStringList parts = {u"LM"_qs, u"TM"_qs};
    if (withBox) parts << u"H"_qs << u"W"_qs;
    const QStringList labels = {u"レフトマージン"_qs, u"トップマージン"_qs, u"高さ"_qs, u"幅"_qs};
    // E.g. name "自社名" with a box gives columns 自社名LM, 自社名TM, 自社名H, 自社名W with controls "num自社名LM"
    // and so on.
    for (int i = 0; i < parts.size(); ++i) {
        Row r = offset(name + parts[i], labels[i]).page(page);
        // Only slips whose block columns hold twips show them in 0.1 mm; the others show the
        // stored value.
        out.push_back(h.blocksTwips ? r.tenthMm() : r);
    }
}

Row swatch(const QString& column, const QString& label, int page, const FreeHeader& h) {
    Row r = colour(column, label).page(page);
    // click() edits r in place before it is returned.
    return h.clickSwatches.contains(column) ? r.click() : r;
}

// The company page of the free-header slips.
void companyPage(std::vector<EditorField>& f, int p, const FreeHeader& h) {
    // Print-company switch: both クリア and a Null column tick it.
    f.push_back(sw(u"Chk自社情報印刷"_qs, u"自社情報印刷"_qs, u"自社情報印刷"_qs, true, true).page(p));
    f.push_back(text(u"自社名"_qs, u"自社名"_qs).page(p));
    f.push_back(size(u"自社名"_qs, u"16"_qs, u"16"_qs, 16).page(p));
    // The company name's face exchanges bold with the dialog through chk自社名太字 from both its boxes.
    f.push_back(font(u"自社名"_qs).picker(u"txt自社名サイズ"_qs, 16, u"chk自社名太字"_qs, BoldFrom::Both).page(p));
    // Cleared off, but a Null column shows it ticked.
    f.push_back(sw(u"chk自社名太字"_qs, u"自社名太字"_qs, u"太字"_qs, false, true).page(p));
    block(f, u"自社名"_qs, p, true, h);
    f.push_back(swatch(u"自社名色"_qs, u"自社名色"_qs, p, h));
    f.push_back(text(u"自社名2"_qs, u"自社名2"_qs).page(p));
    f.push_back(size(u"自社名2"_qs, u"12"_qs, u"12"_qs, 12).page(p));
    f.push_back(font(u"自社名2"_qs).picker(u"txt自社名2サイズ"_qs, 12).page(p));
    block(f, u"自社名2"_qs, p, true, h);
    f.push_back(swatch(u"自社名2色"_qs, u"自社名2色"_qs, p, h));
    f.push_back(text(u"自社情報"_qs, u"自社情報"_qs, EdKind::Memo).page(p));
    f.push_back(size(u"自社情報"_qs, u"12"_qs, u"12"_qs, 12).page(p));
    // The dialog starts at 11 points for an empty box although クリア and Null put 12 in the size
    // box.
    f.push_back(font(u"自社情報"_qs).picker(u"txt自社情報サイズ"_qs, 11).page(p));
    block(f, u"自社情報"_qs, p, true, h);
    f.push_back(swatch(u"自社情報色"_qs, u"自社情報色"_qs, p, h));
}

void logoPage(std::vector<EditorField>& f, int p) {
    f.push_back(sw(u"Chkロゴ使用"_qs, u"ロゴ使用"_qs, u"ロゴマークを使用する"_qs, false, true).page(p));
    // クリア leaves the logo path and its preview unchanged; a Null column loads an empty path.
    f.push_back(Row(EdKind::LogoPath, u"txtロゴパス"_qs, u"ロゴパス"_qs, u"画像"_qs).cleared(keep).null(QString()).page(p));
    // Clear sets ズーム off and leaves 画像固定; Null chooses 画像固定.
    f.push_back(Row(EdKind::LogoZoom, u"Optロゴズーム"_qs, u"ロゴズーム"_qs, u"ロゴ"_qs).cleared(false).null(false).page(p));
    // The logo offsets never call tenthMm(), so even on the twip slips they show their stored
    // value.
    f.push_back(offset(u"ロゴ位置X"_qs, u"位置　X"_qs, u"numロゴX"_qs).page(p));
    f.push_back(offset(u"ロゴ位置Y"_qs, u"　　　　Y"_qs, u"numロゴY"_qs).page(p));
    f.push_back(offset(u"ロゴH"_qs, u"高さ"_qs).page(p));
    f.push_back(offset(u"ロゴW"_qs, u"幅"_qs).page(p));
}

void customerPage(std::vector<EditorField>& f, int p, const FreeHeader& h) {
    f.push_back(size(u"顧客名"_qs, u"16"_qs, u"16"_qs, 16).page(p));
    // Whether the name's bold passes through the dialog differs per slip: NameBox on N-410, None
    // on N-430 and B-640B.
    f.push_back(font(u"顧客名"_qs).picker(u"txt顧客名サイズ"_qs, 16, u"chk顧客名太字"_qs, h.customerBold).page(p));
    f.push_back(sw(u"chk顧客名太字"_qs, u"顧客名太字"_qs, u"顧客名太字"_qs, false, true).page(p));
    block(f, u"顧客名"_qs, p, false, h);
    f.push_back(swatch(u"顧客名色"_qs, u"顧客名色"_qs, p, h));
    // クリア puts 11, a Null column loads 12, and an empty box stores 11.
    f.push_back(size(u"顧客情報"_qs, u"11"_qs, u"12"_qs, 11).page(p));
    f.push_back(font(u"顧客情報"_qs).picker(u"txt顧客情報サイズ"_qs, 11).page(p));
    block(f, u"顧客情報"_qs, p, false, h);
    f.push_back(swatch(u"顧客情報色"_qs, u"顧客情報色"_qs, p, h));
    f.push_back(sw(u"chk顧客電話番号印刷"_qs, u"顧客電話番号印刷"_qs, u"顧客電話番号印刷"_qs, false, true).page(p));
    f.push_back(sw(u"chk顧客FAX番号印刷"_qs, u"顧客FAX番号印刷"_qs, u"顧客FAX番号印刷"_qs, false, true).page(p));
    // Its label comes from the slip: what the date font prints there. With SizePreset::None the
    // dialog opens on whatever size it was last left at and no size is taken back.
    f.push_back(font(u"txt日付フォント"_qs, u"日付フォント"_qs, h.dateLabel).preset(SizePreset::None).page(p));
    f.push_back(swatch(u"日付色"_qs, u"日付色"_qs, p, h));
}

void linesPage(std::vector<EditorField>& f, int p, int parts, const FreeHeader& h) {
    // Three captions, so parts must be 1 to 3; callers pass 2 or 3.
    static const QString caption[] = {u"１面"_qs, u"２面"_qs, u"３面"_qs};
    for (int i = 1; i <= parts; ++i) {
        const QString n = QString::number(i);
        // Only the font row carries the heading, so the caption appears once above each part's
        // group of rows.
        f.push_back(font(u"txt品名"_qs + n + u"フォント"_qs, u"品名"_qs + n + u"フォント"_qs, u"品名"_qs)
                        .preset(SizePreset::Always12).heading(caption[i - 1]).page(p));
        f.push_back(swatch(u"品名"_qs + n + u"色"_qs, u"文字色"_qs, p, h));
        // Unit price, quantity and amount switches of part n are ticked both by クリア and by a Null
        // column.
        f.push_back(sw(u"Chk単価"_qs + n + u"印刷"_qs, u"単価"_qs + n + u"印刷"_qs, u"単　　価"_qs, true, true).page(p));
        f.push_back(sw(u"Chk数量"_qs + n + u"印刷"_qs, u"数量"_qs + n + u"印刷"_qs, u"数　　量"_qs, true, true).page(p));
        f.push_back(sw(u"Chk金額"_qs + n + u"印刷"_qs, u"金額"_qs + n + u"印刷"_qs, u"金　　額"_qs, true, true).page(p));
    }
}

// The title page of the free-header slips: titles and their colours, the
// sheet margins (Clear leaves them), title and body offsets, all in 0.1 mm.
void titlePage(std::vector<EditorField>& f, int parts, const QStringList& clear, const QStringList& null) {
    // clear and null need at least parts entries each, indexed from 0 for part 1.
    for (int i = 1; i <= parts; ++i) {
        const QString n = QString::number(i);
        // These rows set no page, so they land on page 0, the タイトル tab of slipPages().
        f.push_back(title(u"タイトル"_qs + n, u"タイトル"_qs + n, clear[i - 1], null[i - 1]));
        f.push_back(colour(u"タイトル"_qs + n + u"色"_qs, u"タイトル"_qs + n + u"色"_qs));
    }
    // Unlike the other offsets, クリア leaves both sheet margins unchanged.
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs).cleared(keep).tenthMm());
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs).cleared(keep).tenthMm());
    // Each part's T and TM offsets are all in 0.1 mm, whether or not the slip's block columns are.
    for (int i = 1; i <= parts; ++i) f.push_back(offset(u"T"_qs + QString::number(i), u"Ｔ"_qs + QString::number(i)).tenthMm());
    for (int i = 1; i <= parts; ++i)
        f.push_back(offset(u"TM"_qs + QString::number(i), u"ＴM"_qs + QString::number(i)).tenthMm());
}

std::vector<EditorPage> slipPages() {
    return {{u"タイトル"_qs, u"cmdHint"_qs}, {u"自社情報"_qs, u"cmdHint2"_qs}, {u"ロゴ"_qs, u"cmdHint3"_qs},
            {u"顧客情報"_qs, u"cmdHint4"_qs}, {u"明細部"_qs, u"cmdHint5"_qs}};
}

// Defaults every editor shares: the question and notice subjects are "<型番> 伝票設定", one captionless
// page (so no tabs), and the four framed blocks; callers override what differs.
LayoutEditorDesc editor(const QString& name, const QString& caption, const QString& code) {
    LayoutEditorDesc d;
    d.name = name;
    d.caption = caption;
    d.型番 = code;
    d.ask = d.done = code + u" 伝票設定"_qs;
    d.pages = {{QString(), u"cmdHint"_qs}};
    d.sketch.blocks = {u"顧客情報"_qs, u"顧客名"_qs, u"自社名"_qs, u"自社情報"_qs};
    return d;
}

LayoutEditorDesc n410() {
    LayoutEditorDesc d = editor(u"SetPrnN410"_qs, u"売上伝票 N-410"_qs, u"N410"_qs);
    d.pages = slipPages();
    d.spinners = d.unitLabel = true;
    // Aggregate order is parts, aspect, blocks, marks: three parts on a sheet 1.1 times as high as
    // wide.
    d.sketch = {3, 1.1, {u"顧客情報"_qs, u"顧客名"_qs, u"自社名"_qs, u"自社情報"_qs},
                {u"LM"_qs, u"TM"_qs, u"T1"_qs, u"T2"_qs, u"T3"_qs, u"TM1"_qs, u"TM2"_qs, u"TM3"_qs}};
    auto& f = d.fields;
    titlePage(f, 3, {u"売上伝票(控)"_qs, u"売上伝票"_qs, u"請求書"_qs}, {u"納品書(控)"_qs, u"納品書"_qs, u"請求書"_qs});
    // Fields in order: swatches opened by a single click, blocksTwips false (blocks show stored
    // values), the date label, then the customer-name bold source.
    const FreeHeader h{{u"自社情報色"_qs, u"日付色"_qs, u"品名1色"_qs}, false, u"日付・伝票番号・担当"_qs, BoldFrom::NameBox};
    companyPage(f, 1, h);
    logoPage(f, 2);
    customerPage(f, 3, h);
    linesPage(f, 4, 3, h);
    return d;
}

LayoutEditorDesc n430() {
    LayoutEditorDesc d = editor(u"SetPrnN430"_qs, u"売上伝票 N-430"_qs, u"N430"_qs);
    d.pages = slipPages();
    // Opens on the fourth tab, 顧客情報.
    d.openingTab = 3;
    d.spinners = d.unitLabel = true;
    d.sketch = {2, 1.0, {u"顧客情報"_qs, u"顧客名"_qs, u"自社名"_qs, u"自社情報"_qs},
                {u"LM"_qs, u"TM"_qs, u"T1"_qs, u"TM1"_qs, u"T2"_qs, u"TM2"_qs}};
    auto& f = d.fields;
    titlePage(f, 2, {u"売上伝票(控)"_qs, u"売上伝票"_qs}, {u"納品書(控)"_qs, u"納品書"_qs});
    const FreeHeader h{{u"自社名2色"_qs}, false, u"日付・伝票番号・担当"_qs, BoldFrom::None};
    companyPage(f, 1, h);
    logoPage(f, 2);
    customerPage(f, 3, h);
    linesPage(f, 4, 2, h);
    return d;
}

// The four font rows of the plain slips and invoices: customer name,
// customer details, company name, company details, with each path's size.
struct FontSet {
    // Each array is indexed customer name 0, customer details 1, company name 2, company details
    // 3.
    double start[4];     // dialog start sizes
    QString clear[4];    // Clear
    QString null[4];     // Null or 0
    double empty[4];     // an empty box
    // Only the customer name's bold source varies per slip; the company name always passes bold
    // both ways in fontRows.
    BoldFrom customerBold = BoldFrom::None;
    Value fontNull = MS;
    Value fontEmpty = MS;
};
void fontRows(std::vector<EditorField>& f, const FontSet& s) {
    const QString blocks[] = {u"顧客名"_qs, u"自社名"_qs, u"顧客情報"_qs, u"自社情報"_qs};
    // Maps screen order to set index: b=1 is 自社名, which reads index 2 (クリア "16", Null "14", empty
    // 14, start 16), and b=2 is 顧客情報, which reads index 1 (クリア "11", Null "12", empty 11, start
    // 11).
    const int order[] = {0, 2, 1, 3};  // the set's values are customer name, details, company name, details
    for (int b = 0; b < 4; ++b) {
        const int i = order[b];
        const QString& block = blocks[b];
        // Size columns are zeroIsNull, so a stored 0 loads as the Null value too.
        f.push_back(size(block, s.clear[i], s.null[i], s.empty[i]).zeroIsNull());
        Row r = font(block, s.fontNull, s.fontEmpty);
        if (b == 0) r.picker(u"txt顧客名サイズ"_qs, s.start[i], u"chk顧客名太字"_qs, s.customerBold);
        else if (b == 1) r.picker(u"txt自社名サイズ"_qs, s.start[i], u"chk自社名太字"_qs, BoldFrom::Both);
        else r.picker(u"txt"_qs + block + u"サイズ"_qs, s.start[i]);
        f.push_back(r);
        // Only the two name blocks have a bold switch: クリア turns it off and a Null column leaves
        // it as it was.
        if (b < 2) f.push_back(sw(u"chk"_qs + block + u"太字"_qs, block + u"太字"_qs, u"太字"_qs, false, keep));
    }
    f.push_back(sw(u"Chk自社情報印刷"_qs, u"自社情報印刷"_qs, u"自社情報印刷"_qs, true, true));
}

// The receipt part of N-420 and B-650: controls spelt 領収証, columns 領収書;
// an empty face stores Null.
void receiptRows(std::vector<EditorField>& f, const Value& fontNull) {
    // Per receipt block: クリア text, Null or 0 text, empty-box points, dialog start points.
    struct Receipt { const char16_t* block; const char16_t* clear; const char16_t* null; double empty; double start; };
    // E.g. 金額 clears to 11, loads 12 for Null or 0, stores 20 from an empty box, and the dialog
    // opens at 16.
    const Receipt receipt[] = {{u"自社名", u"16", u"14", 14, 16}, {u"自社情報", u"12", u"12", 12, 11},
                               {u"顧客名", u"16", u"12", 14, 16}, {u"金額", u"11", u"12", 20, 16}};
    for (const Receipt& r : receipt) {
        const QString b = QString::fromUtf16(r.block);
        // The same box is both the size row's control and the font picker's size box, so a dialog
        // choice lands in the row's own size box.
        const QString sizeBox = u"txt領収証"_qs + b + u"サイズ"_qs;
        f.push_back(size(sizeBox, u"領収書"_qs + b + u"サイズ"_qs, u"領収書"_qs + b + u"サイズ"_qs,
                         QString::fromUtf16(r.clear), QString::fromUtf16(r.null), r.empty).zeroIsNull());
        f.push_back(font(u"txt領収証"_qs + b + u"フォント"_qs, u"領収書"_qs + b + u"フォント"_qs, u"領収書"_qs + b, fontNull)
                        .picker(sizeBox, r.start));
    }
}

// The sizes of the plain slips and invoices: Clear 16, 11, 16, 12; Null or
// 0 14, 12, 14, 12; an empty box 14, 11, 14, 12 (customer name, customer
// details, company name, company details); the dialog starts at 16 or 11.
FontSet standardFonts(BoldFrom customerBold, const Value& fontNull, const Value& fontEmpty) {
    // Aggregate order follows FontSet: starts, clears, nulls, empties, then the bold source and
    // the two face values.
    return {{16, 11, 16, 11}, {u"16"_qs, u"11"_qs, u"16"_qs, u"12"_qs}, {u"14"_qs, u"12"_qs, u"14"_qs, u"12"_qs},
            {14, 11, 14, 12}, customerBold, fontNull, fontEmpty};
}

LayoutEditorDesc n420() {
    LayoutEditorDesc d = editor(u"SetPrnN420"_qs, u"売上伝票 N-420"_qs, u"N420"_qs);
    d.sketch = {3, 1.1, {u"顧客情報"_qs, u"顧客名"_qs, u"自社名"_qs, u"自社情報"_qs, u"領収書自社名"_qs, u"領収書自社情報"_qs},
                {u"LM"_qs, u"TM"_qs, u"T1"_qs, u"T2"_qs, u"TM1"_qs, u"TM2"_qs, u"TM3"_qs}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル１"_qs, u"売上伝票(控)"_qs, u"売上伝票(控)"_qs));
    f.push_back(title(u"タイトル2"_qs, u"タイトル２"_qs, u"売上伝票"_qs, u"売上伝票"_qs));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    // Labels take the digit after the first letter: "T1" gives "Ｔ1".
    for (const char16_t* o : {u"T1", u"T2"}) f.push_back(offset(QString::fromUtf16(o), u"Ｔ"_qs + QString::fromUtf16(o).mid(1)));
    for (const char16_t* o : {u"TM1", u"TM2", u"TM3"})
        f.push_back(offset(QString::fromUtf16(o), u"ＴM"_qs + QString::fromUtf16(o).mid(2)));
    // Null loads the face ＭＳ Ｐ明朝 and an empty face box stores it as well.
    fontRows(f, standardFonts(BoldFrom::Both, MS, MS));
    receiptRows(f, MS);
    return d;
}

LayoutEditorDesc n440() {
    LayoutEditorDesc d = editor(u"SetPrnN440"_qs, u"売上伝票 N-440"_qs, u"N440"_qs);
    d.sketch = {1, 1.3, {u"顧客情報サイズ"_qs, u"顧客名サイズ"_qs, u"自社名サイズ"_qs, u"自社情報サイズ"_qs}, {u"LM"_qs, u"TM"_qs, u"T1"_qs}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル"_qs, u"売上伝票"_qs, u"売上伝票"_qs));
    f.push_back(offset(u"T1"_qs, u"Ｔ1"_qs));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    fontRows(f, standardFonts(BoldFrom::Both, MS, MS));
    return d;
}

LayoutEditorDesc n450() {
    LayoutEditorDesc d = editor(u"SetPrnN450"_qs, u"売上伝票 N-450"_qs, u"N450"_qs);
    d.sketch = {2, 1.0, {u"顧客情報サイズ"_qs, u"顧客名サイズ"_qs, u"自社名サイズ"_qs, u"自社情報サイズ"_qs},
                {u"LM"_qs, u"TM"_qs, u"T1"_qs, u"TM1"_qs, u"T2"_qs, u"TM2"_qs}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル１"_qs, u"売上伝票(控)"_qs, u"売上伝票(控)"_qs));
    f.push_back(offset(u"T1"_qs, u"Ｔ1"_qs));
    f.push_back(title(u"タイトル2"_qs, u"タイトル２"_qs, u"売上伝票"_qs, u"売上伝票"_qs));
    f.push_back(offset(u"T2"_qs, u"Ｔ2"_qs));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM1"_qs, u"ＴM1"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    f.push_back(offset(u"TM2"_qs, u"ＴM2"_qs));
    // A Null face loads empty and an empty box stores Null.
    fontRows(f, standardFonts(BoldFrom::None, QString(), Value()));
    return d;
}


// 数量計印刷 of the invoices: a Null column prints the total, so it shows on.
Row quantityTotal(const Value& clear) {
    // A Null column loads ticked; the caller decides what クリア puts in.
    return sw(u"Chk数量計印刷"_qs, u"数量計印刷"_qs, u"数量計印刷"_qs, clear, true);
}

// Block order of the invoices' sketches.
const QStringList kInvoiceBlocks = {u"顧客名"_qs, u"顧客情報"_qs, u"自社名"_qs, u"自社情報"_qs};

LayoutEditorDesc b610() {
    LayoutEditorDesc d = editor(u"SetPrnB610"_qs, u"請求書 B-610"_qs, u"B610"_qs);
    d.sketch = {1, 0.7, kInvoiceBlocks, {u"LM"_qs, u"TM"_qs}};
    auto& f = d.fields;
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    // A Null face loads ＭＳ Ｐ明朝, and an empty face box stores Null.
    fontRows(f, standardFonts(BoldFrom::None, MS, Value()));
    // On B-610 クリア turns the quantity total off.
    f.push_back(quantityTotal(false));
    return d;
}

// B-620, B-630 and B-640: a title (empty after クリア, "請求書" for Null), its
// offset, the margins and the font set.
LayoutEditorDesc titledInvoice(const QString& name, const QString& caption, const QString& code, double aspect) {
    LayoutEditorDesc d = editor(name, caption, code);
    // The sketch's shape is the only thing that differs between the three titled invoices.
    d.sketch = {1, aspect, kInvoiceBlocks, {u"LM"_qs, u"TM"_qs, u"T1"_qs}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル"_qs, QString(), u"請求書"_qs));
    f.push_back(offset(u"T1"_qs, u"Ｔ1"_qs));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    fontRows(f, standardFonts(BoldFrom::None, MS, Value()));
    f.push_back(quantityTotal(false));
    return d;
}

LayoutEditorDesc b650() {
    LayoutEditorDesc d = editor(u"SetPrnB650"_qs, u"請求書 B-650"_qs, u"B650"_qs);
    d.sketch = {2, 1.2, kInvoiceBlocks + QStringList{u"領収書自社名"_qs, u"領収書金額"_qs}, {u"LM"_qs, u"TM"_qs, u"T1"_qs}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル１"_qs, u"請求書"_qs, u"請求書"_qs));
    f.push_back(offset(u"T1"_qs, u"Ｔ1"_qs));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    fontRows(f, standardFonts(BoldFrom::None, QString(), Value()));
    receiptRows(f, QString());
    // Unlike B-610 and the titled invoices, クリア turns the quantity total on here.
    f.push_back(quantityTotal(true));
    // Clear leaves the receipt number switch as it is.
    f.push_back(sw(u"Chk領収書番号印刷"_qs, u"領収書番号印刷"_qs, u"領収書番号印刷"_qs, keep, true));
    return d;
}

LayoutEditorDesc b810() {
    LayoutEditorDesc d = editor(u"SetPrnB810"_qs, u"合計請求書 B-810"_qs, u"B810"_qs);
    // One margin pair and three part offsets, TM1 to TM3, with no titles.
    d.sketch = {3, 1.4, kInvoiceBlocks, {u"LM"_qs, u"TM"_qs, u"TM1"_qs, u"TM2"_qs, u"TM3"_qs}};
    auto& f = d.fields;
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    for (const char16_t* o : {u"TM1", u"TM2", u"TM3"})
        f.push_back(offset(QString::fromUtf16(o), u"ＴM"_qs + QString::fromUtf16(o).mid(2)));
    fontRows(f, standardFonts(BoldFrom::None, QString(), Value()));
    return d;
}

// The two-part invoice: the upper half is the invoice, the lower the
// issuer's copy; offsets and blocks hold twips, shown in 0.1 mm, the logo
// 0.1 mm as stored.
LayoutEditorDesc b640b() {
    LayoutEditorDesc d = editor(u"SetPrnB640B"_qs, u"請求書 B-640 B"_qs, u"B640B"_qs);
    d.pages = slipPages();
    d.spinners = d.unitLabel = true;
    d.sketch = {2, 1.0, {u"顧客情報"_qs, u"顧客名"_qs, u"自社名"_qs, u"自社情報"_qs},
                {u"LM"_qs, u"TM"_qs, u"T1"_qs, u"TM1"_qs, u"T2"_qs, u"TM2"_qs}};
    auto& f = d.fields;
    titlePage(f, 2, {u"請求書"_qs, u"請求書(控)"_qs}, {u"請求書"_qs, u"請求書(控)"_qs});
    // No single-click swatches, and blocksTwips true: block offsets show in 0.1 mm over twip
    // columns.
    const FreeHeader h{{}, true, u"期間・発効日・見出し"_qs, BoldFrom::None};
    companyPage(f, 1, h);
    logoPage(f, 2);
    customerPage(f, 3, h);
    linesPage(f, 4, 2, h);
    return d;
}

LayoutEditorDesc q310() {
    LayoutEditorDesc d = editor(u"SetPrnQ310"_qs, u"見積書 Q-310"_qs, u"Q310"_qs);
    d.captionFont = u"ＭＳ Ｐゴシック"_qs;
    d.sketch = {1, 0.7, kInvoiceBlocks + QStringList{u"印鑑タイトル"_qs}, {u"LM"_qs, u"TM"_qs, u"T1"_qs}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル"_qs, QString(), u"見積書"_qs));
    f.push_back(offset(u"T1"_qs, u"Ｔ1"_qs));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    // Four stamp caption rows, 印鑑タイトル1 to 4: クリア and a Null column both leave them empty.
    for (int i = 1; i <= 4; ++i)
        f.push_back(title(u"印鑑タイトル"_qs + QString::number(i), u"印鑑タイトル"_qs + QString::number(i), QString(), QString()));
    fontRows(f, standardFonts(BoldFrom::None, QString(), Value()));
    return d;
}

// The ledger sheets: title, left and top margin. The confirmation and the
// notice name the sheet as each screen always has.
LayoutEditorDesc ledger(const QString& name, const QString& caption, const QString& code, const QString& clear,
                        const QString& null, const QString& ask, const QString& done, bool ownPicture) {
    LayoutEditorDesc d = editor(name, caption, code);
    d.ask = ask;
    d.done = done;
    d.captionFont = u"ＭＳ Ｐゴシック"_qs;
    // The sheet's proportions depend on ownPicture; of the ledgers only LG-920 仕入 passes true.
    d.sketch = {1, ownPicture ? 0.75 : 1.35, {u"タイトル"_qs}, {u"LM"_qs, u"TM"_qs}};
    auto& f = d.fields;
    // clear and null differ only for LG-920 売上, whose Null column loads 顧客元帳.
    f.push_back(title(u"タイトル1"_qs, u"タイトル"_qs, clear, null));
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    return d;
}

// The plain A4 paper: the title offset is kept but not shown; the rule
// colour has none until one is picked or loaded, and クリア leaves it.
LayoutEditorDesc plainPaper(const QString& name, const QString& caption, const QString& code, const QString& document) {
    LayoutEditorDesc d = editor(name, caption, code);
    // All three plain papers share one question and notice subject.
    d.ask = d.done = u"A4白紙 伝票設定"_qs;
    d.captionFont = u"ＭＳ Ｐゴシック"_qs;
    d.sketch = {1, 1.414, {u"自社名"_qs, u"自社情報"_qs, u"顧客情報"_qs, u"顧客名"_qs}, {}};
    auto& f = d.fields;
    f.push_back(title(u"タイトル1"_qs, u"タイトル"_qs, document, document));
    // Hidden: T1 is read and saved with the row but has no visible box or label.
    f.push_back(offset(u"T1"_qs, u"Ｔ1"_qs).hidden());
    f.push_back(offset(u"LM"_qs, u"レフトマージン(LM)"_qs));
    f.push_back(offset(u"TM"_qs, u"トップマージン(TM)"_qs));
    // Neither クリア nor a Null column touches the rule colour, and an empty box stores Null instead
    // of 0.
    f.push_back(colour(u"白紙罫線色"_qs, u"白紙用紙の罫線の色"_qs, u"Pic罫線色"_qs).cleared(keep).null(keep).empty(Value()).noColour());
    fontRows(f, standardFonts(BoldFrom::None, QString(), Value()));
    return d;
}

void resolveStore(LayoutEditorDesc& d) {
    for (EditorField& f : d.fields) {
        // Links the row to the store's own description of its 印刷フォーム column, by column name.
        f.store = 印刷フォームColumns().findColumn(f.column);
        // This check runs only where Qt asserts are enabled; elsewhere a column the store lacks
        // leaves store null.
        Q_ASSERT_X(f.store && HasMember(f.store->member), "LayoutEditorDescs", "a field names a column the store lacks");
    }
}

}  // namespace

// Linear search over the fields; returns the first row with that control name, or null when none
// matches.
const EditorField* LayoutEditorDesc::find(const QString& control) const {
    for (const EditorField& f : fields)
        if (f.control == control) return &f;
    return nullptr;
}

const std::vector<LayoutEditorDesc>& LayoutEditorDescs() {
    // A function-local static: built once on the first call, and kept for the rest of the program,
    // so pointers into it stay valid.
    static const std::vector<LayoutEditorDesc> all = [] {
        std::vector<LayoutEditorDesc> v = {
            n410(), n420(), n430(), n440(), n450(), b610(),
            titledInvoice(u"SetPrnB620"_qs, u"請求書 B-620"_qs, u"B620"_qs, 1.3),
            titledInvoice(u"SetPrnB630"_qs, u"請求書 B-630"_qs, u"B630"_qs, 0.9),
            titledInvoice(u"SetPrnB640"_qs, u"請求書 B-640"_qs, u"B640"_qs, 1.1), b640b(), b650(), b810(), q310(),
            ledger(u"SetPrnLG910U"_qs, u"売上元帳 LG-910"_qs, u"LG910U"_qs, u"売上元帳"_qs, u"売上元帳"_qs,
                   u"LG-910 伝票設定"_qs, u"LG-910 伝票設定"_qs, false),
            ledger(u"SetPrnLG920U"_qs, u"売上元帳 LG-920"_qs, u"LG920U"_qs, u"売上元帳"_qs, u"顧客元帳"_qs,
                   u"LG920 伝票設定"_qs, u"LG-920 伝票設定"_qs, false),
            ledger(u"SetPrnLG910S"_qs, u"仕入元帳 LG-910"_qs, u"LG910S"_qs, u"仕入元帳"_qs, u"仕入元帳"_qs,
                   u"LG-910 伝票設定"_qs, u"LG-910 伝票設定"_qs, false),
            ledger(u"SetPrnLG920S"_qs, u"仕入元帳 LG-920"_qs, u"LG920S"_qs, u"仕入元帳"_qs, u"仕入元帳"_qs,
                   u"LG-920 伝票設定"_qs, u"LG-920 伝票設定"_qs, true),
            plainPaper(u"SetPrnQA4"_qs, u"見積書　A4白紙"_qs, u"QA4"_qs, u"見積書"_qs),
            plainPaper(u"SetPrnBA4"_qs, u"請求書　A4白紙"_qs, u"BA4"_qs, u"請求書"_qs),
            plainPaper(u"SetPrnNA4"_qs, u"売上伝票　A4白紙"_qs, u"NA4"_qs, u"売上伝票"_qs)};
        // Columns are bound only after every editor is built, so each row's store points into the
        // store's own table.
        for (LayoutEditorDesc& d : v) resolveStore(d);
        return v;
    }();
    return all;
}

// Linear search by screen name, e.g. "SetPrnN410"; returns a pointer into the static list, or null
// if no editor has that name.
const LayoutEditorDesc* FindLayoutEditor(const QString& name) {
    for (const LayoutEditorDesc& d : LayoutEditorDescs())
        if (d.name == name) return &d;
    return nullptr;
}
