// The settings steps (the company row and the older print settings) and what
// a whole run does around the slips: the collision question, the counters
// and the settings in use afterwards.
#include "ConversionFixture.h"

#include "app/base/CompanySettings.h"

namespace {

using namespace conversion;

class SettingsSteps : public ConversionFixture {
protected:
    Value company(const char16_t* column) {
        return cell(u"select "_s + QString::fromUtf16(column) + u" from 自社情報 order by rowid limit 1"_s);
    }
    DriverResult go(const char* entry, const QString& path) {
        return RunDriver(*FindDriver(QString::fromLatin1(entry)), path, DataEnv.Ws, DataEnv.DataDB, {});
    }
};

TEST_F(SettingsSteps, DecimalSwitchPerProduct) {
    const QString plain = u"使用しない"_s, full = u"数量＋単価"_s;
    const QString drop = u"alter table 自社情報 drop column 小数点"_s;
    const struct { const char* product; const char* step; QString change; QString sales, purchases; } cases[] = {
        {"vkt", "CnvVKtJisyaInfo", u"update 自社情報 set 小数点 = 1"_s, full, full},
        {"vkt", "CnvVKtJisyaInfo", u"update 自社情報 set 小数点 = 0"_s, plain, plain},
        {"vkt", "CnvVKtJisyaInfo", u"update 自社情報 set 小数点 = null"_s, plain, plain},
        {"vkt", "CnvVKtJisyaInfo", drop, u"単価"_s, u"数量"_s},
        {"wux", "CnvWuxJisyaInfo", u"update 自社情報 set 小数点 = 1"_s, full, full},
        {"wux", "CnvWuxJisyaInfo", u"update 自社情報 set 小数点 = null"_s, plain, plain},
        {"zoh", "CnvZOHJisyaInfo", u"update 自社情報 set 小数点 = -1"_s, full, full},
        {"zoh", "CnvZOHJisyaInfo", u"update 自社情報 set 小数点 = 0"_s, plain, plain},
        {"zoh", "CnvZOHJisyaInfo", u"update 自社情報 set 小数点 = null"_s, plain, plain},
        {"rov2pro", "CnvROV2ProJisyaInfo", u"update 自社情報 set 小数点 = 1"_s, u"数量+単価"_s, plain},
        {"rov2pro", "CnvROV2ProJisyaInfo", u"update 自社情報 set 小数点 = 0"_s, plain, plain},
        {"rov2pro", "CnvROV2ProJisyaInfo", u"update 自社情報 set 小数点 = null"_s, plain, plain},
        {"rov2pro", "CnvROV2ProJisyaInfo", drop, u"単価"_s, plain},
        {"rov", "CnvROVJisyaInfo", QString(), u"単価"_s, u"数量"_s},
    };
    for (const auto& c : cases) {
        DataEnv.DataDB.execute(u"update 自社情報 set 売上小数 = '単価', 仕入小数 = '数量'"_s);
        run(c.step, source(c.product, c.change.isEmpty() ? QStringList() : QStringList{c.change}));
        EXPECT_EQ(company(u"売上小数"), Value(c.sales)) << c.step << " " << c.change.toStdString();
        EXPECT_EQ(company(u"仕入小数"), Value(c.purchases)) << c.step << " " << c.change.toStdString();
        EXPECT_EQ(count(u"自社情報"_s), 1);
    }
}

TEST_F(SettingsSteps, CompanyRowOfEachProduct) {
    // VKT's fixed values over stored ones; the receipt counter only where Null.
    DataEnv.DataDB.execute(u"update 自社情報 set 入金予定管理 = 1, 支払予定管理 = 1, 売上単価入力スキップ = 1, "
                           "仕入単価入力スキップ = 1, 売上商品単価固定 = 1, 仕入商品単価固定 = 1, 売上内税消費税表示 = 'する', "
                           "仕入内税消費税表示 = 'する', 領収書番号Max = 5, 見積書番号MAX = 77, 売上伝票番号MAX = 150, "
                           "仕入伝票番号MAX = null"_s);
    StepCounts n = run("CnvVKtJisyaInfo", source("vkt"));
    EXPECT_TRUE(n.clean()) << SummaryLines({n}).join(u'|').toStdString();
    for (const char16_t* c : {u"入金予定管理", u"支払予定管理", u"売上単価入力スキップ", u"仕入単価入力スキップ",
                              u"売上商品単価固定", u"仕入商品単価固定"})
        EXPECT_EQ(company(c), Value(false)) << QString::fromUtf16(c).toStdString();
    EXPECT_EQ(company(u"売上内税消費税表示"), Value("しない"));
    EXPECT_EQ(company(u"仕入内税消費税表示"), Value("しない"));
    EXPECT_EQ(company(u"領収書番号Max"), Value(5));
    EXPECT_EQ(company(u"見積書番号MAX"), Value(77));
    EXPECT_EQ(company(u"売上伝票番号MAX"), Value(150)) << "120 does not lower 150";
    EXPECT_EQ(company(u"仕入伝票番号MAX"), Value(40)) << "a Null counter takes the source's";
    EXPECT_EQ(company(u"税率"), Value(8.0));
    EXPECT_EQ(company(u"自社名"), Value("ブイ商事"));

    // WUX leaves the VKT-only columns; a source text too long for its column
    // leaves that column alone.
    DataEnv.DataDB.execute(u"update 自社情報 set 在庫管理 = 1, 在庫単価計算 = '移動平均', 商品検索入力数量 = 9, 入金予定管理 = 1, "
                           "領収書番号Max = null, 自社名 = '元の名'"_s);
    n = run("CnvWuxJisyaInfo", source("wux", {u"update 自社情報 set 自社名 = '"_s + QString(101, u'長') + u"'"_s}));
    EXPECT_EQ(n.refused.size(), 1u);
    EXPECT_EQ(company(u"自社名"), Value("元の名"));
    EXPECT_EQ(company(u"在庫単価計算"), Value("移動平均"));
    EXPECT_EQ(company(u"商品検索入力数量"), Value(9.0));
    EXPECT_EQ(company(u"入金予定管理"), Value(true));
    EXPECT_TRUE(company(u"領収書番号Max").isNull());
    EXPECT_EQ(company(u"税率"), Value(8.0));

    // A ZOH source without 入金値引 leaves it; names come from 顧客名 and 名称2.
    DataEnv.DataDB.execute(u"update 自社情報 set 入金値引 = 1, 売上伝票番号MAX = null, 見積書番号MAX = 10"_s);
    n = run("CnvZOHJisyaInfo", source("zoh", {u"alter table 自社情報 drop column 入金値引"_s}));
    EXPECT_EQ(n.missing.size(), 1u);
    EXPECT_EQ(company(u"入金値引"), Value(true));
    EXPECT_EQ(company(u"自社名"), Value("ブイ商事"));
    EXPECT_EQ(company(u"売上伝票番号MAX"), Value(120));
    EXPECT_EQ(company(u"見積書番号MAX"), Value(30));

    // ROV switches blank lines on.
    DataEnv.DataDB.execute(u"update 自社情報 set 売上伝票空白行印刷 = 0"_s);
    run("CnvROVJisyaInfo", source("rov", {u"update 自社情報 set 売上伝票空白行印刷 = 0"_s}));
    EXPECT_EQ(company(u"売上伝票空白行印刷"), Value(true));
    EXPECT_EQ(count(u"自社情報"_s), 1);
}

// A new data file starts with the rates in force since 2019/10/01; the
// conversion puts the source's three values in their place as they stand,
// Null included.
TEST_F(SettingsSteps, TaxRatesOfTheSourceReplaceTheNewFilesAsTheyStand) {
    ASSERT_EQ(company(u"税率"), Value(8.0));
    const struct { const char* change; Value rate, from, rate2; } cases[] = {
        {"update 自社情報 set 税率 = 3, 税実施 = '1997-04-01 00:00:00', 税率2 = 5", 3.0, Date(QDate(1997, 4, 1)), 5.0},
        {"update 自社情報 set 税率 = null, 税実施 = null, 税率2 = null", Value(), Value(), Value()},
    };
    for (const auto& c : cases) {
        run("CnvZOHJisyaInfo", source("zoh", {QString::fromUtf8(c.change)}));
        EXPECT_EQ(company(u"税率"), c.rate) << c.change;
        EXPECT_EQ(company(u"税実施"), c.from) << c.change;
        EXPECT_EQ(company(u"税率2"), c.rate2) << c.change;
    }
}

TEST_F(SettingsSteps, EmptyTablesOnEitherSide) {
    // An empty target gains one row; TIG's holds only the purchase counter.
    DataEnv.DataDB.execute(u"delete from 自社情報"_s);
    run("CnvTIGJisyaInfo", source("tig"));
    EXPECT_EQ(count(u"自社情報"_s), 1);
    EXPECT_EQ(company(u"仕入伝票番号MAX"), Value(40));
    EXPECT_TRUE(company(u"自社名").isNull());
    // Two target rows: the first in rowid order is the one edited.
    DataEnv.DataDB.execute(u"insert into 自社情報 (自社名) values ('二番目')"_s);
    run("CnvVKtJisyaInfo", source("vkt"));
    EXPECT_EQ(count(u"自社情報"_s), 2);
    EXPECT_EQ(cell(u"select 自社名 from 自社情報 order by rowid desc limit 1"_s), Value("二番目"));
    // An empty source writes nothing, not even VKT's fixed values.
    DataEnv.DataDB.execute(u"delete from 自社情報 where rowid > (select min(rowid) from 自社情報)"_s);
    DataEnv.DataDB.execute(u"update 自社情報 set 入金予定管理 = 1"_s);
    const StepCounts n = run("CnvVKtJisyaInfo", source("vkt", {u"delete from 自社情報"_s}));
    EXPECT_EQ(n.read, 0);
    EXPECT_EQ(company(u"入金予定管理"), Value(true));
}

TEST_F(SettingsSteps, PrintSettingsOf23And28Columns) {
    // The row the reset of all data leaves.
    DataEnv.DataDB.execute(u"delete from 印刷情報"_s);
    DataEnv.DataDB.execute(u"insert into 印刷情報 (売上伝票用紙, 請求書用紙, N410自社情報印刷, B610自社情報印刷) "
                           "values ('N-410', 'B-610', 1, 1)"_s);
    const QString wux = source("wux");
    run("CnvWuxPrintInfo", wux);
    run("CnvWuxPrintInfo", wux);
    EXPECT_EQ(count(u"印刷情報"_s), 1);
    auto print = [&](const char16_t* c) { return cell(u"select "_s + QString::fromUtf16(c) + u" from 印刷情報"_s); };
    EXPECT_EQ(print(u"売上伝票用紙"), Value("N-410"));
    EXPECT_EQ(print(u"請求書用紙"), Value("B-610"));
    EXPECT_TRUE(print(u"N410タイトル1").isNull());
    EXPECT_EQ(print(u"N410自社情報印刷"), Value(true));
    EXPECT_FALSE(print(u"仕入元帳タイトル").isNull());
    EXPECT_FALSE(print(u"B610LeftMargin").isNull());
    run("CnvVKtPrintInfo", source("vkt"));
    EXPECT_EQ(print(u"売上伝票用紙"), Value("N-420"));
    EXPECT_EQ(print(u"請求書用紙"), Value("B-620"));
    EXPECT_FALSE(print(u"N410タイトル3").isNull());
    EXPECT_EQ(count(u"印刷情報"_s), 1);
}

TEST_F(SettingsSteps, ARunRaisesCountersAndLoadsTheConvertedSettings) {
    DataEnv.DataDB.execute(u"update 自社情報 set 売上伝票番号MAX = 150, 仕入伝票番号MAX = 10, 税率 = 5"_s);
    Load自社情報();
    ASSERT_EQ(自社情報Settings.税率, 5.0);
    ASSERT_TRUE(go("VKT Pro", source("vkt", {u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (200, 'B商店')"_s,
                                             u"insert into 仕入元帳ヘッダ (伝票番号, 仕入先名) values (9999999, 'X物産')"_s})).ran);
    EXPECT_EQ(company(u"売上伝票番号MAX"), Value(200)) << "the highest converted slip";
    EXPECT_EQ(company(u"仕入伝票番号MAX"), Value(40)) << "the source's, receipts' 9999999 left out";
    EXPECT_EQ(自社情報Settings.税率, 8.0);
}

TEST_F(SettingsSteps, SlipNumbersHeldByOtherSlipsAreAskedAbout) {
    const QString src = source("zoh");
    // A fresh file and a rerun ask nothing.
    ASSERT_TRUE(go("ZOH Pro", src).ran);
    ASSERT_TRUE(go("ZOH Pro", src).ran);
    EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s, u"コンバートが終了しました"_s}));

    // Slip 12 of another customer, and quotation 5 of another date.
    auto clash = [&] {
        DataEnv.DataDB.execute(u"delete from 顧客元帳ヘッダ"_s);
        DataEnv.DataDB.execute(u"delete from 顧客元帳"_s);
        DataEnv.DataDB.execute(u"insert into 顧客元帳ヘッダ (伝票番号, 名称, 日付) values (12, '別の店', '2003-04-01 13:05:09')"_s);
        DataEnv.DataDB.execute(u"update 見積書ヘッダ set 日付 = '2003-03-02 00:00:00'"_s);
    };
    clash();
    boxes.Clear();
    boxes.Answer(MessageBox::Result::No);
    EXPECT_FALSE(go("ZOH Pro", src).ran);
    EXPECT_EQ(messages(), QStringList({u"同じ伝票番号の別の伝票（売上 1 件、見積 1 件、仕入 0 件：12、5） は存在しています。"
                                       "上書きしてよろしいですか"_s}));
    EXPECT_EQ(count(u"顧客元帳"_s), 0) << "No writes nothing";
    EXPECT_EQ(cell(u"select 名称 from 顧客元帳ヘッダ"_s), Value("別の店"));

    boxes.Clear();
    boxes.Answer(MessageBox::Result::Yes);
    EXPECT_TRUE(go("ZOH Pro", src).ran);
    EXPECT_EQ(cell(u"select 名称 from 顧客元帳ヘッダ"_s), Value("A商店"));
    EXPECT_EQ(count(u"顧客元帳"_s), 2);
}

// WUX keeps a slip's payment as a second header row of the slip's number
// (kind 19, the payment's date): the source's headers of one number are one
// slip, so a rerun, which finds the later of them stored, asks nothing.
TEST_F(SettingsSteps, SourceHeadersSharingANumberAreOneSlip) {
    const QString src = source("wux");
    ASSERT_TRUE(go("WUX Pro", src).ran);
    ASSERT_EQ(cell(u"select 日付 from 仕入元帳ヘッダ where 伝票番号 = 31"_s).toDate().toStorage(), u"2003-04-01 14:20:05"_s);
    ASSERT_TRUE(go("WUX Pro", src).ran);
    EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s, u"コンバートが終了しました"_s}));
}

}  // namespace
