#pragma once
// A start-up on a program folder of its own that the test prepares first, with
// the compaction panel's texts recorded.
#include "app/base/Clock.h"
#include "app/base/Compaction.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/Schema.h"
#include "app/base/StartUp.h"
#include "support/AppFixture.h"

#include <QFile>

class ShellTest : public AppFixture {
protected:
    ShellTest() : AppFixture(Start::ByTest) {}
    void SetUp() override {
        AppFixture::SetUp();
        recordPanel();
    }

    void stop() override {
        AppFixture::stop();
        recordPanel();
    }

    // Starts, then closes again, so the files exist for the test to prepare.
    void startAndClose() {
        const QStringList errors = start();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        CloseDatabases();
    }
    QString dataFile() const { return folder.dataFolder() + QStringLiteral("Vkt2Data.mdb"); }
    QString workFile() const { return folder.dataFolder() + QStringLiteral("Vkt2Work.mdb"); }

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QStringList panelTexts;

private:
    void recordPanel() {
        SetCompactionPanelHook([this](const QString& text) { panelTexts << text; });
    }
};

// Runs statements on a database file by itself, outside the program's workspace.
inline void onFile(const QString& path, const QStringList& statements) {
    Workspace ws;
    const OpenResult r = ws.open(path, QString());
    ASSERT_TRUE(r.dataError.isEmpty()) << r.dataError.toStdString();
    for (const auto& s : statements) ws.data().execute(s);
}
