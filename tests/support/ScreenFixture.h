#pragma once
// A started program for the tests of one screen: open<T>() shows a screen
// the way the menu does and makes it the active window, activate() one by
// its name;
// expectFailedSaveChangesNothing runs an action while both files refuse every
// write and checks that the failure is reported, that no completion is
// claimed and that no row of either file changed.
#include "app/base/DataEnv.h"
#include "platform/db/Database.h"
#include "platform/ui/Form.h"
#include "support/AppFixture.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <functional>

// A screen that only stands in for another: registered under that screen's
// name, it lets a test show it without the screen's own library.
class StandInForm : public Form {
public:
    explicit StandInForm(const QString& name) : Form(name) {}
};

template <class T>
class ScreenFixture : public AppFixture {
protected:
    using AppFixture::AppFixture;

    // Stand-ins for the home screen and, where the shell's own is not
    // linked, the hint window; before SetUp.
    static void RegisterMenuAndHintStandIns() {
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        if (!IsFormRegistered(QStringLiteral("Hint")))
            RegisterForm(QStringLiteral("Hint"), [] { return new StandInForm(QStringLiteral("Hint")); });
    }

    // Shows the screen of class S (registered under its class name) and
    // makes it the active window.
    template <class S = T>
    S* open() {
        auto* f = qobject_cast<S*>(ShowForm(QString::fromUtf8(S::staticMetaObject.className())));
        EXPECT_NE(f, nullptr);
        if (f) {
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        }
        return f;
    }

    // The user's keys, to the widget that has the focus when each is pressed.
    static QWidget* focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
    static void typeText(const QString& text) { TypeText(text); }
    // The user leaves a field with Tab.
    static void leave(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // The entries of a combo's list, in order.
    static QStringList items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The company row the slips' settings are written into (the version of a fresh file).
    static void ensureCompanyRow() {
        if (DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt() == 0)
            DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
    }

    // Shows the registered screen `formName` and makes it the active window,
    // as a user coming back to it does.
    static void activate(const QString& formName) {
        Form* f = ShowForm(formName);
        QApplication::setActiveWindow(f);
        QTest::qWaitForWindowActive(f);
    }

    // Every row of every table of the data and work files, as text.
    static QStringList snapshot() {
        QStringList out;
        for (const Database& db : {DataEnv.DataDB, DataEnv.WorkDB}) {
            Recordset tables = db.openRecordset(QStringLiteral(
                "select name from main.sqlite_master where type = 'table' and name not like 'sqlite%' order by name"));
            for (; !tables.eof(); tables.moveNext()) {
                const QString table = tables.value(0).toString();
                Recordset rs = db.openRecordset(QStringLiteral("select * from main.%1 order by rowid").arg(quoteIdent(table)));
                for (; !rs.eof(); rs.moveNext())
                    for (int i = 0; i < rs.fieldCount(); ++i)
                        out << table + u'.' + rs.fieldName(i) + u'=' + debugString(rs.value(i));
            }
        }
        return out;
    }

    // Yes to every question; the files refuse every write while the action
    // runs. A failure report (an exclamation) must be shown, no completion
    // claimed, and no row of either file changed.
    void expectFailedSaveChangesNothing(const std::function<void()>& action) {
        const QStringList before = snapshot();
        {
            MessageBoxScript yes(QList<MessageBox::Result>(8, MessageBox::Result::Yes));
            setReadOnly(true);
            action();
            setReadOnly(false);
            bool reported = false;
            for (const MessageBox::Desc& box : yes.Shown()) {
                reported = reported || box.icon == MessageBox::Icon::Exclamation;
                EXPECT_FALSE(box.text.contains(QStringLiteral("しました。")))
                    << "a failed save claims success: " << box.text.toStdString();
            }
            EXPECT_TRUE(reported) << "the failure was not reported";
        }
        EXPECT_EQ(snapshot(), before);
    }

private:
    static void setReadOnly(bool on) {
        const QString pragma = QStringLiteral("pragma query_only = %1").arg(on ? 1 : 0);
        DataEnv.DataDB.execute(pragma);
        DataEnv.WorkDB.execute(pragma);
    }
};
