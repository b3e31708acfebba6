#pragma once
// The program started on a program folder of its own for each test: the
// shared state reset before and after, the clock fixed on a working day that
// schedules no compaction, and every message box recorded instead of shown
// (answered from `boxes`' queue, else by its default button).
//
// A fixture that prepares files before the start passes Start::ByTest and
// calls start() itself.
#include "platform/ui/MessageBox.h"
#include "support/TempProgramFolder.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test {
protected:
    using R = MessageBox::Result;
    enum class Start { AtSetUp, ByTest };
    explicit AppFixture(Start when = Start::AtSetUp) : when_(when) {}

    void SetUp() override;
    void TearDown() override;

    // Runs the start-up on the test's folder; the databases stay open.
    // Returns the start-up's messages.
    QStringList start();
    // The program ends: the shared state is reset, the clock kept.
    virtual void stop();
    // A fresh run of the program on the same folder and day.
    QStringList restart() {
        stop();
        return start();
    }
    // Fixes the clock at 9:30 on that day.
    static void setToday(QDate day);
    // Delivers posted events and deletes the windows closed meanwhile.
    static void flush();
    // The texts of the boxes shown so far, oldest first.
    QStringList messages() const;

    // The day the clock shows unless a test sets another: a 2nd, on which
    // the default schedule ("月１回") compacts nothing.
    static QDate today() { return QDate(2024, 5, 2); }

    TempProgramFolder folder;
    MessageBoxScript boxes;

private:
    Start when_;
};
