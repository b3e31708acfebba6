// The code table screen: read, save in place, delete with close-up, the
// guard against writing one kind's rows under another.
#include "MasterScreenFixture.h"

#include "app/masters/CodeMaster.h"
#include "platform/ui/ComboBox.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

class CodeTableScreen : public MasterScreenTest {
protected:
    CodeMaster* openScreen() { return open<CodeMaster>(); }
    static QStringList stored(const QString& kind) {
        QStringList out;
        for (Cursor c = DataEnv.DataDB.openCursor(
                 u"select code || '=' || sname from コードマスタ where kcode = ? and sname is not null order by code"_s, {kind});
             !c.eof(); c.moveNext())
            out << c.value(0).toString();
        return out;
    }
};

TEST_F(CodeTableScreen, ReadsTheFirstKindSavesAndDeletesMarkedRows) {
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', 'A'), ('単位', '02', 'B'), "
         u"('単位', '03', 'C'), ('単位', '04', 'D'), ('単位', '05', 'E')"_s);
    CodeMaster* s = openScreen();
    EXPECT_EQ(s->windowTitle(), u"コード表"_s);
    EXPECT_EQ(s->cmb区分->Text(), u"単位"_s);
    DataGrid* g = s->Gridコードマスタ;
    ASSERT_EQ(g->RowCount(), 99);
    EXPECT_EQ(g->Column(2).caption, u"名　　　　称"_s);
    EXPECT_EQ(g->CurrentColumn(), 2);
    EXPECT_EQ(g->Cell(4, 2).toString(), u"E"_s);

    // A name typed in row 99 is saved at "99"; Enter in the name column moves down.
    g->SetCurrentCell(97, 2);
    g->setFocus();
    type(u"Y"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(g->CurrentRow(), 98);
    // Typing stops at 40 characters, full-width ones counting one each.
    type(QString(38, u'z') + u"名名名"_s);
    auto* editor = qobject_cast<QLineEdit*>(focus());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString(38, u'z') + u"名名"_s);
    boxes.Answer(R::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[0].text, u"単位 を登録します。よろしいですか"_s);
    EXPECT_EQ(boxes.Shown()[1].text, u"単位 を登録しました。"_s);
    EXPECT_EQ(stored(u"単位"_s).mid(5), (QStringList{u"98=Y"_s, u"99="_s + QString(38, u'z') + u"名名"_s}));

    boxes.Clear();
    g->SetCell(1, 0, true);
    g->SetCell(4, 0, true);
    boxes.Answer(R::Yes);
    key(Qt::Key_F6);
    EXPECT_EQ(boxes.Last().text, u"指定されたデータ を削除します。よろしいですか"_s);
    EXPECT_EQ(stored(u"単位"_s), (QStringList{u"01=A"_s, u"02=C"_s, u"03=D"_s, u"96=Y"_s, u"97="_s + QString(38, u'z') + u"名名"_s}));
    EXPECT_EQ(scalar(u"select count(*) from コードマスタ where kcode = '単位'"_s).toInt(), 99);
    EXPECT_EQ(g->RowCount(), 99);
    EXPECT_EQ(g->Cell(1, 2).toString(), u"C"_s);
}

TEST_F(CodeTableScreen, NothingIsWrittenUnderAKindTheGridWasNotReadFor) {
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', '個'), ('敬称', '01', '様')"_s);
    CodeMaster* s = openScreen();
    // F5 after クリア reads the named kind and writes nothing.
    key(Qt::Key_F9);
    EXPECT_EQ(s->Gridコードマスタ->Cell(0, 2).isNull(), true);
    key(Qt::Key_F5);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(scalar(u"select count(*) from コードマスタ"_s).toInt(), 2);
    EXPECT_EQ(s->Gridコードマスタ->Cell(0, 2).toString(), u"個"_s);

    // Another kind chosen but not read yet: F6 reads it, deletes nothing.
    s->cmb区分->SetText(u"敬称"_s);
    s->cmb区分->setFocus();
    key(Qt::Key_F6);
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(s->Gridコードマスタ->Cell(0, 2).toString(), u"様"_s);
    EXPECT_EQ(scalar(u"select count(*) from コードマスタ"_s).toInt(), 2);

    // An empty kind is refused with its message.
    s->cmb区分->SetText({});
    key(Qt::Key_F5);
    EXPECT_EQ(boxes.Last().text, u"区分が指定されていません。区分を指定してください"_s);
    EXPECT_EQ(boxes.Last().title, u"入力注意"_s);
}

TEST_F(CodeTableScreen, ASaveOnAReadOnlyFileChangesNothing) {
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', '個')"_s);
    CodeMaster* s = openScreen();
    s->Gridコードマスタ->SetCell(1, 2, u"箱"_s);
    expectFailedSaveChangesNothing([&] { s->cmd登録_Click(); });
    EXPECT_EQ(s->Gridコードマスタ->Cell(1, 2).toString(), u"箱"_s);
}

}  // namespace
