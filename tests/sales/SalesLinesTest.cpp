/*
 * Tests the sales-line helpers against the database: the product and history lists for the
 * pickers, the fields a line reads by source, names cut to a CP932 byte limit, field limits and
 * stock value, and writing product detail. The fixture inserts products with 商品区分 'M区分' and
 * history rows with 'H区分' and cost 999, all through bound parameters, so each case can tell which
 * table a value came from.
 */
#include "app/sales/SalesLines.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/masters.h"
#include "platform/text/Cp932.h"
#include "support/AppFixture.h"

#include <ostream>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

class SalesLines : public AppFixture {
protected:
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static void product(const QString& name, Value unit, Value price, Value cost, bool exempt = false, bool quick = false,
                        int count = 0) {
        exec(u"insert into 商品マスタ (名称, 単位, 単価, 仕入単価, 商品区分, 売上非課税, クイック, 売上回数, ふりがな) "
             u"values (?, ?, ?, ?, 'M区分', ?, ?, ?, ?)"_s,
             {name, unit, price, cost, Value(exempt), Value(quick), Value(count), name});
    }
    static void history(const QString& customer, const QString& name, Value unit, Value price, int count = 1) {
        exec(u"insert into 商品売上実績 (顧客名, 名称, 単位, 単価, 仕入単価, 商品区分, 売上非課税, 回数) "
             u"values (?, ?, ?, ?, 999, 'H区分', 0, ?)"_s,
             {customer, name, unit, price, Value(count)});
    }
};

TEST_F(SalesLines, ProductListsTakeFiveHundredRowsAndAnEmptyOne) {
    // The inserts share one transaction; even indexes are quick and 売上回数 equals the index.
    DataEnv.Ws.beginTrans();
    for (int i = 0; i < 600; ++i)
        product(u"P%1"_s.arg(i, 3, 10, QChar(u'0')), Value(u"個"_s), Value(Money::fromInt(i)), Value(), false, i % 2 == 0, i);
    DataEnv.Ws.commitTrans();
    auto rows = Read商品名Rows(u"全商品"_s, u"使用頻度順"_s);
    // Capped at 500 rows by use count, P599 first, plus one empty row.
    ASSERT_EQ(rows.size(), 501u);
    EXPECT_EQ(rows[0][0].toString(), u"P599"_s);
    EXPECT_TRUE(rows[500][0].isNull());
    rows = Read商品名Rows(u"クイック指定品"_s, u"品名"_s);
    // 300 quick products by name, P000 first, plus the empty row.
    EXPECT_EQ(rows.size(), 301u);
    EXPECT_EQ(rows[1][0].toString(), u"P002"_s);
    history(u"O'Brien, 50%_"_s, u"P001"_s, Value(u"箱"_s), Value(Money::fromInt(80)), 2);
    history(u"O'Brien, 50%_"_s, u"P002"_s, Value(), Value(), 5);
    history(u"Other"_s, u"P003"_s, Value(), Value());
    // P002 (count 5) leads; P001 keeps its unit 箱; the third row is the empty one.
    rows = Read売上実績Rows(u"O'Brien, 50%_"_s, u"使用頻度順"_s);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].toString(), u"P002"_s);
    EXPECT_EQ(rows[1][1].toString(), u"箱"_s);
    // The customer name matches whole, its quote, comma, % and _ taken literally.
    EXPECT_EQ(Read売上実績Rows(u"O'Brien"_s, u"品名"_s).size(), 1u);
    exec(u"delete from 商品マスタ"_s);
    EXPECT_EQ(Read商品名Rows(u"全商品"_s, u"品名"_s).size(), 1u);
}

TEST_F(SalesLines, ProductReadingBySource) {
    product(u"ペン"_s, Value(u"本"_s), Value(Money::fromInt(100)), Value(Money::fromInt(60)), true);
    product(u"無料"_s, Value(), Value(Money()), Value(Money()));
    history(u"甲"_s, u"ペン"_s, Value(u"箱"_s), Value(Money::fromInt(90)));
    struct Case { QString name; bool jisseki; QString list; bool useHistory; QString customer;
                  bool read; Value kubun, unit, price, cost; bool exempt; };
    // Blanks around the name are ignored; an unknown name still returns empty fields; a history
    // read needs the history flag and a customer. With no history for 乙 the master is used; for 甲
    // the history gives category, unit and price, but cost and the exempt flag come from the
    // master.
    const Case cases[] = {
        // master mode
        {u"  ペン "_s, false, u"全商品"_s, true, u"甲"_s, true, u"M区分"_s, u"本"_s, Money::fromInt(100), Money::fromInt(60), true},
        {u"ペン"_s, true, u"全商品"_s, true, u"甲"_s, false, {}, {}, {}, {}, false},  // taken from the history
        {u"無料"_s, false, u"クイック指定品"_s, false, u""_s, true, u"M区分"_s, {}, {}, {}, false},  // 0 leaves it empty
        {u"未登録"_s, false, u"全商品"_s, false, u""_s, true, u""_s, {}, {}, {}, false},
        // history mode: the customer's price and unit, cost and tax flag from the master
        {u"ペン"_s, false, u"売上実績品"_s, true, u"甲"_s, true, u"H区分"_s, u"箱"_s, Money::fromInt(90), Money::fromInt(60), true},
        {u"ペン"_s, false, u"売上実績品"_s, true, u"乙"_s, true, u"M区分"_s, u"本"_s, Money::fromInt(100), Money::fromInt(60), true},
        {u"ペン"_s, false, u"売上実績品"_s, false, u"甲"_s, false, {}, {}, {}, {}, false},
        {u"ペン"_s, false, u"売上実績品"_s, true, u""_s, false, {}, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        const auto f = Read商品ForLine(c.name, c.jisseki, c.list, c.useHistory, c.customer);
        const QString what = c.name + u' ' + c.list + u' ' + c.customer;
        // ASSERT_EQ ends the test on a mismatch, so the field checks never meet an empty optional.
        ASSERT_EQ(f.has_value(), c.read) << what;
        if (!f) continue;
        EXPECT_EQ(f->商品区分.toString(), c.kubun.toString()) << what;
        EXPECT_EQ(f->単位, c.unit) << what;
        EXPECT_EQ(f->単価, c.price) << what;
        EXPECT_EQ(f->仕入単価, c.cost) << what;
        EXPECT_EQ(f->売上非課税.toBool(), c.exempt) << what;
    }
}

// A name the product master holds stays whole on a line, in any letter case
// and behind the indent of the lookup; any other is cut at the limit.
TEST_F(SalesLines, NameCutAndKey) {
    // Each あ is 2 bytes in CP932: 25 fit in 50, and after a 1-byte 'a' only 24, since a 25th would
    // reach 51.
    const QString thirty = QString(30, QChar(u'あ'));
    const QString registered = u"Registered "_s + QString(29, QChar(u'品'));  // 40 characters, 69 bytes
    DataEnv.DataDB.execute(u"insert into 商品マスタ (名称) values (?)"_s, {registered});
    const struct {
        QString typed;
        int bytes;
        QString kept;
    } cases[] = {
        {thirty, 50, QString(25, QChar(u'あ'))},
        {u"a"_s + thirty, 50, u"a"_s + QString(24, QChar(u'あ'))},  // never half a character
        {thirty, 40, QString(20, QChar(u'あ'))},
        {registered, 50, registered},
        {registered, 40, registered},
        {registered.toUpper(), 40, registered.toUpper()},
        {u"  "_s + registered, 50, u"  "_s + registered},
        {registered + u"X"_s, 50, Cp932Left(registered, 50)},
    };
    // The registered name stays whole at 40 or 50 bytes, upper-cased or indented; one extra X
    // makes it unknown, so it is cut.
    for (const auto& c : cases) EXPECT_EQ(Cut商品名(c.typed, c.bytes), c.kept) << c.typed.toStdString() << " " << c.bytes;
    EXPECT_EQ(商品Key(u"  ペン　 "_s), u"ペン　"_s);  // only half-width blanks
}

TEST_F(SalesLines, LimitsAndStockValue) {
    EXPECT_FALSE(WithinLimit(u"数量", 1000000));
    EXPECT_TRUE(WithinLimit(u"数量", 999999.99));
    EXPECT_TRUE(WithinLimit(u"数量", -999999.99));
    EXPECT_FALSE(WithinLimit(u"単価", 100000000));
    EXPECT_TRUE(WithinLimit(u"金額", 9999999999.0));
    EXPECT_TRUE(WithinLimit(u"仕入単価", 1e12));
    // 3 × 1.5 = 4.5 gives 5 and −4.5 gives −5; a null quantity gives no value.
    EXPECT_EQ(Panel在庫金額(Value(3.0), Value(Money::fromDouble(1.5))), Money::fromInt(5));
    EXPECT_EQ(Panel在庫金額(Value(-3.0), Value(Money::fromDouble(1.5))), Money::fromInt(-5));
    EXPECT_FALSE(Panel在庫金額(Value(), Value(Money::fromInt(1))));
}

TEST_F(SalesLines, ProductDetailWritesNewAndExistingRows) {
    product(u"ペン"_s, Value(u"本"_s), Value(Money::fromInt(100)), Value(Money::fromInt(60)));
    商品詳細Values v;
    v.名称 = u"ペン"_s;
    v.単位 = u"箱"_s;
    v.単価 = Money::fromInt(120);
    v.在庫数 = 3.0;
    v.クイック = true;
    // The first call updates ペン; the second, with a quote and % in the name, adds a row, making
    // two.
    Write商品詳細(v);
    v.名称 = u"It's 50%"_s;
    Write商品詳細(v);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 商品マスタ"_s).toInt(), 2);
    Current商品.名称 = u"ペン"_s;
    Load商品マスタ();
    EXPECT_EQ(Current商品.単位, u"箱"_s);
    EXPECT_EQ(Current商品.単価, Money::fromInt(120));
    EXPECT_EQ(Current商品.仕入単価, Money());  // an empty box writes an empty column
    EXPECT_TRUE(Current商品.クイック);
    EXPECT_DOUBLE_EQ(Current商品.在庫数, 3);
}

}  // namespace
