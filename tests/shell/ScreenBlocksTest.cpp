// The shared building blocks of the screens: requests handed from one screen
// to the next, the one save flow, and the failed save that changes nothing.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Entry.h"
#include "app/base/FormHandOver.h"
#include "app/shell/Hint.h"
#include "platform/ui/CommandButton.h"
#include "support/ScreenFixture.h"

#include <QPlainTextEdit>

namespace {

using R = MessageBox::Result;

// A list screen that asks for a customer's slips, and the slip screen that
// takes the request when it becomes active.
class AskingScreen : public Form {
    Q_OBJECT
public:
    // The button table is static, so it lasts past the constructor and one array serves every
    // instance; SetButtons reads it for this screen.
    AskingScreen() : Form(QStringLiteral("AskingScreen")) {
        static const FormButton<AskingScreen> kButtons[] = {
            {Qt::Key_F7, u"cmd伝票", u"伝票", &AskingScreen::openSlip, {60, 60, 800, 600}}};
        SetButtons(this, kButtons);
    }
    void openSlip() {
        // The request goes into the shared FormHandOver before OpenScreen, so it is already
        // waiting when TakingScreen becomes active.
        FormHandOver.Open売上伝票番号 = QStringLiteral("000123");
        OpenScreen(QStringLiteral("TakingScreen"));
    }
};

class TakingScreen : public Form {
    Q_OBJECT
public:
    TakingScreen() : Form(QStringLiteral("TakingScreen")) {}
    QStringList opened;
protected:
    void Form_Activate() override {
        // The test expects TakeHandOver to clear the field as it reads it; an empty result means
        // there is no request, so a later activation records nothing.
        if (const QString number = TakeHandOver(&FormHandOverRec::Open売上伝票番号); !number.isEmpty()) opened << number;
    }
};

VKT_REGISTER_FORM(AskingScreen);
VKT_REGISTER_FORM(TakingScreen);

class HandOver : public ScreenFixture<AskingScreen> {};

TEST_F(HandOver, ARequestIsTakenOnceByTheScreenThatActsOnIt) {
    AskingScreen* asking = open();
    QTest::mouseClick(asking->Button(QStringLiteral("cmd伝票")), Qt::LeftButton);
    auto* taking = qobject_cast<TakingScreen*>(Form::Find(QStringLiteral("TakingScreen")));
    ASSERT_NE(taking, nullptr);
    // Form_Activate runs only when the window becomes active, so activation is forced and awaited;
    // without the wait, opened could still be empty at the check.
    QApplication::setActiveWindow(taking);
    ASSERT_TRUE(QTest::qWaitForWindowActive(taking));
    EXPECT_EQ(taking->opened, QStringList{QStringLiteral("000123")});
    EXPECT_TRUE(FormHandOver.Open売上伝票番号.isEmpty());

    // Back to the list and again to the slip: no request, nothing reopened.
    for (Form* f : {static_cast<Form*>(asking), static_cast<Form*>(taking)}) {
        ShowForm(f->formName());
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f)) << f->formName().toStdString();
    }
    EXPECT_EQ(taking->opened.size(), 1);

    // The quotation transfer ends as a whole.
    FormHandOver.見積転記Flag = true;
    FormHandOver.見積転記伝票番号 = QStringLiteral("9");
    // Clear見積転記 is expected to reset the flag and the slip number together, not just one of them.
    FormHandOver.Clear見積転記();
    EXPECT_FALSE(FormHandOver.見積転記Flag);
    EXPECT_TRUE(FormHandOver.見積転記伝票番号.isEmpty());
}

class SaveFlow : public AppFixture {
protected:
    int writes = 0;
    // writes counts each run of the write body; with fail set, the insert is meant to fail on the
    // database, which RunEntry must report as Failed.
    EntryResult save(const EntryDesc& desc, bool fail = false) {
        return RunEntry(desc, [&] {
            ++writes;
            if (fail) DataEnv.DataDB.execute(QStringLiteral("insert into 表がない values (1)"));
        });
    }
};

TEST_F(SaveFlow, AsksWritesReportsAndNotifiesAsTold) {
    // Each case gives the reply to the question, whether the write fails, the notice mode, the
    // completion-message setting, the expected result and the expected message texts.
    struct Case {
        const char* name;
        R answer;
        bool fail;
        EntryDesc::Notice notice;
        bool setting;
        EntryResult result;
        QStringList shown;
    };
    const QString ask = QStringLiteral("顧客 を登録します。よろしいですか"), done = QStringLiteral("顧客 を登録しました。");
    const Case cases[] = {
        {"declined", R::No, false, EntryDesc::Notice::Always, true, EntryResult::Declined, {ask}},
        {"setting on", R::Yes, false, EntryDesc::Notice::WhenSetting, true, EntryResult::Done, {ask, done}},
        {"setting off", R::Yes, false, EntryDesc::Notice::WhenSetting, false, EntryResult::Done, {ask}},
        {"never", R::Yes, false, EntryDesc::Notice::Never, true, EntryResult::Done, {ask}},
        {"failed", R::Yes, true, EntryDesc::Notice::Always, true, EntryResult::Failed, {ask}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        writes = 0;
        自社情報Settings.完了メッセージ表示 = c.setting;
        boxes.Answer(c.answer);
        EXPECT_EQ(save({.subject = QStringLiteral("顧客"), .notice = c.notice}, c.fail), c.result);
        // Declining skips the write body entirely, while a failed write still ran it once before
        // the error.
        EXPECT_EQ(writes, c.answer == R::Yes ? 1 : 0);
        // A failure adds an error box after the question, so two boxes appear; it is checked by
        // title and icon rather than by text.
        if (c.fail) {
            ASSERT_EQ(boxes.Shown().size(), 2);
            EXPECT_EQ(boxes.Last().title, QStringLiteral("顧客の登録"));
            EXPECT_EQ(boxes.Last().icon, MessageBox::Icon::Exclamation);
        } else {
            EXPECT_EQ(messages(), c.shown);
        }
    }

    // A check that refuses stops before the question; one that fails on the
    // database is reported like the write.
    boxes.Clear();
    // A check returning false gives Declined with no box at all, so the check runs before the
    // question is asked.
    EXPECT_EQ(RunEntry({.subject = QStringLiteral("顧客"), .check = [] { return false; }}, [&] { ++writes; }),
              EntryResult::Declined);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    // Here the check itself fails on the database; .what becomes the title of the error box, as
    // with a failed write.
    EXPECT_EQ(RunEntry({.subject = QStringLiteral("顧客"), .what = QStringLiteral("顧客の確認"),
                        .check = [] { return DataEnv.DataDB.scalar(QStringLiteral("select x from 表がない")).toBool(); }},
                       [&] { ++writes; }),
              EntryResult::Failed);
    EXPECT_EQ(boxes.Last().title, QStringLiteral("顧客の確認"));
}

class HintSave : public ScreenFixture<Hint> {};

TEST_F(HintSave, AFailedStoreOrDeleteChangesNothing) {
    HintContext = {QStringLiteral("Uden"), QStringLiteral("cmdHint"), QStringLiteral("売上伝票")};
    Hint* h = open();
    h->txtContents->setPlainText(QStringLiteral("古いメモ"));
    // The first save stores the old memo, so a stored row exists before the failing store and
    // delete.
    h->EntryHint();
    h->txtContents->setPlainText(QStringLiteral("新しいメモ"));
    expectFailedSaveChangesNothing([&] { h->EntryHint(); });
    expectFailedSaveChangesNothing([&] { h->Deleteヒント(); });
    // After both failures, the box still holds the unsaved new text and is not reloaded from the
    // database.
    EXPECT_EQ(h->txtContents->toPlainText(), QStringLiteral("新しいメモ"));
}

}  // namespace

#include "ScreenBlocksTest.moc"
