// The quotation's arithmetic and table work on a started program's files:
// line amounts, totals and tax, subtotal lines, the product match.
#include "Yen.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/masters.h"
#include "app/core/money.h"
#include "app/quotes/quote_calc.h"
#include "support/AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Checks the quotation arithmetic and the line-table operations by calling them directly on a
// started program's work database, without the screen. `lines` resets the table to 100 empty lines
// through `ClearLines` and then fills the given line numbers. `shown` and `count` read the table
// back as text, so each expectation can be checked against that text. Pure calculations (`見積行金額`,
// `明細行粗利`, `Calc見積合計`) are tried case by case. `Calc明細`-style totals and `Create小計` work on the
// table, and `Seek商品with商品名` and `Read見積顧客名List` read the data database.
class QuoteCalc : public AppFixture {
protected:
    const Database& work() const { return DataEnv.WorkDB; }
    // The 100 empty lines, then the lines given: number, name, amount, subtotal flag.
    struct L {
        int n;
        QString name;
        Value amount;
        bool subtotal = false;
        // When set, the line is written with `売上非課税`, which keeps its amount out of the taxable
        // base.
        bool exempt = false;
    };
    // Every call first resets to the 100 empty lines, so earlier calls leave nothing behind. The
    // update matches on `行番号`, so a number with no row changes nothing.
    void lines(std::initializer_list<L> ls) {
        ClearLines(DataEnv.Ws, work(), 見積明細Table());
        for (const L& l : ls)
            work().execute(u"update work.w見積明細 set 商品名 = ?, 金額 = ?, 小計 = ?, 売上非課税 = ? where 行番号 = ?"_s,
                           {Value(l.name), l.amount, Value(l.subtotal), Value(l.exempt), Value(l.n)});
    }
    // Name:amount (":S" a subtotal) of the first n lines in number order; "-" an empty line.
    QString shown(int n = 8) const {
        QStringList out;
        for (Cursor c = work().openCursor(u"select 行番号, 商品名, 金額, 小計 from work.w見積明細 order by 行番号 limit ?"_s,
                                          {Value(n)});
             !c.eof(); c.moveNext()) {
            // Each line shows as number=name, with "-" for a null name.
            QString s = QString::number(c[0].toInt()) + u'=' + (c[1].isNull() ? u"-"_s : c[1].toString());
            if (!c[2].isNull()) s += u':' + QString::number(c[2].toMoney().toDouble());
            if (c[3].toBool()) s += u":S"_s;
            out << s;
        }
        return out.join(u' ');
    }
    // Counts every row, empty lines included.
    int count() const { return int(work().scalar(u"select count(*) from work.w見積明細"_s).toInt()); }
};

// Quantity times price is rounded by the mode. For 1.5 × 333 = 499.5 the modes give 500, 499 and
// 500. For 1.01 × 333 = 336.33 they give 336, 336 and 337. −1.5 × 333 cut gives −499, toward zero.
// A product beyond the amount limit gives 0, not null. A null quantity or a text quantity gives
// null.
TEST_F(QuoteCalc, LineAmountsRoundByTheModeAndKeepTheirLimits) {
    struct Case {
        Value q, p;
        const char16_t* mode;
        Value want;
    } cases[] = {
        {2.5, yen(1000), u"四捨五入", yen(2500)},
        {1.5, yen(333), u"四捨五入", yen(500)},
        {1.5, yen(333), u"切り捨て", yen(499)},
        {1.5, yen(333), u"切り上げ", yen(500)},
        {1.01, yen(333), u"四捨五入", yen(336)},
        {1.01, yen(333), u"切り捨て", yen(336)},
        {1.01, yen(333), u"切り上げ", yen(337)},
        {-1.5, yen(333), u"切り捨て", yen(-499)},
        {1.25, yen(1000), u"四捨五入", yen(1250)},  // the value counts, not a display cut to 1
        {999999.99, yen(99999999.99), u"四捨五入", yen(0)},  // beyond the amount limit
        {Value(), yen(500), u"四捨五入", Value()},
        {Value(u"abc"_s), yen(500), u"四捨五入", Value()},
    };
    for (const Case& c : cases) {
        const Value got = 見積行金額(c.q, c.p, QString::fromUtf16(c.mode));
        EXPECT_EQ(got.isNull(), c.want.isNull()) << c.q.toDouble();
        if (!c.want.isNull()) EXPECT_EQ(got.toMoney(), c.want.toMoney()) << c.q.toDouble() << " " << QString::fromUtf16(c.mode).toStdString();
    }
    // The gross profit is 2 × 1000 − 2 × 300 = 400. A cost of 0 gives null instead of 2000.
    EXPECT_TRUE(明細行粗利(2.0, yen(0), yen(1000), u"四捨五入"_s).isNull()) << "cost 0 gives no gross profit";
    EXPECT_EQ(明細行粗利(2.0, yen(300), yen(1000), u"四捨五入"_s).toMoney(), yen(400));
}

// `T` is the pre-tax sum and `H` the taxable part. For 外税, 1001 × 0.05 = 50.05 becomes 50, 50 and
// 51. For 内税 the tax comes out of the total: 1000 × 0.05 / 1.05 = 47.62 becomes 47 when cut,
// leaving 953, and 48 when rounded half up or up, leaving 952. A zero sum, 非課税 or the switch
// turned off gives a null tax and a total equal to `T`.
TEST_F(QuoteCalc, TotalsFollowTheTaxKindRoundingAndSwitch) {
    struct Case {
        double T, H;
        bool on;
        const char16_t *kind, *rounding;
        double rate;
        double 税抜計;
        std::optional<double> 税;
        double 合計;
    } cases[] = {
        {1001, 1001, true, u"外税", u"切り捨て", 0.05, 1001, 50, 1051},
        {1001, 1001, true, u"外税", u"四捨五入", 0.05, 1001, 50, 1051},
        {1001, 1001, true, u"外税", u"切り上げ", 0.05, 1001, 51, 1052},
        {1050, 1050, true, u"内税", u"切り捨て", 0.05, 1000, 50, 1050},
        {1000, 1000, true, u"内税", u"切り捨て", 0.05, 953, 47, 1000},
        {1000, 1000, true, u"内税", u"四捨五入", 0.05, 952, 48, 1000},
        {1000, 1000, true, u"内税", u"切り上げ", 0.05, 952, 48, 1000},
        {0, 0, true, u"外税", u"切り捨て", 0.05, 0, std::nullopt, 0},          // no amounts
        {500, 0, true, u"外税", u"切り捨て", 0.05, 500, 0, 500},               // tax-free only: 0 shown
        {1001, 1001, true, u"非課税", u"切り捨て", 0.05, 1001, std::nullopt, 1001},
        {1001, 1001, false, u"外税", u"切り捨て", 0.05, 1001, std::nullopt, 1001},  // tax off
    };
    for (const Case& c : cases) {
        // The gross profit `yen(7)` is passed through unchanged in every case.
        const 見積Totals t = Calc見積合計(yen(c.T), yen(c.H), yen(7), c.on, QString::fromUtf16(c.kind),
                                        QString::fromUtf16(c.rounding), c.rate);
        const std::string what = QString::fromUtf16(c.kind).toStdString() + " " + QString::fromUtf16(c.rounding).toStdString() +
                                 " " + std::to_string(c.T);
        EXPECT_EQ(t.税抜計, yen(c.税抜計)) << what;
        EXPECT_EQ(t.合計, yen(c.合計)) << what;
        EXPECT_EQ(t.粗利, yen(7)) << what;
        ASSERT_EQ(t.税計.isNull(), !c.税) << what;
        if (c.税) EXPECT_EQ(t.税計.toMoney(), yen(*c.税)) << what;
    }
}

TEST_F(QuoteCalc, TheTableTotalsCountASubtotalOnceAndTaxOnlyTaxableLines) {
    // The lines are A 1000, B 500 tax-free, a subtotal of 1500, and C −1500. The rate is set to 5
    // after `税実施` is reset.
    lines({{1, u"A"_s, yen(1000)}, {2, u"B"_s, yen(500), false, true}, {3, u" 小 計"_s, yen(1500), true},
           {4, u"C"_s, yen(-1500)}});
    work().execute(u"update work.w見積明細 set 粗利 = 100 where 行番号 in (1, 2)"_s);
    自社情報Settings.税実施.reset();
    自社情報Settings.税率 = 5;  // per cent
    見積Totals t = Calc見積明細(true, u"外税"_s, u"切り捨て"_s, Value());
    EXPECT_EQ(t.税抜計, yen(0)) << "1000 + 500 - 1500; the subtotal is left out";
    EXPECT_TRUE(t.税計.isNull()) << "a zero sum shows no tax";
    EXPECT_EQ(t.合計, yen(0));
    EXPECT_EQ(t.粗利, yen(200));
    // Once C's amount is null, the sum is 1000 + 500 = 1500. Only A's 1000 is taxable, and 1000 ×
    // 5% = 50.
    work().execute(u"update work.w見積明細 set 金額 = null where 行番号 = 4"_s);
    t = Calc見積明細(true, u"外税"_s, u"切り捨て"_s, Value());
    EXPECT_EQ(t.税抜計, yen(1500));
    EXPECT_EQ(t.税計.toMoney(), yen(50)) << "the tax-free 500 bears none";
    EXPECT_EQ(t.合計, yen(1550));
}

TEST_F(QuoteCalc, ASubtotalCarriesItsBlockAndPushesTheLinesBelowDown) {
    lines({{1, u"A"_s, yen(1000)}, {2, u"B"_s, yen(2000)}, {3, u"C"_s, yen(500)}});
    EXPECT_EQ(Create小計(4), 小計Result::Done);
    EXPECT_EQ(shown(5), u"1=A:1000 2=B:2000 3=C:500 4= 小 計:3500:S 5=-"_s);
    EXPECT_EQ(count(), 100) << "the empty line pushed past 100 is cut";
    EXPECT_EQ(Create小計(5), 小計Result::AfterSubtotal);
    EXPECT_EQ(Create小計(3), 小計Result::BeforeSubtotal);
    EXPECT_EQ(Create小計(1), 小計Result::FirstLine);
    EXPECT_EQ(shown(5), u"1=A:1000 2=B:2000 3=C:500 4= 小 計:3500:S 5=-"_s) << "refusals change nothing";

    work().execute(u"update work.w見積明細 set 商品名 = 'D', 金額 = 300 where 行番号 = 5"_s);
    work().execute(u"update work.w見積明細 set 商品名 = 'E', 金額 = 200 where 行番号 = 6"_s);
    // The second subtotal sums only the lines since the previous subtotal: 300 + 200 = 500.
    EXPECT_EQ(Create小計(7), 小計Result::Done);
    EXPECT_EQ(shown(8), u"1=A:1000 2=B:2000 3=C:500 4= 小 計:3500:S 5=D:300 6=E:200 7= 小 計:500:S 8=-"_s);
}

TEST_F(QuoteCalc, ASubtotalInsideABlockAndOnASubtotalLine) {
    lines({{1, u"A"_s, yen(1)}, {2, u"B"_s, yen(2)}, {3, u"C"_s, yen(4)}, {4, u"D"_s, yen(8)}, {5, u"E"_s, yen(16)},
           {6, u" 小 計"_s, yen(31), true}, {7, u"F"_s, yen(32)}});
    EXPECT_EQ(Create小計(3), 小計Result::Done);
    EXPECT_EQ(shown(8), u"1=A:1 2=B:2 3= 小 計:3:S 4=C:4 5=D:8 6=E:16 7= 小 計:31:S 8=F:32"_s)
        << "the old subtotal keeps its amount";
    lines({{1, u"A"_s, yen(1)}, {2, u"B"_s, yen(2)}, {3, u" 小 計"_s, yen(3), true}, {4, u"C"_s, yen(4)}});
    EXPECT_EQ(Create小計(3), 小計Result::Done);
    EXPECT_EQ(shown(5), u"1=A:1 2=B:2 3= 小 計:0:S 4= 小 計:3:S 5=C:4"_s) << "on a subtotal line the block is empty";
}

TEST_F(QuoteCalc, ASubtotalKeepsGapsAboveClosesThemBelowAndNeverDropsANamedLine) {
    lines({{2, u"B"_s, yen(2)}, {9, u"I"_s, yen(9)}});
    work().execute(u"delete from work.w見積明細 where 行番号 in (3, 12)"_s);
    EXPECT_EQ(Create小計(9), 小計Result::Done);
    const auto numbers = [&] {
        QStringList out;
        for (Cursor c = work().openCursor(u"select 行番号 from work.w見積明細 order by rowid"_s); !c.eof(); c.moveNext())
            out << QString::number(c[0].toInt());
        return out;
    };
    const QStringList n = numbers();
    EXPECT_EQ(n.mid(0, 10).join(u','), u"1,2,4,5,6,7,8,9,10,11"_s) << "the gap above stays";
    EXPECT_EQ(n.size(), 99) << "the gap below closed: nothing cut";
    EXPECT_EQ(n.constLast(), u"100"_s);
    EXPECT_EQ(shown(9), u"1=- 2=B:2 4=- 5=- 6=- 7=- 8=- 9= 小 計:2:S 10=I:9"_s);

    lines({{100, u"LAST"_s, yen(1)}});
    const QString before = shown(100);
    EXPECT_EQ(Create小計(50), 小計Result::NoRoom);
    EXPECT_EQ(shown(100), before);
}

TEST_F(QuoteCalc, AFailedSubtotalLeavesTheLinesAsTheyWere) {
    lines({{1, u"A"_s, yen(1)}, {2, u"B"_s, yen(2)}});
    const QString before = shown(100);
    work().execute(u"pragma query_only = 1"_s);
    EXPECT_THROW(Create小計(2), DbError);
    work().execute(u"pragma query_only = 0"_s);
    EXPECT_EQ(shown(100), before);
}

TEST_F(QuoteCalc, TheProductMatchFillsOrDefaults) {
    DataEnv.DataDB.execute(u"insert into 商品マスタ (名称, 単位, 単価, 仕入単価, 商品区分, 売上非課税, 仕入非課税, ふりがな, "
                           "クイック, 売上回数) values ('Pen', '本', 120, 80, '文具', 1, 1, 'ぺん', 1, 7)"_s);
    // "PEN" finds "Pen" regardless of case. The master's spelling replaces the given name, and its
    // fields are copied in.
    Current商品.名称 = u"PEN"_s;
    EXPECT_TRUE(Seek商品with商品名());
    EXPECT_EQ(Current商品.名称, u"Pen"_s);
    EXPECT_EQ(Current商品.単価, yen(120));
    EXPECT_TRUE(*Current商品.仕入非課税);
    EXPECT_EQ(Current商品.売上回数, 7);

    // The unmatched name holds a quote, "%" and "_". It stays as given, and the defaults apply:
    // empty money, an empty unit that is present rather than absent, false flags, no reading,
    // `在庫管理` from the company setting and `売上回数` 0.
    自社情報Settings.在庫管理 = true;
    Current商品.名称 = u"O'Neil 50%_x"_s;
    EXPECT_FALSE(Seek商品with商品名());
    EXPECT_EQ(Current商品.名称, u"O'Neil 50%_x"_s) << "the name stays as given";
    EXPECT_EQ(Current商品.単価, Money());
    EXPECT_EQ(Current商品.単位.value_or(u"null"_s), u""_s);
    EXPECT_EQ(Current商品.商品区分, u""_s);
    EXPECT_FALSE(*Current商品.売上非課税);
    EXPECT_FALSE(*Current商品.仕入非課税);
    EXPECT_FALSE(Current商品.クイック);
    EXPECT_FALSE(Current商品.ふりがな.has_value());
    EXPECT_TRUE(Current商品.在庫管理);
    EXPECT_EQ(Current商品.売上回数, 0);
}

TEST_F(QuoteCalc, TheCustomerListIsOrderedByReadingOrNoneWhenEmpty) {
    // An empty master gives no list at all. The names are ordered by the reading あ, お, か, so 甲, 乙,
    // 丙.
    EXPECT_FALSE(Read見積顧客名List().has_value());
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, ふりがな) values ('乙', 'お'), ('甲', 'あ'), ('丙', 'か')"_s);
    EXPECT_EQ(Read見積顧客名List().value_or(QStringList()).join(u','), u"甲,乙,丙"_s);
}

}  // namespace
