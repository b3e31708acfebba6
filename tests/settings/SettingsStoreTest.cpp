// The company row and the locations as the two settings screens store them,
// on real data and work files.
#include "app/settings/CompanyInfo.h"
#include "app/settings/Locations.h"
#include "app/settings/SettingsTable.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

#include <QFile>

namespace {

// Fixture that starts every test with an empty 自社情報 table and offers helpers to add rows, read one
// column of a row by position, count rows and take a full snapshot.
class SettingsStore : public AppFixture {
protected:
    // The base setup runs first so that DataEnv is open. Deleting every 自社情報 row then gives each
    // test a known empty table.
    void SetUp() override {
        AppFixture::SetUp();
        DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
    }
    // Inserts a row with only Version set, then applies the optional SQL assignments to that same
    // row through last_insert_rowid(). The assignments are pasted in as SQL text, so callers
    // double any quote inside a literal.
    void addRow(const QString& assignments = QString()) {
        DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
        if (!assignments.isEmpty())
            DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set %1 where rowid = last_insert_rowid()").arg(assignments));
    }
    // Rows are counted in rowid order, so row 0 is the first row inserted. That is the row the
    // code under test reads and writes.
    Value col(const QString& column, int row = 0) const {
        return DataEnv.DataDB.scalar(
            QStringLiteral("select %1 from 自社情報 order by rowid limit 1 offset %2").arg(quoteIdent(column)).arg(row));
    }
    int rows() const { return int(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt()); }
    // Every column of the first row, for "nothing else changed".
    QList<QString> snapshot() const {
        QList<QString> out;
        // Walks every row in rowid order and adds one "name=value" entry per field. A change to
        // any column of any row therefore makes two snapshots differ.
        Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報 order by rowid"));
        for (; !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) out << rs.fieldName(i) + u'=' + debugString(rs.value(i));
        return out;
    }
};

// ---- company columns ----

TEST_F(SettingsStore, CompanyFieldsGoIntoTheFirstRowOnly) {
    // The first row carries values outside the screen's fields, and a second row exists. Together
    // they show that the write touches only the screen's columns of the first row.
    addRow(QStringLiteral("自社名 = '旧', 税区分 = '内税', 売上伝票番号MAX = 57"));
    addRow(QStringLiteral("自社名 = '二行目'"));
    自社情報Fields f;
    // The name mixes a quote, the SQL wildcards % and _, and a character outside the basic plane,
    // so it round-trips only if it is stored exactly as given.
    f.自社名 = QStringLiteral("O'Brien %_ 商店 😀");
    f.郵便番号 = QStringLiteral("100-0001");
    f.fax = QStringLiteral("03-1234-5678");
    f.取引銀行3 = QStringLiteral("みずほ銀行");
    Write自社情報Fields(f);
    EXPECT_EQ(col("自社名").toString(), f.自社名);
    EXPECT_EQ(col("fax").toString(), f.fax);
    EXPECT_EQ(col("取引銀行3").toString(), f.取引銀行3);
    // An empty box writes an empty text, not Null; other columns are kept.
    EXPECT_TRUE(col("自社名2").isText());
    EXPECT_EQ(col("自社名2").toString(), QString());
    EXPECT_EQ(col("税区分").toString(), "内税");
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 57);
    // The second row keeps its own name, so the write was limited to the first row.
    EXPECT_EQ(col("自社名", 1).toString(), "二行目");

    // Reading back returns what was written, which shows that Read and Write agree on the columns.
    const auto back = Read自社情報Fields();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->自社名, f.自社名);
    EXPECT_EQ(back->郵便番号, f.郵便番号);
}

TEST_F(SettingsStore, CompanyFieldsOnAnEmptyTableAddTheRowWithThemAlone) {
    // With no row there is nothing to read, and Read returns an empty optional.
    EXPECT_FALSE(Read自社情報Fields().has_value());
    自社情報Fields f;
    f.自社名 = QStringLiteral("新会社");
    Write自社情報Fields(f);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(col("自社名").toString(), "新会社");
    // The row created here holds only the written fields. Version stays Null because nothing sets
    // it, unlike the rows from addRow, which start at '3.42'.
    EXPECT_TRUE(col("税区分").isNull());
    EXPECT_TRUE(col("Version").isNull());
}

TEST_F(SettingsStore, ResetLeavesOneDefaultRowAndKeepsTheCounters) {
    addRow(QStringLiteral("自社名 = '旧', 税率 = 10, 売上伝票番号MAX = 57, 見積書番号MAX = 8, 仕入伝票番号MAX = 9, "
                          "領収書番号Max = 3, 完了メッセージ表示 = 0"));
    addRow(QStringLiteral("自社名 = '二行目'"));
    // Both rows go away and one default row is left. The four number counters are copied over from
    // the old first row.
    Reset自社情報();
    ASSERT_EQ(rows(), 1);
    // The expected row has three kinds of columns: fixed defaults, the counters carried over (57,
    // 8, 9, 3), and Null for everything else, including 自社名 and Version.
    const std::pair<const char*, Value> want[] = {
        {"年号", "西暦"}, {"税区分", "外税"}, {"税端数", "切り捨て"}, {"税処理", "伝票"},
        {"売上伝票用紙", "A4白紙"}, {"請求書用紙", "A4白紙"},
        {"顧客登録", true}, {"敬称登録", true}, {"請求書取引銀行3", true}, {"売伝名称2", true}, {"単価数量ゼロ表示", true},
        {"売上伝票番号MAX", 57}, {"見積書番号MAX", 8}, {"仕入伝票番号MAX", 9}, {"領収書番号Max", 3},
        {"自社名", Value()}, {"税率", Value()}, {"完了メッセージ表示", Value()}, {"Version", Value()},
        {"商品区分", Value()}, {"仕入先登録", Value()},
    };
    for (const auto& [column, value] : want)
        EXPECT_EQ(col(column), value) << column << " " << debugString(col(column)).toStdString();
}

TEST_F(SettingsStore, AFailingWriteRollsBackAndReports) {
    addRow(QStringLiteral("自社名 = '旧', 売上伝票番号MAX = 5"));
    addRow(QStringLiteral("自社名 = '二行目'"));
    const auto before = snapshot();
    // query_only makes SQLite refuse every write, so each of the three calls below fails at its
    // first statement.
    DataEnv.DataDB.execute(QStringLiteral("pragma query_only = 1"));
    自社情報Fields f;
    f.自社名 = QStringLiteral("新");
    EXPECT_THROW(Write自社情報Fields(f), DbError);
    EXPECT_THROW(Reset自社情報(), DbError);
    EXPECT_THROW(WriteEnvPaths({QStringLiteral("/x/Vkt2Data.mdb"), QString()}), DbError);
    DataEnv.DataDB.execute(QStringLiteral("pragma query_only = 0"));
    // The equal snapshot shows that each failed call rolled back whatever it had started.
    EXPECT_EQ(snapshot(), before);
    // No transaction is left open after the exceptions.
    EXPECT_EQ(DataEnv.Ws.transactionDepth(), 0);
}

TEST_F(SettingsStore, TextWidthsComeFromTheSchema) {
    EXPECT_EQ(自社情報TextWidth("自社名"), 100);
    // "FAX" in upper case still finds the column that the other tests read as fax.
    EXPECT_EQ(自社情報TextWidth("FAX"), 30);
    // 税率 gets width 0 because it is not a text column.
    EXPECT_EQ(自社情報TextWidth("税率"), 0);
}

// ---- settings: loading ----

TEST_F(SettingsStore, EmptyTableHasNothingToShow) { EXPECT_FALSE(Read設定Values().has_value()); }

TEST_F(SettingsStore, AnAllNullRowShowsEachControlsNullValue) {
    addRow();
    const auto v = Read設定Values();
    ASSERT_TRUE(v.has_value());
    // Each Null column shows its control's empty value. For example, 年号 shows "西暦", the counters
    // show 0, and 最大入金数 and 最大出金数 show 100.
    const std::pair<const char*, Value> want[] = {
        {"税率", Value()}, {"税実施", Value()}, {"年号", "西暦"}, {"メモインデント数", 0}, {"メモ太字", false},
        {"YubinLocalEria", ""}, {"顧客情報読込順", "登録順"}, {"完了メッセージ表示", true}, {"最適化", "月１回"},
        {"売上区分", "売掛"}, {"商品区分", false}, {"但書自動登録", false}, {"見積税計算", false},
        {"売上伝票番号MAX", 0}, {"領収書番号Max", 0}, {"仕入伝票番号MAX", 0}, {"商品検索入力数量", 0},
        {"最大入金数", 100}, {"最大出金数", 100}, {"売伝行金額端数", "四捨五入"}, {"税区分", "外税"},
        {"仕入税区分", "外税"}, {"税端数", "切り捨て"}, {"仕入税処理", "伝票"}, {"商品実績読込順", "使用頻度順"},
        {"仕入商品実績読込順", "使用頻度順"}, {"売上伝票空白行印刷", true}, {"顧客クイック", "すべて"},
        {"売上内税消費税表示", "(消費税相当額)"}, {"仕入内税消費税表示", "(消費税相当額)"},
        {"在庫管理", true}, {"在庫管理表示", true}, {"在庫単価計算", "平均単価"}, {"売上小数", "使用しない"},
    };
    for (const auto& [column, value] : want)
        EXPECT_EQ(v->value(column), value) << column << " " << debugString(v->value(column)).toStdString();
}

TEST_F(SettingsStore, AStoredRowShowsAsStoredAndTheFirstRowWins) {
    addRow(QStringLiteral("税率 = 8, 税率2 = 10, 税実施 = '2019-10-01 00:00:00', 年号 = '和暦', 売上区分 = 'その他', "
                          "仕入区分 = '掛売', 売上小数 = '数量', 在庫管理 = 0, 完了メッセージ表示 = 0, 見積税計算 = 1, "
                          "売上伝票番号MAX = 1234567, 商品検索入力数量 = 3, YubinLocalEria = '関東', 最大出金数 = 0"));
    // The second row's 年号 = '西暦' must not override the first row's '和暦'.
    addRow(QStringLiteral("年号 = '西暦'"));
    const auto v = Read設定Values();
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->value("税率"), 8);
    EXPECT_EQ(v->value("税率2"), 10);
    // The date-time text stored in 税実施 is shown as a Date.
    EXPECT_EQ(v->value("税実施"), Value(Date(2019, 10, 1)));
    EXPECT_EQ(v->value("年号"), "和暦");
    EXPECT_EQ(v->value("売上区分"), "その他");
    EXPECT_EQ(v->value("仕入区分"), "掛売");  // a word outside the list shows as it stands
    EXPECT_EQ(v->value("売上小数"), "数量");
    EXPECT_EQ(v->value("在庫管理"), false);
    EXPECT_EQ(v->value("完了メッセージ表示"), false);
    EXPECT_EQ(v->value("見積税計算"), true);
    EXPECT_EQ(v->value("売上伝票番号MAX"), 1234567);
    EXPECT_EQ(v->value("商品検索入力数量"), 3);
    EXPECT_EQ(v->value("YubinLocalEria"), "関東");
    // A stored 0 shows as 0. Only Null turns into the shown value 100.
    EXPECT_EQ(v->value("最大出金数"), 0);
}

// ---- settings: saving ----

TEST_F(SettingsStore, EachKindStoresByItsRules) {
    addRow(QStringLiteral("顧客情報読込順 = 'ふりがな', 仕入税処理 = '請求書', 仕入税端数 = '切り上げ', 税区分 = '外税', "
                          "見積書番号MAX = 12, 自社名 = '会社', 売上伝票番号MAX = 40, Version = '3.42'"));
    設定Save save;
    save.shown = Cleared設定Values();
    // Emptied combo boxes end up in three ways, as the table below expects: some become Null, some
    // keep the stored word, and the rest take a default word. 売上内税消費税表示 is stored as empty text.
    for (const QString c : {"年号", "税区分", "仕入税区分", "売伝行金額端数", "顧客情報読込順", "仕入税処理", "仕入税端数",
                            "最適化", "売上区分", "仕入区分", "売上小数", "売上一覧読込順", "売上商品参照リスト",
                            "商品実績読込順", "顧客クイック", "在庫単価計算", "売上内税消費税表示"})
        save.shown[c] = QString();
    save.shown["税率"] = Value();
    // The integer 10 comes back from the column as the double 10.0.
    save.shown["税率2"] = 10;
    save.shown["税実施"] = Value(Date(2019, 10, 1));
    // Both 0 and Null in 最大入金数 and 最大出金数 are stored as 100.
    save.shown["最大入金数"] = 0;
    save.shown["最大出金数"] = Value();
    save.shown["仕入伝票番号MAX"] = 0;
    save.shown["領収書番号Max"] = 0;
    save.shown["商品検索入力数量"] = Value();
    save.shown["メモインデント数"] = 6;
    save.shown["YubinLocalEria"] = QString();
    save.shown["メモ太字"] = true;
    // Only the listed counters are written. 売上伝票番号MAX is left out, so it keeps 40. Of the two
    // counters shown as 0, 仕入伝票番号MAX is stored as Null and 領収書番号Max as 0.
    save.counters = {"仕入伝票番号MAX", "領収書番号Max"};
    Write設定(save);

    const std::pair<const char*, Value> want[] = {
        {"年号", Value()}, {"税区分", Value()}, {"仕入税区分", Value()}, {"売伝行金額端数", Value()},
        {"顧客情報読込順", "ふりがな"}, {"仕入税処理", "請求書"}, {"仕入税端数", "切り上げ"},
        {"最適化", "月１回"}, {"売上区分", "売掛"}, {"仕入区分", "買掛"}, {"売上小数", "使用しない"},
        {"売上一覧読込順", "日付の古いもの"}, {"売上商品参照リスト", "全商品"}, {"商品実績読込順", "使用頻度順"},
        {"顧客クイック", "すべて"}, {"在庫単価計算", "平均単価"}, {"売上内税消費税表示", ""},
        {"税率", Value()}, {"税率2", 10.0}, {"税実施", Value(Date(2019, 10, 1))}, {"最大入金数", 100},
        {"最大出金数", 100}, {"仕入伝票番号MAX", Value()}, {"領収書番号Max", 0}, {"商品検索入力数量", Value()},
        {"メモインデント数", 6}, {"YubinLocalEria", Value()}, {"メモ太字", true}, {"商品区分", true},
        // not on this screen, or a counter the user did not change
        {"見積書番号MAX", 12}, {"自社名", "会社"}, {"Version", "3.42"}, {"売上伝票番号MAX", 40},
    };
    for (const auto& [column, value] : want)
        EXPECT_EQ(col(column), value) << column << " " << debugString(col(column)).toStdString();
    // The save updates the first row in place and adds no row.
    EXPECT_EQ(rows(), 1);
}

TEST_F(SettingsStore, ClearedValuesOnAnEmptyTableAddTheRow) {
    設定Save save;
    save.shown = Cleared設定Values();
    // With no row to update, Write adds one that holds the cleared values. For example, 税区分
    // becomes "内税" and 商品検索入力数量 becomes 1.
    Write設定(save);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(col("税区分").toString(), "内税");
    EXPECT_EQ(col("商品検索入力数量").toDouble(), 1.0);
    EXPECT_TRUE(col("売上伝票番号MAX").isNull());
    EXPECT_TRUE(col("顧客情報読込順").toString() == "登録順");
}

TEST_F(SettingsStore, CountersGoUpButNeverDown) {
    addRow(QStringLiteral("売上伝票番号MAX = 57, 仕入伝票番号MAX = Null, 領収書番号Max = 9"));
    設定Save save;
    save.shown = Cleared設定Values();
    save.shown["売上伝票番号MAX"] = 60;
    save.shown["仕入伝票番号MAX"] = 5;
    save.shown["領収書番号Max"] = Value();  // emptied: 0, below 9
    save.counters = {"売上伝票番号MAX", "仕入伝票番号MAX"};
    // 60 is not below 57, and 5 compared against a stored Null does not count as lower, so no
    // counter is named.
    EXPECT_EQ(LowerCounter(save), QString());
    save.counters << "領収書番号Max";
    // The emptied 領収書番号Max counts as 0, which is below the stored 9, so its name is returned.
    EXPECT_EQ(LowerCounter(save), "領収書番号Max");
    // Write refuses the whole save, so 売上伝票番号MAX keeps 57 even though its own value was allowed.
    EXPECT_THROW(Write設定(save), DbError);
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 57);

    // Without the lowered counter in the list the save goes through, and 領収書番号Max keeps 9.
    save.counters.removeLast();
    Write設定(save);
    EXPECT_EQ(col("売上伝票番号MAX").toInt(), 60);
    EXPECT_EQ(col("仕入伝票番号MAX").toInt(), 5);
    EXPECT_EQ(col("領収書番号Max").toInt(), 9);
    save.shown["売上伝票番号MAX"] = 59;
    save.counters = {"売上伝票番号MAX"};
    // The check uses the newly stored 60, so 59 now counts as lower.
    EXPECT_EQ(LowerCounter(save), "売上伝票番号MAX");
}

// ---- locations ----

TEST_F(SettingsStore, LocationsAreOneRowWithNullForEmpty) {
    EXPECT_EQ(ReadEnvPaths().DataPath, QString());
    // Two rows are added with DataPath 'a' and 'b'. Reading takes the first one.
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values ('a'), ('b')"));
    EXPECT_EQ(ReadEnvPaths().DataPath, "a");
    // The write leaves exactly one row, and the empty DataPath is stored as Null.
    WriteEnvPaths({QString(), QStringLiteral("/辞書/yubin2000.mdb")});
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from 管理")).toInt(), 1);
    EXPECT_TRUE(DataEnv.WorkDB.scalar(QStringLiteral("select DataPath from 管理")).isNull());
    EXPECT_EQ(ReadEnvPaths().YubinPath, "/辞書/yubin2000.mdb");
}

TEST_F(SettingsStore, SettingsAndLocationsCommitTogether) {
    addRow(QStringLiteral("税区分 = '外税'"));
    DataEnv.WorkDB.execute(QStringLiteral("insert into 管理 (DataPath) values ('old')"));
    // The trigger aborts an insert into 管理 when YubinPath is 'refuse'. This makes the locations
    // half of a save fail after the settings half has run.
    DataEnv.WorkDB.execute(QStringLiteral(
        "create trigger work.no_null before insert on 管理 when new.YubinPath = 'refuse' "
        "begin select raise(abort, 'refused'); end"));
    設定Save save;
    save.shown = Cleared設定Values();
    save.env = EnvPaths{QStringLiteral("new"), QStringLiteral("refuse")};
    EXPECT_THROW(Write設定(save), DbError);
    // The settings row is unchanged and DataPath is still "old", so a failure on either file rolls
    // back both.
    EXPECT_EQ(col("税区分").toString(), "外税");
    EXPECT_EQ(ReadEnvPaths().DataPath, "old");

    // With the path emptied, the trigger no longer fires and both halves commit.
    save.env->YubinPath.clear();
    Write設定(save);
    EXPECT_EQ(col("税区分").toString(), "内税");
    EXPECT_EQ(ReadEnvPaths().DataPath, "new");
}

TEST_F(SettingsStore, OnlyUsableFilesPassAsLocations) {
    // A real copy of the data file, placed in a folder whose name holds a space and a quote.
    const QString good = folder.file(QStringLiteral("別 の'フォルダ/Vkt2Data.mdb"));
    QDir().mkpath(QFileInfo(good).path());
    ASSERT_TRUE(QFile::copy(DataEnv.DataFilePath, good));
    const QString fake = folder.file(QStringLiteral("fake.mdb"));
    {
        QFile f(fake);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database\n");
    }
    const QString yubin = DataEnv.YubinFilePath;
    // BadLocation returns the first path that fails, or an empty string when every non-empty path
    // passes.
    EXPECT_EQ(BadLocation({good, yubin}), QString());
    EXPECT_EQ(BadLocation({}), QString());
    EXPECT_EQ(BadLocation({folder.file("missing.mdb"), QString()}), folder.file("missing.mdb"));
    // A folder fails even though it exists.
    EXPECT_EQ(BadLocation({folder.path(), QString()}), folder.path());
    EXPECT_EQ(BadLocation({fake, QString()}), fake);
    // A database, but not a data file: the work file lacks 自社情報.
    EXPECT_EQ(BadLocation({DataEnv.WorkFilePath, QString()}), DataEnv.WorkFilePath);
    // The second path is checked as well as the first.
    EXPECT_EQ(BadLocation({QString(), fake}), fake);
}

}  // namespace
