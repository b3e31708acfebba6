/*
 * Builds the customer and supplier lookup window from a PartyLookupDesc and runs its two searches,
 * the kana-pad search and the four-box text search. The constructor lays out the grid, the pad,
 * the function keys, the search boxes, the clear button and a hidden searching panel, then opens
 * the window's own read-only workspace on the data file. An open failure is kept in openError_ and
 * shown only once the window is visible. Both searches go through fill, which turns the PartyRow
 * results, or a DbError, into grid rows followed by one empty row. Choose writes the current row's
 * name through chosen_ and unloads, and Form_Unload closes the workspace before the base unload
 * runs.
 */
#include "finders/common/PartyLookup.h"

#include "finders/common/Kana.h"
#include "finders/common/Searches.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {
// Pad positions in twips: button i sits at column i % 5 and row i / 5, so the 50 captions fill 5
// columns by 10 rows. For example, button 27 gets left PadLefts[2] = 900 and top PadTops[5] =
// 2220; the step before the sixth row is 480, not 420.
const int PadLefts[] = {60, 480, 900, 1320, 1740};
const int PadTops[] = {60, 480, 900, 1320, 1740, 2220, 2640, 3060, 3480, 3900};
}  // namespace

PartyLookupWindow::PartyLookupWindow(const PartyLookupDesc& def, ServerModule& module, const QString& dataFile,
                                     bool twoPhones, Value* chosen)
    : LookupForm(def.formName, module), desc_(def), twoPhones_(twoPhones), chosen_(chosen) {
    SetupWindow(def.caption, def.width, def.height, false, def.inTaskbar);
    setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));

    Frame3D* all = MakeFrame(this, u"ImFrame3D1"_s, {0, 0, def.width, def.height});

    Frame3D* gridFrame = MakeFrame(all, u"GridFrame"_s, def.gridFrame);
    grid_ = Place<DataGrid>(gridFrame, u"Grid参照"_s, def.grid);
    const GridColumn columns[] = {{.field = u"名称", .caption = u"名称", .widthTwips = def.nameColumnWidth},
                                  {.field = u"住所1", .caption = u"住所1", .widthTwips = def.addrColumnWidth}};
    grid_->SetColumns(columns);
    // Activating a row chooses it, the same as F10.
    connect(grid_, &DataGrid::RowActivated, this, [this](int) { Choose(); });

    Frame3D* pad = MakeFrame(all, u"KanaPad"_s, def.padFrame);
    const QStringList& captions = PartyKanaCaptions();
    for (int i = 0; i < 50; ++i) {
        auto* b = MakeButton(pad, u"cmd50_%1"_s.arg(i), captions[i], {PadLefts[i % 5], PadTops[i / 5], 435, 435});
        b->setFocusPolicy(Qt::TabFocus);
        // Copied so that each button's handler keeps its own caption after the loop.
        const QString caption = captions[i];
        connect(b, &QPushButton::clicked, this, [this, caption] { ReadSansyo(caption); });
    }

    Frame3D* buttons = MakeFrame(all, u"ButtonFrame"_s, def.buttonFrame);
    // Esc unloads without calling Choose, so *chosen_ is left as it was.
    const FormButton<PartyLookupWindow> kButtons[] = {
        {Qt::Key_F5, def.searchButtonName, u"検索", &PartyLookupWindow::ExecSearch, {60, 60, 735, 825}},
        {Qt::Key_F10, u"cmd選択", u"選択", &PartyLookupWindow::Choose, {780, 60, 675, 825}},
        {Qt::Key_Escape, u"cmd閉じる", u"閉じる", &Form::UnloadNow, {1440, 60, 720, 825}},
    };
    SetButtons(buttons, kButtons);
    MakeKeyLegend(MakeFrame(buttons, u"LegendFrame"_s, {60, 900, 2100, 255}), u" F5       F10      ESC",
                  {def.searchButtonName, u"cmd選択", u"cmd閉じる"});

    // Each box gets its own frame and a caption label to its left at the box's top and height. For
    // example, with phoneBox.left = 1140 the label spans x 60 with width 1070.
    auto box = [&](const QString& frameName, const Twips& fr, const QString& name, const Twips& br, const QString& caption) {
        Frame3D* f = MakeFrame(all, frameName, fr);
        // The caption runs up to a pixel short of its box.
        MakeLabel(f, name + u"Label"_s, caption, {60, br.top, br.left - 70, br.height});
        return Place<TextBox>(f, name, br);
    };
    phone_ = box(u"PhoneFrame"_s, def.phoneFrame, u"txt電話番号"_s, def.phoneBox, u"電話番号"_s);
    kana_ = box(u"KanaFrame"_s, def.kanaFrame, u"txtかな"_s, def.kanaBox, u"ふりがな"_s);
    name_ = box(u"NameFrame"_s, def.nameFrame, def.nameBoxName, def.nameBox, def.nameLabel);
    addr_ = box(u"AddrFrame"_s, def.addrFrame, u"txt住所1"_s, def.addrBox, def.addrLabel);
    // The tab order is phone, kana, name, address, starting from the box that gets focus at load
    // and after clear.
    setTabOrder(phone_, kana_);
    setTabOrder(kana_, name_);
    setTabOrder(name_, addr_);

    // A picture button has no text, so the tool tip and the accessible name carry クリア instead.
    auto* clear = MakeButton(all, u"cmdクリア"_s, def.clearIsPicture ? QString() : u"クリア"_s, def.clearButton);
    if (def.clearIsPicture) {
        clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        clear->setIconSize(QSize(TwipsToPixels(450), TwipsToPixels(450)));
        clear->setToolTip(u"クリア"_s);
        clear->setAccessibleName(u"クリア"_s);
    }
    connect(clear, &QPushButton::clicked, this, [this] {
        // Clears the boxes as well as the grid, unlike the pre-search clear, which keeps the
        // boxes.
        ClearLookup(true);
        phone_->setFocus();
    });

    msg_ = MakeFrame(all, u"Msg検索中"_s, def.msgFrame);
    QLabel* msgLabel = MakeLabel(msg_, u"Label1"_s, u"検索中です･･･"_s,
                                 {60, 60, def.msgFrame.width - 120, def.msgFrame.height - 120}, Qt::AlignCenter);
    SetForeColor(msgLabel, 0x00404000);  // RGB(0, 64, 64)
    // The filled background hides the grid behind the panel while SearchingPanel has it shown.
    msg_->setAutoFillBackground(true);
    msg_->hide();

    // Load: the window's own read-only connection to the data file.
    openError_ = OpenLookupFile(ws_, dataFile, true, u"データファイル"_s);
    // This leaves the grid with no rows at all, not the single empty row that fill leaves.
    if (desc_.clearOnLoad) ClearLookup(true);
    phone_->setFocus();
}

void PartyLookupWindow::AfterShow() {
    // Deferred so that the message box appears over a window that is already shown.
    if (!openError_.isEmpty()) ShowError(openError_);
}

void PartyLookupWindow::Form_Unload() {
    ws_.close();
    LookupForm::Form_Unload();
}

// On a DbError, the rows already collected are dropped, so the grid shows only the trailing empty
// row. The message box comes after the grid has been set.
void PartyLookupWindow::fill(const std::function<std::vector<PartyRow>()>& search) {
    std::vector<std::vector<Value>> rows;
    QString error;
    try {
        for (const PartyRow& r : search()) rows.push_back({r.名称, r.住所1});
    } catch (const DbError& e) {
        rows.clear();
        error = e.message();
    }
    // Added in every case, including after a failure. Choosing this row gives an empty name.
    rows.push_back({Value(), Value()});  // the trailing empty row
    grid_->SetRows(std::move(rows));
    if (!error.isEmpty()) ShowError(u"検索できませんでした。\n%1"_s.arg(error));
}

void PartyLookupWindow::ReadSansyo(const QString& caption) {
    // The panel shows before the query and hides when this function returns, after fill has
    // finished.
    SearchingPanel panel(msg_);
    fill([&] { return ReadSansyoRows(ws_.data(), desc_.table, caption); });
}

void PartyLookupWindow::ExecSearch() {
    // The grid empties and repaints so old rows vanish while the query runs; no searching panel is
    // used here.
    if (desc_.clearGridBeforeSearch) {
        ClearLookup(false);
        grid_->repaint();
    }
    PartyCriteria c;
    c.かな = kana_->text();
    c.電話番号 = phone_->text();
    c.名称 = name_->text();
    c.住所1 = addr_->text();
    // twoPhones switches the phone condition to the TEL1 / TEL2 pair.
    c.twoPhones = twoPhones_;
    fill([&] { return PartyTextSearchRows(ws_.data(), desc_.table, c); });
}

void PartyLookupWindow::ClearLookup(bool boxes) {
    grid_->SetRows({});
    if (!boxes) return;
    phone_->clear();
    kana_->clear();
    name_->clear();
    addr_->clear();
}

void PartyLookupWindow::Choose() {
    // A negative row means no current row. An empty text is still written, which overwrites
    // *chosen_, unlike closing with Esc.
    const int row = grid_->CurrentRow();
    *chosen_ = Value(row >= 0 ? grid_->Cell(row, 0).toString() : QString());
    Unload();
}
