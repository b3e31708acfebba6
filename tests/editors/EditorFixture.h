/*
 * Test base for the layout editors. openEditor opens a form by name through the screen fixture and
 * makes it the active window. The static readers look up a named child control and return what it
 * shows. The database helpers insert, read and dump rows of 印刷フォーム keyed by 型番. A test opens an
 * editor, types through setText or a NumberBox, calls save, then compares col or row with what it
 * expects.
 */
#pragma once
// A started program with the layout editors: opens an editor as the
// stationery screen does, reads what its controls show, types into them and
// reads the editor's row back.
#include "app/editors/LayoutEditor.h"
#include "app/editors/LayoutValues.h"
#include "platform/ui/ColorSwatch.h"
#include "platform/ui/NumberBox.h"
#include "platform/ui/OptionPair.h"
#include "support/ScreenFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

class EditorTest : public ScreenFixture<LayoutEditor> {
protected:
    // When the name opens no LayoutEditor the test records a failure naming the form and gets null
    // back. Otherwise the window is activated and the wait must succeed, so that key clicks and
    // focus checks in the tests reach it.
    LayoutEditor* openEditor(const QString& name) {
        auto* e = qobject_cast<LayoutEditor*>(ShowForm(name));
        EXPECT_NE(e, nullptr) << name.toStdString();
        if (e) {
            QApplication::setActiveWindow(e);
            EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        }
        return e;
    }
    // Finds a control by object name anywhere under the editor. A missing control fails the test
    // with its name, and null is returned to the caller.
    template <class W>
    static W* child(LayoutEditor* e, const QString& name) {
        W* w = e->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    static QString text(LayoutEditor* e, const QString& box) { return child<QLineEdit>(e, box)->text(); }
    static void setText(LayoutEditor* e, const QString& box, const QString& t) { child<QLineEdit>(e, box)->setText(t); }
    // QAbstractButton covers both check boxes and option buttons, so one reader serves the Chk,
    // chk and Opt controls.
    static bool checked(LayoutEditor* e, const QString& box) { return child<QAbstractButton>(e, box)->isChecked(); }
    static Value number(LayoutEditor* e, const QString& box) { return child<NumberBox>(e, box)->GetValue(); }

    // What the field's control shows, in the terms of the field table.
    static Value shown(LayoutEditor* e, const EditorField& f) {
        // Turns each kind of field into one comparable Value: memos give their plain text, offsets
        // and colours their number, switches a bool, and every other kind the line edit's text.
        switch (f.kind) {
        case EdKind::Memo: return child<QPlainTextEdit>(e, f.control)->toPlainText();
        case EdKind::Offset:
        case EdKind::Colour: return number(e, f.control);
        case EdKind::Switch: return checked(e, f.control);
        // The logo zoom is read from the fixed option pair fraロゴズーム, not from f.control, and
        // choice 0 counts as true.
        case EdKind::LogoZoom: return child<OptionPair>(e, QStringLiteral("fraロゴズーム"))->Choice() == 0;
        default: return text(e, f.control);
        }
    }
    static void click(LayoutEditor* e, const QString& button) { child<QPushButton>(e, button)->click(); }
    // 登録 answered Yes.
    void save(LayoutEditor* e) {
        // The Yes answer must be queued before the click, because the confirmation is shown while
        // the click is handled.
        boxes.Answer(R::Yes);
        click(e, QStringLiteral("cmd登録"));
    }

    // Inserts a row that holds only its 型番, then applies the optional assignments as raw SQL (for
    // example "LM = 30, TM = 20"). Columns that are not named keep what the insert left.
    static void insertRow(const QString& code, const QString& assignments = QString()) {
        DataEnv.DataDB.execute(QStringLiteral("insert into 印刷フォーム (型番) values (?)"), {Value(code)});
        if (!assignments.isEmpty())
            DataEnv.DataDB.execute(QStringLiteral("update 印刷フォーム set %1 where 型番 = ?").arg(assignments), {Value(code)});
    }
    // The column name is pasted into the statement, so it is quoted as an identifier; the code is
    // bound as a parameter.
    static Value col(const QString& code, const QString& column) {
        return DataEnv.DataDB.scalar(QStringLiteral("select %1 from 印刷フォーム where 型番 = ?").arg(quoteIdent(column)),
                                     {Value(code)});
    }
    // Flattens every column of the matching rows into "name=value" strings in column order. Two
    // snapshots are equal only when every stored value, Null included, matches.
    static QStringList row(const QString& code) {
        QStringList out;
        Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 印刷フォーム where 型番 = ?"), {Value(code)});
        for (; !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) out << rs.fieldName(i) + u'=' + debugString(rs.value(i));
        return out;
    }
};
