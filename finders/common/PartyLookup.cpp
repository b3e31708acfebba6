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
const int PadLefts[] = {60, 480, 900, 1320, 1740};
const int PadTops[] = {60, 480, 900, 1320, 1740, 2220, 2640, 3060, 3480, 3900};

void place(QWidget* w, const QRect& r) { PlaceTwips(w, r.x(), r.y(), r.width(), r.height()); }
}  // namespace

PartyLookupWindow::PartyLookupWindow(const PartyLookupSpec& def, ServerModule& module, const QString& dataFile,
                                     bool twoPhones, Value* chosen)
    : LookupForm(def.formName, module), spec_(def), twoPhones_(twoPhones), chosen_(chosen) {
    SetupWindow(def.caption, def.width, def.height, false, def.inTaskbar);
    SetFormBackColor(0x00CDD1D1);  // RGB(209, 209, 205)
    setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 12));

    Frame3D* all = frame(this, u"ImFrame3D1"_s, 0, 0, def.width, def.height);

    Frame3D* gridFrame = frame(all, u"GridFrame"_s, def.gridFrame.x(), def.gridFrame.y(), def.gridFrame.width(), def.gridFrame.height());
    grid_ = new DataGrid(gridFrame, u"Grid参照"_s);
    place(grid_, def.grid);
    const GridColumn columns[] = {{.field = u"名称", .caption = u"名称", .widthTwips = def.nameColumnWidth},
                                  {.field = u"住所1", .caption = u"住所1", .widthTwips = def.addrColumnWidth}};
    grid_->SetColumns(columns);
    connect(grid_, &DataGrid::RowActivated, this, [this](int) { Choose(); });

    Frame3D* pad = frame(all, u"KanaPad"_s, def.padFrame.x(), def.padFrame.y(), def.padFrame.width(), def.padFrame.height());
    const QStringList& captions = PartyKanaCaptions();
    for (int i = 0; i < 50; ++i) {
        auto* b = new CommandButton(u"cmd50_%1"_s.arg(i), captions[i], pad);
        PlaceTwips(b, PadLefts[i % 5], PadTops[i / 5], 435, 435);
        b->setFocusPolicy(Qt::TabFocus);
        const QString caption = captions[i];
        connect(b, &QPushButton::clicked, this, [this, caption] { ReadSansyo(caption); });
    }

    Frame3D* buttons = frame(all, u"ButtonFrame"_s, def.buttonFrame.x(), def.buttonFrame.y(), def.buttonFrame.width(), def.buttonFrame.height());
    auto* search = new CommandButton(def.searchButtonName, u"検索"_s, buttons);
    PlaceTwips(search, 60, 60, 735, 825);
    connect(search, &QPushButton::clicked, this, [this] { ExecSearch(); });
    auto* choose = new CommandButton(u"cmd選択"_s, u"選択"_s, buttons);
    PlaceTwips(choose, 780, 60, 675, 825);
    connect(choose, &QPushButton::clicked, this, [this] { Choose(); });
    auto* close = new CommandButton(u"cmd閉じる"_s, u"閉じる"_s, buttons);
    PlaceTwips(close, 1440, 60, 720, 825);
    connect(close, &QPushButton::clicked, this, [this] { Unload(); });
    Frame3D* legendFrame = frame(buttons, u"LegendFrame"_s, 60, 900, 2100, 255);
    QLabel* legend = label(legendFrame, u"Label8"_s, u" F5       F10      ESC"_s, 210, 30, 1665, 165);
    legend->setFont(UiFont(u"ＭＳ Ｐゴシック"_s, 9.75));

    auto box = [&](const QString& frameName, const QRect& fr, const QString& name, const QRect& br, const QString& caption) {
        Frame3D* f = frame(all, frameName, fr.x(), fr.y(), fr.width(), fr.height());
        label(f, name + u"Label"_s, caption, 60, br.y(), br.x() - 90, br.height());
        auto* t = new TextBox(f, name);
        place(t, br);
        return t;
    };
    phone_ = box(u"PhoneFrame"_s, def.phoneFrame, u"txt電話番号"_s, def.phoneBox, u"電話番号"_s);
    kana_ = box(u"KanaFrame"_s, def.kanaFrame, u"txtかな"_s, def.kanaBox, u"ふりがな"_s);
    name_ = box(u"NameFrame"_s, def.nameFrame, def.nameBoxName, def.nameBox, def.nameLabel);
    addr_ = box(u"AddrFrame"_s, def.addrFrame, u"txt住所1"_s, def.addrBox, def.addrLabel);
    setTabOrder(phone_, kana_);
    setTabOrder(kana_, name_);
    setTabOrder(name_, addr_);

    auto* clear = new CommandButton(u"cmdクリア"_s, def.clearIsPicture ? QString() : u"クリア"_s, all);
    place(clear, def.clearButton);
    if (def.clearIsPicture) {
        clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
        clear->setIconSize(QSize(TwipsToPixels(450), TwipsToPixels(450)));
        clear->setToolTip(u"クリア"_s);
        clear->setAccessibleName(u"クリア"_s);
    }
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearLookup(true);
        phone_->setFocus();
    });

    msg_ = frame(all, u"Msg検索中"_s, def.msgFrame.x(), def.msgFrame.y(), def.msgFrame.width(), def.msgFrame.height());
    QLabel* msgLabel = label(msg_, u"Label1"_s, u"検索中です･･･"_s, 60, 60, def.msgFrame.width() - 120, def.msgFrame.height() - 120);
    msgLabel->setAlignment(Qt::AlignCenter);
    SetForeColor(msgLabel, 0x00404000);  // RGB(0, 64, 64)
    msg_->setAutoFillBackground(true);
    msg_->hide();

    // Load: the window's own read-only connection to the data file.
    openError_ = OpenLookupFile(ws_, dataFile, true, u"データファイル"_s);
    if (spec_.clearOnLoad) ClearLookup(true);
    phone_->setFocus();
}

void PartyLookupWindow::AfterShow() {
    if (!openError_.isEmpty()) ShowError(openError_);
}

void PartyLookupWindow::Form_Unload() {
    ws_.close();
    LookupForm::Form_Unload();
}

void PartyLookupWindow::fill(const std::function<std::vector<PartyRow>()>& search) {
    std::vector<std::vector<Value>> rows;
    QString error;
    try {
        for (const PartyRow& r : search()) rows.push_back({r.名称, r.住所1});
    } catch (const DbError& e) {
        rows.clear();
        error = e.message();
    }
    rows.push_back({Value(), Value()});  // the trailing empty row
    grid_->SetRows(std::move(rows));
    if (!error.isEmpty()) ShowError(u"検索できませんでした。\n%1"_s.arg(error));
}

void PartyLookupWindow::ReadSansyo(const QString& caption) {
    SearchingPanel panel(msg_);
    fill([&] { return ReadSansyoRows(ws_.data(), spec_.table, caption); });
}

void PartyLookupWindow::ExecSearch() {
    if (spec_.clearGridBeforeSearch) {
        ClearLookup(false);
        grid_->repaint();
    }
    PartyCriteria c;
    c.かな = kana_->text();
    c.電話番号 = phone_->text();
    c.名称 = name_->text();
    c.住所1 = addr_->text();
    c.twoPhones = twoPhones_;
    fill([&] { return PartyTextSearchRows(ws_.data(), spec_.table, c); });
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
    const int row = grid_->CurrentRow();
    *chosen_ = Value(row >= 0 ? grid_->Cell(row, 0).toString() : QString());
    Unload();
}

bool PartyLookupWindow::Form_KeyDown(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F5: ExecSearch(); return true;
    case Qt::Key_F10: Choose(); return true;
    case Qt::Key_Escape: Unload(); return true;
    default: return false;
    }
}
