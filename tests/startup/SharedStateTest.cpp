// Every module-level record of the program back at its start after
// ResetSharedState, whichever module owns it.
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/SharedHelpers.h"
#include "app/base/SharedState.h"
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/TextFitting.h"
#include "app/shell/Hint.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormStack.h"
#include "support/AppFixture.h"

namespace {

using SharedState = AppFixture;

// Each record first gets a value unlike its start, so every check after the reset proves the reset
// cleared it and not that it was never set.
TEST_F(SharedState, ResetLeavesEveryRecordAsTheProgramStartsIt) {
    ASSERT_TRUE(DataEnv.DataDB.isOpen());
    自社情報Settings.自社名 = "自社";
    用紙Settings.請求書用紙 = "B-610";
    Current顧客.名称 = "顧客";
    Current仕入先.名称 = "仕入先";
    Current商品.名称 = "商品";
    WatchCenterInfo.完了ステップ数 = 3;
    WatchCenterInfo.売上伝票再表示 = true;
    HintContext = {"Uden", "cmdHint", "売上伝票"};
    Progress.ProgressTotal = 100;
    伝票印刷データ.伝票番号 = "12";
    請求書印刷データ.TotalPage = 2;
    一覧印刷データ.名称 = "一覧";
    PrintPageNo = 1;
    印刷明細行数 = 7;
    Read印刷フォーム("N420");
    印刷フォームSlot = 1;
    印字サイズWork.FitText = "名前";
    Init文字幅表();
    FormStack.slot[0] = "Uden";
    // The window is shown and never closed by the test, so only the reset can bring the loaded
    // count down to zero.
    auto* screen = new Form("Uden");
    screen->show();
    // This presenter fails the test if any box reaches it, so the message shown after the reset
    // proves the reset replaced it.
    SetMsgPresenter([](const MsgBoxDesc&) {
        ADD_FAILURE() << "the presenter survived the reset";
        return MsgAnswer::No;
    });

    ResetSharedState();
    // The reset's closed windows are only deleted once deferred deletions are delivered, so this
    // must run before LoadedCount is read.
    flush();

    EXPECT_FALSE(DataEnv.DataDB.isOpen());
    EXPECT_FALSE(DataEnv.WorkDB.isOpen());
    EXPECT_TRUE(DataEnv.ProgramFolder.isEmpty());
    EXPECT_TRUE(DataEnv.DataFilePath.isEmpty());
    EXPECT_TRUE(DataEnv.DataPath.isNull());
    EXPECT_EQ(自社情報Settings.自社名, "");
    EXPECT_EQ(用紙Settings.請求書用紙, "");
    EXPECT_EQ(Current顧客.名称, "");
    EXPECT_EQ(Current仕入先.名称, "");
    EXPECT_EQ(Current商品.名称, "");
    EXPECT_EQ(WatchCenterInfo.完了ステップ数, 0);
    EXPECT_FALSE(WatchCenterInfo.売上伝票再表示);
    EXPECT_EQ(HintContext.HintFormName, "");
    EXPECT_EQ(Progress.ProgressTotal, 0);
    EXPECT_EQ(伝票印刷データ.伝票番号, "");
    EXPECT_EQ(請求書印刷データ.TotalPage, 0);
    EXPECT_EQ(一覧印刷データ.名称, "");
    EXPECT_TRUE(PrintPageNo.isEmpty());
    EXPECT_EQ(印刷明細行数, 0);
    EXPECT_EQ(印刷フォームCache.size(), 1u);
    EXPECT_TRUE(印刷フォームSlot.isEmpty());
    EXPECT_EQ(印字サイズWork.FitText, "");
    EXPECT_EQ(文字幅表[0].FontSize, 0);
    EXPECT_EQ(FormStack.slot[0], "");
    EXPECT_EQ(Form::LoadedCount(), 0);
    // SetUp fixed the clock on today(); after the reset Today() reads the real clock, which does
    // not show that fixed day.
    EXPECT_NE(Today(), today());  // the system clock again
    // The shell's presenter is back: a message reaches the recorder.
    ShowMsg(Msg::登録完了, "伝票");
    // messages() reads the fixture's recorder, so one entry here shows the box went to the
    // recording presenter and not the failing one.
    EXPECT_EQ(messages().size(), 1);
}

}  // namespace
