// Bulk deletion and the reset of the settings rows, on a small data file.
#include "MaintenanceFixture.h"

#include "app/base/CompanySettings.h"
#include "app/maintenance/Deletes.h"

namespace {

using Deletes = MaintenanceFixture<>;

// The tables whose row counts are compared before and after each button.
const QStringList kTables{"顧客元帳", "顧客元帳ヘッダ", "商品売上実績", "仕入元帳", "仕入元帳ヘッダ", "商品仕入実績",
                          "見積書", "見積書ヘッダ", "顧客マスタ", "仕入先マスタ", "商品マスタ"};

// Every button is pressed on the same file in turn, and each must empty exactly its own tables.
TEST_F(Deletes, EachButtonEmptiesItsTablesOnly) {
    struct Case {
        BulkDelete button;
        QStringList emptied;
    } cases[] = {
        {BulkDelete::売上伝票, {"顧客元帳", "顧客元帳ヘッダ"}},
        {BulkDelete::仕入伝票, {"仕入元帳", "仕入元帳ヘッダ"}},
        {BulkDelete::見積書, {"見積書", "見積書ヘッダ"}},
        {BulkDelete::商品, {"商品マスタ"}},
        {BulkDelete::顧客と売上, {"顧客元帳", "顧客元帳ヘッダ", "顧客マスタ"}},
        {BulkDelete::仕入先と仕入, {"仕入元帳", "仕入元帳ヘッダ", "仕入先マスタ", "商品仕入実績"}},
    };
    // Counts are taken afresh before each button, since the earlier cases' deletions stay in the
    // file.
    for (const Case& c : cases) {
        // The subject text of the button's entry starts both of its messages.
        const QString subject = QString::fromUtf16(BulkDeleteOf(c.button).subject);
        SCOPED_TRACE(subject.toStdString());
        QHash<QString, int> before;
        for (const QString& t : kTables) before[t] = rows(t);
        // Yes answers the one confirmation question.
        boxes.Answer(R::Yes);
        ASSERT_TRUE(RunBulkDelete(c.button));
        EXPECT_EQ(texts(), QStringList({subject + " を削除します。よろしいですか", subject + " を削除しました。"}));
        // Only listed tables go to zero: 顧客と売上 leaves 商品売上実績, while 仕入先と仕入 also empties 商品仕入実績.
        for (const QString& t : kTables) EXPECT_EQ(rows(t), c.emptied.contains(t) ? 0 : before[t]) << t.toStdString();
        restart();  // the same file: what one button left stays for the next
        for (const QString& t : c.emptied) EXPECT_EQ(rows(t), 0);
    }
}

// 売上伝票 and 仕入伝票 clear their own counter to Null and leave the others at 17 and 9; deleting 見積書
// keeps its counter at 9.
TEST_F(Deletes, CountersAndCodeTexts) {
    boxes.Answer(R::Yes);
    RunBulkDelete(BulkDelete::売上伝票);
    EXPECT_TRUE(DataEnv.DataDB.scalar(QStringLiteral("select 売上伝票番号MAX from 自社情報")).isNull());
    EXPECT_EQ(cell("select 仕入伝票番号MAX || '|' || 見積書番号MAX from 自社情報"), "17|9");
    boxes.Answer(R::Yes);
    RunBulkDelete(BulkDelete::見積書);
    EXPECT_EQ(cell("select 見積書番号MAX from 自社情報"), "9");
    boxes.Answer(R::Yes);
    RunBulkDelete(BulkDelete::仕入伝票);
    EXPECT_TRUE(DataEnv.DataDB.scalar(QStringLiteral("select 仕入伝票番号MAX from 自社情報")).isNull());
    boxes.Answer(R::Yes);
    RunBulkDelete(BulkDelete::コード表);
    // After コード表, 6 rows keep a code with a Null sname.
    EXPECT_EQ(count("select count(*) from コードマスタ where sname is null and code is not null"), 6);
}

TEST_F(Deletes, EverythingResetsTheSettingsRowsAndLeavesLayoutsAndWorkFile) {
    // A hint row in the work file and changed settings, loaded into 自社情報Settings, show what the
    // reset must leave and what it must replace.
    DataEnv.WorkDB.execute(QStringLiteral("insert into ZohHint (FormName, CtlName, Contents) values ('Hosyu', 'cmdHint', 'x')"));
    DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set 年号 = '和暦', 自社名 = '山田商店'"));
    Load自社情報();
    boxes.Answer(R::Yes);
    ASSERT_TRUE(RunBulkDelete(BulkDelete::すべて));
    EXPECT_EQ(texts(), QStringList({"すべてのデータ を削除します。よろしいですか", "すべてのデータ を削除しました。"}));
    for (const QString& t : kTables) EXPECT_EQ(rows(t), 0) << t.toStdString();
    // 印刷フォーム keeps its row and the work file its hint: neither is part of everything.
    EXPECT_EQ(rows(QStringLiteral("印刷フォーム")), 1);
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from ZohHint")).toInt(), 1);

    // One company row: the listed columns, every other Null.
    ASSERT_EQ(rows(QStringLiteral("自社情報")), 1);
    Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報"));
    const QHash<QString, QString> texts{{"年号", "西暦"}, {"税区分", "外税"}, {"税端数", "切り捨て"}, {"税処理", "伝票"}};
    const QStringList trues{"顧客登録", "商品登録", "単位登録", "担当登録", "敬称登録", "仕入先登録", "仕入担当登録",
                            "但書自動登録", "入金金種", "出金金種", "入金予定管理", "支払予定管理", "請求書FAX",
                            "請求書顧客名", "請求書名称2", "請求書取引銀行1", "請求書取引銀行2", "請求書取引銀行3",
                            "請求書住所1", "請求書電話番号", "請求書郵便番号", "売伝FAX", "売伝顧客名", "売伝名称2",
                            "売伝取引銀行1", "売伝取引銀行2", "売伝取引銀行3", "売伝住所1", "売伝電話番号",
                            "売伝郵便番号", "単価数量ゼロ表示", "顧客区分", "仕入先区分", "在庫管理",
                            "売上単価入力スキップ", "仕入単価入力スキップ"};
    // set counts the listed columns met: 4 texts plus 36 true flags make 40, so a listed name
    // missing from the table fails the count.
    int set = 0;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i);
        const Value v = rs.value(i);
        if (texts.contains(name)) {
            EXPECT_EQ(v.toString(), texts[name]) << name.toStdString();
            ++set;
        } else if (trues.contains(name)) {
            EXPECT_TRUE(v.toBool()) << name.toStdString();
            ++set;
        } else {
            EXPECT_TRUE(v.isNull()) << name.toStdString();
        }
    }
    EXPECT_EQ(set, 40);
    // The running program follows the reset row at once.
    EXPECT_EQ(自社情報Settings.年号, "西暦");
    // The reset 自社名 is Null in the row and reads as empty in the settings.
    EXPECT_EQ(自社情報Settings.自社名, "");

    ASSERT_EQ(rows(QStringLiteral("印刷情報")), 1);
    // The last two flags are concatenated without a separator: true N410 and B650 read 11.
    EXPECT_EQ(cell("select 売上伝票用紙 || '|' || 請求書用紙 || '|' || N410自社情報印刷 || B650自社情報印刷 from 印刷情報"),
              "N-410|B-610|11");
    // A count of 1 means the single row meets every condition at once.
    EXPECT_EQ(count("select count(*) from 印刷情報 where N420自社情報印刷 and N430自社情報印刷 and B610自社情報印刷 and "
                    "B620自社情報印刷 and B630自社情報印刷 and B640自社情報印刷 and B610LeftMargin is null and "
                    "N410タイトル1 is null"),
              1);
}

TEST_F(Deletes, OneCustomerTakesItsOwnRowsAndLeavesThoseBilledToIt) {
    // A name with a quote, an underscore and a percent sign, to show it is matched as given and
    // not as a pattern.
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称) values ('O''Neil_%')"));
    boxes.Answer(R::Yes);
    EXPECT_TRUE(DelSiteiKokyaku(QStringLiteral("a商店")));
    EXPECT_EQ(texts(), QStringList({"a商店の顧客情報、売上伝票 を削除します。よろしいですか",
                                    "a商店の顧客情報、売上伝票 を削除しました。"}));
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 顧客名 = 'A商店'"), 0);
    // Rows are chosen by 顧客名, so the row only billed to A商店 stays.
    EXPECT_EQ(count("select count(*) from 顧客元帳 where 請求先名 = 'A商店'"), 1);  // B商店's row
    EXPECT_EQ(rows(QStringLiteral("顧客元帳ヘッダ")), 1);
    // Three customers remain, the O'Neil row among them.
    EXPECT_EQ(rows(QStringLiteral("顧客マスタ")), 3);
    EXPECT_EQ(count("select count(*) from 商品売上実績 where 顧客名 = 'A商店'"), 0);
    EXPECT_EQ(cell("select 残高 from 顧客元帳 where 顧客名 = 'B商店'"), "300");  // nothing recomputed
    boxes.Answer(R::Yes);
    EXPECT_TRUE(DelSiteiKokyaku(QStringLiteral("O'Neil_%")));
    // Only the exact name went: 3 customers became 2.
    EXPECT_EQ(rows(QStringLiteral("顧客マスタ")), 2);
}

TEST_F(Deletes, OneSupplierAsksWithoutTheParticle) {
    // A header renamed before renames set both of its names: X物産 in 名称 alone.
    DataEnv.DataDB.execute(QStringLiteral("update 仕入元帳ヘッダ set 仕入先名 = 'X旧名' where 伝票番号 = 1"));
    boxes.Answer(R::Yes);
    EXPECT_TRUE(DelSiteiSiireaki(QStringLiteral("X物産")));
    EXPECT_EQ(texts(), QStringList({"X物産仕入先情報、仕入伝票 を削除します。よろしいですか",
                                    "X物産の仕入先情報、仕入伝票 を削除しました。"}));
    EXPECT_EQ(rows(QStringLiteral("仕入元帳")), 1);
    EXPECT_EQ(rows(QStringLiteral("仕入元帳ヘッダ")), 1);
    EXPECT_EQ(rows(QStringLiteral("仕入先マスタ")), 1);
    EXPECT_EQ(rows(QStringLiteral("商品仕入実績")), 1);
}

TEST_F(Deletes, EmptyNameNoAndFailureChangeNothing) {
    const QStringList before = snapshot();
    // focus is an out flag, set true for each empty name.
    bool focus = false;
    EXPECT_FALSE(DelSiteiKokyaku(QString(), &focus));
    EXPECT_TRUE(focus);
    EXPECT_FALSE(DelSiteiSiireaki(QString(), &focus));
    EXPECT_TRUE(focus);
    // Each empty name gets one message and no question.
    EXPECT_EQ(texts(), QStringList({"顧客名が指定されていません。確認してください", "仕入先名が指定されていません。確認してください"}));
    // No is the default answer of every question.
    EXPECT_FALSE(DelSiteiKokyaku(QStringLiteral("A商店")));
    EXPECT_FALSE(RunBulkDelete(BulkDelete::すべて));
    EXPECT_EQ(texts().size(), 2);
    // Neither refused question changed a row.
    EXPECT_EQ(snapshot(), before);
    // Each call inside the helper must return false when saving fails.
    expectFailedSaveChangesNothing([] { EXPECT_FALSE(RunBulkDelete(BulkDelete::すべて)); });
    expectFailedSaveChangesNothing([] { EXPECT_FALSE(DelSiteiSiireaki(QStringLiteral("X物産"))); });
}

}  // namespace
