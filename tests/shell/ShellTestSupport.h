#pragma once
// A start-up on a program folder of its own: shared state reset before and
// after each test, the clock fixed, message boxes and the compaction panel
// recorded instead of shown.
#include "app/base/Clock.h"
#include "app/base/Compaction.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/Schema.h"
#include "app/base/StartUp.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEnv();
        // A 2nd of the month: the default schedule ("月１回") compacts nothing.
        setToday(QDate(2024, 5, 2));
        SetMsgPresenter([this](const MsgBoxSpec& def) {
            boxes.push_back(def);
            return def.buttons == MsgBoxSpec::Buttons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
        });
        SetCompactionPanelHook([this](const QString& text) { panelTexts << text; });
    }
    void TearDown() override {
        resetEnv();
        SetClockForTests(std::nullopt);
        SetMsgPresenter({});
        SetCompactionPanelHook({});
    }

    static void resetEnv() {
        CloseDatabases();
        DataEnv.ProgramFolder.clear();
        DataEnv.DataFolder.clear();
        DataEnv.DataFilePath.clear();
        DataEnv.WorkFilePath.clear();
        DataEnv.YubinFolder.clear();
        DataEnv.YubinFilePath.clear();
        DataEnv.DenpyoImgFolder.clear();
        DataEnv.DataPath = Value();
        DataEnv.YubinPath = Value();
        自社情報Settings = 自社情報Rec();
    }
    static void setToday(QDate d) { SetClockForTests(QDateTime(d, QTime(9, 30))); }

    // Starts the program on the test's folder; the databases stay open.
    QStringList start() { return RunStartUp(dir.path()); }
    // Starts, then closes again, so the files exist for the test to prepare.
    void startAndClose() {
        const QStringList errors = start();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        CloseDatabases();
    }
    QString dataFile() const { return dir.dataFolder() + QStringLiteral("Vkt2Data.mdb"); }
    QString workFile() const { return dir.dataFolder() + QStringLiteral("Vkt2Work.mdb"); }

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    TempProgramFolder dir;
    std::vector<MsgBoxSpec> boxes;
    QStringList panelTexts;
};

// Runs statements on a database file by itself, outside the program's workspace.
inline void onFile(const QString& path, const QStringList& statements) {
    Workspace ws;
    const OpenResult r = ws.open(path, QString());
    ASSERT_TRUE(r.dataError.isEmpty()) << r.dataError.toStdString();
    for (const auto& s : statements) ws.data().execute(s);
}
