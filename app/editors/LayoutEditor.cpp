/*
 * A print-layout editor form built entirely from a LayoutEditorDesc. On the left is a sketch of
 * the stationery. On the right are the fields, on tab pages or in one frame, laid out in columns
 * of 15 rows, with each field's kind choosing its controls. The controls are kept by name in
 * controls_. Form_Load clears the controls, then reads the stored row through ShownValue. 登録
 * checks the sizes, gathers the controls back into a 印刷フォームRec, writes it and reloads the layout
 * cache. loaded_ and loadedText_ keep what was read, so an offset or memo left untouched is
 * written back as stored. The font, colour, spin and logo handlers edit controls in place only.
 */
#include "app/editors/LayoutEditor.h"

#include "app/base/CompanySettings.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/editors/LayoutValues.h"
#include "app/shell/Hint.h"
#include "platform/report/Page.h"
#include "platform/ui/ColorSwatch.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/OptionPair.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Face the font dialog starts from when a font name box is empty.
const QString kFace = QStringLiteral("ＭＳ Ｐ明朝");

// Window and panel, in twips.
constexpr int kSketchWidth = 3600;
// The panel starts past the sketch and its margins: 120 + 3600 + 120 = 3840.
constexpr int kPanelLeft = 3840;
constexpr int kPanelWidth = 10440;
constexpr int kPanelHeight = 7400;
// Height of one layout row. Memo fields take 3 rows and the logo 4.
constexpr int kRow = 400;
// Horizontal step from one column of fields to the next on a page.
constexpr int kColumnWidth = 5100;
// A field's label, before its box: as wide as the longest label needs.
constexpr int kLabelWidth = 1700;
// After this many rows the next field starts at the top of the next column.
constexpr int kRowsPerColumn = 15;

// The command row sits below the panel (120 + 7400 = 7520), with the buttons 1060 twips apart.
const FormButton<LayoutEditor> kLayoutEditorButtons[] = {
    {0, u"cmd読込", u"読込", &LayoutEditor::cmd読込_Click, {kPanelLeft, 7640, 1000, 500}},
    {0, u"cmd登録", u"登録", &LayoutEditor::cmd登録_Click, {kPanelLeft + 1060, 7640, 1000, 500}},
    {0, u"cmdクリア", u"クリア", &LayoutEditor::cmdクリア_Click, {kPanelLeft + 2120, 7640, 1000, 500}},
    {0, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {kPanelLeft + 3180, 7640, 1000, 500}},
};

// The stationery drawn beside the fields: its parts with their titles, the
// cut lines between them, the framed blocks of the first part and the marks
// of the offsets. Display only.
class SheetSketchView : public QWidget {
public:
    // The sketch is copied in, so later changes to the description do not reach the drawing.
    SheetSketchView(QWidget* parent, const SheetSketch& sketch) : QWidget(parent), sketch_(sketch) {
        setObjectName(QStringLiteral("Picture1"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xF4, 0xF4, 0xEE));
        // The sheet is inset 20 pixels each side. Its height is the width times the aspect, capped
        // by the room left.
        const int w = width() - 40;
        const int h = std::min(height() - 40, int(w * sketch_.aspect));
        const QRect sheet(20, 20, w, h);
        p.fillRect(sheet, Qt::white);
        p.setPen(QPen(Qt::darkGray, 1));
        p.drawRect(sheet);
        QFont f = font();
        f.setPointSizeF(7.5);
        p.setFont(f);
        // At least one part, so ph = h / parts never divides by zero.
        const int parts = std::max(1, sketch_.parts);
        const int ph = h / parts;
        for (int i = 0; i < parts; ++i) {
            const QRect part(sheet.left(), sheet.top() + i * ph, w, ph);
            // Every part after the first gets a dashed cut line at its top, labelled 切取線 with its
            // number.
            if (i > 0) {
                p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
                p.drawLine(part.topLeft(), part.topRight());
                p.setPen(Qt::darkGray);
                p.drawText(part.left() + 4, part.top() - 2, QStringLiteral("切取線　%1").arg(i));
            }
            p.setPen(QPen(QColor(0x60, 0x80, 0xC0), 1));
            const QRect titleBox(part.left() + w / 3, part.top() + ph / 14, w / 3, ph / 10);
            p.drawRect(titleBox);
            p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("タイトル%1").arg(i + 1));
            if (i == 0) {
                // The blocks are split into two columns, the left taking the larger half. With n =
                // 5, blocks 0–2 go left and blocks 3–4 go right in rows 0–1.
                const int n = int(sketch_.blocks.size());
                for (int b = 0; b < n; ++b) {
                    const int col = b < (n + 1) / 2 ? 0 : 1;
                    const int row = col == 0 ? b : b - (n + 1) / 2;
                    const QRect box(part.left() + 6 + col * w / 2, part.top() + ph / 4 + row * ph / 7, w / 2 - 12, ph / 8);
                    p.drawRect(box);
                    p.drawText(box, Qt::AlignCenter, sketch_.blocks[b]);
                }
            }
            p.setPen(QColor(0xA0, 0xA0, 0xA0));
            // Five grey lines, from 6/12 to 10/12 of the part's height, stand for printed lines.
            for (int l = 0; l < 5; ++l) {
                const int y = part.top() + ph * (6 + l) / 12;
                p.drawLine(part.left() + 6, y, part.right() - 6, y);
            }
        }
        p.setPen(QColor(0xC0, 0x30, 0x30));
        // The offset marks are joined by two spaces and written in red just under the sheet.
        p.drawText(QRect(sheet.left(), sheet.bottom() + 2, w, 18), Qt::AlignLeft, sketch_.marks.join(u"  "));
    }

private:
    SheetSketch sketch_;
};

// Apart from the two company-name margins, the spinner's name is "Spn" plus the box name without
// its first three characters. For example, "num上余白" becomes "Spn上余白".
QString spinName(const QString& box) {
    // The company-name left margins are spun by Spn社名LM and Spn社名2LM.
    if (box == u"num自社名LM") return QStringLiteral("Spn社名LM");
    if (box == u"num自社名2LM") return QStringLiteral("Spn社名2LM");
    return u"Spn"_qs + box.mid(3);
}

// Face names as the box shows them: the dialog's family for a "ＭＳ …" face is
// the engine's stand-in, and the box keeps the face it named.
QString faceBack(const QString& asked, const QString& chosen) {
    // The asked name is kept only when the dialog's choice is exactly what resolveFace maps it to.
    // Any other choice replaces it.
    if (!asked.isEmpty() && report::resolveFace(asked) == chosen) return asked;
    return chosen;
}

// The editors' names come from their descriptions, which are built when an
// editor is first asked for rather than at every start of the program.
const bool registered = RegisterFormsLater([] {
    for (const LayoutEditorDesc& d : LayoutEditorDescs()) {
        // The editor's form name comes from the 印刷フォーム型番 table when the 型番 is found there, and
        // from the description otherwise.
        const 印刷フォーム型番Desc* code = Find印刷フォーム型番(d.型番);
        const QString name = code ? code->editor : d.name;
        // Each registered factory builds a new LayoutEditor from its description whenever that
        // form is asked for.
        RegisterForm(name, [&d] { return static_cast<Form*>(new LayoutEditor(d)); });
    }
});

}  // namespace

LayoutEditor::LayoutEditor(const LayoutEditorDesc& desc) : Form(desc.name), desc_(desc) {
    (void)registered;
    // Width is the panel's right edge plus a 120 margin: 3840 + 10440 + 120 = 14400.
    Setup(desc.caption, kPanelLeft + kPanelWidth + 120, 8300);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    build();
}

// A name with no control gives nullptr, the QHash default.
QWidget* LayoutEditor::control(const QString& name) const { return controls_.value(name); }

void LayoutEditor::build() {
    auto* sketch = new SheetSketchView(this, desc_.sketch);
    PlaceTwips(sketch, 120, 120, kSketchWidth, kPanelHeight);

    std::vector<QWidget*> pages;
    // Only a description with more than one page gets a TabStrip. A single page is a plain frame,
    // which is pages[0], and SSTab1 stays null.
    if (desc_.pages.size() > 1) {
        SSTab1 = Place<TabStrip>(this, QStringLiteral("SSTab1"), {kPanelLeft, 120, kPanelWidth, kPanelHeight});
        for (const EditorPage& p : desc_.pages) pages.push_back(SSTab1->AddPage(p.caption));
    } else {
        pages.push_back(MakeFrame(this, QStringLiteral("imContainer3D1"), {kPanelLeft, 120, kPanelWidth, kPanelHeight}));
    }
    // A label font named in the description is used at 9 points; otherwise the form's own font is
    // used.
    const QFont labelFont = desc_.captionFont.isEmpty() ? font() : UiFont(desc_.captionFont, 9);
    auto label = [&](QWidget* parent, const QString& name, const QString& text, const Twips& at) {
        QLabel* l = MakeLabel(parent, name, text, at);
        l->setFont(labelFont);
        return l;
    };

    // Boxes shown on the line of their font field.
    QSet<QString> attached;
    // The size and bold boxes of a FontName field are built on that field's line. Their own
    // entries are skipped below, so no second widget takes the same name.
    for (const EditorField& f : desc_.fields)
        if (f.kind == EdKind::FontName) attached << f.sizeControl << f.boldControl;

    // Each page counts its own rows, so pages lay out independently.
    std::vector<int> rows(pages.size(), 0);
    for (const EditorField& f : desc_.fields) {
        if (attached.contains(f.control)) continue;
        QWidget* page = pages[size_t(f.page)];
        // A hidden field gets an invisible number box with its range. It takes no row, but show
        // and gather still find a control under its name.
        if (f.hidden) {
            auto* box = Place<NumberBox>(page, f.control, {120, 120, 900, 360});
            box->SetPattern(QStringLiteral("####0"));
            const auto [lo, hi] = BoxRange(f);
            box->SetRange(lo, hi);
            box->hide();
            controls_.insert(f.control, box);
            continue;
        }
        int& row = rows[size_t(f.page)];
        const int height = f.kind == EdKind::Memo ? 3 : f.kind == EdKind::LogoPath ? 4 : 1;
        if (!f.heading.isEmpty()) {
            // A heading moves to the next column when it and its field would not both fit. For
            // example, row 13 with a 3-row memo gives 13 + 1 + 3 = 17 > 15, so row becomes 15.
            if (row % kRowsPerColumn + 1 + height > kRowsPerColumn) row += kRowsPerColumn - row % kRowsPerColumn;
            label(page, QStringLiteral("lbl") + f.heading, f.heading, {120 + row / kRowsPerColumn * kColumnWidth, 120 + row % kRowsPerColumn * kRow, 1400, 360});
            ++row;
        }
        // The same wrap for the field alone. For example, row 14 with height 3 moves to row 15,
        // the top of the next column.
        if (row % kRowsPerColumn + height > kRowsPerColumn) row += kRowsPerColumn - row % kRowsPerColumn;
        const int x = 120 + row / kRowsPerColumn * kColumnWidth;
        const int y = 120 + row % kRowsPerColumn * kRow;
        row += height;
        const int cx = x + kLabelWidth + 50;
        // The label's name is "lbl" plus the control name without its three-letter prefix.
        auto labelled = [&] { label(page, u"lbl"_qs + f.control.mid(3), f.label, {x, y, kLabelWidth, 360}); };

        switch (f.kind) {
        case EdKind::Title:
        case EdKind::Text: {
            auto* box = Place<TextBox>(page, f.control, {cx, y, 3300, 360});
            SetInputPalette(box);
            controls_.insert(f.control, box);
            // The company name's label shares its room with the button that
            // takes the name from the company settings.
            if (f.column == u"自社名" && desc_.find(QStringLiteral("txt自社情報"))) {
                auto* b = MakeButton(page, QStringLiteral("cmd自社情報取込"), QStringLiteral("取込"), {cx - 700, y, 650, 360});
                connect(b, &QPushButton::clicked, this, &LayoutEditor::cmd自社情報取込_Click);
                label(page, QStringLiteral("lbl自社名"), f.label, {x, y, kLabelWidth - 700, 360});
            } else {
                labelled();
            }
            break;
        }
        case EdKind::Memo: {
            labelled();
            auto* box = new QPlainTextEdit(page);
            box->setObjectName(f.control);
            PlaceTwips(box, cx, y, 3300, 3 * kRow - 40);
            SetInputPalette(box);
            controls_.insert(f.control, box);
            break;
        }
        case EdKind::FontName:
        case EdKind::Size: {
            labelled();
            auto* name = Place<TextBox>(page, f.control, {cx, y, 1900, 360});
            SetInputPalette(name);
            controls_.insert(f.control, name);
            if (f.kind == EdKind::FontName) {
                // pickers_ maps the box to its field and to whether it is the name box.
                // eventFilter opens PickFont on a double-click on either box.
                name->installEventFilter(this);
                pickers_.insert(name, {&f, true});
            }
            if (!f.sizeControl.isEmpty()) {
                auto* size = Place<TextBox>(page, f.sizeControl, {cx + 1950, y, 600, 360});
                SetInputPalette(size);
                size->installEventFilter(this);
                pickers_.insert(size, {&f, false});
                controls_.insert(f.sizeControl, size);
            }
            if (!f.boldControl.isEmpty()) {
                auto* bold = Place<QCheckBox>(page, f.boldControl, {cx + 2620, y, 800, 360});
                bold->setText(QStringLiteral("太字"));
                controls_.insert(f.boldControl, bold);
            }
            break;
        }
        case EdKind::Offset: {
            labelled();
            auto* box = Place<NumberBox>(page, f.control, {cx, y, 900, 360});
            box->SetPattern(QStringLiteral("####0"));
            const auto [lo, hi] = BoxRange(f);
            box->SetRange(lo, hi);
            box->SetValue(qint64(0));
            SetInputPalette(box);
            controls_.insert(f.control, box);
            // The spin buttons step the box by ±1 through Spin, which keeps the box's range.
            if (desc_.spinners) {
                auto* spin = Place<SpinButton>(page, spinName(f.control), {cx + 920, y - 10, 255, 375});
                const QString name = f.control;
                connect(spin, &SpinButton::up, this, [this, name] { Spin(name, 1); });
                connect(spin, &SpinButton::down, this, [this, name] { Spin(name, -1); });
            }
            break;
        }
        case EdKind::Colour: {
            labelled();
            // The colour's value lives in a hidden number box, and the swatch only shows it. Show,
            // gather and PickColour all read or write the box.
            auto* box = Place<NumberBox>(page, f.control, {cx, y, 900, 360});
            box->SetPattern(QStringLiteral("#########"));
            const auto [lo, hi] = BoxRange(f);
            box->SetRange(lo, hi);
            box->hide();
            controls_.insert(f.control, box);
            auto* swatch = Place<ColorSwatch>(page, f.swatch, {cx, y + 20, 600, 320});
            swatch->setToolTip(QStringLiteral("ここをダブルクリックして色を指定"));
            // A colour that may be none starts empty with no colour shown. Any other colour starts
            // at 0.
            if (f.colourMayBeNone) swatch->SetNoColor();
            else {
                box->SetValue(qint64(0));
                swatch->SetColor(0);
            }
            const QString name = f.control;
            // The description chooses whether a single click or a double-click opens the colour
            // dialog.
            connect(swatch, f.trigger == SwatchTrigger::Click ? &ColorSwatch::clicked : &ColorSwatch::doubleClicked, this,
                    [this, name] { PickColour(name); });
            break;
        }
        case EdKind::Switch: {
            auto* check = Place<QCheckBox>(page, f.control, {x, y, 3000, 360});
            check->setText(f.label);
            check->setFont(labelFont);
            controls_.insert(f.control, check);
            break;
        }
        case EdKind::LogoPath: {
            // The path box is hidden. The user sees the PicLogo preview and sets the path only
            // through 参照.
            label(page, QStringLiteral("lbl画像"), f.label, {x, y, 1500, 360});
            auto* path = Place<TextBox>(page, f.control, {cx, y, 1500, 360});
            path->hide();
            controls_.insert(f.control, path);
            PicLogo = Place<QLabel>(page, QStringLiteral("PicLogo"), {cx, y, 1900, 4 * kRow - 60});
            PicLogo->setFrameShape(QFrame::Panel);
            PicLogo->setFrameShadow(QFrame::Sunken);
            PicLogo->setAlignment(Qt::AlignCenter);
            auto* b = MakeButton(page, QStringLiteral("cmdロゴ参照"), QStringLiteral("参照"), {cx + 1980, y, 700, 360});
            connect(b, &QPushButton::clicked, this, &LayoutEditor::cmdロゴ参照_Click);
            break;
        }
        case EdKind::LogoZoom: {
            // Choice 0 is ズーム and choice 1 is 画像固定. show maps true to 0, and gather stores choice
            // 0 as true.
            auto* pair = new OptionPair(page, QStringLiteral("fraロゴズーム"), QStringLiteral("Optロゴズーム"),
                                        QStringLiteral("ズーム"), QStringLiteral("Optロゴ固定"), QStringLiteral("画像固定"));
            PlaceTwips(pair, cx, y, 2600, 360);
            controls_.insert(f.control, pair);
            break;
        }
        }
    }

    for (size_t i = 0; i < pages.size(); ++i) {
        QWidget* page = pages[i];
        // The unit label and hint button sit 1000 twips above the panel's bottom on tab pages and
        // 640 twips above it in the single frame.
        const int bottom = kPanelHeight - (SSTab1 ? 1000 : 640);
        if (desc_.unitLabel) label(page, QStringLiteral("lbl単位"), QStringLiteral("単位 : 0.1mm"), {kPanelWidth - 2000, bottom, 1700, 360});
        const QString hint = desc_.pages[i].hint;
        if (hint.isEmpty()) continue;
        // The hint button's object name is the hint key passed to ShowHint.
        auto* b = MakeButton(page, hint, QStringLiteral("ヒント"), {120, bottom - 60, 900, 450});
        connect(b, &QPushButton::clicked, this, [this, hint] { ShowHint(this, hint); });
    }
    SetButtons(this, kLayoutEditorButtons);

    // The boxes take no more than their columns hold.
    for (const EditorField& f : desc_.fields)
        if (auto* box = qobject_cast<TextBox*>(control(f.control)); box && !qobject_cast<NumberBox*>(box))
            if (const int w = 印刷フォームTextWidth(f.column); w > 0) box->SetMaxChars(w);
}

void LayoutEditor::Form_Load() {
    // Clearing first means a column missing from the row, or Null without an ifNull value, shows
    // its cleared value rather than a leftover one.
    Clear印刷設定();
    Read印刷設定();
    if (SSTab1) SSTab1->SetTab(desc_.openingTab);
}

void LayoutEditor::show(const EditorField& f, const Value& v) {
    QWidget* w = control(f.control);
    switch (f.kind) {
    case EdKind::Memo: {
        QString t = v.toString();
        // Stored line breaks are CR LF, and the edit box works with LF.
        static_cast<QPlainTextEdit*>(w)->setPlainText(t.replace(u"\r\n"_qs, u"\n"_qs));
        break;
    }
    case EdKind::Offset:
        static_cast<NumberBox*>(w)->SetValue(v);
        // Any value shown here stops counting as read from the row. Read印刷設定 adds the entry back
        // only after this call, for offsets it actually loaded.
        loaded_.remove(f.control);
        break;
    case EdKind::Colour: {
        auto* swatch = findChild<ColorSwatch*>(f.swatch);
        static_cast<NumberBox*>(w)->SetValue(v);
        // A Null colour shows as no colour and leaves the box empty.
        if (v.isNull()) swatch->SetNoColor();
        else swatch->SetColor(quint32(v.toInt()));
        break;
    }
    case EdKind::Switch:
        static_cast<QCheckBox*>(w)->setChecked(v.toBool());
        break;
    case EdKind::LogoZoom:
        // True selects ズーム and false selects 画像固定.
        static_cast<OptionPair*>(w)->SetChoice(v.toBool() ? 0 : 1);
        break;
    default:
        // Title, Text, FontName, Size and LogoPath controls are all line edits.
        static_cast<QLineEdit*>(w)->setText(v.toString());
        break;
    }
}

void LayoutEditor::Clear印刷設定() {
    for (const EditorField& f : desc_.fields) {
        // Only fields with a clear value are reset. The rest keep whatever they show.
        if (f.clear.isEmpty()) continue;
        // Clearing the logo fit sets ズーム off and leaves 画像固定 as it is.
        if (f.kind == EdKind::LogoZoom) static_cast<OptionPair*>(control(f.control))->First()->setChecked(false);
        else show(f, f.clear);
    }
}

bool LayoutEditor::loadLogo(const QString& path) {
    // An empty path clears the preview and counts as success. A file that does not load returns
    // false and leaves the preview untouched.
    if (path.isEmpty()) {
        PicLogo->clear();
        return true;
    }
    QPixmap picture;
    if (!picture.load(path)) return false;
    PicLogo->setPixmap(picture.scaled(PicLogo->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void LayoutEditor::Read印刷設定() {
    std::optional<QHash<QString, Value>> row;
    try {
        row = Read印刷設定Row(desc_.型番);
    } catch (const DbError& e) {
        // The controls keep what they show.
        ReportDbFailure(e, desc_.ask + QStringLiteral("の読み込み"));
        return;
    }
    // No stored row leaves the cleared controls as they are.
    if (!row) return;
    for (const EditorField& f : desc_.fields) {
        // A column the file does not have yet leaves its control as it is.
        const auto it = row->constFind(f.column);
        if (it == row->constEnd()) continue;
        const Value& v = it.value();
        if (v.isNull()) {
            // A Null column shows the field's ifNull value, or keeps its cleared value when there
            // is none.
            if (f.ifNull.isEmpty()) continue;
            show(f, f.ifNull);
            continue;
        }
        const Value shown = ShownValue(f, v);
        show(f, shown);
        // For 0.1 mm offsets, the shown number is kept with the raw stored value and handed to
        // StoredOffset in gather when the field is written.
        if (f.kind == EdKind::Offset && f.unit == EdUnit::TenthMm) loaded_.insert(f.control, {shown.toInt(), v});
        // The memo is remembered as shown, with LF breaks, next to its stored value. gather writes
        // the stored value back unchanged while the text still matches.
        if (f.kind == EdKind::Memo)
            loadedText_.insert(f.control, {static_cast<QPlainTextEdit*>(control(f.control))->toPlainText(), v});
        // A path naming no readable picture is kept; the preview stays as it was.
        if (f.kind == EdKind::LogoPath) loadLogo(v.toString());
    }
}

bool LayoutEditor::checkSizes() {
    for (const EditorField& f : desc_.fields) {
        if (f.kind != EdKind::Size) continue;
        auto* box = static_cast<QLineEdit*>(control(f.control));
        // An empty size box passes. Only text that ParseSize cannot read fails the check.
        if (box->text().isEmpty() || ParseSize(box->text())) continue;
        // The failing field's tab is brought forward, the range message is shown and the box gets
        // focus. Returning false stops the entry.
        if (SSTab1) SSTab1->SetTab(f.page);
        ShowMsg(Msg::入力範囲外, f.label);
        box->setFocus();
        return false;
    }
    return true;
}

void LayoutEditor::gather(印刷フォームRec& row) const {
    for (const EditorField& f : desc_.fields) {
        QWidget* w = control(f.control);
        Value v;
        switch (f.kind) {
        // Title and logo paths are stored as text even when empty. Text and font names store the
        // field's emptyStores value instead.
        case EdKind::Title:
        case EdKind::LogoPath:
            v = static_cast<QLineEdit*>(w)->text();
            break;
        case EdKind::Text:
        case EdKind::FontName: {
            const QString t = static_cast<QLineEdit*>(w)->text();
            v = t.isEmpty() ? f.emptyStores : Value(t);
            break;
        }
        case EdKind::Memo: {
            QString t = static_cast<QPlainTextEdit*>(w)->toPlainText();
            const auto loaded = loadedText_.constFind(f.control);
            if (loaded != loadedText_.constEnd() && loaded->first == t) v = loaded->second;
            else v = t.isEmpty() ? f.emptyStores : Value(t.replace(u"\n"_qs, u"\r\n"_qs));
            break;
        }
        case EdKind::Size: {
            const QString t = static_cast<QLineEdit*>(w)->text();
            // The dereference relies on checkSizes having passed. Entry印刷設定 runs that check before
            // gather.
            v = t.isEmpty() ? f.emptyStores : Value(*ParseSize(t));
            break;
        }
        case EdKind::Offset: {
            const auto loaded = loaded_.constFind(f.control);
            v = StoredOffset(f, static_cast<NumberBox*>(w)->GetValue(),
                             loaded == loaded_.constEnd() ? std::nullopt : std::optional(*loaded));
            break;
        }
        case EdKind::Colour: {
            const Value c = static_cast<NumberBox*>(w)->GetValue();
            // An empty colour box stores Null where no colour is allowed, and 0 otherwise.
            v = c.isNull() ? (f.colourMayBeNone ? Value() : Value(qint64(0))) : c;
            break;
        }
        case EdKind::Switch:
            v = static_cast<QCheckBox*>(w)->isChecked();
            break;
        case EdKind::LogoZoom:
            v = static_cast<OptionPair*>(w)->Choice() == 0;
            break;
        }
        // Every field, hidden ones included, writes its value into the record member the
        // description names.
        SetFieldValue(row, f.store->member, v);
    }
}

void LayoutEditor::Entry印刷設定() {
    // The check runs first, and the write lambda both gathers and writes the row. Notice Always
    // asks that the outcome always be reported.
    RunEntry({.subject = desc_.ask,
              .doneSubject = desc_.done,
              .notice = EntryDesc::Notice::Always,
              .check = [this] { return checkSizes(); }},
             [this] {
                 印刷フォームRec row;
                 gather(row);
                 Write印刷設定Row(desc_, row);
             });
}

void LayoutEditor::cmd登録_Click() {
    Entry印刷設定();
    // Whatever the answer, the layout cache holds the row as stored.
    Read印刷フォーム(desc_.型番);
}

void LayoutEditor::PickFont(const QString& box) {
    QObject* w = control(box);
    // Only boxes registered in pickers_ open the dialog, whichever box of the font line was
    // double-clicked.
    const auto it = pickers_.constFind(w);
    if (it == pickers_.constEnd()) return;
    const EditorField& f = *it->first;
    const bool fromName = it->second;
    auto* name = static_cast<QLineEdit*>(control(f.control));
    auto* size = f.sizeControl.isEmpty() ? nullptr : static_cast<QLineEdit*>(control(f.sizeControl));
    auto* bold = f.boldControl.isEmpty() ? nullptr : static_cast<QCheckBox*>(control(f.boldControl));
    // Bold travels with the dialog when the field takes it from both boxes, or from the name box
    // only when the name box was the one double-clicked.
    const bool carriesBold = bold && (f.boldFrom == BoldFrom::Both || (f.boldFrom == BoldFrom::NameBox && fromName));

    // The dialog starts from the last choice made in this editor, so options the field does not
    // set carry over between picks.
    FontChoice font = dialog_;
    font.name = name->text().isEmpty() ? kFace : name->text();
    // Always12 fixes 12 points. Box takes the size box's number, or startSize when the box is
    // empty.
    if (f.preset == SizePreset::Always12) font.size = 12;
    else if (f.preset == SizePreset::Box && size) {
        if (size->text().isEmpty()) font.size = f.startSize;
        else if (const auto points = ParseSize(size->text())) font.size = *points;
        else return;  // a size that is no number opens no dialog
    }
    if (carriesBold) font.bold = bold->isChecked();
    const QString asked = font.name;
    // Cancel hands back what the dialog was given, which is written all the same.
    SelectFont(this, font);
    // The result is kept for the next pick. The size is written back only for the Box preset, and
    // bold only when it travelled.
    dialog_ = font;
    name->setText(faceBack(asked, font.name));
    if (f.preset == SizePreset::Box && size) size->setText(SizeText(font.size));
    if (carriesBold) bold->setChecked(font.bold);
}

void LayoutEditor::PickColour(const QString& colourBox) {
    const EditorField* f = desc_.find(colourBox);
    // A name that is not a field of the description does nothing.
    if (!f) return;
    auto* box = static_cast<NumberBox*>(control(colourBox));
    auto* swatch = findChild<ColorSwatch*>(f->swatch);
    // A swatch opens the dialog on its own colour; the plain-paper rule colour
    // on the screen's text colour.
    const qint32 start = f->colourMayBeNone || box->GetValue().isNull()
                             ? qint32(ToVbColor(palette().color(QPalette::WindowText)))
                             : qint32(box->GetValue().toInt());
    const qint32 chosen = SelectColorFrom(this, start);
    // A negative result means the dialog was cancelled.
    if (chosen < 0) return;  // cancelled: nothing changes
    box->SetValue(qint64(chosen));
    swatch->SetColor(quint32(chosen));
}

void LayoutEditor::Spin(const QString& boxName, int step) {
    auto* box = qobject_cast<NumberBox*>(control(boxName));
    if (!box) return;
    // An empty box counts as 0; a step past the range leaves the box as it is.
    const Value v = box->GetValue();
    // For example, a box showing 5 spun down gives 4. A box already at its Minimum stays as it is.
    const qint64 next = (v.isNull() ? 0 : v.toInt()) + step;
    if (next < box->Minimum() || next > box->Maximum()) return;
    box->SetValue(next);
}

void LayoutEditor::cmdロゴ参照_Click() {
    auto* path = static_cast<QLineEdit*>(control(QStringLiteral("txtロゴパス")));
    FileDialogParams p;
    p.DialogTitle = QStringLiteral("ロゴマークファイルの指定");
    p.Filter = QStringLiteral("ピクチャ (*.bmp;*.ico,jpg)|*.bmp;*.ico;*.jpg");
    // The dialog opens in the folder of the current path, when there is one.
    if (!path->text().isEmpty()) p.InitialDir = QFileInfo(path->text()).absolutePath();
    if (!ShowOpenDialog(this, p) || p.FilePath.isEmpty()) return;
    // The picture first: a file that is no picture leaves preview and path.
    if (!loadLogo(p.FilePath)) return;
    path->setText(p.FilePath);
}

// Fills the company names and the company block from the settings. The button that calls this
// exists only when txt自社情報 is in the description, so the find here succeeds.
void LayoutEditor::cmd自社情報取込_Click() {
    static_cast<QLineEdit*>(control(QStringLiteral("txt自社名")))->setText(自社情報Settings.自社名);
    static_cast<QLineEdit*>(control(QStringLiteral("txt自社名2")))->setText(自社情報Settings.自社名2);
    show(*desc_.find(QStringLiteral("txt自社情報")), 自社情報Block(自社情報Settings));
}

bool LayoutEditor::eventFilter(QObject* o, QEvent* e) {
    // Relies on the box's object name being the key it was stored under in controls_. The
    // double-click is consumed, so the box sees no double-click of its own.
    if (e->type() == QEvent::MouseButtonDblClick && pickers_.contains(o)) {
        PickFont(o->objectName());
        return true;
    }
    return Form::eventFilter(o, e);
}
