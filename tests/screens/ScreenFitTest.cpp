// Every window of the program shows all of its captions and the widest value
// of each formatted box, nothing lies hidden under a neighbour, and every
// window fits the screen's available area. Run at 96 and at 120 dpi (ctest
// runs this program on each screen set-up; see CMakeLists.txt).
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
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
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Pictures of the busiest screens, saved in the build folder
// (screenshots/<dpi>/) for people to look at.
void savePicture(Form* f) {
    static const QStringList pictured{u"Uden"_s, u"SiireDen"_s, u"Mitumori"_s, u"Hosyu"_s, u"SettingInfo"_s};
    if (!pictured.contains(f->formName())) return;
    const QScreen* s = f->screen();
    const int dpi = s ? qRound(s->logicalDotsPerInch() * s->devicePixelRatio()) : 96;
    const QString dir =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots/%1dpi").arg(dpi));
    QDir().mkpath(dir);
    f->grab().save(dir + u'/' + f->formName() + QStringLiteral(".png"), "PNG");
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

}  // namespace
