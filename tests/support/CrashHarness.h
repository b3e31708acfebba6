#pragma once
// Power cuts for the crash tests: the test's own executable runs again as a
// child on copies of the data and work files, one gtest filter selecting the
// child test, and is ended right after its statement k for k = 1, 2, ... (the
// statement seam's exit, code 86) until its writes run to their end, or
// killed (SIGKILL) a chosen number of microseconds into them. The parent
// checks the copies after every end.
//
// The child test skips unless IsCrashChild(); it opens the copies with
// OpenCrashChildFiles() and arms the seam with ArmCrashExit() before its writes.
#include "app/base/DataEnv.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

inline bool IsCrashChild() { return !qEnvironmentVariableIsEmpty("VKT_CRASH_DIR"); }

// The child's copies of the files, opened as DataEnv's.
inline OpenResult OpenCrashChildFiles() {
    const QString dir = qEnvironmentVariable("VKT_CRASH_DIR");
    return OpenDatabases(dir + QStringLiteral("/d.mdb"), dir + QStringLiteral("/w.mdb"));
}

// Ends the child right after the statement its parent names (none: runs to the end).
inline void ArmCrashExit() { TestStatementSeam() = {0, 0, qgetenv("VKT_CRASH_EXIT_AFTER").toLongLong(), {}}; }

class CrashHarness {
public:
    // Closes DataEnv's files, whose state every run starts from; the child
    // runs the test `childTest` on copies in `dir`.
    CrashHarness(const QString& dir, const QString& childTest)
        : data_(DataEnv.DataFilePath), work_(DataEnv.WorkFilePath), d_(dir + QStringLiteral("/d.mdb")),
          w_(dir + QStringLiteral("/w.mdb")), childTest_(childTest), env_(QProcessEnvironment::systemEnvironment()) {
        CloseDatabases();
        EXPECT_TRUE(QDir().mkpath(dir));
        env_.insert(QStringLiteral("VKT_CRASH_DIR"), dir);
    }

    // The copies the child wrote, for the checks to open.
    const QString& data() const { return d_; }
    const QString& work() const { return w_; }

    // Ends the child after statement k for k from 1 until its writes end
    // before k (or k reaches `limit`), calling check(k) after each run; the
    // number of runs that the seam ended.
    int EndAfterEachStatement(std::int64_t limit, const std::function<void(std::int64_t)>& check) {
        int ended = 0;
        for (std::int64_t k = 1; k < limit; ++k) {
            env_.insert(QStringLiteral("VKT_CRASH_EXIT_AFTER"), QString::number(k));
            QProcess child;
            if (!run(child)) return ended;
            check(k);
            if (child.exitCode() == 0) break;  // the writes ran to their end before statement k
            EXPECT_EQ(child.exitCode(), 86) << child.readAllStandardOutput().toStdString();
            if (child.exitCode() != 86) return ended;
            ++ended;
        }
        return ended;
    }

    // Kills the child `us` microseconds into its writes (the child arms its
    // own timer from VKT_CRASH_KILL_US), then calls check(-us).
    void KillAfter(int us, const std::function<void(std::int64_t)>& check) {
        env_.remove(QStringLiteral("VKT_CRASH_EXIT_AFTER"));
        env_.insert(QStringLiteral("VKT_CRASH_KILL_US"), QString::number(us));
        QProcess child;
        if (!run(child)) return;
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << us << child.readAllStandardOutput().toStdString();
        if (child.exitStatus() == QProcess::CrashExit) check(-us);
    }

private:
    // Fresh copies of the files, then the child to its end; false (reported) when it could not run.
    bool run(QProcess& child) {
        for (const auto& [from, to] : {std::pair{data_, d_}, std::pair{work_, w_}}) {
            QFile::remove(to);
            QFile::remove(to + QStringLiteral("-journal"));
            if (!QFile::copy(from, to)) {
                ADD_FAILURE() << "cannot copy " << from.toStdString();
                return false;
            }
        }
        child.setProcessEnvironment(env_);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + childTest_});
        const bool finished = child.waitForFinished(60000);
        EXPECT_TRUE(finished) << childTest_.toStdString();
        return finished;
    }

    const QString data_, work_, d_, w_, childTest_;
    QProcessEnvironment env_;
};
