// Saved quotations on a started program's files: the save with its
// registrations, the load, the delete, the transfer row, the line count and
// the Q-310 print table.
#include "Yen.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/lines.h"
#include "app/quotes/quote_calc.h"
#include "app/quotes/quote_store.h"
#include "support/AppFixture.h"
#include "support/WriteLockProbe.h"

using namespace Qt::StringLiterals;

namespace {

// Starts each test with one 自社情報 row holding only Version, loads it into 自社情報Settings, and clears
// the work lines of w見積明細.
class QuoteStore : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        DataEnv.DataDB.execute(u"insert into 自社情報 (Version) values ('3.42')"_s);
        Load自社情報();
        ClearLines(DataEnv.Ws, work(), 見積明細Table());
    }
    const Database& work() const { return DataEnv.WorkDB; }
    const Database& data() const { return DataEnv.DataDB; }
    // A work line: number, name, quantity, price, amount and flags.
    void line(int n, const Value& name, const Value& q = Value(), const Value& price = Value(), const Value& amount = Value(),
              bool memo = false, bool subtotal = false) {
        // Updates an existing row by 行番号, so n must be a row that ClearLines left. Every line also
        // gets 単位 '個' and 仕入単価 60, which the product master check at 353 relies on.
        work().execute(u"update work.w見積明細 set 商品名 = ?, 数量 = ?, 単価 = ?, 金額 = ?, メモ = ?, 小計 = ?, 単位 = '個', "
                       "仕入単価 = 60 where 行番号 = ?"_s,
                       {name, q, price, amount, Value(memo), Value(subtotal), Value(n)});
    }
    // The name holds a quote and differs only in case from the customer row inserted at 338.
    見積書Header header(qint64 number) {
        見積書Header h;
        h.伝票番号 = number;
        h.日付 = QDate(2024, 5, 2);
        h.名称 = u"O'Neil 商店"_s;
        h.税区分 = u"外税"_s;
        h.税端数 = u"切り捨て"_s;
        return h;
    }
    // Each stored line reads as "行番号=商品名", with M added for メモ and S for 小計, for example
    // "2=送料込みM".
    QStringList stored(qint64 number) const {
        QStringList out;
        for (Cursor c = data().openCursor(u"select 行番号, 商品名, メモ, 小計 from 見積書 where 伝票番号 = ? order by 行番号"_s,
                                          {Value(number)});
             !c.eof(); c.moveNext())
            out << QString::number(c[0].toInt()) + u'=' + c[1].toString() + (c[2].toBool() ? u"M"_s : u""_s) +
                       (c[3].toBool() ? u"S"_s : u""_s);
        return out;
    }
};

TEST_F(QuoteStore, TheSaveWritesEveryNamedLineAndRegistersWhatIsOn) {
    自社情報Rec s = 自社情報Settings;
    // Turns on 顧客登録, 商品登録 and 売上商品単価固定 in a copy, so 自社情報Settings itself stays as loaded.
    s.顧客登録 = s.商品登録 = s.売上商品単価固定 = true;
    data().execute(u"insert into 顧客マスタ (名称, 税処理, 住所1) values ('o''neil 商店', '請求書', '旧住所')"_s);
    data().execute(u"insert into 商品マスタ (名称, 単価, 仕入単価) values ('OLD', 999, 1)"_s);
    // Fills work rows 1, 2, 3, 5 and 6 and leaves row 4 blank.
    line(1, u"  A "_s, 2.0, yen(100), yen(200));
    line(2, u"OLD"_s, 1.0, yen(50), yen(50));
    line(3, u" 送料込み"_s, Value(), Value(), Value(), true);
    line(5, u"E"_s, 1.0, yen(10), yen(10));
    line(6, u" 小 計"_s, Value(), Value(), yen(260), false, true);
    見積書Header h = header(120);
    h.住所1 = u"新住所"_s;
    h.消費税 = Value(yen(13));
    Entry見積書(h, s);
    // Work rows 1, 2, 3, 5 and 6 are stored as 0 to 4, so the numbering closes over the blank row.
    // The spaces at both ends of each name are dropped: "  A " becomes A and " 小 計" becomes "小 計".
    EXPECT_EQ(stored(120), (QStringList{u"0=A"_s, u"1=OLD"_s, u"2=送料込みM"_s, u"3=E"_s, u"4=小 計S"_s}))
        << "an empty line between is passed over; names trimmed";
    // A new product A is registered at the line's price of 100.
    EXPECT_EQ(data().scalar(u"select 単価 from 商品マスタ where 名称 = 'A'"_s).toMoney(), yen(100));
    // With 売上商品単価固定 on, OLD keeps its 999, yet its 仕入単価 takes the line's 60.
    EXPECT_EQ(data().scalar(u"select 単価 from 商品マスタ where 名称 = 'OLD'"_s).toMoney(), yen(999)) << "price kept";
    EXPECT_EQ(data().scalar(u"select 仕入単価 from 商品マスタ where 名称 = 'OLD'"_s).toMoney(), yen(60)) << "cost not kept";
    // Neither the メモ line nor the 小計 line registers a product.
    EXPECT_EQ(data().scalar(u"select count(*) from 商品マスタ where 名称 in ('送料込み', '小 計', ' 小 計')"_s).toInt(), 0);
    // Looking up the header's name finds the customer row, which now has the new 住所1 and still its
    // old 税処理.
    EXPECT_EQ(data().scalar(u"select 住所1 from 顧客マスタ where 名称 = ?"_s, {Value(h.名称)}).toString(), u"新住所"_s);
    EXPECT_EQ(data().scalar(u"select 税処理 from 顧客マスタ where 名称 = ?"_s, {Value(h.名称)}).toString(), u"請求書"_s);
    Recordset hr = data().openRecordset(u"select * from 見積書ヘッダ where 伝票番号 = 120"_s);
    ASSERT_FALSE(hr.eof());
    // Fields the header leaves unset are stored as Null.
    EXPECT_TRUE(hr[u"件名"_s].isNull());
    EXPECT_TRUE(hr[u"メモ"_s].isNull());
    EXPECT_TRUE(hr[u"金額"_s].isNull());
    EXPECT_EQ(hr[u"消費税"_s].toMoney(), yen(13));
    // The counter takes the saved number, 120.
    EXPECT_EQ(data().scalar(u"select 見積書番号MAX from 自社情報"_s).toInt(), 120);
    Entry見積書(header(50), s);
    EXPECT_EQ(data().scalar(u"select 見積書番号MAX from 自社情報"_s).toInt(), 120) << "the counter never goes down";
    // With 読込済 set, saving under 120 again returns 120 and replaces the quotation instead of
    // adding a second one.
    見積書Header loaded = header(120);
    loaded.読込済 = true;
    EXPECT_EQ(Entry見積書(loaded, 自社情報Settings), 120);
    EXPECT_EQ(data().scalar(u"select count(*) from 見積書ヘッダ where 伝票番号 = 120"_s).toInt(), 1) << "replaced";
}

// A new quotation's number is only shown: when another save stored one under
// it meanwhile, the new one takes the counter's next number that nothing
// holds, under the write lock of its transaction; the stored one stays.
TEST_F(QuoteStore, ANewQuotationNeverReplacesAStoredOne) {
    line(1, u"A"_s, 1.0, yen(100), yen(100));
    見積書Header first = header(1);
    first.名称 = u"甲"_s;
    EXPECT_EQ(Entry見積書(first, 自社情報Settings), 1);
    // Number 2 is held by a header written straight into the file, not through the counter.
    data().execute(u"insert into 見積書ヘッダ (伝票番号, 名称) values (2, '他')"_s);
    qint64 number = 0;
    EXPECT_TRUE(OtherWriterLockedOutDuring([&] { number = Entry見積書(header(1), 自社情報Settings); }));
    // Number 1 is taken and number 2 is held, so the save goes on to 3.
    EXPECT_EQ(number, 3);
    EXPECT_EQ(data().scalar(u"select 名称 from 見積書ヘッダ where 伝票番号 = 1"_s).toString(), u"甲"_s);
    EXPECT_EQ(stored(1), QStringList{u"0=A"_s});
    EXPECT_EQ(stored(3), QStringList{u"0=A"_s});
    EXPECT_EQ(data().scalar(u"select 見積書番号MAX from 自社情報"_s).toInt(), 3);
}

TEST_F(QuoteStore, AFailedSaveChangesNeitherFile) {
    line(1, u"A"_s, 1.0, yen(1), yen(1));
    自社情報Rec s = 自社情報Settings;
    s.商品登録 = true;
    // The trigger makes every header insert fail, after the save has begun.
    data().execute(u"create trigger fail before insert on 見積書ヘッダ begin select raise(abort, 'disk full'); end"_s);
    // The DbError reaches the caller, and the lines, the product registration and the counter are
    // all undone with it.
    EXPECT_THROW(Entry見積書(header(7), s), DbError);
    EXPECT_EQ(data().scalar(u"select count(*) from 見積書"_s).toInt(), 0);
    EXPECT_EQ(data().scalar(u"select count(*) from 商品マスタ"_s).toInt(), 0);
    EXPECT_TRUE(data().scalar(u"select 見積書番号MAX from 自社情報"_s).isNull());
}

TEST_F(QuoteStore, LoadingWritesTheLinesWithTheirIndentsAndTakesTheTaxRow) {
    // The rows are inserted out of order: a 伝票区分 5 row, a メモ line at 行番号 1 and a line with Null
    // flags at 行番号 0.
    data().execute(u"insert into 見積書 (伝票番号, 伝票区分, 行番号, 日付, 商品名, 金額, メモ, 小計) values "
                   "(7, 5, 1, '2024-01-09 00:00:00', ' 消費税', 80, 0, 0), "
                   "(7, 1, 1, '2024-01-08 00:00:00', '送料', null, 1, 0), "
                   "(7, 1, 0, '2024-01-07 00:00:00', 'A', 1600, null, null)"_s);
    const 見積書Lines l = Read見積書Lines(7, 2, 0);
    // The date is taken from the line at 行番号 0, 7 January, and not from the 伝票区分 5 row.
    EXPECT_EQ(l.日付, QDate(2024, 1, 7)) << "the first line's date";
    // The 伝票区分 5 row's 金額 becomes 税 and is not counted among the lines, so count is 2.
    EXPECT_EQ(l.税.toMoney(), yen(80));
    EXPECT_EQ(l.count, 2);
    // Stored 行番号 0 is written to work row 1.
    EXPECT_EQ(work().scalar(u"select 商品名 from work.w見積明細 where 行番号 = 1"_s).toString(), u"A"_s);
    // The メモ line is written with two leading spaces.
    EXPECT_EQ(work().scalar(u"select 商品名 from work.w見積明細 where 行番号 = 2"_s).toString(), u"  送料"_s);
    // After this load of two lines, the work table holds 100 rows.
    EXPECT_EQ(work().scalar(u"select count(*) from work.w見積明細"_s).toInt(), 100);
    EXPECT_FALSE(work().scalar(u"select メモ from work.w見積明細 where 行番号 = 1"_s).toBool()) << "a Null flag reads false";

    // Quotation 8 gets 101 lines, numbered 0 to 100.
    data().execute(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                   "insert into 見積書 (伝票番号, 伝票区分, 行番号, 商品名) select 8, 1, i, 'L' || i from n"_s);
    EXPECT_EQ(Read見積書Lines(8, 0, 0).count, 101);
    // Loading quotation 8 grows the work table to 101 rows.
    EXPECT_EQ(work().scalar(u"select count(*) from work.w見積明細"_s).toInt(), 101) << "a longer quotation loads whole";

    // Only quotation 8's lines go, and all three rows of quotation 7 stay.
    Delete見積書(8);
    EXPECT_EQ(data().scalar(u"select count(*) from 見積書 where 伝票番号 = 8"_s).toInt(), 0);
    EXPECT_EQ(data().scalar(u"select count(*) from 見積書 where 伝票番号 = 7"_s).toInt(), 3);
}

TEST_F(QuoteStore, TheLineCountReachesTheLastNamedOrPricedLine) {
    // With no line named or priced, the count is 0.
    EXPECT_EQ(GetLineNum見積明細(), 0);
    line(1, u"A"_s);
    line(2, u"memo"_s, Value(), Value(), Value(), true);
    // A メモ line counts, so the count reaches 2.
    EXPECT_EQ(GetLineNum見積明細(), 2);
    line(5, u"E"_s);
    EXPECT_EQ(GetLineNum見積明細(), 5) << "a blank row between does not cut the count";
}

// Writing the same values twice leaves one row, so each write takes the place of the earlier one.
TEST_F(QuoteStore, TheTransferRowLeavesEmptyTermsUnwritten) {
    見積転記Values v;
    v.伝票番号 = 31;
    v.日付 = QDate(2024, 5, 2);
    v.名称 = u"甲"_s;
    v.支払日 = u"10"_s;
    Write見積転記ヘッダ(v);
    Write見積転記ヘッダ(v);
    Recordset r = work().openRecordset(u"select * from work.w見積転記ヘッダ"_s);
    ASSERT_FALSE(r.eof());
    // The date is written as "yyyy/MM/dd" text.
    EXPECT_EQ(r[u"日付"_s].toString(), u"2024/05/02"_s);
    EXPECT_TRUE(r[u"締日"_s].isNull());
    EXPECT_TRUE(r[u"支払月"_s].isNull());
    EXPECT_EQ(r[u"支払日"_s].toString(), u"10"_s);
    r.moveNext();
    EXPECT_TRUE(r.eof()) << "one row";
}

// SplitDecimal returns a whole part and a two-digit fraction string.
TEST_F(QuoteStore, DecimalsSplitIntoWholeAndTwoDigits) {
    struct Case {
        double v;
        double whole;
        const char* digits;
    } cases[] = {{2.5, 2, "50"}, {1200.75, 1200, "75"}, {1.25, 1, "25"}, {3, 3, "00"},
                 {0.5, 0, "50"}, {-1.25, -1, "25"}, {1.995, 2, "00"}, {0, 0, ""}};
    for (const Case& c : cases) {
        const DecimalSplit d = SplitDecimal(Value(c.v));
        EXPECT_EQ(d.whole.toDouble(), c.whole) << c.v;
        EXPECT_EQ(d.digits, QString::fromUtf8(c.digits)) << c.v;
    }
    // A Null value gives a Null whole part.
    EXPECT_TRUE(SplitDecimal(Value()).whole.isNull());
}

TEST_F(QuoteStore, TheQ310TableHoldsTheNamedLinesAndItsTrailers) {
    line(1, u"A"_s, 2.5, yen(1200.75), yen(3002));
    line(3, u"memo"_s, Value(), Value(), Value(), true);
    // Reads the six columns of each print row in the order they were written, with Null shown as
    // "-".
    const auto rows = [&] {
        QStringList out;
        for (Cursor c = work().openCursor(u"select 商品名, 数量, 数量小数部, 単価, 単価小数部, 金額 from work.w見積書明細印刷 "
                                          "order by rowid"_s);
             !c.eof(); c.moveNext()) {
            QStringList f;
            for (int i = 0; i < 6; ++i) f << (c[i].isNull() ? u"-"_s : c[i].toString());
            out << f.join(u'|');
        }
        return out;
    };
    Fill見積書明細印刷(u"数量＋単価"_s, true, u"3,002"_s, QString());
    EXPECT_EQ(rows(), (QStringList{u"A|2|50|1200|75|3002"_s, u"memo|-|-|-|-|-"_s,
                                   u"　　　　　**** 税抜計 ****|-|-|-|-|3002"_s, u"　　　　　**** 税額計 ****|-|-|-|-|-"_s}));
    Fill見積書明細印刷(u"数量"_s, false, QString(), QString());
    // In the 数量 mode only 数量 is split. With false, a single note row replaces the two trailers.
    EXPECT_EQ(rows(), (QStringList{u"A|2|50|1200|-|3002"_s, u"memo|-|-|-|-|-"_s, u"[合計金額には税額は含まれていません]|-|-|-|-|-"_s}));
    Fill見積書明細印刷(u"使用しない"_s, false, QString(), QString());
    // In the 使用しない mode neither figure is split, and 数量 shows only its whole part, 2.
    EXPECT_EQ(rows().value(0), u"A|2|-|1200|-|3002"_s);
}

}  // namespace
