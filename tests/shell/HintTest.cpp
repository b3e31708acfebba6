/*
 * Drives the hint window through its buttons and checks what reaches the ZohHint table of the work
 * file, where each note is keyed by screen name and control name. Each test sets HintContext,
 * opens the window through ShowForm and types straight into the note box. It then clicks a button
 * and counts the message boxes shown and the rows stored. Answers to questions come from the boxes
 * fixture; its default answer is Yes for registering and No for deleting.
 */
#include "ShellFixture.h"

#include "app/shell/Hint.h"
#include "app/base/Messages.h"
#include "platform/ui/CommandButton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using R = MessageBox::Result;

class HintWindow : public ShellFixture {
protected:
    // HintContext must be set before ShowForm, because the window takes its screen, control and
    // caption from it as it opens; a later change to the context does not reach an open window.
    Hint* open(const QString& form, const QString& ctl, const QString& title = QStringLiteral("画面")) {
        HintContext = {form, ctl, title};
        return qobject_cast<Hint*>(ShowForm(QStringLiteral("Hint")));
    }
    // Pending events are flushed after the click; the tests then expect Form::Find to return null
    // for the window.
    void close(Hint* h) {
        QTest::mouseClick(h->Button(QStringLiteral("cmd閉じる")), Qt::LeftButton);
        flush();
    }
    // Counts the stored rows for one key pair. The key values are bound, so a quote in them is
    // plain data.
    int rows(const QString& form, const QString& ctl) {
        return int(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from ZohHint where FormName = ? and CtlName = ?"),
                                         {form, ctl}).toInt());
    }
    void type(Hint* h, const QString& text) {
        h->txtContents->setPlainText(text);
    }
};

TEST_F(HintWindow, StoresReplacesAndReadsBackNotesWithQuotesAndAnyLength) {
    const QString form = QStringLiteral("O'Uden");  // a quote in a key is only data
    Hint* h = open(form, QStringLiteral("cmdHint"), QStringLiteral("売上伝票  "));
    ASSERT_NE(h, nullptr);
    // The window's title stays fixed and does not follow the caption passed in.
    EXPECT_EQ(h->windowTitle(), QStringLiteral("ヒント        "));
    EXPECT_EQ(h->lblFormName->text(), form);
    EXPECT_EQ(h->lblCtlName->text(), QStringLiteral("cmdHint"));
    EXPECT_TRUE(h->txtContents->toPlainText().isEmpty());
    // Read mode until 編集 is pressed; pressed twice it is back to read mode.
    EXPECT_TRUE(h->txtContents->isReadOnly());
    QTest::mouseClick(h->cmd編集, Qt::LeftButton);
    EXPECT_FALSE(h->txtContents->isReadOnly());
    // The button's colour marks edit mode, and it returns to its read-mode value when the button
    // is pressed again.
    EXPECT_EQ(h->cmd編集->BackColor(), 0x008080FFu);
    QTest::mouseClick(h->cmd編集, Qt::LeftButton);
    EXPECT_TRUE(h->txtContents->isReadOnly());
    EXPECT_EQ(h->cmd編集->BackColor(), 0x00CDD1D1u);

    // The note mixes quotes, a semicolon and SQL text, and it grows past 70,000 characters.
    // Reading it back unchanged shows it is stored whole and only as data.
    QString note = QStringLiteral("単価は '税込' で \"入力\" します; drop table ZohHint; --\n");
    while (note.size() < 70000) note += QStringLiteral("長い説明の行です。0123456789\n");
    type(h, note);
    // Clearing first makes the count below cover only this registration: its question and its
    // notice.
    boxes.Clear();
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);  // Yes is the default
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("ヒント を登録します。よろしいですか"));
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("ヒント を登録しました。"));
    EXPECT_EQ(rows(form, QStringLiteral("cmdHint")), 1);

    // Registered again under another caption: still one row.
    h->lblFormTitle->setText(QStringLiteral("別の見出し"));
    // The key is screen and control, not caption, so a second registration replaces the row
    // instead of adding one.
    type(h, QStringLiteral("短い"));
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);
    EXPECT_EQ(rows(form, QStringLiteral("cmdHint")), 1);
    // The long note is registered again so the reopened window has it to read back.
    type(h, note);
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);
    // クリア then 閉じる leaves the note stored.
    QTest::mouseClick(h->Button(QStringLiteral("cmdクリア")), Qt::LeftButton);
    EXPECT_TRUE(h->txtContents->toPlainText().isEmpty());
    close(h);
    EXPECT_EQ(Form::Find(QStringLiteral("Hint")), nullptr);

    h = open(form, QStringLiteral("cmdHint"));
    EXPECT_EQ(h->txtContents->toPlainText(), note);
    EXPECT_TRUE(h->txtContents->isReadOnly());  // the edit mode does not survive
    close(h);
    // Another button of the same screen keeps its own note.
    h = open(form, QStringLiteral("cmdHint2"));
    EXPECT_TRUE(h->txtContents->toPlainText().isEmpty());
}

TEST_F(HintWindow, AnsweringNoStoresNothing) {
    Hint* h = open(QStringLiteral("Uden"), QStringLiteral("cmdHint"));
    type(h, QStringLiteral("メモ"));
    // With No answered, only the question shows and nothing is written.
    boxes.Answer(R::No);
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);
    EXPECT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(rows(QStringLiteral("Uden"), QStringLiteral("cmdHint")), 0);
}

TEST_F(HintWindow, DeleteAsksTheGeneralQuestionAndConfirmsOnlyARealDelete) {
    Hint* h = open(QStringLiteral("Kokyaku"), QStringLiteral("cmdHint"));
    type(h, QString());
    // Registering an empty note still stores a row, which gives the delete something to remove.
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);  // an empty note is a row too
    EXPECT_EQ(rows(QStringLiteral("Kokyaku"), QStringLiteral("cmdHint")), 1);

    boxes.Clear();
    // The delete is refused by default, so the row survives the first click.
    QTest::mouseClick(h->Button(QStringLiteral("cmd削除")), Qt::LeftButton);  // No is the default
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_EQ(boxes.Last().text, QStringLiteral("すべてのデータを削除します。よろしいですか"));
    EXPECT_EQ(rows(QStringLiteral("Kokyaku"), QStringLiteral("cmdHint")), 1);

    boxes.Clear();
    boxes.Answer(R::Yes);
    QTest::mouseClick(h->Button(QStringLiteral("cmd削除")), Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Last().text, QStringLiteral("データ ヒント を削除しました。"));
    EXPECT_EQ(rows(QStringLiteral("Kokyaku"), QStringLiteral("cmdHint")), 0);

    // Nothing left to delete: no completion notice.
    boxes.Clear();
    // With the row already gone, a Yes brings no completion notice, so the question is the only
    // box.
    boxes.Answer(R::Yes);
    QTest::mouseClick(h->Button(QStringLiteral("cmd削除")), Qt::LeftButton);
    EXPECT_EQ(boxes.Shown().size(), 1);
}

TEST_F(HintWindow, EmptyKeysStoreNothingAndClaimNothing) {
    // With an empty screen name the question is still asked, but nothing is stored and no
    // completion notice claims otherwise.
    Hint* h = open(QString(), QStringLiteral("cmdHint"));
    type(h, QStringLiteral("x"));
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 1);  // the question only
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from ZohHint")).toInt(), 0);
}

TEST_F(HintWindow, AFailedStoreKeepsTheOldNoteAndSaysSo) {
    Hint* h = open(QStringLiteral("Uden"), QStringLiteral("cmdHint"));
    type(h, QStringLiteral("古いメモ"));
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);
    // A trigger makes the insert fail after the delete has run.
    DataEnv.WorkDB.execute(QStringLiteral(
        "create trigger work.noInsert before insert on ZohHint begin select raise(abort, 'disk full'); end"));
    // The trigger aborts the insert that follows the delete. The old note still being there
    // afterwards shows the delete was undone along with the failed insert.
    type(h, QStringLiteral("新しいメモ"));
    boxes.Clear();
    QTest::mouseClick(h->Button(QStringLiteral("cmd登録")), Qt::LeftButton);
    ASSERT_EQ(boxes.Shown().size(), 2);
    // The second box is a failure report titled after the operation, not the completion notice.
    EXPECT_EQ(boxes.Last().title, QStringLiteral("ヒントの登録"));
    EXPECT_NE(boxes.Last().text, QStringLiteral("ヒント を登録しました。"));
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select Contents from ZohHint where FormName = 'Uden'")).toString(),
              QStringLiteral("古いメモ"));
}

TEST_F(HintWindow, ASecondHintButtonOnlyBringsTheOpenWindowToTheFront) {
    Hint* h = open(QStringLiteral("Uden"), QStringLiteral("cmdHint"));
    // A second screen asks for a hint while the window is open. HintContext takes the new screen,
    // but the open window keeps its own labels and is not replaced.
    auto* other = new Form(QStringLiteral("SiireDen"));
    other->setWindowTitle(QStringLiteral("仕入伝票"));
    ShowHint(other, QStringLiteral("cmdHint2"));
    EXPECT_EQ(HintContext.HintFormName, QStringLiteral("SiireDen"));
    EXPECT_EQ(Form::Find(QStringLiteral("Hint")), h);
    EXPECT_EQ(h->lblFormName->text(), QStringLiteral("Uden"));
    EXPECT_EQ(h->lblCtlName->text(), QStringLiteral("cmdHint"));
}

}  // namespace
