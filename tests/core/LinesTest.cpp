/*
 * Tests the amount functions and the editing of the line table w売伝明細. The pure functions cover a
 * line amount from quantity times price in three rounding modes, the limit on line and slip
 * amounts, and slip totals with tax. ClearLines writes a frame of 100 rows numbered from 1.
 * InsertLine, MoveLine and CopyLine rebuild that frame through a snapshot table, keep the
 * numbering without gaps, and roll back on failure. The Lines fixture clears the frame before each
 * test; its helpers set names by line number and read them back in 行番号 order.
 */
#include "CoreFixture.h"

#include "app/core/lines.h"
#include "app/core/money.h"

using namespace Qt::StringLiterals;

namespace {

// These are the columns that MoveLine and CopyLine carry with a line. 小計 is not listed, which is
// why the drag test finds it gone after a move.
const QStringList kCarried = {u"商品名"_s, u"数量"_s, u"単位"_s, u"単価"_s, u"金額"_s, u"粗利"_s, u"仕入単価"_s,
                              u"商品区分"_s, u"売上非課税"_s, u"仕入非課税"_s, u"メモ"_s, u"Bold"_s, u"実績取得"_s};

class Lines : public CoreTest {
protected:
    // The table, its snapshot table used during a rebuild, and the carried columns. The rebuild
    // test renames the snapshot table to make the operations fail.
    LineTable t{u"w売伝明細"_s, u"w売伝明細ソート"_s, kCarried};
    Database work() { return DataEnv.WorkDB; }
    void SetUp() override {
        CoreTest::SetUp();
        ClearLines(DataEnv.Ws, work(), t, {u"w売上伝票商品修正"_s});
    }
    void name(int line, const QString& n, Value amount = Value()) {
        // amount defaults to Null, so a line can be named without an amount.
        work().execute(u"update work.w売伝明細 set 商品名 = ?, 金額 = ? where 行番号 = ?"_s, {Value(n), amount, Value(line)});
    }
    // The names in number order, "-" for a line without one.
    QString names(int upTo = 7) {
        QStringList out;
        // The limit keeps the output to the first upTo lines, so the empty tail of the 100-row
        // frame stays out of the expected strings.
        for (Cursor c = work().openCursor(u"select 商品名 from work.w売伝明細 order by 行番号 limit ?"_s, {Value(upTo)}); !c.eof(); c.moveNext())
            out << (c[0].isNull() ? u"-"_s : c[0].toString());
        return out.join(u' ');
    }
    int rows() { return int(work().scalar(u"select count(*) from work.w売伝明細"_s).toInt()); }
    bool contiguous() {
        // True when each 行番号 equals its rank among all numbers, that is, the numbers run from 1
        // with no gap or duplicate. With numbers 1, 2 and 4, row 4 ranks 3 and is counted, so the
        // result is false.
        return work().scalar(u"select count(*) from work.w売伝明細 where 行番号 <> (select count(*) from work.w売伝明細 b where b.行番号 <= w売伝明細.行番号)"_s).toInt() == 0;
    }
    void fiveLines() {
        const char16_t* n[] = {u"A", u"B", u"C", u"D", u"E"};
        for (int i = 0; i < 5; ++i) name(i + 1, QString::fromUtf16(n[i]));
    }
};

TEST(LineAmounts, QuantityTimesPriceInTheThreeModes) {
    struct Case { double q, p; std::int64_t down, half, up; };
    // The columns are down (切り捨て), half (四捨五入) and up (切り上げ). 3 × 1234.5 = 3703.5 gives 3703, 3704
    // and 3704. -3 × 0.5 = -1.5 goes to -2 in the half and up modes, so both round away from zero.
    // 100 × 0.29 must come out exactly 29 despite binary floating point, and 7 × 0.1 = 0.7 drops
    // to 0 when rounded down.
    const Case cases[] = {
        {3, 1234.5, 3703, 3704, 3704}, {2.5, 99, 247, 248, 248}, {-3, 0.5, -1, -2, -2},
        {100, 0.29, 29, 29, 29}, {7, 0.1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        const Value q(c.q), p(Money::fromDouble(c.p));
        EXPECT_EQ(明細行金額(q, p, u"切り捨て"_s).toMoney(), Money::fromInt(c.down)) << c.q << " x " << c.p;
        EXPECT_EQ(明細行金額(q, p, u"四捨五入"_s).toMoney(), Money::fromInt(c.half)) << c.q << " x " << c.p;
        EXPECT_EQ(明細行金額(q, p, u"切り上げ"_s).toMoney(), Money::fromInt(c.up)) << c.q << " x " << c.p;
    }
    // A missing price or a quantity that is not a number gives Null rather than 0.
    EXPECT_TRUE(明細行金額(Value(3.0), Value(), u"四捨五入"_s).isNull());
    EXPECT_TRUE(明細行金額(Value(u"abc"_s), Value(100), u"四捨五入"_s).isNull());
    // Text with thousands separators is read as a number: 2 × 1,000 = 2000.
    EXPECT_EQ(明細行金額(Value(u"2"_s), Value(u"1,000"_s), u"四捨五入"_s).toMoney(), Money::fromInt(2000));
}

// The rounding takes ±9,999,999,999.99 and gives 0 beyond: such a line is
// refused by name, at the limit and within it is not.
TEST(LineAmounts, QuantityTimesPriceBeyondTheRoundingLimitIsRefused) {
    const QString beyond = u"4行目の金額（数量×単価）が上限 ±9,999,999,999.99 を超えています。"_s;
    // 999999 × 99999999 is about 1e14, far beyond the limit in either sign, and 100,000 × 100000 =
    // 1e10 also exceeds it. Exactly ±9,999,999,999.99 passes, and so does 100 × 99999999 =
    // 9,999,999,900. A Null or non-numeric quantity forms no amount and is not refused. The
    // message carries the line number passed in, here 4.
    const struct {
        Value q, p;
        bool refused;
    } cases[] = {
        {999999, 99999999, true},           {-999999, 99999999, true},    {Value(u"100,000"_s), 100000, true},
        {1, 9999999999.99, false},          {-1, 9999999999.99, false},   {100, 99999999, false},
        {Value(), 99999999, false},         {Value(u"abc"_s), 1e12, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(明細行金額範囲外(4, c.q, c.p), c.refused ? beyond : QString()) << debugString(c.q).toStdString();
}

TEST(LineAmounts, GrossProfit) {
    const Value amount = 明細行金額(Value(3.0), Value(Money::fromDouble(1234.5)), u"四捨五入"_s);
    // 3 × 1234.5 rounds to 3704. Taking 3 × 812.3 = 2436.9 away leaves 1267 after rounding.
    EXPECT_EQ(明細行粗利(Value(3.0), Value(Money::fromDouble(812.3)), amount, u"四捨五入"_s).toMoney(), Money::fromInt(1267));
    EXPECT_TRUE(明細行粗利(Value(3.0), Value(Money()), amount, u"四捨五入"_s).isNull());  // no cost: no profit
    EXPECT_TRUE(明細行粗利(Value(3.0), Value(), amount, u"四捨五入"_s).isNull());
    // A Null amount also gives Null.
    EXPECT_TRUE(明細行粗利(Value(3.0), Value(Money::fromInt(10)), Value(), u"四捨五入"_s).isNull());
}

TEST(LineAmounts, HalfEvenMoney) {
    // fromRaw counts ten-thousandths, as 10000 / 1.05 = 9523.8095… giving raw 95238095 shows.
    // 0.00025 is 2.5 raw units and goes to the even 2, 0.00035 goes to 4, 0.00005 goes to 0, and
    // negatives mirror this.
    EXPECT_EQ(MoneyHalfEven(0.00005), Money::fromRaw(0));
    EXPECT_EQ(MoneyHalfEven(0.00025), Money::fromRaw(2));
    EXPECT_EQ(MoneyHalfEven(0.00035), Money::fromRaw(4));
    EXPECT_EQ(MoneyHalfEven(-0.00025), Money::fromRaw(-2));
    EXPECT_EQ(MoneyHalfEven(10000.0 / 1.05), Money::fromRaw(95238095));
    // An excess of 0.000005 lies below the ten-thousandth resolution and does not lift the
    // rounded-up result to 101.
    EXPECT_EQ(Calc端数(100.000005, u"切り上げ"_s), Money::fromInt(100));
}

TEST(SlipTotalsRules, WorkedSlipsInTheThreeModes) {
    struct Case { std::int64_t T, H; QString kubun, shori, hasu; std::optional<std::int64_t> tax; std::int64_t net; std::optional<std::int64_t> total; bool green; };
    // T is the slip's net sum, H its taxable part, and the rate is 5 %. With 外税 and 伝票, 12345 × 5
    // % = 617.25, so the tax is 617, or 618 rounded up, and the total is 13345 plus the tax. With
    // 内税 the tax is taken out of the taxable part: 10000 − 10000/1.05 = 476.19 gives 476, or 477
    // rounded up, and the net becomes 9524 or 9523 while the total stays 10000. 10500/1.05 is
    // exactly 10000, so the tax is 500 in every mode.
    const Case cases[] = {
        {13345, 12345, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 617, 13345, 13962, false},
        {13345, 12345, u"外税"_s, u"伝票"_s, u"四捨五入"_s, 617, 13345, 13962, false},
        {13345, 12345, u"外税"_s, u"伝票"_s, u"切り上げ"_s, 618, 13345, 13963, false},
        {11500, 10500, u"内税"_s, u"伝票"_s, u"切り捨て"_s, 500, 11000, 11500, false},
        {11500, 10500, u"内税"_s, u"伝票"_s, u"切り上げ"_s, 500, 11000, 11500, false},
        {10000, 10000, u"内税"_s, u"伝票"_s, u"切り捨て"_s, 476, 9524, 10000, false},
        {10000, 10000, u"内税"_s, u"伝票"_s, u"四捨五入"_s, 476, 9524, 10000, false},
        {10000, 10000, u"内税"_s, u"伝票"_s, u"切り上げ"_s, 477, 9523, 10000, false},
        {12345, 12345, u"非課税"_s, u"伝票"_s, u"切り捨て"_s, std::nullopt, 12345, 12345, false},
        {13345, 12345, u"外税"_s, u"請求書"_s, u"切り捨て"_s, std::nullopt, 13345, 13345, false},
        {10000, 10000, u"内税"_s, u"請求書"_s, u"切り捨て"_s, 476, 9524, 10000, true},
        {12345, 12345, u"非課税"_s, u"請求書"_s, u"切り捨て"_s, std::nullopt, 12345, 12345, false},
        {1000, 0, u"外税"_s, u"伝票"_s, u"切り捨て"_s, 0, 1000, 1000, false},  // only exempt lines
        {0, 0, u"外税"_s, u"伝票"_s, u"切り捨て"_s, std::nullopt, 0, std::nullopt, false},
    };
    // 非課税, and 外税 with 請求書, give no tax. 内税 with 請求書 still computes the tax and sets green. A zero
    // slip leaves tax and total Null, while a slip with only exempt lines gets a tax of 0.
    for (const Case& c : cases) {
        // The tax words go in the order kubun, hasu, shori. The 粗利 of 7 is passed straight through
        // to each result.
        const SlipTotals s = Calc伝票合計(Money::fromInt(c.T), Money::fromInt(c.H), Money::fromInt(7),
                                        {c.kubun, c.hasu, c.shori}, 0.05);
        const QString what = c.kubun + u' ' + c.shori + u' ' + c.hasu + u' ' + QString::number(c.T);
        EXPECT_EQ(s.税抜計, Money::fromInt(c.net)) << what;
        EXPECT_EQ(s.税計.isNull(), !c.tax) << what;
        if (c.tax) EXPECT_EQ(s.税計.toMoney(), Money::fromInt(*c.tax)) << what;
        EXPECT_EQ(s.合計.isNull(), !c.total) << what;
        if (c.total) EXPECT_EQ(s.合計.toMoney(), Money::fromInt(*c.total)) << what;
        EXPECT_EQ(s.green, c.green) << what;
        EXPECT_EQ(s.粗利, Money::fromInt(7));
    }
}

TEST_F(Lines, TotalsFromTheTableAndTheRateByDate) {
    自社情報Settings.税率 = 8;
    自社情報Settings.税実施 = Date(2019, 10, 1);
    自社情報Settings.税率2 = 10;
    name(1, u"A"_s, Money::fromInt(10000));
    name(2, u"B"_s, Money::fromInt(2345));
    name(3, u"C"_s, Money::fromInt(1000));
    name(4, u"memo"_s);
    work().execute(u"update work.w売伝明細 set 売上非課税 = 1 where 行番号 = 3"_s);
    work().execute(u"update work.w売伝明細 set 粗利 = 300 where 行番号 = 1"_s);
    const SlipTaxWords words{u"外税"_s, u"切り捨て"_s, u"伝票"_s};
    // The slip date is compared with 税実施: before it 税率 applies, and from it onward 税率2 applies.
    SlipTotals before = Calc明細(work(), u"w売伝明細"_s, u"売上非課税"_s, words, Value(u"2019/09/30"_s));
    EXPECT_EQ(before.税抜計, Money::fromInt(13345));
    EXPECT_EQ(before.税計.toMoney(), Money::fromInt(987));  // 12345 x 8 %
    EXPECT_EQ(before.粗利, Money::fromInt(300));
    SlipTotals on = Calc明細(work(), u"w売伝明細"_s, u"売上非課税"_s, words, Value(u"2019/10/01"_s));
    EXPECT_EQ(on.税計.toMoney(), Money::fromInt(1234));    // 12345 x 10 %
    // 13345 + 1234 = 14579.
    EXPECT_EQ(on.合計.toMoney(), Money::fromInt(14579));
}

// The save's check: the first line beyond the limit by its number, else a
// total beyond it.
TEST_F(Lines, TheSaveCheckNamesTheFirstLineOrTheTotalBeyondTheLimit) {
    const auto set = [&](int line, Value q, Value p) {
        // Names a line and sets the quantity and price that the save check multiplies.
        work().execute(u"update work.w売伝明細 set 商品名 = 'P', 数量 = ?, 単価 = ? where 行番号 = ?"_s, {q, p, Value(line)});
    };
    set(2, 100, 99999999);
    // 100 × 99999999 = 9,999,999,900 is within the limit, and so is the first total, so nothing is
    // reported. In the next call the second total, 1e10, alone produces the total message.
    EXPECT_EQ(伝票金額範囲外(work(), t.table, {Value(Money::fromInt(9999999900)), Value()}), QString());
    EXPECT_EQ(伝票金額範囲外(work(), t.table, {Value(Money::fromInt(1)), Value(1e10)}),
              u"伝票の合計金額が上限 ±9,999,999,999.99 を超えています。"_s);
    set(7, 200, 99999999);
    set(5, -200, 99999999);
    EXPECT_EQ(伝票金額範囲外(work(), t.table, {}), u"5行目の金額（数量×単価）が上限 ±9,999,999,999.99 を超えています。"_s);
}

TEST_F(Lines, ClearWritesTheFrameAndCountStopsAtTheFirstGap) {
    EXPECT_EQ(rows(), 100);
    EXPECT_TRUE(contiguous());
    EXPECT_EQ(work().scalar(u"select count(*) from work.w売伝明細 where メモ = 0 and 小計 = 0 and 売上非課税 = 0"_s).toInt(), 100);
    EXPECT_EQ(CountFilledLines(work(), t), 0);
    name(1, u"A"_s);
    name(2, u""_s);  // an empty text counts as filled
    name(3, u"C"_s);
    name(5, u"E"_s);
    EXPECT_EQ(CountFilledLines(work(), t), 3);
}

TEST_F(Lines, InsertPutsAnEmptyLineAndKeepsTheFrame) {
    fiveLines();
    ASSERT_TRUE(InsertLine(DataEnv.Ws, work(), t, 3));
    EXPECT_EQ(names(), u"A B - C D E -"_s);
    EXPECT_EQ(rows(), 100);
    EXPECT_TRUE(contiguous());
    ASSERT_TRUE(InsertLine(DataEnv.Ws, work(), t, 1));
    EXPECT_EQ(names(), u"- A B - C D E"_s);
    EXPECT_EQ(rows(), 100);
    // A gap left by a delete is closed.
    work().execute(u"delete from work.w売伝明細 where 行番号 = 2"_s);
    // The 99 remaining rows are renumbered first, which closes the gap. The empty line then lands
    // at 4, bringing the count back to 100.
    ASSERT_TRUE(InsertLine(DataEnv.Ws, work(), t, 4));
    EXPECT_EQ(names(), u"- B - - C D E"_s);
    EXPECT_EQ(rows(), 100);
    EXPECT_TRUE(contiguous());
}

TEST_F(Lines, InsertRefusesToPushANamedLineOutOfTheFrame) {
    fiveLines();
    name(100, u"last"_s);
    EXPECT_FALSE(InsertLine(DataEnv.Ws, work(), t, 2));
    EXPECT_EQ(names(), u"A B C D E - -"_s);
    EXPECT_EQ(work().scalar(u"select 行番号 from work.w売伝明細 where 商品名 = 'last'"_s).toInt(), 100);
    EXPECT_TRUE(InsertLine(DataEnv.Ws, work(), t, 100) == false);
    work().execute(u"update work.w売伝明細 set 商品名 = null where 行番号 = 100"_s);
    EXPECT_TRUE(InsertLine(DataEnv.Ws, work(), t, 100));
    EXPECT_EQ(rows(), 100);
}

TEST_F(Lines, MoveAndCopyByDrag) {
    struct Case { bool copy; int F, T; QString expected; int rows; };
    const Case cases[] = {
        {false, 2, 4, u"A C B D E -"_s, 100}, {false, 4, 2, u"A D B C E -"_s, 100},
        {false, 2, 2, u"A B C D E -"_s, 100}, {false, 3, 2, u"A C B D E -"_s, 100},
        {false, 2, 3, u"A B C D E -"_s, 100},
        {true, 4, 2, u"A D B C D E"_s, 101}, {true, 2, 5, u"A B C D B E"_s, 101},
        {true, 3, 3, u"A B C D E -"_s, 100}, {true, 0, 2, u"A B C D E -"_s, 100},
    };
    for (const Case& c : cases) {
        ClearLines(DataEnv.Ws, work(), t);
        fiveLines();
        // Marks the source line so the carried columns, and the absence of 小計, can be checked
        // after the drag.
        work().execute(u"update work.w売伝明細 set メモ = 1, 実績取得 = 1, 金額 = 500, 小計 = 1 where 行番号 = ?"_s, {Value(c.F)});
        if (c.copy) CopyLine(DataEnv.Ws, work(), t, c.F, c.T);
        else MoveLine(DataEnv.Ws, work(), t, c.F, c.T);
        EXPECT_EQ(names(6), c.expected) << c.copy << " " << c.F << " onto " << c.T;
        EXPECT_EQ(rows(), c.rows) << c.copy << " " << c.F << " onto " << c.T;
        EXPECT_TRUE(contiguous());
        if (c.F != c.T && c.F) {
            // The flags and amounts travel; 小計 is not carried.
            EXPECT_EQ(work().scalar(u"select count(*) from work.w売伝明細 where メモ = 1 and 実績取得 = 1 and 金額 = 500"_s).toInt(), c.copy ? 2 : 1);
            EXPECT_EQ(work().scalar(u"select count(*) from work.w売伝明細 where 小計 = 1"_s).toInt(), 0);
        }
    }
}

TEST_F(Lines, CopyOverAGapNumbersAfresh) {
    name(1, u"1"_s);
    name(2, u"2"_s);
    name(4, u"4"_s);
    work().execute(u"delete from work.w売伝明細 where 行番号 = 3 or 行番号 > 4"_s);
    CopyLine(DataEnv.Ws, work(), t, 4, 2);
    EXPECT_EQ(names(), u"1 4 2 4"_s);
    EXPECT_TRUE(contiguous());
}

TEST_F(Lines, AFailedRebuildLeavesTheLinesAsTheyWere) {
    fiveLines();
    // The snapshot table gone: the rebuild fails part-way and rolls back.
    work().execute(u"alter table work.w売伝明細ソート rename to w売伝明細ソート_x"_s);
    // Both operations fail on the absent snapshot table, and the names and the frame come back as
    // they were.
    EXPECT_THROW(MoveLine(DataEnv.Ws, work(), t, 2, 4), DbError);
    EXPECT_THROW(InsertLine(DataEnv.Ws, work(), t, 2), DbError);
    work().execute(u"alter table work.w売伝明細ソート_x rename to w売伝明細ソート"_s);
    EXPECT_EQ(names(), u"A B C D E - -"_s);
    EXPECT_EQ(rows(), 100);
    // A failure after the lines were emptied: a trigger refuses the write-back.
    work().execute(u"create trigger work.refuse before insert on w売伝明細 when new.商品名 = 'C' begin select raise(abort, 'refused'); end"_s);
    // The trigger rejects writing C back after the lines were emptied. The whole rebuild is
    // undone, leaving the names and the row count as they were before the copy.
    EXPECT_THROW(CopyLine(DataEnv.Ws, work(), t, 3, 1), DbError);
    work().execute(u"drop trigger work.refuse"_s);
    EXPECT_EQ(names(), u"A B C D E - -"_s);
    EXPECT_EQ(rows(), 100);
}

}  // namespace
