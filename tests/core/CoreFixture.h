#pragma once
// A fresh program folder with its data files for each test, the shared
// records reset, the clock on the system time and every message box recorded.

#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/StartUp.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <vector>

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList errors = RunStartUp(folder.path());
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        自社情報Settings = 自社情報Rec{};
        Current顧客 = Current顧客Rec{};
        Current仕入先 = Current仕入先Rec{};
        Current商品 = Current商品Rec{};
        WatchCenterInfo = WatchCenterInfoRec{};
        SetClockForTests(std::nullopt);
        previous = SetMsgPresenter([this](const MsgBoxSpec& s) {
            shown.push_back(s);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override {
        SetMsgPresenter(previous);
        SetClockForTests(std::nullopt);
        CloseDatabases();
    }

    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }

    TempProgramFolder folder;
    std::vector<MsgBoxSpec> shown;
    MsgPresenter previous;
};

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
