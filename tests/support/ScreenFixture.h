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
#include <vector>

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

    // Every row of every table of the data and (unless told not to) work
    // files, as text.
    static QStringList snapshot(bool workToo = true) {
        QStringList out;
        std::vector<Database> files{DataEnv.DataDB};
        if (workToo) files.push_back(DataEnv.WorkDB);
        for (const Database& db : files) {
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

    // Makes the statements `action` runs fail one at a time through the
    // statement seam: the first in one run, the second in the next, and so
    // on until a run meets no failure; `prepare`, when given, runs before
    // each run with the seam off. After each failed run every failure report
    // shown must be an exclamation titled with one of `whats` (what was not
    // done) saying so, and none may claim success; a run without a report
    // must have done its work all the same (`doneAnyway`). Then `check` runs
    // with the seam off. The boxes of the last run, which met no failure,
    // stay in `boxes`. Returns the number of failed runs.
    int expectEachStatementFailureReported(const std::function<void()>& action, const QStringList& whats,
                                           const std::function<void()>& check,
                                           const std::function<void()>& prepare = {},
                                           const std::function<bool()>& doneAnyway = {}) {
        int failed = 0;
        for (std::int64_t k = 1;; ++k) {
            if (prepare) prepare();
            boxes.Clear();
            QString sql;  // the failed statement, for the messages
            TestStatementSeam() = {0, k, 0, [&](const QString& text) {
                                       if (TestStatementSeam().count == k) sql = text;
                                   }};
            action();
            const bool met = TestStatementSeam().count >= k;
            TestStatementSeam() = {};
            if (!met) break;
            ++failed;
            int reports = 0;
            for (const MessageBox::Desc& box : boxes.Shown()) {
                EXPECT_FALSE(box.text.contains(QStringLiteral("しました。")))
                    << sql.toStdString() << " failed, yet: " << box.text.toStdString();
                if (box.icon != MessageBox::Icon::Exclamation) continue;
                ++reports;
                EXPECT_TRUE(whats.contains(box.title)) << sql.toStdString() << ": " << box.text.toStdString();
                EXPECT_TRUE(box.text.startsWith(box.title + QStringLiteral("ができませんでした。")))
                    << box.text.toStdString();
            }
            // Only a failure in the tidying after the work is done (a backup
            // emptied, a file's write mode set back) may pass unreported.
            if (reports == 0)
                EXPECT_TRUE(doneAnyway && doneAnyway())
                    << "statement " << k << " failed unreported, the work undone: " << sql.toStdString();
            check();
        }
        return failed;
    }

    // The same for a list's read, from a list of `rows()` rows read before:
    // every failed read leaves the data file as it was and lists none of the
    // rows or all of them, never a part; the last read lists them all and
    // says nothing.
    void expectEachReadFailureReported(const std::function<void()>& read, const std::function<int()>& rows,
                                       const QStringList& whats) {
        const QStringList data = snapshot(false);
        const int all = rows();
        ASSERT_GT(all, 0);
        const int failed = expectEachStatementFailureReported(
            read, whats,
            [&] {
                EXPECT_EQ(snapshot(false), data);
                EXPECT_TRUE(rows() == 0 || rows() == all) << rows() << " of " << all << " rows listed";
            },
            {}, [&] { return rows() == all; });
        EXPECT_GT(failed, 0);
        EXPECT_EQ(rows(), all);
        EXPECT_TRUE(boxes.Shown().isEmpty());
    }

private:
    static void setReadOnly(bool on) {
        const QString pragma = QStringLiteral("pragma query_only = %1").arg(on ? 1 : 0);
        DataEnv.DataDB.execute(pragma);
        DataEnv.WorkDB.execute(pragma);
    }
};
