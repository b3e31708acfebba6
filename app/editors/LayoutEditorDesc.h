#pragma once
// The print layout editors as data: each editor is an identity (screen name,
// caption, 型番, message subjects, sheet sketch, pages) and a constant table
// of its fields, one row per control, over the store's own description of
// 印刷フォーム. The one editor frame (app_editors) builds every screen from
// these rows; nothing here touches a widget.
#include "app/printing/PrintForm.h"
#include "platform/db/FieldTable.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class EdKind : quint8 {
    Title,     // a document title: an empty box stores the empty text
    Text,      // a company line: an empty box stores Null
    Memo,      // several lines (CR LF between them): an empty box stores Null
    FontName,  // a face name: an empty box stores emptyStores (Null or "ＭＳ Ｐ明朝")
    Size,      // points, as text in the box, a DOUBLE in the column
    Offset,    // a whole number in a nullable NumberBox "####0"
    Colour,    // a hidden number box (0x00BBGGRR) and its swatch
    Switch,    // a check box
    LogoPath,  // a hidden path box and the preview PicLogo
    LogoZoom,  // the pair Optロゴズーム (True) / Optロゴ固定 (False), which may show neither
};

// How an offset box shows its column.
enum class EdUnit : quint8 {
    Stored,   // the stored value: -32768 to 32767, what a SHORT holds
    TenthMm,  // 0.1 mm over a twip column: shown ConvLength(v, "m"), stored
              // ConvLength(typed, "T"); ±5779, which stays within a SHORT
};

enum class SwatchTrigger : quint8 { DoubleClick, Click };

// Which boxes of a font field hand its bold switch to the dialog and take it back.
enum class BoldFrom : quint8 { None, Both, NameBox };
// The size a font dialog opens on.
enum class SizePreset : quint8 {
    Box,       // the size box, else the field's start size
    Always12,  // 12 points whatever the boxes hold; no size taken back
    None,      // the size the dialog was last left at (12 at first); none taken back
};

struct EditorField {
    QString control;  // "txtタイトル1"
    QString column;   // "タイトル1"
    EdKind kind;
    QString label;    // the screen's label, and what a refused value is called
    int page = 0;     // index into the editor's pages
    // What クリア puts in; Empty: unchanged.
    Value clear;
    // What a Null column loads as; Empty: left as it was.
    Value ifNull;
    // What an empty box stores (Title: "", Text: Null, FontName: Null or the
    // face, Size: a whole number of points, Offset and Colour: 0).
    Value emptyStores;
    // Sizes: a stored 0 loads as ifNull too.
    bool zeroIsNull = false;
    EdUnit unit = EdUnit::Stored;
    SwatchTrigger trigger = SwatchTrigger::DoubleClick;
    // A group caption shown above this row ("１面").
    QString heading;
    // Font names: the boxes shown on the same line, and the picker.
    QString sizeControl;
    QString boldControl;
    BoldFrom boldFrom = BoldFrom::None;
    SizePreset preset = SizePreset::Box;
    double startSize = 12;  // points, for an empty size box
    // Colours without a colour of their own: a fresh screen shows the window
    // background and an empty box, which stores Null; the dialog opens on the
    // screen's text colour.
    bool colourMayBeNone = false;
    QString swatch;  // colours: the swatch's name, "Picタイトル1色"
    // Kept in the row but not shown: the box exists, hidden, without a label.
    bool hidden = false;
    // The store's row for the column (its kind and the record member).
    const Field<印刷フォームRec>* store = nullptr;
};

struct EditorPage {
    QString caption;  // the tab's caption; one page without caption has no tabs
    QString hint;     // the page's hint button, "cmdHint2"
};

// A drawing of the stationery beside the fields: its parts one above the
// other, cut lines between them, and the marks of what the fields move.
struct SheetSketch {
    int parts = 1;
    double aspect = 1.414;   // height / width of the sheet
    QStringList blocks;      // framed captions in the first part
    QStringList marks;       // "LM", "TM", "T1", ...
};

struct LayoutEditorDesc {
    QString name;        // "SetPrnN410"
    QString caption;     // "売上伝票 N-410"
    QString 型番;        // "N410"
    QString ask;         // subject of the question, "N410 伝票設定"
    QString done;        // subject of the notice
    SheetSketch sketch;
    std::vector<EditorPage> pages;
    int openingTab = 0;
    bool spinners = false;   // every offset box has a spin button
    bool unitLabel = false;  // the pages show "単位 : 0.1mm"
    QString captionFont;     // the labels' face; empty: the screens' own
    std::vector<EditorField> fields;

    const EditorField* find(const QString& control) const;
};

// Every editor, in the order of the stationery screen's buttons.
const std::vector<LayoutEditorDesc>& LayoutEditorDescs();
const LayoutEditorDesc* FindLayoutEditor(const QString& name);
