#pragma once
// A program folder with fresh data and work files, scripted message boxes and
// the stand-ins for the menu and the hint window, for the screen tests.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/StartUp.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/MessageBox.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The home screen and, where the shell's own is not linked, the hint window.
class StandInForm : public Form {
public:
    explicit StandInForm(const QString& name) : Form(name) {}
};

class ScreenTest : public ::testing::Test {
protected:
    using R = MessageBox::Result;
    void SetUp() override {
        自社情報Settings = {};
        FormStack.clear();
        RegisterForm(QStringLiteral("MainMenu"), [] { return new StandInForm(QStringLiteral("MainMenu")); });
        if (!IsFormRegistered(QStringLiteral("Hint")))
            RegisterForm(QStringLiteral("Hint"), [] { return new StandInForm(QStringLiteral("Hint")); });
        RunStartUp(folder.path());
        DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
        script = std::make_unique<MessageBoxScript>();
    }
    void TearDown() override {
        script.reset();
        Form::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FormStack.clear();
        CloseDatabases();
    }
    void addRow(const QString& assignments = QString()) {
        DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
        if (!assignments.isEmpty())
            DataEnv.DataDB.execute(
                QStringLiteral("update 自社情報 set %1 where rowid = last_insert_rowid()").arg(assignments));
    }
    Value col(const QString& column) const {
        return DataEnv.DataDB.scalar(QStringLiteral("select %1 from 自社情報 order by rowid").arg(quoteIdent(column)));
    }
    int rows() const { return int(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt()); }
    // Every column of every row, for "nothing changed".
    QStringList snapshot() const {
        QStringList out;
        for (const char* sql : {"select * from 自社情報 order by rowid", "select * from 管理 order by rowid"}) {
            Recordset rs = DataEnv.DataDB.openRecordset(QString::fromUtf8(sql));
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i) out << rs.fieldName(i) + u'=' + debugString(rs.value(i));
        }
        return out;
    }
    template <class F> F* open(const QString& name) {
        auto* f = qobject_cast<F*>(ShowForm(name));
        EXPECT_NE(f, nullptr);
        if (f) {
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        }
        return f;
    }
    bool loaded(const QString& name) const { return Form::Find(name) != nullptr; }
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QStringList texts() const {
        QStringList out;
        for (const auto& s : script->Shown()) out << s.text;
        return out;
    }

    TempProgramFolder folder;
    std::unique_ptr<MessageBoxScript> script;
};
