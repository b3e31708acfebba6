/*
 * Checks the OS helpers: conversion of "description|pattern" filter strings, scripted file dialogs
 * that record and answer each call, file length and free space in bytes, NewFile's
 * replace-on-commit, Wait and SetIME. Files live in a QTemporaryDir and widgets are local to each
 * test.
 */
#include "platform/os/Dialogs.h"
#include "platform/os/NewFile.h"
#include "platform/os/Services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each pair becomes "description (patterns)" with semicolons turned into spaces; the trailing "|"
// is optional and a null string gives no filters.
TEST(DialogFilters, FromDescriptionPatternPairs) {
    EXPECT_EQ(DialogFilters(QStringLiteral("MDB ファイル(*.mdb)|*.mdb|")), QStringList({"MDB ファイル (*.mdb)"}));
    EXPECT_EQ(DialogFilters(QStringLiteral("テキスト(*.txt;*.csv)|*.txt;*.csv|すべて|*.*|")),
              QStringList({"テキスト (*.txt *.csv)", "すべて (*.*)"}));
    EXPECT_EQ(DialogFilters(QStringLiteral("Excel|*.xls")), QStringList({"Excel (*.xls)"}));
    EXPECT_TRUE(DialogFilters(QString()).isEmpty());
}

// Scripts nest: while the inner one lives it answers in turn with 1 and the queued path, then with
// 0 and an empty path once its queue is empty; Shown records the params as passed.
TEST(FileDialogScript, RecordsEachDialogAndAnswersInTurnThenCancels) {
    FileDialogScript outer({"/tmp/outer.pdf"});
    {
        FileDialogScript script({"/tmp/a.pdf"});
        FileDialogParams save;
        save.DefaultName = "納品書_000123.pdf";
        save.DialogTitle = "保存";
        EXPECT_EQ(ShowSaveDialog(nullptr, save), 1);
        EXPECT_EQ(save.FilePath, QDir::toNativeSeparators("/tmp/a.pdf"));
        FileDialogParams open;
        EXPECT_EQ(ShowOpenDialog(nullptr, open), 0);  // queue empty: cancelled
        EXPECT_TRUE(open.FilePath.isEmpty());
        ASSERT_EQ(script.Shown().size(), 2);
        EXPECT_EQ(script.Shown()[0].DefaultName, "納品書_000123.pdf");
        EXPECT_EQ(script.Shown()[0].DialogTitle, "保存");
    }
    // The outer script answers again once the inner one has gone.
    FileDialogParams again;
    EXPECT_EQ(ShowSaveDialog(nullptr, again), 1);
    EXPECT_EQ(again.FilePath, QDir::toNativeSeparators("/tmp/outer.pdf"));
    // The inner script took both earlier calls, so outer has seen only the one made after it went.
    EXPECT_EQ(outer.Shown().size(), 1);
}

TEST(FileServices, LengthsInBytesAndFailureValues) {
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.mdb"));
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetFileLength(empty), 0);
    EXPECT_EQ(GetFileLength(dir.filePath(QStringLiteral("missing.mdb"))), -1);
    // An empty file gives 0; a missing file and a directory both give −1.
    EXPECT_EQ(GetFileLength(dir.path()), -1);
    // Past 4 GiB (a sparse file): no 32-bit wrap.
    const QString big = dir.filePath(QStringLiteral("big.mdb"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5,000,000,000 is above 2^32 = 4,294,967,296; where resize fails the test is skipped instead
    // of failing.
    const qint64 size = 5'000'000'000LL;
    if (!f.resize(size)) GTEST_SKIP() << "no sparse files here";
    f.close();
    EXPECT_EQ(GetFileLength(big), size);

    const qint64 free = GetDiskFree(dir.path());
    EXPECT_GT(free, 0);
    // Bytes, not tenths: within a megabyte of what the volume reports.
    EXPECT_LT(std::abs(free - QStorageInfo(dir.path()).bytesAvailable()), 1'000'000);
    // A folder that does not exist gives 0, not −1.
    EXPECT_EQ(GetDiskFree(dir.filePath(QStringLiteral("no/such/folder"))), 0);
}

// A name holds its old content until the new one is committed whole; a new
// file given up, or one that cannot be put in place, leaves nothing behind.
TEST(NewFile, TheNameHoldsTheOldContentOrTheWholeNewOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vkt2ctl"));
    // open() and commit() return an empty string on success and an error text otherwise; content()
    // reads "(none)" while nothing exists at the name.
    const auto content = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    {
        NewFile f(path);
        ASSERT_EQ(f.open(), QString());
        f.write("first");
        EXPECT_EQ(content(), "(none)");
        ASSERT_EQ(f.commit(), QString());
    }
    EXPECT_EQ(content(), "first");
    {
        NewFile f(path, 0640);
        ASSERT_EQ(f.open(), QString());
        f.write("second");
        EXPECT_EQ(content(), "first");
    }  // given up
    EXPECT_EQ(content(), "first");
    {
        NewFile f(path, 0640);
        ASSERT_EQ(f.open(), QString());
        f.write("second");
        ASSERT_EQ(f.commit(), QString());
    }
    EXPECT_EQ(content(), "second");
    // After a commit made with mode 0640, the file grants nothing to others and no write to the
    // group.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::WriteGroup), 0);
    // A folder standing at the name: the rename fails, the new file goes.
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QFile(folder + QStringLiteral("/x")).open(QIODevice::WriteOnly));
    NewFile f(folder);
    ASSERT_EQ(f.open(), QString());
    EXPECT_NE(f.commit(), QString());
    // Only vkt2ctl remains, hidden files included, so the failed commit left no new file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("vkt2ctl")}));
    // A folder that does not exist: said, nothing made.
    NewFile nowhere(dir.filePath(QStringLiteral("missing/vkt2ctl")));
    EXPECT_NE(nowhere.open(), QString());
}

TEST(Wait, KeepsTheWindowsAliveAndReturns) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // Wait(20) runs the event loop, so the zero-delay timer fires; zero and negative waits simply
    // return.
    Wait(20);
    EXPECT_TRUE(ran);
    Wait(0);
    Wait(-5);
}

TEST(SetIME, OffAsksForLatinInputOnTakesItBack) {
    QLineEdit box;
    // Off sets ImhLatinOnly; on clears both Latin hints; a null widget is accepted.
    SetIME(&box, false);
    EXPECT_TRUE(box.inputMethodHints() & Qt::ImhLatinOnly);
    SetIME(&box, true);
    EXPECT_FALSE(box.inputMethodHints() & (Qt::ImhLatinOnly | Qt::ImhPreferLatin));
    SetIME(nullptr, true);
}

}  // namespace
