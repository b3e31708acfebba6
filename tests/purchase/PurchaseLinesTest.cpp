// The purchase slip's work without the window: the totals, line amounts,
// product lists, the reading of a product into a line, the product panel's
// save and the supplier list.
#include "app/core/lines.h"
#include "app/base/CompanySettings.h"
#include "app/core/masters.h"
#include "app/core/money.h"
#include "app/purchase/PurchaseHeader.h"
#include "app/purchase/PurchaseLines.h"
#include "support/AppFixture.h"

#include "app/base/DataEnv.h"

#include <ostream>

using namespace Qt::StringLiterals;

#include "support/QtPrinters.h"

namespace {

// Fixture for the purchase-line helpers. Its inserts go straight into the data file through
// DataEnv.DataDB, so each test seeds only the master and history rows it reads.
class PurchaseLines : public AppFixture {
protected:
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    // Seeds a product whose class is always 'M区分', with 仕入非課税 1 and 売上回数 12. A resolved line of
    // class 'M区分' therefore came from the master, and the panel test can see that the stored 12
    // survives a save that gives no count.
    static void product(const QString& name, Value unit, Value price, Value cost, Value kana = Value(),
                        int purchases = 0, bool quick = false) {
        exec(u"insert into 商品マスタ (名称, 単位, 単価, 仕入単価, 商品区分, 仕入非課税, ふりがな, 仕入回数, クイック, 売上回数) "
             u"values (?, ?, ?, ?, 'M区分', 1, ?, ?, ?, 12)"_s,
             {name, unit, price, cost, kana, Value(purchases), Value(quick)});
    }
    static void history(const QString& supplier, const QString& name, Value unit, Value price, int count = 1,
                        Value kana = Value()) {
        // Seeds a supplier's history row with class 'H区分' and 仕入非課税 0; in the resolve test these
        // marks tell a history hit from a master hit.
        exec(u"insert into 商品仕入実績 (仕入先名, 名称, 単位, 単価, 商品区分, 仕入非課税, 回数, ふりがな) "
             u"values (?, ?, ?, ?, 'H区分', 0, ?, ?)"_s,
             {supplier, name, unit, price, Value(count), kana});
    }
    // Reduces a list to the first column of each row, writing '-' for a null; every list read in
    // these tests ends with one such null row.
    static QStringList names(const std::vector<std::vector<Value>>& rows) {
        QStringList out;
        for (const auto& r : rows) out << (r[0].isNull() ? u"-"_s : r[0].toString());
        return out;
    }
};

// The totals at 5 %: the worked examples in the three roundings, the zero
// sum, +1,000 taxable against −1,000 exempt, and the tax shown also when the
// slip is taxed on the invoice.
TEST_F(PurchaseLines, TotalsByKindTimingAndRounding) {
    // The first two figures go in as the first and second sums of Calc伝票合計; tax and total are
    // empty optionals where the result is null.
    struct Case {
        int T, H;
        QString kind, timing, rounding;
        int net;
        std::optional<int> tax, total;
        bool green;
    };
    // Worked: 外税 on 999 gives 49.95, so 49 cut down and 50 rounded or up, with totals 1048 and
    // 1049. 内税 on 1000 holds 1000×5/105 = 47.62, so 47 or 48 with a net of 953 or 952. The
    // 1500/1000 rows show the tax follows the second sum (1000×0.05 = 50) and the net follows the
    // first. Both sums at zero give neither tax nor total.
    const Case cases[] = {
        {999, 999, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 999, 49, 1048, false},
        {999, 999, u"外税"_s, u"伝票"_s, u"四捨五入"_s, 999, 50, 1049, false},
        {999, 999, u"外税"_s, u"請求書"_s, u"切り上げ"_s, 999, 50, 1049, false},
        {1000, 1000, u"内税"_s, u"伝票"_s, u"切り捨て"_s, 953, 47, 1000, false},
        {1000, 1000, u"内税"_s, u"伝票"_s, u"四捨五入"_s, 952, 48, 1000, false},
        {1000, 1000, u"内税"_s, u"請求書"_s, u"切り上げ"_s, 952, 48, 1000, true},
        {1500, 1000, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 1500, 50, 1550, false},
        {1500, 1000, u"内税"_s, u"伝票"_s, u"切り捨て"_s, 1453, 47, 1500, false},
        {1500, 1000, u"内税"_s, u"請求書"_s, u"四捨五入"_s, 1452, 48, 1500, true},
        {1500, 1000, u"非課税"_s, u"伝票"_s, u"切り捨て"_s, 1500, std::nullopt, 1500, false},
        {1500, 0, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 1500, 0, 1500, false},
        {0, 0, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 0, std::nullopt, std::nullopt, false},
        {0, 1000, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 0, 50, 50, false},
    };
    // Each case is labelled with its inputs, so a failing expectation names the case.
    for (const Case& c : cases) {
        const QString what = u"%1/%2 %3 %4 %5"_s.arg(c.T).arg(c.H).arg(c.kind, c.timing, c.rounding);
        // The third sum is left empty and the rate is fixed at 5 %, so only kind, rounding and
        // timing vary; they go in the order kind, rounding, timing.
        const SlipTotals s = Calc伝票合計(Money::fromInt(c.T), Money::fromInt(c.H), Money(), {c.kind, c.rounding, c.timing},
                                         0.05, TotalsRule::Purchase);
        EXPECT_EQ(s.税抜計, Money::fromInt(c.net)) << what;
        // A null tax becomes std::nullopt, which tells it apart from zero: the 1500/0 case expects
        // a tax of 0, the 0/0 case none.
        EXPECT_EQ(s.税計.isNull() ? std::nullopt : std::optional<int>(int(s.税計.toMoney().toDouble())), c.tax) << what;
        EXPECT_EQ(s.合計.isNull() ? std::nullopt : std::optional<int>(int(s.合計.toMoney().toDouble())), c.total) << what;
        // green is expected only for the 内税 cases taxed on the invoice.
        EXPECT_EQ(s.green, c.green) << what;
    }
    // The sales slip keeps its own rule: no tax on an invoice-taxed slip.
    EXPECT_TRUE(Calc伝票合計(Money::fromInt(999), Money::fromInt(999), Money(), {u"外税"_s, u"切り捨て"_s, u"請求書"_s}, 0.05)
                    .税計.isNull());
}

TEST_F(PurchaseLines, LineAmountsInTheThreeRoundings) {
    struct Case {
        double q, p;
        int down, half, up;
    };
    // Worked: 3 × 33.3 = 99.9 gives 99, 100, 100, and −2 × 10.5 = −21 is exact in every mode. −3 ×
    // 10.5 = −31.5 gives −31 cut down but −32 rounded or up, so the rounding works on the size of
    // the amount and keeps its sign.
    const Case cases[] = {{3, 33.3, 99, 100, 100}, {-2, 10.5, -21, -21, -21}, {-3, 10.5, -31, -32, -32}};
    for (const Case& c : cases) {
        const int expected[] = {c.down, c.half, c.up};
        int i = 0;
        // The expected values are walked in step with these three words, so the order here must
        // match down, half, up in each case.
        for (const QString mode : {u"切り捨て"_s, u"四捨五入"_s, u"切り上げ"_s})
            EXPECT_EQ(明細行金額(Value(c.q), Value(c.p), mode).toMoney(), Money::fromInt(expected[i++]))
                << c.q << " x " << c.p << " " << mode;
    }
    EXPECT_TRUE(明細行金額(Value(3.0), Value(), u"四捨五入"_s).isNull()) << "no price, no amount";
    // A quantity held as text with a thousands comma is read as 1000, giving 2000 at a price of 2.
    EXPECT_EQ(明細行金額(Value(u"1,000"_s), Value(2.0), u"四捨五入"_s).toMoney(), Money::fromInt(2000));
}

TEST_F(PurchaseLines, ProductListsFromTheMasterAndTheSuppliersHistory) {
    // B and A share 5 purchases and C has 9; B and C are quick. Frequency puts C first and breaks
    // the A/B tie by name, and the readings あ, い, う give the same order. With no history yet, the
    // 仕入実績品 list still lists A, B, C by name.
    product(u"B"_s, Value(u"本"_s), Value(Money::fromInt(10)), Value(Money::fromInt(7)), Value(u"う"_s), 5, true);
    product(u"A"_s, Value(), Value(), Value(), Value(u"い"_s), 5);
    product(u"C"_s, Value(), Value(), Value(), Value(u"あ"_s), 9, true);
    EXPECT_EQ(names(Read仕入商品名Rows(u"全商品"_s, u"使用頻度順"_s)), QStringList({u"C"_s, u"A"_s, u"B"_s, u"-"_s}))
        << "most purchased first, ties by name";
    EXPECT_EQ(names(Read仕入商品名Rows(u"全商品"_s, u"ふりがな順"_s)), QStringList({u"C"_s, u"A"_s, u"B"_s, u"-"_s}));
    EXPECT_EQ(names(Read仕入商品名Rows(u"仕入実績品"_s, u"名称順"_s)), QStringList({u"A"_s, u"B"_s, u"C"_s, u"-"_s}));
    const auto quick = Read仕入商品名Rows(u"クイック指定品"_s, u"名称順"_s);
    EXPECT_EQ(names(quick), QStringList({u"B"_s, u"C"_s, u"-"_s}));
    EXPECT_EQ(quick[0][2].toMoney(), Money::fromInt(7)) << "the third column is the purchase price";

    // The supplier name carries a quote, a percent sign and an underscore. A third supplier
    // differs from it only in case, and a fourth is unrelated.
    const QString odd = u"O'Brien 50%_"_s;
    history(odd, u"X"_s, Value(u"箱"_s), Value(Money::fromInt(80)), 2, Value(u"b"_s));
    history(odd, u"Y"_s, Value(), Value(), 5, Value(u"a"_s));
    history(u"o'brien 50%_"_s, u"Z"_s, Value(), Value(), 1, Value(u"c"_s));
    history(u"Other"_s, u"W"_s, Value(), Value());
    // Worked: counts of Y 5, X 2 and Z 1 give Y, X, Z. Z comes from the case variant of the name,
    // and W under Other is left out.
    EXPECT_EQ(names(*Read仕入実績Rows(odd, u"使用頻度順"_s)), QStringList({u"Y"_s, u"X"_s, u"Z"_s, u"-"_s}))
        << "the supplier is bound and compared without regard to case";
    // Readings a, b, c give the same order.
    EXPECT_EQ(names(*Read仕入実績Rows(odd, u"ふりがな順"_s)), QStringList({u"Y"_s, u"X"_s, u"Z"_s, u"-"_s}));
    EXPECT_EQ(names(*Read仕入実績Rows(u"無い"_s, u"名称順"_s)), QStringList{u"-"_s}) << "only the empty row";
    // An empty supplier returns no list at all, rather than a list holding only the empty row.
    EXPECT_FALSE(Read仕入実績Rows(QString(), u"名称順"_s)) << "no supplier leaves the list";
}

TEST_F(PurchaseLines, AProductNameResolvesFromTheMasterOrTheHistory) {
    // PEN is in the master (unit 本, sell 150, cost 90) and in 甲's history (箱, 80). ONLYHIST is
    // only in the history. FREE has a sell price and an empty cost.
    product(u"PEN"_s, Value(u"本"_s), Value(Money::fromInt(150)), Value(Money::fromInt(90)), Value(u"ぺん"_s));
    product(u"FREE"_s, Value(), Value(Money::fromInt(20)), Value(Money()));
    history(u"甲"_s, u"PEN"_s, Value(u"箱"_s), Value(Money::fromInt(80)));
    history(u"甲"_s, u"ONLYHIST"_s, Value(u"枚"_s), Value(Money::fromInt(5)));
    struct Case {
        QString name, list, supplier;
        bool found, history;
        Value unit, price, sell, kana, kind;
    };
    // A master hit gives the cost as 単価 and the master's 単価 as 売単価. A history hit takes unit and
    // price from the history, but sell price and reading from the master if the name is there,
    // else null. 乙 has no history, so PEN falls back to the master. The padded name is trimmed,
    // and an empty or unknown name finds nothing.
    const Case cases[] = {
        {u"  PEN  "_s, u"全商品"_s, u"甲"_s, true, false, Value(u"本"_s), Value(Money::fromInt(90)),
         Value(Money::fromInt(150)), Value(u"ぺん"_s), Value(u"M区分"_s)},
        {u"PEN"_s, u"仕入実績品"_s, u"甲"_s, true, true, Value(u"箱"_s), Value(Money::fromInt(80)),
         Value(Money::fromInt(150)), Value(u"ぺん"_s), Value(u"H区分"_s)},
        {u"PEN"_s, u"仕入実績品"_s, u"乙"_s, true, false, Value(u"本"_s), Value(Money::fromInt(90)),
         Value(Money::fromInt(150)), Value(u"ぺん"_s), Value(u"M区分"_s)},
        {u"ONLYHIST"_s, u"仕入実績品"_s, u"甲"_s, true, true, Value(u"枚"_s), Value(Money::fromInt(5)), Value(), Value(),
         Value(u"H区分"_s)},
        {u"FREE"_s, u"クイック指定品"_s, QString(), true, false, Value(), Value(), Value(Money::fromInt(20)), Value(),
         Value(u"M区分"_s)},
        {u"NONE"_s, u"仕入実績品"_s, u"甲"_s, false, false, {}, {}, {}, {}, {}},
        {QString(), u"全商品"_s, u"甲"_s, false, false, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const QString what = c.name + u" / "_s + c.list + u" / "_s + c.supplier;
        // A product read before must not leak into a history hit.
        Current商品.名称 = u"PEN"_s;
        // Reloaded on each pass, so every case starts from the same current product.
        Load商品マスタ();
        const auto f = Resolve仕入商品(c.name, c.list, c.supplier);
        ASSERT_EQ(f.has_value(), c.found) << what;
        // The found state is asserted first; the field checks run only for a hit.
        if (!f) continue;
        EXPECT_EQ(f->実績取得, c.history) << what;
        // Comparing through debugString keeps a null and an empty or zero value apart.
        EXPECT_EQ(debugString(f->単位), debugString(c.unit)) << what;
        EXPECT_EQ(debugString(f->単価), debugString(c.price)) << what;
        EXPECT_EQ(debugString(f->売単価), debugString(c.sell)) << what;
        EXPECT_EQ(debugString(f->ふりがな), debugString(c.kana)) << what;
        EXPECT_EQ(debugString(f->商品区分), debugString(c.kind)) << what;
    }
}

TEST_F(PurchaseLines, TheProductPanelSaveWritesMasterCodesAndLine) {
    // Seeds a 単位 code row with no word, makes sure a company row exists, and turns 単位登録 on before
    // reloading the settings so the save sees it.
    exec(u"insert into コードマスタ (kcode, code, sname) values ('単位', '01', null)"_s);
    if (DataEnv.DataDB.scalar(u"select count(*) from 自社情報"_s).toInt() == 0) exec(u"insert into 自社情報 (Version) values ('3.42')"_s);
    exec(u"update 自社情報 set 単位登録 = 1"_s);
    Load自社情報();
    // The update below relies on a line numbered 3 existing after this reset.
    ClearLines(DataEnv.Ws, DataEnv.WorkDB, 仕伝明細Table());
    DataEnv.WorkDB.execute(u"update w仕伝明細 set 商品名 = 'old', 数量 = 2, 単価 = 50, 金額 = 100 where 行番号 = 3"_s);
    product(u"PEN"_s, Value(u"本"_s), Value(Money::fromInt(150)), Value(Money::fromInt(90)));
    商品詳細 p;
    p.名称 = u"PEN"_s;
    p.単位 = u"ダース"_s;
    p.単価 = Value(Money::fromInt(200));
    p.仕入単価 = Value(Money::fromInt(120));
    p.仕入非課税 = true;
    Entry仕入商品詳細(p, 3);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 売上回数 from 商品マスタ where 名称 = 'PEN'"_s).toInt(), 12)
        << "an empty count keeps the stored one";
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select sname from コードマスタ where kcode = '単位'"_s).toString(), u"ダース"_s);
    Recordset line = DataEnv.WorkDB.openRecordset(u"select * from w仕伝明細 where 行番号 = 3"_s);
    EXPECT_EQ(line[u"商品名"_s].toString(), u"PEN"_s);
    EXPECT_EQ(line[u"単価"_s].toMoney(), Money::fromInt(120));
    EXPECT_EQ(line[u"売単価"_s].toMoney(), Money::fromInt(200));
    EXPECT_TRUE(line[u"仕入非課税"_s].toBool());
    EXPECT_EQ(line[u"金額"_s].toMoney(), Money::fromInt(100)) << "the amount is not recomputed";
    p.名称 = u"NEW"_s;
    // Saved under a new name, the product is added with a 売上回数 of 0.
    Entry仕入商品詳細(p, 0);
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select 売上回数 from 商品マスタ where 名称 = 'NEW'"_s).toInt(), 0);

    // A refused write leaves master and line as they were.
    p.名称 = u"FAIL"_s;
    // Making the work file read-only makes its write fail. The missing FAIL product then shows the
    // data-file write does not survive that failure.
    DataEnv.WorkDB.execute(u"pragma query_only = 1"_s);
    EXPECT_THROW(Entry仕入商品詳細(p, 3), DbError);
    // Switched back so the work file is writable again for the checks and tests that follow.
    DataEnv.WorkDB.execute(u"pragma query_only = 0"_s);
    EXPECT_TRUE(DataEnv.DataDB.scalar(u"select 名称 from 商品マスタ where 名称 = 'FAIL'"_s).isNull());
}

TEST_F(PurchaseLines, AnInsertedLineHasItsFlagsFalse) {
    // Only 行番号 and 金額 are given, so the four flags take their column defaults, expected to be
    // false rather than null.
    DataEnv.WorkDB.execute(u"delete from w仕伝明細"_s);
    DataEnv.WorkDB.execute(u"insert into w仕伝明細 (行番号, 金額) values (1, 100)"_s);
    Recordset r = DataEnv.WorkDB.openRecordset(u"select 仕入非課税, メモ, Bold, 実績取得 from w仕伝明細"_s);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(debugString(r.value(i)), debugString(Value(false))) << i;
    const Value date(u"2024/05/02"_s);
    // With 仕入非課税 false, the 100 is taxed: the expected tax is 100 at the date's rate, cut down
    // through Calc端数.
    EXPECT_EQ(Calc明細(DataEnv.WorkDB, u"w仕伝明細"_s, u"仕入非課税"_s, {u"外税"_s, u"切り捨て"_s, u"伝票"_s}, date,
                       TotalsRule::Purchase, QString())
                  .税計.toMoney(),
              Calc端数(100 * Get消費税率(date), u"切り捨て"_s))
        << "an inserted line is taxed";
}

TEST_F(PurchaseLines, TheSupplierListByReadingAndQuickFlag) {
    // With an empty supplier master the call returns no list, so the list shown keeps what it had.
    EXPECT_FALSE(Read仕入先名List(u"すべて"_s)) << "no supplier: the list keeps what it had";
    // Readings あ, い, う put 甲, 乙, 丙 in that order under すべて. The quick list keeps that order and
    // drops 乙, whose クイック is 0.
    exec(u"insert into 仕入先マスタ (名称, ふりがな, クイック) values ('乙', 'い', 0), ('甲', 'あ', 1), ('丙', 'う', 1)"_s);
    EXPECT_EQ(*Read仕入先名List(u"すべて"_s), QStringList({u"甲"_s, u"乙"_s, u"丙"_s}));
    EXPECT_EQ(*Read仕入先名List(u"クイック"_s), QStringList({u"甲"_s, u"丙"_s}));
}

}  // namespace
