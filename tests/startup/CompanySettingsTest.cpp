// The company row as the rest of the program reads it: the Null rules of
// each column and the stationery defaults, on a real data file.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

namespace {

class CompanyRow : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The start-up loads the row that the schema upgrade adds; each test
        // starts from the record as it is before any load.
        自社情報Settings = {};
        用紙Settings = {};
        DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
        DataEnv.DataDB.execute(QStringLiteral("insert into 自社情報 (Version) values ('3.42')"));
    }
    void set(const QString& column, const Value& v) {
        DataEnv.DataDB.execute(QStringLiteral("update 自社情報 set %1 = ?").arg(quoteIdent(column)), {v});
    }
};

TEST_F(CompanyRow, AllNullRowLoadsTheDefaults) {
    Load自社情報();
    const auto& s = 自社情報Settings;
    const std::pair<QString, QString> texts[] = {
        {s.税区分, "外税"}, {s.仕入税区分, "外税"}, {s.税端数, "切り捨て"}, {s.仕入税端数, "切り捨て"},
        {s.税処理, "伝票"}, {s.仕入税処理, "伝票"}, {s.売伝行金額端数, "四捨五入"}, {s.仕伝行金額端数, "四捨五入"},
        {s.売上区分, "売掛"}, {s.仕入区分, "買掛"}, {s.売上小数, "使用しない"}, {s.仕入小数, "使用しない"},
        {s.商品実績読込順, "使用頻度順"}, {s.仕入商品実績読込順, "使用頻度順"}, {s.売上一覧読込順, "日付の古いもの"},
        {s.顧客情報読込順, "登録順"}, {s.顧客クイック, "しない"}, {s.仕入先クイック, "すべて"},
        {s.売上商品参照リスト, "全商品"}, {s.仕入商品参照リスト, "全商品"},
        {s.売上内税消費税表示, "(消費税相当額)"}, {s.仕入内税消費税表示, "(消費税相当額)"},
        {s.最適化, "月１回"}, {s.在庫単価計算, "平均単価"}, {s.自社名, ""}, {s.年号, ""},
    };
    for (const auto& [got, want] : texts) EXPECT_EQ(got, want);
    EXPECT_EQ(s.最大入金数, 100);
    EXPECT_EQ(s.最大出金数, 100);
    EXPECT_EQ(s.メモインデント数, 0);
    EXPECT_EQ(s.商品検索入力数量, 0);
    for (bool on : {s.完了メッセージ表示, s.売上伝票空白行印刷, s.仕入伝票空白行印刷, s.在庫管理, s.在庫管理表示})
        EXPECT_TRUE(on);
    for (bool off : {s.見積税計算, s.顧客登録, s.敬称登録, s.但書自動登録, s.複数商品参照, s.入金予定管理,
                     s.支払予定管理, s.売伝顧客名, s.請求書取引銀行3})
        EXPECT_FALSE(off);
    EXPECT_FALSE(s.税実施.has_value());
}

TEST_F(CompanyRow, StoredValuesAndTheirSpecialRules) {
    set("最大入金数", 0);
    set("最大出金数", 0);
    set("顧客登録", true);
    set("完了メッセージ表示", false);
    set("最適化", QStringLiteral("最適化しない"));
    set("税率", 5.0);
    set("税実施", Date(2014, 4, 1));
    set("税率2", 8.0);
    set("自社名", QStringLiteral("株式会社テスト"));
    set("領収書番号MAX", 7);  // column names match whatever their case
    Load自社情報();
    auto& s = 自社情報Settings;
    EXPECT_EQ(s.最大入金数, 100);  // a stored 0 means "not set"
    EXPECT_EQ(s.最大出金数, 0);    // ... but here 0 stays 0
    EXPECT_TRUE(s.顧客登録);
    EXPECT_FALSE(s.完了メッセージ表示);
    EXPECT_EQ(s.最適化, QStringLiteral("最適化しない"));
    EXPECT_EQ(s.税率2, 8.0);
    ASSERT_TRUE(s.税実施.has_value());
    EXPECT_EQ(s.税実施->date(), QDate(2014, 4, 1));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 領収書番号Max from 自社情報")).toInt(), 7);

    // Text kept on Null; 税実施 follows Null; numbers kept on Null; a text in
    // a number column leaves the field.
    set("自社名", Value());
    set("税実施", Value());
    set("税率", Value());
    set("税率2", QStringLiteral("abc"));
    set("最適化", Value());
    Load自社情報();
    EXPECT_EQ(s.自社名, QStringLiteral("株式会社テスト"));
    EXPECT_FALSE(s.税実施.has_value());
    EXPECT_EQ(s.税率, 5.0);
    EXPECT_EQ(s.税率2, 8.0);
    EXPECT_EQ(s.最適化, QStringLiteral("月１回"));
    set("自社名", QString());
    Load自社情報();
    EXPECT_EQ(s.自社名, QString());

    // A cleared 税実施 stored as "" is no date, not the date loaded before.
    for (const Value& cleared : {Value(QString()), Value(QStringLiteral("abc"))}) {
        set("税実施", Date(2019, 10, 1));
        Load自社情報();
        ASSERT_TRUE(s.税実施.has_value());
        set("税実施", cleared);
        Load自社情報();
        EXPECT_FALSE(s.税実施.has_value()) << cleared.toString().toStdString();
    }
}

TEST_F(CompanyRow, EmptyTableChangesNothing) {
    自社情報Settings.税区分 = QStringLiteral("内税");
    用紙Settings.売上伝票用紙 = QStringLiteral("N-430");
    DataEnv.DataDB.execute(QStringLiteral("delete from 自社情報"));
    Load自社情報();
    Read用紙設定();
    EXPECT_EQ(自社情報Settings.税区分, QStringLiteral("内税"));
    EXPECT_EQ(自社情報Settings.最大入金数, 0);
    EXPECT_EQ(用紙Settings.売上伝票用紙, QStringLiteral("N-430"));
}

TEST_F(CompanyRow, UnreadableRowTakesSwitchesAsOn) {
    CloseDatabases();  // the row set cannot be opened at all
    // A caller that must not go on with the old settings is told, and the
    // settings in use stay as they were.
    用紙Settings.売上伝票用紙 = QStringLiteral("N-430");
    EXPECT_THROW(Load自社情報(OnUnreadable::Raise), DbError);
    EXPECT_THROW(Read用紙設定(OnUnreadable::Raise), DbError);
    EXPECT_FALSE(自社情報Settings.顧客登録);
    EXPECT_EQ(自社情報Settings.最大入金数, 0);
    EXPECT_EQ(用紙Settings.売上伝票用紙, QStringLiteral("N-430"));
    Read用紙設定();
    EXPECT_EQ(用紙Settings.売上伝票用紙, QStringLiteral("N-430"));
    Load自社情報();
    EXPECT_TRUE(自社情報Settings.顧客登録);
    EXPECT_TRUE(自社情報Settings.完了メッセージ表示);
    EXPECT_FALSE(自社情報Settings.見積税計算);
    EXPECT_EQ(自社情報Settings.最適化, QStringLiteral("月１回"));
    EXPECT_EQ(自社情報Settings.最大入金数, 100);
}

TEST_F(CompanyRow, StationeryDefaultsAndStoredChoices) {
    Read用紙設定();
    EXPECT_EQ(用紙Settings.請求書用紙, QStringLiteral("B-610"));
    EXPECT_EQ(用紙Settings.売上一覧用紙, QStringLiteral("A4白紙"));
    EXPECT_EQ(用紙Settings.売上伝票用紙, QStringLiteral("N-410"));
    EXPECT_EQ(用紙Settings.仕入一覧用紙, QStringLiteral("A4白紙"));
    EXPECT_EQ(用紙Settings.見積書用紙, QStringLiteral("A4白紙"));
    set("売上伝票用紙", QStringLiteral("A4白紙"));
    set("見積書用紙", QStringLiteral("X-999"));  // handed on as it stands
    Read用紙設定();
    EXPECT_EQ(用紙Settings.売上伝票用紙, QStringLiteral("A4白紙"));
    EXPECT_EQ(用紙Settings.見積書用紙, QStringLiteral("X-999"));
}

}  // namespace
