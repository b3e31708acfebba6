/*
 * Builds the settings screen from the settings table: each entry becomes one control, grouped into
 * framed panels on three tabs plus a stock panel, and kept in controls_ by its control name.
 * Form_Load resets the controls, then fills them from the stored 自社情報 row and from the locations
 * in 管理. Each of the two reads records its own failure, and 登録 and 削除 use these records to refuse,
 * or to fall back to storing the locations alone. Saving gathers what the controls show into a
 * 設定Save, checks counters and locations inside RunEntry, and writes through Write設定.
 * counterBaseline_ lets only the counters the user changed be written.
 */
#include "app/settings/SettingInfo.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Entry.h"
#include "app/shell/Hint.h"
#include "platform/ui/BoundControls.h"
#include "platform/os/Dialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Frame3D.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

VKT_REGISTER_FORM(SettingInfo);

namespace {

constexpr quint32 kListYellow = 0x00CAEFFD;   // RGB FDEFCA
constexpr quint32 kHeadingNavy = 0x00800000;  // RGB 000080
constexpr quint32 kStockBox = 0x00D5F2A4;     // RGB A4F2D5
constexpr quint32 kStockLabel = 0x00DBF7A8;   // RGB A8F7DB

// Shared by every label and heading on the screen.
const QString kLabelFont = QStringLiteral("ＭＳ Ｐゴシック");

// back lets the stock panel's labels take their own colour; autofill is what makes the colour
// visible.
QLabel* makeLabel(const QString& text, QWidget* parent, quint32 back = FormGrey) {
    auto* l = new QLabel(text, parent);
    QFont f(kLabelFont);
    f.setPointSize(12);
    l->setFont(f);
    l->setAutoFillBackground(true);
    SetBackColor(l, back);
    return l;
}

// Headings leave autofill off, so they show the panel's colour behind their navy text.
QLabel* makeHeading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f(kLabelFont);
    f.setPointSize(12);
    f.setBold(true);
    l->setFont(f);
    SetForeColor(l, kHeadingNavy);
    return l;
}

// The button column, visible on every tab; the screen has no function keys.
const FormButton<SettingInfo> kSettingInfoButtons[] = {
    {0, u"cmd戻る", u"戻る", &Form::BackButton, {60, 60, 735, 885}},
    {0, u"cmdメニュー", u"ﾒﾆｭｰ", &Form::MenuButton, {60, 960, 735, 885}},
    {0, u"cmd登録", u"登録", &SettingInfo::cmd登録_Click, {60, 1860, 735, 840}},
    {0, u"cmd削除", u"削除", &SettingInfo::cmd削除_Click, {60, 2715, 735, 840}},
    {0, u"cmdクリア", u"クリア", &SettingInfo::Clear設定, {60, 3585, 735, 840}},
    {0, u"cmd閉じる", u"閉じる", &Form::CloseToMenu, {60, 4440, 735, 900}},
};

// Names of the steps, passed to ReportDbFailure and to RunEntry's what so that a message says
// which step failed.
const QString kInfoRead = QStringLiteral("設定の読み込み");
const QString kEntry = QStringLiteral("設定の登録");
const QString kEnvRead = QStringLiteral("ファイルの場所の読み込み");
const QString kEnvEntry = QStringLiteral("ファイルの場所の登録");
// What the user can still do while the settings cannot be read.
const QString kLocationAdvice = QStringLiteral(
    "設定は表示も登録もできません。データファイルの場所が違うときは「データパス」で正しい場所を指定して登録してください"
    "（次回の起動から使われます）。");

}  // namespace

// build runs here, so every control and typed pointer exists before Form_Load fills them.
SettingInfo::SettingInfo() : Form(QStringLiteral("SettingInfo")) {
    Setup(QStringLiteral("設定"), 12030, 6885);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    build();
}

// Makes the control for one table entry, sized and limited by its kind, and records it in
// controls_ under its control name, which every later lookup uses.
QWidget* SettingInfo::makeControl(const 設定Desc& s, QWidget* parent) {
    QWidget* w = nullptr;
    switch (s.kind) {
    case 設定Kind::Check: {
        auto* c = new QCheckBox(parent);
        w = c;
        break;
    }
    case 設定Kind::List: {
        auto* c = new ComboBox(parent, s.control);
        c->SetWords(s.words);
        SetInputPalette(c, kListYellow);
        w = c;
        break;
    }
    case 設定Kind::Number: {
        auto* n = new NumberBox(parent, s.control);
        n->SetPattern(s.pattern);
        n->SetRange(double(s.minimum), double(s.maximum));
        // Counter boxes get a wider box (1500 twips against 900) for their larger range.
        n->setMaximumWidth(TwipsToPixels(s.counter ? 1500 : 900));
        w = n;
        break;
    }
    case 設定Kind::Date: {
        auto* d = new DateBox(parent, s.control);
        w = d;
        break;
    }
    case 設定Kind::Text: {
        auto* t = new TextBox(parent, s.control);
        if (s.column == QStringLiteral("YubinLocalEria")) t->SetMaxChars(50);
        w = t;
        break;
    }
    }
    // Check boxes take no input palette, and lists already have the yellow one.
    if (s.kind != 設定Kind::Check && s.kind != 設定Kind::List) SetInputPalette(w);
    w->setObjectName(s.control);
    // A second entry with the same control name would replace the first in controls_.
    controls_.insert(s.control, w);
    return w;
}

// Lays out the tab strip and its panels, makes one control per table entry, then takes typed
// pointers, hint buttons, the button column and the two file pickers.
void SettingInfo::build() {
    SSTab1 = new TabStrip(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    PlaceTwips(SSTab1, 60, 60, 10860, 6765);
    const QString tabCaptions[] = {QStringLiteral("共通項目"), QStringLiteral("売上関連"), QStringLiteral("仕入・在庫関連")};
    const QString headings[] = {QStringLiteral("共通項目"), QStringLiteral("売上関連項目"), QStringLiteral("仕入関連項目")};

    QWidget* pages[3];
    QWidget* areas[4];  // 0..2 the tabs' panels, 3 the stock panel
    QGridLayout* grids[4];
    for (int t = 0; t < 3; ++t) {
        pages[t] = SSTab1->AddPage(tabCaptions[t]);
        auto* v = new QVBoxLayout(pages[t]);
        v->setContentsMargins(6, 4, 6, 4);
        v->setSpacing(2);
        auto* area = new Frame3D(pages[t], QStringLiteral("Frame%1").arg(t + 1));
        auto* av = new QVBoxLayout(area);
        av->setContentsMargins(4, 2, 4, 2);
        av->setSpacing(2);
        QLabel* heading = makeHeading(headings[t], area);
        // The sales tab's hint button stands at the top right: the panels start below it.
        if (t == 1) heading->setMinimumHeight(TwipsToPixels(690));
        av->addWidget(heading);
        grids[t] = new QGridLayout;
        grids[t]->setSpacing(2);
        av->addLayout(grids[t]);
        // The stretch keeps the panels at the top of each tab.
        av->addStretch(1);
        v->addWidget(area, 1);
        areas[t] = area;
    }
    {
        auto* area = new Frame3D(pages[2], QStringLiteral("Frame在庫"));
        auto* av = new QVBoxLayout(area);
        av->setContentsMargins(4, 2, 4, 2);
        av->setSpacing(2);
        av->addWidget(makeHeading(QStringLiteral("在庫関連項目"), area));
        grids[3] = new QGridLayout;
        grids[3]->setSpacing(2);
        av->addLayout(grids[3]);
        // The cast relies on pages[2]'s layout being the QVBoxLayout made in the loop above, so
        // the stock panel goes below the third tab's panel.
        static_cast<QVBoxLayout*>(pages[2]->layout())->addWidget(area);
        areas[3] = area;
    }

    // Panels in table order, two to a row; a panel with a path or the tax
    // line takes a whole row.
    int cell[4] = {0, 0, 0, 0};
    QHBoxLayout* panel = nullptr;
    QWidget* panelWidget = nullptr;
    QString panelLabel;
    const auto& table = 設定Table();
    for (size_t i = 0; i < table.size(); ++i) {
        const 設定Desc& s = table[i];
        // Stock entries go to the stock panel whatever tab they name.
        const int a = s.stockPanel ? 3 : s.tab;
        QWidget* parent = areas[a];
        // An entry that does not join the previous one opens a new framed panel; the null check
        // covers the first entry.
        if (!s.joinsPrevious || !panel) {
            // Wide panels are the date, the tax line, the two paths, and any entry whose next
            // entry is a joined text entry (chkYubinEria with txtYubinEriaName).
            const bool wide = s.kind == 設定Kind::Date || s.control == QStringLiteral("txt税率") ||
                              s.control == QStringLiteral("txtDataPath") || s.control == QStringLiteral("txtYubinPath") ||
                              (i + 1 < table.size() && table[i + 1].joinsPrevious && table[i + 1].kind == 設定Kind::Text);
            panelWidget = new QFrame(parent);
            static_cast<QFrame*>(panelWidget)->setFrameShape(QFrame::StyledPanel);
            panelWidget->setAutoFillBackground(true);
            SetBackColor(panelWidget, s.control == QStringLiteral("chk在庫管理") ? kStockBox : FormGrey);
            panel = new QHBoxLayout(panelWidget);
            panel->setContentsMargins(4, 1, 4, 1);
            panel->setSpacing(4);
            // cell counts half rows: row is cell/2, column cell%2. A wide panel at cell 3 (row 1,
            // right) moves to cell 4 (row 2, left), spans both columns, and leaves cell at 6.
            if (wide && cell[a] % 2) ++cell[a];
            grids[a]->addWidget(panelWidget, cell[a] / 2, cell[a] % 2, 1, wide ? 2 : 1);
            cell[a] += wide ? 2 : 1;
            panelLabel.clear();
        }
        // Entries in one panel that share a label show it once: the three 税処理 lists get a single
        // label. Clearing panelLabel for each new panel makes a new panel show its label again.
        if (s.label != panelLabel) {
            QLabel* l = makeLabel(s.label, panelWidget, s.control == QStringLiteral("chk在庫管理") ? kStockLabel : FormGrey);
            // The label's name drops the control's three-letter prefix: chk商品区分 gives lbl商品区分.
            l->setObjectName(QStringLiteral("lbl") + s.control.mid(3));
            // Check and list labels stretch, pushing their control to the right; text boxes
            // stretch themselves instead.
            panel->addWidget(l, s.kind == 設定Kind::Check || s.kind == 設定Kind::List ? 1 : 0);
            panelLabel = s.label;
        }
        QWidget* c = makeControl(s, panelWidget);
        panel->addWidget(c, s.kind == 設定Kind::Text ? 1 : 0);
        if (s.control == QStringLiteral("txt税率2")) panel->addWidget(makeLabel(QStringLiteral("%"), panelWidget));
        if (s.control == QStringLiteral("txt税率2")) panel->addStretch(1);
        // Each path row gets a folder button, kept as Command5 for the data path and Command4 for
        // the dictionary; the pickers are connected after the loop, once both exist.
        if (s.control == QStringLiteral("txtDataPath") || s.control == QStringLiteral("txtYubinPath")) {
            auto* b = new CommandButton(panelWidget);
            b->setObjectName(s.control == QStringLiteral("txtDataPath") ? QStringLiteral("Command5")
                                                                         : QStringLiteral("Command4"));
            b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
            panel->addWidget(b);
            (s.control == QStringLiteral("txtDataPath") ? Command5 : Command4) = b;
        }
    }

    // Typed pointers come from controls_ by name; qobject_cast gives null when the control is of
    // another kind.
    txt税率 = number(QStringLiteral("txt税率"));
    txt税率2 = number(QStringLiteral("txt税率2"));
    txt税実施 = qobject_cast<DateBox*>(control(QStringLiteral("txt税実施")));
    txtYubinEriaName = qobject_cast<TextBox*>(control(QStringLiteral("txtYubinEriaName")));
    txtDataPath = qobject_cast<TextBox*>(control(QStringLiteral("txtDataPath")));
    txtYubinPath = qobject_cast<TextBox*>(control(QStringLiteral("txtYubinPath")));

    // Hint buttons, one per tab.
    const struct { CommandButton* SettingInfo::*b; const char* name; QWidget* parent; int left, top; } hints[] = {
        {&SettingInfo::cmdHint, "cmdHint", pages[0], 9840, 5340},
        {&SettingInfo::cmdHint2, "cmdHint2", pages[1], 9840, 120},
        {&SettingInfo::cmdHint3, "cmdHint3", areas[2], 9840, 3660},
    };
    for (const auto& h : hints) {
        auto* b = MakeButton(h.parent, QString::fromLatin1(h.name), QString(), {h.left, h.top, 735, 690});
        b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
        b->setToolTip(QStringLiteral("ヒント"));
        // raise keeps each hint button above the panels it overlaps.
        b->raise();
        this->*h.b = b;
        const QString name = QString::fromLatin1(h.name);
        // name is copied into the lambda, so it outlives the loop.
        connect(b, &QPushButton::clicked, this, [this, name] { ShowHint(this, name); });
    }

    SetButtons(MakeFrame(this, QStringLiteral("Frame6"), {10980, 540, 870, 5430}), kSettingInfoButtons);
    connect(Command5, &QPushButton::clicked, this, [this] {
        pickFile(txtDataPath, QStringLiteral("MDB ファイル(*.mdb)|vkt2data.mdb|"), QStringLiteral("データファイルを指定する"));
    });
    connect(Command4, &QPushButton::clicked, this, [this] {
        pickFile(txtYubinPath, QStringLiteral("MDB ファイル(*.mdb)|yubin2000.mdb|"), QStringLiteral("郵便番号辞書を指定する"));
    });
}

// Each of these gives null for an unknown name or a control of another kind.
QCheckBox* SettingInfo::check(const QString& name) const { return qobject_cast<QCheckBox*>(control(name)); }
ComboBox* SettingInfo::list(const QString& name) const { return qobject_cast<ComboBox*>(control(name)); }
NumberBox* SettingInfo::number(const QString& name) const { return qobject_cast<NumberBox*>(control(name)); }

// Clear設定 sets the date patterns and list words before Read設定 overwrites the values; ReadEnv runs
// separately, so a failure of one read does not stop the other.
void SettingInfo::Form_Load() {
    CenterOnScreen();
    Clear設定();
    Read設定();
    ReadEnv();
}

Value SettingInfo::valueOf(const 設定Desc& s) const { return ControlValue(control(s.control)); }

void SettingInfo::setValue(const 設定Desc& s, const Value& v) { SetControlValue(control(s.control), v); }

// Records each counter as now shown; Entry設定 writes only counters that differ from this.
void SettingInfo::rememberCounters() {
    for (const auto& s : 設定Table())
        if (s.counter) counterBaseline_.insert(s.column, valueOf(s));
}

void SettingInfo::Clear設定() {
    // The date display in force, not the word on the screen, picks the
    // patterns; an empty one is the era calendar.
    if (自社情報Settings.年号 == QStringLiteral("西暦")) {
        txt税実施->SetPatterns(QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyy年 mm月"));
        txt税実施->setFixedWidth(TwipsToPixels(1545));
    } else {
        txt税実施->SetPatterns(QStringLiteral("ggg ee年mm月dd日"), QStringLiteral("ggg ee年mm月dd日"),
                               QStringLiteral("ggg ee年 mm月"));
        txt税実施->setFixedWidth(TwipsToPixels(2115));
    }
    for (const auto& s : 設定Table()) {
        // The words are set again before the cleared value, so the cleared word is in the list.
        if (s.kind == 設定Kind::List) list(s.control)->SetWords(s.words);
        setValue(s, s.cleared);
    }
    // After clearing, the cleared counters are the baseline, so 削除 finds no counter changed.
    rememberCounters();
}

void SettingInfo::Blank設定() {
    for (const auto& s : 設定Table()) setValue(s, Value());
}

// Resetting readFailure_ first lets a later successful read lift the refusals in 登録 and 削除.
void SettingInfo::Read設定() {
    std::optional<設定Values> values;
    readFailure_.reset();
    try {
        values = Read設定Values();
    } catch (const DbError& e) {
        // Empty boxes rather than defaults that would pass for stored values;
        // nothing of them can be stored while the row cannot be read.
        readFailure_ = e;
        Blank設定();
        ReportDbFailure(e, kInfoRead, kLocationAdvice);
        return;
    }
    // No stored row: the controls show the cleared defaults.
    if (!values) {
        Clear設定();
        return;
    }
    for (const auto& s : 設定Table())
        if (!s.column.isEmpty()) setValue(s, values->value(s.column, s.cleared));
    rememberCounters();
}

// On failure the path boxes keep what they held, and envFailure_ keeps the locations from being
// saved.
void SettingInfo::ReadEnv() {
    envFailure_.reset();
    try {
        const EnvPaths p = ReadEnvPaths();
        txtDataPath->setText(p.DataPath);
        txtYubinPath->setText(p.YubinPath);
    } catch (const DbError& e) {
        envFailure_ = e;
        ReportDbFailure(e, kEnvRead, QStringLiteral("ファイルの場所は登録できません。ほかの設定は登録できます。"));
    }
}

EnvPaths SettingInfo::gatherEnv() const { return {txtDataPath->text(), txtYubinPath->text()}; }

// BadLocation runs as the check before writing; true only when RunEntry reports Done.
bool SettingInfo::EntryEnvAlone() {
    const EnvPaths env = gatherEnv();
    return RunEntry({.subject = QStringLiteral("ファイルの場所"),
                     .done = Msg::その他注意,
                     .doneSubject = QStringLiteral("ファイルの場所を登録しました。次回の起動から使われます。\n"
                                                   "ほかの設定はデータファイルを読めないため登録していません。"),
                     .notice = EntryDesc::Notice::Always,
                     .what = kEnvEntry,
                     .check = [&] { return locationsExist(env); }},
                    [&] { WriteEnvPaths(env); }) == EntryResult::Done;
}

bool SettingInfo::locationsExist(const EnvPaths& env) {
    if (const QString bad = BadLocation(env); !bad.isEmpty()) {
        ShowMsg(Msg::その他ファイルなし, bad);
        return false;
    }
    return true;
}

bool SettingInfo::Entry設定(bool withLocations) {
    // Without the stored row the settings cannot be stored; the locations,
    // kept in the work file, can, so that a wrong data-file location can be
    // corrected here.
    if (readFailure_) {
        // 登録 can still store the locations when they were read; otherwise, and for 削除, the read
        // failure is reported again.
        if (withLocations && !envFailure_) return EntryEnvAlone();
        ReportDbFailure(*readFailure_, kEntry, kLocationAdvice);
        return false;
    }
    設定Save save;
    for (const auto& s : 設定Table()) {
        if (s.column.isEmpty()) continue;
        const Value v = valueOf(s);
        save.shown.insert(s.column, v);
        // 削除 stores the defaults but never the counters.
        if (s.counter && withLocations && !(v == counterBaseline_.value(s.column))) save.counters << s.column;
    }
    // The locations go with the settings unless the work file cannot be read.
    if (withLocations && !envFailure_) save.env = gatherEnv();
    // A counter below the stored one is reported by its label, and its tab and box get the focus.
    // Write設定 repeats this test inside its transaction.
    const auto check = [&] {
        if (const QString low = LowerCounter(save); !low.isEmpty()) {
            const 設定Desc* s = Find設定ByColumn(low);
            ShowMsg(Msg::入力範囲外, s->label);
            SSTab1->setCurrentIndex(s->tab);
            control(s->control)->setFocus();
            return false;
        }
        return !save.env || locationsExist(*save.env);
    };
    // The completion names 自社情報, the row the settings live in.
    if (RunEntry({.subject = QStringLiteral("設定"), .doneSubject = QStringLiteral("自社情報"), .what = kEntry, .check = check},
                 [&] { Write設定(save); }) != EntryResult::Done)
        return false;
    // The written counters become the new baseline, so a second 登録 does not send them again.
    for (const QString& c : save.counters) counterBaseline_.insert(c, save.shown.value(c));
    if (withLocations && envFailure_)
        ReportDbFailure(*envFailure_, kEnvEntry, QStringLiteral("ほかの設定は登録しました。"));
    // After a save, the first tab and the tax rate take the focus.
    SSTab1->setCurrentIndex(0);
    txt税率->setFocus();
    return true;
}

void SettingInfo::cmd登録_Click() {
    Entry設定(true);
    // Whatever the answer, the shared settings hold what the row holds; a row
    // that cannot be read has been told already.
    if (readFailure_) return;
    try {
        // A failing reload is reported but not thrown further.
        Load自社情報();
    } catch (const DbError& e) {
        ReportDbFailure(e, kInfoRead);
    }
}

void SettingInfo::cmd削除_Click() {
    // The boxes stay empty while the row cannot be read: defaults on them
    // would pass for stored values.
    if (readFailure_) {
        ReportDbFailure(*readFailure_, QStringLiteral("設定の削除"), kLocationAdvice);
        return;
    }
    // Clearing first makes the defaults what gets stored; with withLocations false, neither
    // locations nor counters are written.
    Clear設定();
    Entry設定(false);
}


void SettingInfo::pickFile(TextBox* box, const QString& filter, const QString& title) {
    FileDialogParams p;
    p.Filter = filter;
    p.FilterIndex = 1;
    p.DialogTitle = title;
    const QFileInfo current(box->text());
    // The dialog opens in the folder of the current path when that folder exists, otherwise in the
    // data folder.
    p.InitialDir = !box->text().isEmpty() && current.absoluteDir().exists() ? current.absolutePath() : DataEnv.DataFolder;
    // A cancelled dialog (zero) leaves the box as it was.
    if (ShowOpenDialog(this, p) != 0) box->setText(p.FilePath);
}
