// Every window of the program shows all of its captions and the widest value
// of each formatted box, nothing lies hidden under a neighbour, and every
// window fits the screen's available area. Run at 96 and at 120 dpi (ctest
// runs this program on each screen set-up; see CMakeLists.txt).
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
#include "app/core/lines.h"
#include "app/masters/ProductPanel.h"
#include "app/shell/MainMenu.h"
#include "finders/LookupClasses.h"
#include "platform/com/Com.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "screens/Fit.h"
#include "shell/ShellFixture.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QDir>
#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the busiest screens, saved in the build folder
// (screenshots/<dpi>/) for people to look at.
void savePicture(Form* f) {
    static const QStringList pictured{u"Uden"_s, u"SiireDen"_s, u"Mitumori"_s, u"Hosyu"_s, u"SettingInfo"_s, u"FrmWatchCenter"_s};
    if (!pictured.contains(f->formName())) return;
    const QScreen* s = f->screen();
    const int dpi = s ? qRound(s->logicalDotsPerInch() * s->devicePixelRatio()) : 96;
    const QString dir =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots/%1dpi").arg(dpi));
    QDir().mkpath(dir);
    f->grab().save(dir + u'/' + f->formName() + QStringLiteral(".png"), "PNG");
}

// A panel open on its screen, with a margin of what is around it, saved
// beside the screens' pictures (screenshots/<dpi>/panels/).
void savePanelPicture(Form* f, QWidget* panel) {
    const QScreen* s = f->screen();
    const int dpi = s ? qRound(s->logicalDotsPerInch() * s->devicePixelRatio()) : 96;
    const QString dir = QDir(QCoreApplication::applicationDirPath())
                            .absoluteFilePath(QStringLiteral("../screenshots/%1dpi/panels").arg(dpi));
    QDir().mkpath(dir);
    const QRect at = QRect(panel->mapTo(f, QPoint(0, 0)), panel->size()).adjusted(-24, -24, 24, 24) & f->rect();
    f->grab(at).save(dir + u'/' + f->formName() + u'_' + panel->objectName() + QStringLiteral(".png"), "PNG");
}

class ScreenFit : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        menu->show();
        flush();
    }

    // The problems of a screen shown the way the menu shows it.
    static QStringList problemsOf(const QString& name) {
        Form* f = ShowForm(name);
        if (!f) return {name + QStringLiteral(": not shown")};
        flush();
        // The maintenance screen lists the removable media of the machine it
        // runs on; measured with those of a desktop with one USB stick.
        if (auto* media = f->findChild<ComboBox*>(u"cmbFDD"_s)) {
            media->SetWords({u"/media/user/USB DISK"_s});
            media->setCurrentIndex(0);
        }
        const QStringList out = FitProblemsOnEveryPage(f);
        savePicture(f);
        if (Form::Find(name)) f->Unload();
        flush();
        return out;
    }
};

std::string report(const QStringList& problems) {
    const QScreen* s = QGuiApplication::primaryScreen();
    return QStringLiteral("at %1 dpi:\n%2")
        .arg(s ? s->logicalDotsPerInch() * s->devicePixelRatio() : 0.0)
        .arg(problems.join(u'\n'))
        .toStdString();
}

// Every screen in both date displays: the era dates are the widest.
TEST_F(ScreenFit, EveryRegisteredScreenAndTheMenu) {
    QStringList problems = FitProblemsOnEveryPage(menu.get());
    const QStringList names = RegisteredFormNames();
    EXPECT_GE(names.size(), 32 + 20);
    for (const QString display : {u"西暦"_s, u"和暦"_s}) {
        自社情報Settings.年号 = display;
        for (const QString& name : names)
            for (const QString& p : problemsOf(name))
                if (!problems.contains(p)) problems << p;
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// The lookups, each shown modally by its component as a screen asks for it.
TEST_F(ScreenFit, LookupWindows) {
    const QString data = DataEnv.DataFilePath, work = DataEnv.WorkFilePath, yubin = DataEnv.YubinFilePath;
    struct Lookup {
        const LookupClass& cls;
        const char16_t* window;
        const char16_t* show;
        std::vector<std::pair<QString, QString>> inputs;
    };
    const Lookup lookups[] = {
        {ItemLookupClass, u"FrmSyohinSanST", u"show", {{u"pcDataFileName"_s, data}}},
        {CustomerLookupClass, u"FrmKokyakuST", u"FormShow", {{u"pcDataFile"_s, data}}},
        {SupplierLookupClass, u"FrmSiiresakiST", u"FormShow", {{u"pcDataFile"_s, data}}},
        {MemoLookupClass, u"FrmMemoST", u"show", {{u"CpDataFile"_s, data}, {u"CpWorkFile"_s, work}}},
        {PostalLookupClass, u"Frm郵便番号検索", u"ShowDialog", {{u"DataFile"_s, data}, {u"YubinFile"_s, yubin}}},
    };
    QStringList problems;
    for (const Lookup& l : lookups) {
        const QString window = QString::fromUtf16(l.window);
        ComObject o = Com::create(l.cls.clsid, l.cls.iid);
        for (const auto& [name, value] : l.inputs) o.put(name, value);
        if (l.cls.clsid == PostalLookupClass.clsid) o.call(u"Prepare"_s);
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (Form* w = Form::Find(window)) {
                shown = true;
                problems += FitProblemsOnEveryPage(w);
                w->Unload();
            }
        });
        o.call(QString::fromUtf16(l.show));
        EXPECT_TRUE(shown) << window.toStdString();
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// The hint, information and recovery windows, and a date box's calendar.
TEST_F(ScreenFit, SmallWindowsAndTheCalendar) {
    QStringList problems;
    for (const char* name : {"Hint", "FrmInfo"}) problems += problemsOf(QString::fromUtf8(name));
    // The recovery window names the interrupted slip: the longest number and
    // a customer name at its byte limit.
    WatchCenterInfo.処理区分 = u"売上伝票"_s;
    WatchCenterInfo.伝票番号 = u"999999999"_s;
    WatchCenterInfo.日付 = u"2028/12/28"_s;
    WatchCenterInfo.顧客名 = QString(20, QChar(0x6F22));
    problems += problemsOf(u"FrmWatchCenter"_s);
    Form* slip = ShowForm(QStringLiteral("Uden"));
    ASSERT_NE(slip, nullptr);
    auto* date = slip->findChild<DateBox*>(QStringLiteral("txt日付"));
    ASSERT_NE(date, nullptr);
    date->ShowCalendar();
    flush();
    ASSERT_NE(date->Calendar(), nullptr);
    problems += FitProblems(date->Calendar());
    date->Calendar()->hide();
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// Captions a slip screen changes as it is used: each mode of the line-mode
// button.
TEST_F(ScreenFit, SlipScreensInEveryLineMode) {
    QStringList problems;
    for (const char* name : {"Uden", "SiireDen", "Mitumori"}) {
        Form* f = ShowForm(QString::fromUtf8(name));
        ASSERT_NE(f, nullptr) << name;
        flush();
        auto* mode = f->findChild<QPushButton*>(u"cmd行モード"_s);
        ASSERT_NE(mode, nullptr) << name;
        QStringList seen;
        while (!seen.contains(mode->text())) {
            seen << mode->text();
            for (const QString& p : FitProblems(f))
                if (!problems.contains(p)) problems << p;
            mode->click();
        }
        EXPECT_GE(seen.size(), 2) << name;
        // A line being typed in: the editor of each kind of cell holds its
        // text within the line's pitch.
        auto* grid = f->findChild<DataGrid*>(u"Grid明細"_s);
        ASSERT_NE(grid, nullptr) << name;
        for (int col = 1; col < grid->ColumnCount(); ++col) {
            if (grid->Column(col).desc.hidden || grid->Column(col).desc.locked) continue;
            grid->SetCurrentCell(0, col);
            grid->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
            flush();
            if (!grid->IsEditing()) continue;
            for (QWidget* editor : grid->findChildren<QWidget*>()) {
                if (!editor->isVisible() || !(qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor))) continue;
                if (qobject_cast<QComboBox*>(editor->parentWidget())) continue;
                for (const QString& p : CellEditorProblems(f, editor))
                    if (!problems.contains(p)) problems << p;
                // Dropped unwritten, as Esc would (the screen takes Esc first
                // and closes).
                auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget());
                emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            }
            flush();
        }
        f->Unload();
        flush();
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// Every panel a button opens over its screen: the register and print
// choices, the detail panels, the memo, condition and proviso panels. Each
// is measured open, like the rest of its screen, and hides all it stands
// over: nothing of the button row or the grid beneath shows between its
// controls.
TEST_F(ScreenFit, PanelsOpenedByAButtonCoverWhatLiesBeneath) {
    // The proviso panels open beside the choice for the stationery that
    // prints a proviso.
    用紙Settings.売上伝票用紙 = u"N-420"_s;
    用紙Settings.請求書用紙 = u"B-650"_s;
    // A line with a product, for the product-detail panels.
    const auto productLine = [](Form* f) {
        auto* grid = f->findChild<DataGrid*>(u"Grid明細"_s);
        ASSERT_NE(grid, nullptr);
        for (int col = 0; col < grid->ColumnCount(); ++col)
            if (grid->Column(col).field == u"商品名"_s) {
                grid->SetCell(0, col, Value(u"ボールペン"_s));
                grid->setFocus();
                grid->SetCurrentCell(0, col);
            }
    };
    struct Way {
        const char16_t* screen;
        const char16_t* button;
        QStringList panels;  // what opens, the first the button's own
        std::function<void(Form*)> before = {};
    };
    const Way ways[] = {
        {u"Uden", u"cmd登録", {u"SelEnt"_s, u"Cn但書"_s}},
        {u"Uden", u"cmd顧客詳細", {u"Con顧客詳細"_s}},
        {u"Uden", u"cmd商品詳細", {u"Cn商品詳細"_s}, productLine},
        {u"SiireDen", u"cmd登録", {u"Cont印刷選択"_s}},
        {u"SiireDen", u"cmd仕入先詳細", {u"Con仕入先詳細"_s}},
        {u"SiireDen", u"cmd伝票メモ", {u"Cnメモ"_s}},
        {u"SiireDen", u"cmd商品詳細", {u"Cn商品詳細"_s}, productLine},
        {u"Mitumori", u"cmd登録", {u"SelEnt"_s}},
        {u"Mitumori", u"cmd支払条件", {u"Ct見積条件"_s}},
        {u"Mitumori", u"cmd伝票メモ", {u"Cnメモ"_s}},
        {u"Mitumori", u"cmd商品詳細", {u"Cn商品詳細"_s}, productLine},
        {u"MitumoriList", u"cmd印刷", {u"SelEnt"_s}},
        {u"MitumoriList", u"cmd検索条件", {u"Ct検索条件"_s}},
        {u"SeikyuList", u"cmd印刷", {u"Sel印刷"_s, u"Cn但書"_s}},
        {u"UriageList", u"cmd請求書", {u"Cn請求書印刷"_s, u"Cn但書"_s}},
        {u"UriageList", u"cmd印刷", {u"SelEnt"_s}},
        {u"SiireList", u"cmd印刷", {u"SelEnt"_s}},
        {u"NyukinList", u"cmd印刷", {u"SelEnt"_s}},
        {u"OdenList", u"cmd印刷", {u"SelEnt"_s}},
        {u"ZaikoList", u"cmd印刷", {u"SelEnt"_s}},
        {u"ZaikoList", u"cmd集計条件", {u"Cn集計条件"_s}},
        {u"ZaikoList", u"cmd商品詳細", {u"Cn商品詳細"_s}},
        {u"Kokyaku", u"cmd詳細", {u"Cn顧客詳細"_s}},
        {u"Kokyaku", u"cmd印刷", {u"Cn印刷選択"_s}},
        {u"Siire", u"cmd詳細", {u"Con仕入先詳細"_s}},
        {u"Siire", u"cmd印刷", {u"SelEnt"_s}},
        {u"syohin", u"cmd詳細", {u"Cn商品詳細"_s}},
        {u"syohin", u"cmd印刷", {u"SelEnt"_s}},
        {u"DaysList", u"cmd印刷", {u"SelEnt"_s}},
        {u"MonthList", u"cmd印刷", {u"SelEnt"_s}},
        {u"JuniList", u"cmd印刷", {u"SelEnt"_s}},
        {u"SyohinJuni", u"cmd印刷", {u"SelEnt"_s}},
        {u"NsYotei", u"cmd印刷", {u"SelEnt"_s}},
        {u"ZanList", u"cmd印刷", {u"SelEnt"_s}},
    };
    QStringList problems;
    for (const Way& way : ways) {
        const QString name = QString::fromUtf16(way.screen), button = QString::fromUtf16(way.button);
        const std::string what = (name + u'.' + button).toStdString();
        Form* f = ShowForm(name);
        ASSERT_NE(f, nullptr) << what;
        flush();
        if (way.before) way.before(f);
        auto* b = f->findChild<QAbstractButton*>(button);
        ASSERT_NE(b, nullptr) << what;
        b->click();
        flush();
        QList<QWidget*> open;
        for (const QString& p : way.panels) {
            auto* panel = f->findChild<QWidget*>(p);
            ASSERT_NE(panel, nullptr) << what << ' ' << p.toStdString();
            EXPECT_TRUE(panel->isVisible()) << what << ' ' << p.toStdString();
            open << panel;
        }
        for (const QString& p : FitProblemsOnEveryPage(f, open))
            if (!problems.contains(p)) problems << p;
        for (QWidget* panel : std::as_const(open)) {
            problems += SeeThroughProblems(f, panel);
            savePanelPicture(f, panel);
        }
        f->Unload();
        flush();
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

// The limits of figures that have no range of their own in their column, by
// screen (empty: any) and field. A slip line's quantity, price and amount
// (kCellLimits) and the columns that carry or sum one of them: the totals of
// a day, a month or a customer are held to the amount a line may reach.
// Slip numbers up to the largest their counters give, shares in per cent.
// Any other figure: nine digits either way, as a box without a range takes.
struct FigureLimit {
    QStringView screen, field, like;  // like: the line column whose limit applies
    double low = 0, high = 0;
};
constexpr FigureLimit kFigureLimits[] = {
    {u"", u"売単価", u"単価"},           {u"", u"仕入単価", u"単価"},         {u"", u"粗利", u"金額"},
    {u"", u"残高", u"金額"},             {u"", u"入金額", u"金額"},           {u"", u"出金額", u"金額"},
    {u"", u"売上金額", u"金額"},         {u"", u"仕入金額", u"金額"},         {u"", u"入金予定額", u"金額"},
    {u"", u"出金予定額", u"金額"},       {u"", u"予定差額", u"金額"},
    {u"", u"構成比", u"", -100, 100},    {u"", u"売上構成比", u"", -100, 100}, {u"", u"仕入構成比", u"", -100, 100},
    {u"", u"数量構成比", u"", -100, 100},
    {u"", u"伝票番号", u"", 1, 9999998}, {u"MitumoriList", u"伝票番号", u"", 1, 999999999},
    {u"MitumoriList", u"売上伝票番号", u"", 1, 9999998}, {u"", u"伝票枚数", u"", 0, 9999998},
    // A ranking's places (a ranking keeps up to 999999), the invoice list's
    // row counter (one a customer).
    {u"", u"no", u"", 1, 999999},        {u"SeikyuList", u"code", u"", 1, 99999},
    // The lines of a day's money slip: three digits.
    {u"", u"行番号", u"", 1, 999},
    // The product master's own limits.
    {u"syohin", u"単価", u"", -商品価格上限, 商品価格上限},          {u"syohin", u"仕入単価", u"", -商品価格上限, 商品価格上限},
    {u"syohin", u"在庫単価", u"", -商品価格上限, 商品価格上限},      {u"syohin", u"在庫数", u"", -商品数量上限, 商品数量上限},
    {u"syohin", u"適正在庫数", u"", -商品数量上限, 商品数量上限},    {u"syohin", u"在庫金額", u"", -商品在庫金額上限, 商品在庫金額上限},
};

std::pair<double, double> figureLimit(const QString& screen, QString field) {
    const auto own = [&](QStringView at) -> const FigureLimit* {
        for (const FigureLimit& l : kFigureLimits)
            if (l.field == field && l.screen == at) return &l;
        return nullptr;
    };
    const FigureLimit* l = own(screen);
    if (!l) l = own(u"");
    if (l && l->like.isEmpty()) return {l->low, l->high};
    if (l) field = l->like.toString();
    for (const CellLimit& line : kCellLimits)
        if (line.field == field) return {line.low, line.high};
    return {-999999999, 999999999};
}

// The text columns of the grids: a word the program writes itself, or a
// phone number, shown whole at its widest; or a text the user types or picks
// from a list of his own (names, units, categories, kinds of money, titles,
// addresses, readings), which may be longer than any column and shows as far
// as its column goes (widest empty). Every text column shown is one of these.
struct TextColumn {
    QStringView field, widest;
};
constexpr TextColumn kTextColumns[] = {
    {u"伝票名", u"仕入伝票"}, {u"伝票区分", u"仕入伝票"}, {u"曜日", u"水"}, {u"電話番号", u"0120-999-9999"},
    {u"商品名"}, {u"品名"}, {u"名称"}, {u"顧客名"}, {u"仕入先名"}, {u"件名"}, {u"担当者"}, {u"住所1"},
    {u"郵便番号", u"999-9999"},
    {u"単位"}, {u"商品区分"}, {u"金種"}, {u"ふりがな"}, {u"住所2"}, {u"敬称"}, {u"sname"},
};
// A long name, as a customer's with its branch: 40 characters.
const QString kLongName = QString(40, QChar(0x6F22));

TextColumn textOf(const QString& field) {
    for (const TextColumn& t : kTextColumns)
        if (t.field == field) return t;
    ADD_FAILURE() << "a text column without a decision whether it shows its text whole: " << field.toStdString();
    return {};
}

// The last column each grid keeps in view without scrolling sideways: a
// slip's line shows its name through its amount, a list the columns read
// most; its name column gives up the room its figures need.
struct InView {
    QStringView screen, field;
};
constexpr InView kInView[] = {
    {u"UriageList", u"金額"}, {u"SiireList", u"金額"},     {u"NyukinList", u"入金額"}, {u"OdenList", u"出金額"},
    {u"MitumoriList", u"件名"}, {u"SeikyuList", u"電話番号"}, {u"ZaikoList", u"在庫金額"}, {u"DaysList", u"出金額"},
    {u"MonthList", u"入金額"}, {u"JuniList", u"伝票枚数"}, {u"SyohinJuni", u"構成比"},  {u"NsYotei", u"予定差額"},
    {u"ZanList", u"構成比"},   {u"Uden", u"金額"},          {u"SiireDen", u"金額"},     {u"Mitumori", u"金額"},
    {u"Nden", u"日付"},        {u"Oden", u"日付"},          {u"Kokyaku", u"住所1"},     {u"Siire", u"郵便番号"},
    {u"syohin", u"仕入単価"},  {u"CodeMaster", u"sname"},
};

QString inViewUpTo(const QString& screen) {
    for (const InView& v : kInView)
        if (v.screen == screen) return v.field.toString();
    return {};
}

// The widest value a grid column shows, as the grid writes it: the day of
// each era whose text is widest; the end of the column's range, or of the
// limit its figures are held to, whose text is widest; a long name.
Value widestValue(const QString& screen, const WorkTableModel::Column& c, const QFontMetrics& fm) {
    QList<Value> candidates;
    switch (c.desc.kind) {
    case CellKind::Date:
        for (const QDate d : WidestDays())
            // A day column without a pattern holds the era form as text.
            candidates << (c.format.isEmpty() ? Value(DateBox::FormatDate(Date(d), u"gee/mm/dd"_s)) : Value(d));
        break;
    case CellKind::Number: {
        auto [low, high] = c.desc.minimum < c.desc.maximum ? std::pair(c.desc.minimum, c.desc.maximum)
                                                           : figureLimit(screen, c.field);
        candidates << Value(low) << Value(high);
        break;
    }
    case CellKind::Text: {
        const QString word = textOf(c.field).widest.toString();
        candidates << Value(word.isEmpty() ? kLongName : word);
        break;
    }
    case CellKind::Check: break;
    }
    Value best;
    for (const Value& v : std::as_const(candidates))
        if (best.isNull() ||
            fm.horizontalAdvance(WorkTableModel::DisplayText(v, c)) > fm.horizontalAdvance(WorkTableModel::DisplayText(best, c)))
            best = v;
    return best;
}

// Every list and slip grid with a row of the widest values: each day and
// figure is shown whole in its column, in both date displays, with whole
// figures and with the quantity and price decimals.
TEST_F(ScreenFit, ListAndSlipGridsShowTheirWidestValuesWhole) {
    const char16_t* screens[] = {u"UriageList", u"SiireList", u"NyukinList", u"OdenList", u"MitumoriList",
                                 u"SeikyuList", u"ZaikoList", u"DaysList",   u"MonthList", u"JuniList",
                                 u"SyohinJuni", u"NsYotei",   u"ZanList",    u"Uden",      u"SiireDen",
                                 u"Mitumori",   u"Nden",      u"Oden", u"Kokyaku", u"syohin", u"Siire", u"CodeMaster"};
    QStringList problems;
    for (const auto& [display, decimals] : {std::pair(u"西暦"_s, u"使用しない"_s), std::pair(u"和暦"_s, u"数量＋単価"_s)}) {
        自社情報Settings.年号 = display;
        自社情報Settings.売上小数 = decimals;
        自社情報Settings.仕入小数 = decimals;
        for (const char16_t* screen : screens) {
            const QString name = QString::fromUtf16(screen);
            Form* f = ShowForm(name);
            ASSERT_NE(f, nullptr) << name.toStdString();
            flush();
            int grids = 0;
            for (DataGrid* g : f->findChildren<DataGrid*>()) {
                if (!g->isVisible()) continue;
                ++grids;
                WorkTableModel* m = g->Model();
                std::vector<Value> row;
                for (int c = 0; c < g->ColumnCount(); ++c)
                    row.push_back(g->Column(c).desc.hidden ? Value() : widestValue(name, g->Column(c), g->fontMetrics()));
                if (!m->IsBound()) {
                    g->SetRows({row});
                } else {
                    // The one row of the grid's work table, written as the
                    // screen's reading writes its rows; the columns the grid
                    // holds itself take their values from it.
                    QStringList names, marks;
                    Params params;
                    for (int c = 0; c < g->ColumnCount(); ++c)
                        if (!row[size_t(c)].isNull() && !g->Column(c).field.isEmpty()) {
                            names << quoteIdent(g->Column(c).field);
                            marks << u"?"_s;
                            params.push_back(row[size_t(c)]);
                        }
                    const QString table = quoteIdent(m->Table());
                    DataEnv.WorkDB.execute(u"delete from "_s + table);
                    DataEnv.WorkDB.execute(u"insert into %1 (%2) values (%3)"_s.arg(table, names.join(u", "), marks.join(u", ")),
                                           params);
                    g->Rebind();
                    for (int c = 0; c < g->ColumnCount(); ++c)
                        if (!row[size_t(c)].isNull() && g->Column(c).field.isEmpty()) g->SetCell(0, c, row[size_t(c)]);
                }
                flush();
                // Sideways, the grid keeps in view its columns up to the
                // one named, with a vertical scroll bar shown as a long list
                // shows it; what lies beyond scrolls into view.
                const int room = g->viewport()->width() - (g->verticalScrollBar()->isVisible()
                                                                ? 0
                                                                : g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g));
                const QString last = inViewUpTo(name);
                const int c = [&] {
                    for (int c = 0; c < g->ColumnCount(); ++c)
                        if (g->Column(c).field == last) return c;
                    return -1;
                }();
                if (c < 0) ADD_FAILURE() << name.toStdString() << " shows no column " << last.toStdString();
                else if (const int right = g->columnViewportPosition(c) + g->columnWidth(c); right > room) {
                    const QString p = u"%1 %2: column %3 ends at %4 px, past the %5 px in view"_s.arg(name, g->objectName(), last)
                                          .arg(right)
                                          .arg(room);
                    if (!problems.contains(p)) problems << p;
                }
                const auto mayCut = [g](int c) {
                    return g->Column(c).desc.kind == CellKind::Text && textOf(g->Column(c).field).widest.isEmpty();
                };
                for (const QString& p : GridRowProblems(f, g, 0, mayCut))
                    if (!problems.contains(p)) problems << p;
            }
            EXPECT_GE(grids, 1) << name.toStdString();
            f->Unload();
            flush();
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << report(problems);
}

}  // namespace
