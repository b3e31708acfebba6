/*
 * Tests the loaders that fill the shared Current顧客, Current仕入先 and Current商品 records from the
 * master and history tables. Each loader is driven by the name already set in its record, matched
 * without regard to case and bound as a value. The cases fix which fields a found row overwrites,
 * what a miss clears and what it leaves, and how Null or empty tax fields fall back to the company
 * defaults set in SetUp. LoadPartyTerms gives the same terms record for either side as an
 * optional.
 */
#include "CoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

class Masters : public CoreTest {
protected:
    // The sales and purchase defaults are set to different values, so a test can tell which side's
    // default a loader used.
    void SetUp() override {
        CoreTest::SetUp();
        自社情報Rec& s = 自社情報Settings;
        s.税区分 = u"外税"_s;
        s.税処理 = u"伝票"_s;
        s.税端数 = u"切り捨て"_s;
        s.仕入税区分 = u"内税"_s;
        s.仕入税処理 = u"請求書"_s;
        s.仕入税端数 = u"四捨五入"_s;
    }
    static void addCustomer(const QString& name, const QString& address = u"東京都"_s) {
        exec(u"insert into 顧客マスタ (名称, 住所1) values (?, ?)"_s, {name, address});
    }
};

TEST_F(Masters, CustomerLoadsEveryFieldByNameWithoutRegardToCase) {
    exec(u"insert into 顧客マスタ (code, 名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, fax, mail, 備考, 敬称, "
         u"顧客区分, 売上区分, 税区分, 税処理, 税端数, 締日, 支払日, 支払月, 登録日, クイック, 印刷名, 請求先名, 残高) "
         u"values (7, 'ACME Trading', 'あくめ', '1000005', '千代田区丸の内', '1-1', '03-1111', '03-2222', 'a@b', "
         u"'memo', '御中', '卸', '現金', '内税', '請求書', '四捨五入', 20, 10, '翌月', '2027-01-05 00:00:00', 1, "
         u"'アクメ商事', 'ACME Holdings', 5000)"_s);
    // The name is set in lower case; the loader replaces it with the stored spelling.
    Current顧客.名称 = u"acme trading"_s;
    Load顧客詳細();
    const Current顧客Rec& c = Current顧客;
    EXPECT_EQ(c.名称, u"ACME Trading"_s);  // the stored spelling
    EXPECT_EQ(c.印刷名, u"アクメ商事"_s);
    EXPECT_EQ(c.ふりがな, u"あくめ"_s);
    EXPECT_EQ(c.郵便番号, u"1000005"_s);
    EXPECT_EQ(c.住所1, u"千代田区丸の内"_s);
    EXPECT_EQ(c.住所2, u"1-1"_s);
    EXPECT_EQ(c.電話番号, u"03-1111"_s);
    EXPECT_EQ(c.fax, u"03-2222"_s);
    EXPECT_EQ(c.税区分, u"内税"_s);
    EXPECT_EQ(c.税処理, u"請求書"_s);
    EXPECT_EQ(c.税端数, u"四捨五入"_s);
    EXPECT_EQ(c.敬称, u"御中"_s);
    EXPECT_EQ(c.締日, 20);
    EXPECT_EQ(c.顧客区分, u"卸"_s);
    EXPECT_EQ(c.支払日, 10);
    EXPECT_EQ(c.支払月, u"翌月"_s);
    EXPECT_TRUE(c.クイック);
    EXPECT_EQ(c.売上区分, u"現金"_s);
    EXPECT_EQ(c.請求先名, u"ACME Holdings"_s);
}

TEST_F(Masters, CustomerNullRulesAndCompanyTaxDefaults) {
    // 税区分 Null and 税処理 "" take the company's sales side; 締日 Null is 0.
    exec(u"insert into 顧客マスタ (名称, 税区分, 税処理, 税端数, 締日, 支払日, クイック) "
         u"values ('Null屋', NULL, '', '切り上げ', NULL, NULL, NULL)"_s);
    // Old values are seeded so the test can see that Null columns overwrite them: text becomes
    // empty, numbers 0 and the flag false.
    Current顧客.住所1 = u"old"_s;
    Current顧客.締日 = 15;
    Current顧客.クイック = true;
    Current顧客.名称 = u"Null屋"_s;
    Load顧客詳細();
    EXPECT_EQ(Current顧客.名称, u"Null屋"_s);
    EXPECT_EQ(Current顧客.住所1, u""_s);
    EXPECT_EQ(Current顧客.締日, 0);
    EXPECT_EQ(Current顧客.支払日, 0);
    EXPECT_FALSE(Current顧客.クイック);
    EXPECT_EQ(Current顧客.税区分, u"外税"_s);
    EXPECT_EQ(Current顧客.税処理, u"伝票"_s);
    // A 税端数 that the row does set is used instead of the default.
    EXPECT_EQ(Current顧客.税端数, u"切り上げ"_s);
}

TEST_F(Masters, CustomerNotFoundEmptiesOnlyTheName) {
    addCustomer(u"甲"_s, u"甲の住所"_s);
    Current顧客.名称 = u"甲"_s;
    Load顧客詳細();
    // 乙 has no row; only 名称 is emptied and 住所1 keeps 甲's value.
    Current顧客.名称 = u"乙"_s;
    Load顧客詳細();
    EXPECT_EQ(Current顧客.名称, u""_s);
    EXPECT_EQ(Current顧客.住所1, u"甲の住所"_s);
    Current顧客.名称 = u""_s;
    Load顧客詳細();
    EXPECT_EQ(Current顧客.名称, u""_s);
    EXPECT_EQ(Current顧客.住所1, u"甲の住所"_s);
}

// Names are bound values: each is found by itself and nothing else, and none
// of them breaks the statement.
TEST_F(Masters, AwkwardNamesAreFoundByThemselvesOnly) {
    // Names with quotes, percent, underscore, backslash, an injection-like text, full-width
    // letters, and one of 200 characters.
    const QStringList names = {
        u"O'Neil"_s, u"It''s"_s, u"100%"_s, u"a_b"_s, u"back\\slash"_s, u"\"quoted\""_s,
        u"'; delete from 顧客マスタ; --"_s, u"ＡＢＣ全角"_s, QString(200, u'長'),
    };
    for (const QString& n : names) addCustomer(n, u"住所:"_s + n);
    // Near-misses that a pattern match or quote handling could confuse: an apostrophe-free twin,
    // 1000 for 100%, and axb for a_b.
    addCustomer(u"ONeil"_s, u"no apostrophe"_s);
    addCustomer(u"1000"_s, u"digits"_s);
    addCustomer(u"axb"_s, u"x for _"_s);
    for (const QString& n : names) {
        Current顧客.名称 = n;
        Load顧客詳細();
        EXPECT_EQ(Current顧客.名称, n);
        EXPECT_EQ(Current顧客.住所1, u"住所:"_s + n);
    }
    // None of these is stored. % is not a wildcard, doubled quotes are not unescaped, and
    // full-width letters are not folded to a different case.
    for (const QString& miss : {u"10%"_s, u"a%"_s, u"ａｂｃ全角"_s, u"O''Neil"_s}) {
        Current顧客.名称 = miss;
        Load顧客詳細();
        EXPECT_EQ(Current顧客.名称, u""_s) << miss;
    }
    // The injection-like name deleted nothing, so every inserted row remains.
    EXPECT_EQ(scalar(u"select count(*) from 顧客マスタ"_s).toInt(), names.size() + 3);
}

TEST_F(Masters, SupplierDetailUsesPurchaseDefaultsAndKeepsNullDate) {
    exec(u"insert into 仕入先マスタ (名称, 住所1, 仕入先区分, fax, 仕入区分, 税区分, 税処理, 税端数, 締日, 支払日, "
         u"支払月, 登録日, クイック, 敬称) values ('仕入A', '大阪', '部品', '06-1', '買掛', NULL, '', '切り捨て', 25, "
         u"NULL, '当月', NULL, 1, '様')"_s);
    Current仕入先.登録日 = Date(2020, 1, 1);
    Current仕入先.名称 = u"仕入a"_s;
    // The purchase defaults 内税 and 請求書 fill the Null and empty tax fields. A Null 支払日 reads 0, and
    // a Null 登録日 empties the date seeded before.
    Load仕入先詳細();
    const Current仕入先Rec& c = Current仕入先;
    EXPECT_EQ(c.名称, u"仕入A"_s);
    EXPECT_EQ(c.住所1, u"大阪"_s);
    EXPECT_EQ(c.仕入先区分, u"部品"_s);
    EXPECT_EQ(c.fax, u"06-1"_s);
    EXPECT_EQ(c.仕入区分, u"買掛"_s);
    EXPECT_EQ(c.税区分, u"内税"_s);
    EXPECT_EQ(c.税処理, u"請求書"_s);
    EXPECT_EQ(c.税端数, u"切り捨て"_s);
    EXPECT_EQ(c.締日, 25);
    EXPECT_EQ(c.支払日, 0);
    EXPECT_EQ(c.支払月, u"当月"_s);
    EXPECT_EQ(c.敬称, u"様"_s);
    EXPECT_FALSE(c.登録日.has_value());
    EXPECT_TRUE(c.クイック);

    exec(u"update 仕入先マスタ set 登録日 = '2027-04-01 00:00:00'"_s);
    // The stored date text is read back and shown in slash form.
    Load仕入先詳細();
    ASSERT_TRUE(c.登録日.has_value());
    EXPECT_EQ(c.登録日->toText(), u"2027/04/01"_s);
}

TEST_F(Masters, SupplierSlipLoadLeavesTheDetailOnlyFields) {
    exec(u"insert into 仕入先マスタ (名称, 住所1, 仕入先区分, fax, 仕入区分, 登録日, クイック) "
         u"values ('詳細', 'A', '部品', 'fax-A', '買掛', '2027-01-01 00:00:00', 1)"_s);
    exec(u"insert into 仕入先マスタ (名称, 住所1, 仕入先区分, fax, 仕入区分, 登録日, クイック) "
         u"values ('伝票', 'B', '材料', 'fax-B', '現金', NULL, 0)"_s);
    Current仕入先.名称 = u"詳細"_s;
    Load仕入先詳細();
    Current仕入先.名称 = u"伝票"_s;
    // The slip loader takes only 名称 and 住所1 from the second row. 仕入先区分, fax, 仕入区分, 登録日 and クイック
    // keep the first supplier's values from the detail load.
    Load仕入先伝票情報();
    const Current仕入先Rec& c = Current仕入先;
    EXPECT_EQ(c.名称, u"伝票"_s);
    EXPECT_EQ(c.住所1, u"B"_s);
    EXPECT_EQ(c.仕入先区分, u"部品"_s);
    EXPECT_EQ(c.fax, u"fax-A"_s);
    EXPECT_EQ(c.仕入区分, u"買掛"_s);
    ASSERT_TRUE(c.登録日.has_value());
    EXPECT_TRUE(c.クイック);
    Current仕入先.名称 = u"ない"_s;
    // A miss again clears only the name.
    Load仕入先伝票情報();
    EXPECT_EQ(c.名称, u""_s);
    EXPECT_EQ(c.住所1, u"B"_s);
}

// One loader for both sides: only the table, the class and trade columns and
// the company's tax defaults differ.
TEST_F(Masters, BothSidesLoadOneTermsRecord) {
    exec(u"insert into 顧客マスタ (名称, 顧客区分, 売上区分, 税区分, 税処理, 税端数, 締日, 印刷名, 請求先名, 登録日) "
         u"values ('甲', '卸', '売掛', NULL, '', NULL, 20, '甲商事', '乙', '2027-01-05 00:00:00')"_s);
    exec(u"insert into 仕入先マスタ (名称, 仕入先区分, 仕入区分, 税区分, 税処理, 税端数, 締日, 登録日) "
         u"values ('甲', '卸', '買掛', NULL, '', NULL, 20, '2027-01-05 00:00:00')"_s);
    struct Case { const PartySide* side; QString 取引区分, 税区分, 税処理, 税端数, 印刷名, 請求先名; };
    const Case cases[] = {
        {&kSales, u"売掛"_s, u"外税"_s, u"伝票"_s, u"切り捨て"_s, u"甲商事"_s, u"乙"_s},
        {&kPurchase, u"買掛"_s, u"内税"_s, u"請求書"_s, u"四捨五入"_s, u""_s, u""_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.side->master).toStdString());
        // The sales side falls back to the sales tax defaults and reads the print and billing
        // names. The purchase side uses the purchase defaults and gives those two names empty. An
        // unknown party gives no value at all, not an empty record.
        const auto t = LoadPartyTerms(*c.side, u"甲"_s);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(t->区分, u"卸"_s);
        EXPECT_EQ(t->取引区分, c.取引区分);
        EXPECT_EQ(t->税区分, c.税区分);
        EXPECT_EQ(t->税処理, c.税処理);
        EXPECT_EQ(t->税端数, c.税端数);
        EXPECT_EQ(t->締日, 20);
        EXPECT_EQ(t->登録日, std::optional<Date>(Date(2027, 1, 5)));
        EXPECT_EQ(t->印刷名, c.印刷名);
        EXPECT_EQ(t->請求先名, c.請求先名);
        EXPECT_FALSE(LoadPartyTerms(*c.side, u"丙"_s).has_value());
    }
}

TEST_F(Masters, ProductLoadsTheRowOrClearsTheWholeRecord) {
    exec(u"insert into 商品マスタ (名称, ふりがな, 単位, 商品区分, 単価, 仕入単価, 売上非課税, 仕入非課税, クイック, "
         u"在庫管理, 在庫数, 適正在庫数, 在庫単価, 在庫金額, 売上回数) values ('Bolt', 'ぼると', '本', '部品', 120.5, "
         u"80, 0, 1, 1, 1, 12.5, 20, 80.25, 1003.125, 42)"_s);
    // A row with only a name, used for the Null rules.
    exec(u"insert into 商品マスタ (名称) values ('Nut')"_s);
    Current商品.名称 = u"BOLT"_s;
    Load商品マスタ();
    const Current商品Rec& p = Current商品;
    EXPECT_EQ(p.名称, u"Bolt"_s);
    EXPECT_EQ(p.ふりがな, std::optional<QString>(u"ぼると"_s));
    EXPECT_EQ(p.単位, std::optional<QString>(u"本"_s));
    EXPECT_EQ(p.商品区分, u"部品"_s);
    EXPECT_EQ(p.単価, Money::fromDouble(120.5));
    EXPECT_EQ(p.仕入単価, Money::fromInt(80));
    EXPECT_EQ(p.売上非課税, std::optional<bool>(false));
    EXPECT_EQ(p.仕入非課税, std::optional<bool>(true));
    EXPECT_TRUE(p.クイック);
    EXPECT_TRUE(p.在庫管理);
    EXPECT_DOUBLE_EQ(p.在庫数, 12.5);
    EXPECT_DOUBLE_EQ(p.適正在庫数, 20);
    EXPECT_EQ(p.在庫単価, Money::fromDouble(80.25));
    EXPECT_EQ(p.在庫金額, Money::fromDouble(1003.125));
    EXPECT_EQ(p.売上回数, 42);

    // A row of Nulls: amounts 0, unit and flags Null, nothing of Bolt left.
    Current商品.名称 = u"Nut"_s;
    Load商品マスタ();
    EXPECT_EQ(p.名称, u"Nut"_s);
    EXPECT_FALSE(p.単位.has_value());
    EXPECT_EQ(p.単価, Money());
    EXPECT_EQ(p.仕入単価, Money());
    EXPECT_FALSE(p.売上非課税.has_value());
    EXPECT_FALSE(p.ふりがな.has_value());
    EXPECT_EQ(p.商品区分, u""_s);
    EXPECT_FALSE(p.クイック);
    EXPECT_EQ(p.売上回数, 0);

    // Loading Bolt first shows that a miss wipes the whole record, not only the name. ふりがな becomes
    // empty text here, whereas a Null column leaves it without a value.
    Current商品.名称 = u"Bolt"_s;
    Load商品マスタ();
    Current商品.名称 = u"Washer"_s;
    Load商品マスタ();
    EXPECT_EQ(p.名称, u""_s);
    EXPECT_FALSE(p.単位.has_value());
    EXPECT_EQ(p.ふりがな, std::optional<QString>(u""_s));
    EXPECT_EQ(p.商品区分, u""_s);
    EXPECT_EQ(p.単価, Money());
    EXPECT_EQ(p.在庫金額, Money());
    EXPECT_DOUBLE_EQ(p.在庫数, 0);
    EXPECT_EQ(p.売上非課税, std::optional<bool>(false));
    EXPECT_EQ(p.仕入非課税, std::optional<bool>(false));
    EXPECT_FALSE(p.クイック);
    EXPECT_FALSE(p.在庫管理);
    EXPECT_EQ(p.売上回数, 0);
}

TEST_F(Masters, SalesHistoryOfTheCurrentCustomer) {
    exec(u"insert into 商品売上実績 (顧客名, 名称, 商品区分, 単位, 単価, 仕入単価, 売上非課税) values "
         u"('A社', 'Bolt', '部品', '本', 100, 60, 0), ('B社', 'Bolt', NULL, NULL, 90, NULL, 1)"_s);
    Current商品Rec& p = Current商品;
    p.名称 = u"Bolt"_s;
    p.仕入非課税 = true;
    p.在庫数 = 7;
    Current顧客.名称 = u"b社"_s;
    // The history row is found by product and customer name, ignoring case, so b社 finds B社. Its
    // Null fields become empty or Null in the record, and 在庫数 is left alone.
    Load商品売上実績();
    EXPECT_EQ(p.名称, u"Bolt"_s);
    EXPECT_EQ(p.単価, Money::fromInt(90));
    EXPECT_EQ(p.仕入単価, Money());
    EXPECT_EQ(p.商品区分, u""_s);
    EXPECT_FALSE(p.単位.has_value());
    EXPECT_EQ(p.売上非課税, std::optional<bool>(true));
    EXPECT_EQ(p.仕入非課税, std::optional<bool>(true));  // no such column in the history
    EXPECT_DOUBLE_EQ(p.在庫数, 7);

    // The customer box may be passed instead of Current顧客.
    Load商品売上実績(u"A社"_s);
    EXPECT_EQ(p.単価, Money::fromInt(100));
    EXPECT_EQ(p.単位, std::optional<QString>(u"本"_s));
    EXPECT_EQ(p.商品区分, u"部品"_s);

    // Never bought: the name is cleared so the caller falls back to the master.
    Load商品売上実績(u"C社"_s);
    // The unit becomes Null, the amounts zero and both exempt flags false, while 在庫数 survives.
    EXPECT_EQ(p.名称, u""_s);
    EXPECT_FALSE(p.単位.has_value());
    EXPECT_EQ(p.単価, Money());
    EXPECT_EQ(p.売上非課税, std::optional<bool>(false));
    EXPECT_EQ(p.仕入非課税, std::optional<bool>(false));
    EXPECT_DOUBLE_EQ(p.在庫数, 7);
}

TEST_F(Masters, PurchaseHistoryOfASupplier) {
    exec(u"insert into 商品仕入実績 (仕入先名, 名称, 商品区分, 単位, 単価, 仕入非課税) values "
         u"('仕入A', 'Bolt', '部品', '箱', 55, 1)"_s);
    Current商品Rec& p = Current商品;
    p.名称 = u"Bolt"_s;
    p.単価 = Money::fromInt(120);
    p.単位 = u"本"_s;

    // A Null supplier leaves the record untouched.
    Load商品仕入実績(Value());
    EXPECT_EQ(p.名称, u"Bolt"_s);
    EXPECT_EQ(p.単位, std::optional<QString>(u"本"_s));

    // A found row changes 仕入単価, 単位 and 仕入非課税.
    Load商品仕入実績(u"仕入A"_s);
    EXPECT_EQ(p.名称, u"Bolt"_s);
    EXPECT_EQ(p.仕入単価, Money::fromInt(55));
    EXPECT_EQ(p.単価, Money::fromInt(120));  // the selling price stays
    EXPECT_EQ(p.単位, std::optional<QString>(u"箱"_s));
    EXPECT_EQ(p.仕入非課税, std::optional<bool>(true));

    // "" is a name like any other: no row, fields cleared, the unit "" not Null.
    Load商品仕入実績(u""_s);
    EXPECT_EQ(p.名称, u""_s);
    EXPECT_EQ(p.単位, std::optional<QString>(u""_s));
    EXPECT_EQ(p.仕入単価, Money());
    // Unlike a found row, the miss clears the selling price too.
    EXPECT_EQ(p.単価, Money());
    EXPECT_EQ(p.仕入非課税, std::optional<bool>(false));
}

TEST_F(Masters, DatabaseErrorsReachTheCaller) {
    exec(u"drop table 顧客マスタ"_s);
    Current顧客.名称 = u"甲"_s;
    // Dropping the master makes the load throw DbError rather than report a miss.
    EXPECT_THROW(Load顧客詳細(), DbError);
}

}  // namespace
