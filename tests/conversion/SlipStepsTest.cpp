// The slip steps: sales, quotation and purchase headers and lines, from the
// fixture sources of each earlier product, over empty and filled data files.
#include "ConversionFixture.h"

namespace {

using namespace conversion;

// Fixture for the slip steps: adds one reader, `at`, over ConversionFixture's `cell`, `run`,
// `source`, `count` and `label`.
class SlipSteps : public ConversionFixture {
protected:
    // Builds "select <column> from <table> where <where> order by rowid limit 1" and reads it
    // through `cell`, so the default where "1" gives the first stored row and `p` binds any ? in
    // `where`. Table and column are spliced in as text, unquoted, so only plain names fit.
    Value at(const char16_t* table, const char16_t* column, const QString& where = u"1"_s, const Params& p = {}) {
        return cell(u"select "_s + QString::fromUtf16(column) + u" from "_s + QString::fromUtf16(table) + u" where "_s +
                    where + u" order by rowid limit 1"_s, p);
    }
};

// Each case starts from the same stored slip 12 and runs one product's header step. The step must
// find and overwrite that row (overwritten 1, one row left). The expected value shows whether the
// variant writes the column, from its source or as a constant such as ZOH's "" or VKT's Null fax,
// or leaves the stored value, as ZOH, ROV and WUX do with fax 'F'.
TEST_F(SlipSteps, SalesHeadersWriteEachVariantsColumnsAndLeaveTheRest) {
    // A stored slip 12 with every column the variants may leave alone set.
    const QString stored =
        u"insert into 顧客元帳ヘッダ (伝票番号, 名称, fax, mail, 入金予定日, 売上区分, 入金額, 印刷名, 備考, 粗利, クイック) "
        "values (12, '旧', 'F', 'M', '2000-01-01 00:00:00', '掛売', 500, 'P', 'B', 7, 0)"_s;
    // A default Value, compared against a cell that must be Null.
    const Value nul;
    // Per case: the product's fixture, the header step's name, the one column checked and its
    // value after the step.
    const struct { const char* product; const char* step; const char16_t* column; Value expected; } cases[] = {
        {"zoh", "CnvZOHUdenHeader", u"クイック", Value(true)},
        {"zoh", "CnvZOHUdenHeader", u"顧客区分", Value("")},
        {"zoh", "CnvZOHUdenHeader", u"印刷名", Value("")},
        {"zoh", "CnvZOHUdenHeader", u"請求先名", Value("A商店")},
        {"zoh", "CnvZOHUdenHeader", u"粗利", Value(Money::fromInt(0))},
        {"zoh", "CnvZOHUdenHeader", u"入金日", nul},
        {"zoh", "CnvZOHUdenHeader", u"入金予定日", nul},
        {"zoh", "CnvZOHUdenHeader", u"但書", Value("")},
        {"zoh", "CnvZOHUdenHeader", u"売上区分", Value("")},
        {"zoh", "CnvZOHUdenHeader", u"入金額", Value(Money::fromInt(0))},
        {"zoh", "CnvZOHUdenHeader", u"備考", Value("")},
        {"zoh", "CnvZOHUdenHeader", u"fax", Value("F")},
        {"zoh", "CnvZOHUdenHeader", u"mail", Value("M")},
        {"zoh", "CnvZOHUdenHeader", u"日付", Value(Date(2003, 4, 1, 13, 5, 9))},
        {"zoh", "CnvZOHUdenHeader", u"締日", Value("31")},
        {"rov", "CnvROVUdenHeader", u"売上区分", nul},
        {"rov", "CnvROVUdenHeader", u"備考", nul},
        {"rov", "CnvROVUdenHeader", u"入金日", Value(Date(2003, 4, 10, 15, 30, 0))},
        {"rov", "CnvROVUdenHeader", u"但書", Value("品代")},
        {"rov", "CnvROVUdenHeader", u"fax", Value("F")},
        {"rov2pro", "CnvROV2ProUdenHeader", u"印刷名", Value("A商店（本店）")},
        {"rov2pro", "CnvROV2ProUdenHeader", u"fax", Value("03-0000-0009")},
        {"rov2pro", "CnvROV2ProUdenHeader", u"売上区分", nul},
        {"rov2pro", "CnvROV2ProUdenHeader", u"入金額", Value(Money::fromInt(0))},
        {"wux", "CnvWuxUdenHeader", u"入金額", Value(Money::fromInt(500))},
        {"wux", "CnvWuxUdenHeader", u"粗利", Value(Money::fromInt(20))},
        {"wux", "CnvWuxUdenHeader", u"印刷名", Value("")},
        {"wux", "CnvWuxUdenHeader", u"入金予定日", nul},
        {"wux", "CnvWuxUdenHeader", u"売上区分", Value("")},
        {"vkt", "CnvVktUdenHeader", u"入金予定日", Value(Date(2000, 1, 1))},
        {"vkt", "CnvVktUdenHeader", u"売上区分", Value("掛売")},
        {"vkt", "CnvVktUdenHeader", u"入金額", Value(Money::fromInt(500))},
        {"vkt", "CnvVktUdenHeader", u"印刷名", Value("A商店（本店）")},
        {"vkt", "CnvVktUdenHeader", u"請求先名", Value("A商店")},
        {"vkt", "CnvVktUdenHeader", u"fax", nul},
        {"vkt", "CnvVktUdenHeader", u"mail", Value("M")},
    };
    for (const auto& c : cases) {
        // Clearing and re-inserting before each case keeps one case's writes from reaching the
        // next; every case sees the stored row as it was.
        DataEnv.DataDB.execute(u"delete from 顧客元帳ヘッダ"_s);
        DataEnv.DataDB.execute(stored);
        // Cleared so the check below sees only the text this step put on the label.
        label.clear();
        const StepCounts n = run(c.step, source(c.product));
        EXPECT_TRUE(n.clean()) << c.step;
        EXPECT_EQ(n.overwritten, 1) << c.step;
        EXPECT_EQ(count(u"顧客元帳ヘッダ"_s), 1) << c.step;
        EXPECT_EQ(at(u"顧客元帳ヘッダ", c.column), c.expected) << c.step << " " << QString::fromUtf16(c.column).toStdString();
        EXPECT_EQ(label, u"A商店"_s);
    }
}

// Headers are visited in slip-number order, not source order. Two headers of one number become one
// stored row, the later one's values winning. A Null number and one beyond 32 bits are skipped.
TEST_F(SlipSteps, SalesHeadersInNumberOrderTheLaterOfOneNumberWinning) {
    // Source headers 3, 1, 2, then a second 2 with a Null name, a Null number, a fractional 4.25
    // and 5000000000.
    const QString src = source("vkt", {
        u"delete from 顧客元帳ヘッダ"_s,
        u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (3, '三'), (1, '一'), (2, '二')"_s,
        u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (2, null)"_s,
        u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (null, 'キーなし')"_s,
        u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (4.25, '丸め')"_s,
        u"insert into 顧客元帳ヘッダ (伝票番号, 名称) values (5000000000, '桁あふれ')"_s});
    QStringList seen;
    SqliteSrcDB db(src);
    // RunStep is called directly with a label callback that collects every text, where `run` keeps
    // only the last, so the order of visits can be checked.
    const StepCounts c = RunStep(*FindStep(u"CnvVktUdenHeader"_s), db, DataEnv.DataDB, {[&](const QString& t) { seen << t; }});
    // One text per visited header, both headers of number 2 included. The second shows its Null
    // name as "". The two skipped headers give none.
    EXPECT_EQ(seen, QStringList({u"一"_s, u"二"_s, u""_s, u"三"_s, u"丸め"_s}));
    EXPECT_EQ(c.skipped, 2) << "Null and out-of-range numbers";
    // Four rows, numbers once each: 4.25 was stored as 4, and the second header of number 2
    // replaced the first instead of adding a row.
    EXPECT_EQ(cell(u"select group_concat(伝票番号) from (select 伝票番号 from 顧客元帳ヘッダ order by rowid)"_s).toString().toStdString(), "1,2,3,4");
    EXPECT_TRUE(at(u"顧客元帳ヘッダ", u"請求先名", u"伝票番号 = 2"_s).isNull()) << "a Null name is written as it is";
    // A second run finds every header again.
    run("CnvVktUdenHeader", src);
    // The rerun finds all four rows by number and adds none.
    EXPECT_EQ(count(u"顧客元帳ヘッダ"_s), 4);
}

TEST_F(SlipSteps, SalesLinesKeepTimesTakePaymentDaysAndNameCustomers) {
    // The step name is derived from the product: zoh → CnvZOHUden, rov → CnvROVUden, wux →
    // CnvWuxUden, vkt → CnvVktUden.
    for (const char* product : {"zoh", "rov", "wux", "vkt"}) {
        // Emptied per product so `added` counts only this product's two lines of slip 12.
        DataEnv.DataDB.execute(u"delete from 顧客元帳"_s);
        const QString step = u"Cnv"_s + (QByteArray(product) == "zoh" ? u"ZOH"_s : QByteArray(product) == "rov" ? u"ROV"_s
                                        : QByteArray(product) == "wux" ? u"Wux"_s : u"Vkt"_s) + u"Uden"_s;
        // `run` takes a const char*, hence the round trip through Latin-1.
        const StepCounts c = run(step.toLatin1().constData(), source(product));
        EXPECT_TRUE(c.clean()) << product;
        EXPECT_EQ(c.added, 2) << product;
        // Kind 1 is the sale line and kind 7 the payment line of slip 12.
        const QString line = u"伝票区分 = 1"_s, paid = u"伝票区分 = 7"_s;
        // The sale line's 日付 keeps its time, 13:05:09, while its 入金日付 is the same day without the
        // time.
        EXPECT_EQ(at(u"顧客元帳", u"日付", line), Value(Date(2003, 4, 1, 13, 5, 9))) << product;
        EXPECT_EQ(at(u"顧客元帳", u"入金日付", line), Value(Date(2003, 4, 1))) << product;
        EXPECT_EQ(at(u"顧客元帳", u"顧客名", line), Value("A商店")) << product;
        EXPECT_EQ(at(u"顧客元帳", u"請求先名", line), Value("A商店")) << product;
        EXPECT_EQ(at(u"顧客元帳", u"残高", line), Value(110)) << product;
        // Kind 7 takes the header's 入金日 without its time; ZOH's header has none.
        EXPECT_EQ(at(u"顧客元帳", u"入金日付", paid), Value(Date(2003, 4, 10))) << product;
        // ZOH's label adds the slip number, "A商店 12"; the other three show the customer only.
        EXPECT_EQ(label, QByteArray(product) == "zoh" ? u"A商店 12"_s : u"A商店"_s) << product;
        // The rerun must find both rows by their key and leave the count at two.
        run(step.toLatin1().constData(), source(product));
        EXPECT_EQ(count(u"顧客元帳"_s), 2) << product << ": a rerun finds its rows";
    }
}

// Edge rows of ROV's sales lines. A payment line of slip 40, which has no header, meets a stored
// line of the same key. Code 99 names no customer. One row has an unreadable date and one a Null
// kind. A customer's name carries a quote, % and _.
TEST_F(SlipSteps, SalesLinesEdgeRows) {
    // A kind-7 row whose header is missing keeps a stored 入金日付; an
    // unknown code goes under "".
    DataEnv.DataDB.execute(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 入金日付, 内税額) "
                           "values ('A商店', 'A商店', '2003-05-01 10:00:00', 40, 7, 1, '2003-05-02 00:00:00', 9)"_s);
    // Customer 5's name 'O''Hara%_' checks that quote, % and _ reach 顧客名 unchanged.
    const QString src = source("rov", {
        u"insert into 顧客元帳 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号, 入金額, 非課税, メモ) values (1, '2003-05-01 10:00:00', 40, 7, 1, 50, 0, 0)"_s,
        u"insert into 顧客元帳 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号, 非課税, メモ) values (99, '2003-05-03 00:00:00', 41, 1, 1, 0, 0)"_s,
        u"insert into 顧客元帳 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号) values (1, 'いつか', 42, 1, 1)"_s,
        u"insert into 顧客元帳 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号) values (1, '2003-05-03 00:00:00', 43, null, 1)"_s,
        u"insert into 顧客マスタ (code, 名称) values (5, 'O''Hara%_')"_s,
        u"insert into 顧客元帳 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号, 非課税, メモ) values (5, '2003-05-04 00:00:00', 44, 1, 1, 0, 0)"_s});
    // The stored slip-40 row exists before this step runs.
    const StepCounts c = run("CnvROVUden", src);
    // The rows of slips 42 ('いつか' as date) and 43 (Null kind) are skipped.
    EXPECT_EQ(c.skipped, 2) << "no date, no kind";
    EXPECT_EQ(c.notedBy.at(u"顧客コードなし"_s), 1);
    // With no header to take a payment day from, the stored 入金日付 2003-05-02 stays. 入金額 50 comes
    // from the source, and the unwritten 内税額 9 stays too.
    EXPECT_EQ(at(u"顧客元帳", u"入金日付", u"伝票番号 = 40"_s), Value(Date(2003, 5, 2)));
    EXPECT_EQ(at(u"顧客元帳", u"入金額", u"伝票番号 = 40"_s), Value(Money::fromInt(50)));
    EXPECT_EQ(at(u"顧客元帳", u"内税額", u"伝票番号 = 40"_s), Value(Money::fromInt(9)));
    // One row for slip 40: code 1's A商店 matched the stored row's key, so nothing was added beside
    // it.
    EXPECT_EQ(cell(u"select count(*) from 顧客元帳 where 伝票番号 = 40"_s), Value(1));
    // Unknown code 99 is written under 請求先名 "" and counted once as 顧客コードなし.
    EXPECT_EQ(at(u"顧客元帳", u"請求先名", u"伝票番号 = 41"_s), Value(""));
    EXPECT_EQ(at(u"顧客元帳", u"顧客名", u"伝票番号 = 44"_s), Value("O'Hara%_"));
    // ROV writes 0 to 仕入単価 though its source has none.
    EXPECT_EQ(at(u"顧客元帳", u"仕入単価", u"伝票番号 = 44"_s), Value(Money::fromInt(0)));
    EXPECT_TRUE(at(u"顧客元帳", u"Bold", u"伝票番号 = 44"_s).isNull()) << "ROV leaves Bold alone";
    // The summary has one line per reason: two rows with an empty key, one with no customer code.
    EXPECT_EQ(SummaryLines({c}).join(u'|').toStdString(), QStringList({u"顧客元帳：2 行（キーが空です）"_s, u"顧客元帳：1 行（顧客コードなし）"_s}).join(u'|').toStdString());
    run("CnvROVUden", src);
    // Five rows after the rerun: the fixture's two lines of slip 12 and slips 40, 41 and 44, each
    // found again.
    EXPECT_EQ(count(u"顧客元帳"_s), 5);
}

// Values a ledger column cannot hold as they stand: each line is converted
// (rounded half to even where the column holds whole numbers) or, where its
// key cannot be formed, skipped; a refused value leaves its column and is
// counted. No other row changes on their account.
TEST_F(SlipSteps, LedgerValuesOutOfShapeAreRoundedRefusedOrSkipped) {
    DataEnv.DataDB.execute(u"insert into 顧客元帳 (顧客名, 請求先名, 日付, 伝票番号, 伝票区分, 行番号, 金額, 担当者) values "
                           "('A商店', 'A商店', '2003-05-01 10:00:00', 109, 1, 9, 5, '元'), "
                           "('A商店', 'A商店', '2003-05-01 10:00:00', 200, 1, 1, 1, '別')"_s);
    // 51 characters, one over 担当者's 50.
    const QString longName = QString(51, u'長');
    const Value nul;
    // Each case is one source line: `values` fills 伝票番号, 伝票区分, 残高, 金額 and 担当者 in that order.
    // Rounding half to even gives 110.5 → 110, 111.5 → 112 and -2.5 → -2.
    const struct { int line; QString values; const char16_t* column; Value expected; } cases[] = {
        {1, u"100, 1, 110.5, 0, '山田'"_s, u"残高", Value(110)},
        {2, u"100, 1, 111.5, 0, '山田'"_s, u"残高", Value(112)},
        {3, u"100, 1, -2.5, 0, '山田'"_s, u"残高", Value(-2)},
        {4, u"100, 1, 5000000000, 0, '山田'"_s, u"残高", nul},       // beyond 32 bits: refused
        {5, u"100, 1, 0, 1e300, '山田'"_s, u"金額", nul},            // beyond the money range: refused
        {6, u"100, 1, 0, 0, '"_s + longName + u"'"_s, u"担当者", nul}, // over 50 characters: refused
        {7, u"2.5, 1, 0, 0, '山田'"_s, u"伝票番号", Value(2)},         // a fractional number rounds
        {8, u"5000000000, 1, 0, 0, '山田'"_s, u"伝票番号", nul},       // no key: skipped
    };
    QStringList extra = {u"delete from 顧客元帳"_s};
    for (const auto& c : cases)
        extra << u"insert into 顧客元帳 (顧客名, 日付, 非課税, メモ, Bold, 行番号, 伝票番号, 伝票区分, 残高, 金額, 担当者) "
                 "values ('A商店', '2003-05-01 10:00:00', 0, 0, 0, %1, %2)"_s.arg(c.line).arg(c.values);
    // The stored line 9 under another case of the name: found and overwritten.
    extra << u"insert into 顧客元帳 (顧客名, 日付, 非課税, メモ, Bold, 伝票番号, 伝票区分, 行番号, 金額, 担当者) "
             "values ('a商店', '2003-05-01 10:00:00', 0, 0, 0, 109, 1, 9, 6, '山田')"_s;
    const StepCounts c = run("CnvVktUden", source("vkt", extra));
    for (const auto& k : cases)
        EXPECT_EQ(at(u"顧客元帳", k.column, u"行番号 = ? and 伝票番号 <> 200"_s, {k.line}), k.expected) << k.line;
    EXPECT_EQ(cell(u"select count(*) from 顧客元帳 where 行番号 = 8"_s), Value(0));
    EXPECT_EQ(at(u"顧客元帳", u"担当者", u"行番号 = 6"_s), nul) << "the row is written all the same";
    EXPECT_EQ(c.skipped, 1);
    EXPECT_EQ(c.refusedValues(), 3) << SummaryLines({c}).join(u'|').toStdString();
    EXPECT_EQ(cell(u"select count(*) from 顧客元帳 where 行番号 = 9"_s), Value(1));
    EXPECT_EQ(at(u"顧客元帳", u"金額", u"行番号 = 9"_s), Value(Money::fromInt(6)));
    // Slip 200 keeps its 担当者 and 金額: the refused and rounded values changed nothing beyond their
    // own rows.
    EXPECT_EQ(at(u"顧客元帳", u"担当者", u"伝票番号 = 200"_s), Value("別"));
    EXPECT_EQ(at(u"顧客元帳", u"金額", u"伝票番号 = 200"_s), Value(Money::fromInt(1)));
}

TEST_F(SlipSteps, SalesLinesOfTwoNamesFoundByEachProductsKeyColumn) {
    // A row entered here billed to X for customer Y: WUX finds it by 請求先名,
    // VKT by 顧客名, so VKT adds its row beside it.
    for (const auto& [step, product, rows] : {std::tuple{"CnvWuxUden", "wux", 1}, std::tuple{"CnvVktUden", "vkt", 2}}) {
        DataEnv.DataDB.execute(u"delete from 顧客元帳"_s);
        DataEnv.DataDB.execute(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 行番号, 残高) "
                               "values ('X', 'Y', '2003-06-01 08:00:00', 50, 1, 1, 1)"_s);
        // The source has only the row for 'x', which differs from the stored 請求先名 X only by case
        // and from 顧客名 Y altogether.
        run(step, source(product, {u"delete from 顧客元帳"_s,
            u"insert into 顧客元帳 (顧客名, 日付, 伝票番号, 伝票区分, 行番号, 残高) values ('x', '2003-06-01 08:00:00', 50, 1, 1, 7)"_s}));
        EXPECT_EQ(count(u"顧客元帳"_s), rows) << step;
        // Either way, exactly one row holds the source's 残高 7, overwritten under WUX and added
        // under VKT.
        EXPECT_EQ(cell(u"select count(*) from 顧客元帳 where 残高 = 7"_s), Value(1)) << step;
    }
}

TEST_F(SlipSteps, Rov2ProLinesCopyTheirPaymentDateAndWriteTheirConstants) {
    // A stored master balance of 999 shows whether the step changes customer balances.
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, 残高) values ('A商店', 999)"_s);
    const StepCounts c = run("CnvROV2ProUden", source("rov2pro"));
    EXPECT_TRUE(c.clean());
    // The line's 入金日付 is its own payment day, 2003-04-20. Bold, 内税額 and 粗利 get the step's written
    // values.
    EXPECT_EQ(at(u"顧客元帳", u"入金日付"), Value(Date(2003, 4, 20)));
    EXPECT_EQ(at(u"顧客元帳", u"Bold"), Value(false));
    EXPECT_EQ(at(u"顧客元帳", u"内税額"), Value(Money::fromInt(10)));
    EXPECT_EQ(at(u"顧客元帳", u"粗利"), Value(Money::fromInt(0)));
    // The master still holds 999: this step writes lines only and leaves balances alone.
    EXPECT_EQ(cell(u"select 残高 from 顧客マスタ"_s), Value(999)) << "no balance walk";
}

// Purchase headers per product, over a stored slip 31 whose payment columns and kinds are set. TIG
// leaves them. VKT writes Null, 0, "" and its own 仕入先区分. WUX takes 出金日 2003-04-15 and 出金額 88 from
// the kind-19 header of the same number.
TEST_F(SlipSteps, PurchaseHeadersPerProduct) {
    const QString stored = u"insert into 仕入元帳ヘッダ (伝票番号, 出金日, 出金額, 出金予定日, 仕入区分, 仕入先区分) "
                           "values (31, '2001-01-01 00:00:00', 5, '2001-02-01 00:00:00', '現金', '旧')"_s;
    const Value nul;
    // `extra` changes the fixture source: without WUX's kind-19 header the stored 出金日 and 出金額 5
    // stay while 出金予定日 becomes Null. Dropping 伝票区分 as well still leaves 出金日.
    const struct { const char* product; const char* step; QStringList extra; const char16_t* column; Value expected; } cases[] = {
        {"tig", "CnvTIGSdenHeader", {}, u"出金日", Value(Date(2001, 1, 1))},
        {"tig", "CnvTIGSdenHeader", {}, u"仕入先区分", Value("旧")},
        {"tig", "CnvTIGSdenHeader", {}, u"仕入区分", Value("現金")},
        {"tig", "CnvTIGSdenHeader", {}, u"日付", Value(Date(2003, 4, 1, 14, 20, 5))},
        {"vkt", "CnvVktSdenHeader", {}, u"出金日", nul},
        {"vkt", "CnvVktSdenHeader", {}, u"出金予定日", nul},
        {"vkt", "CnvVktSdenHeader", {}, u"出金額", Value(Money::fromInt(0))},
        {"vkt", "CnvVktSdenHeader", {}, u"仕入区分", Value("")},
        {"vkt", "CnvVktSdenHeader", {}, u"仕入先区分", Value("問屋")},
        {"wux", "CnvWuxSdenHeader", {}, u"出金日", Value(Date(2003, 4, 15))},
        {"wux", "CnvWuxSdenHeader", {}, u"出金額", Value(Money::fromInt(88))},
        {"wux", "CnvWuxSdenHeader", {}, u"出金予定日", nul},
        {"wux", "CnvWuxSdenHeader", {}, u"日付", Value(Date(2003, 4, 1, 14, 20, 5))},
        {"wux", "CnvWuxSdenHeader", {u"delete from 仕入元帳ヘッダ where 伝票区分 = 19"_s}, u"出金日", Value(Date(2001, 1, 1))},
        {"wux", "CnvWuxSdenHeader", {u"delete from 仕入元帳ヘッダ where 伝票区分 = 19"_s}, u"出金額", Value(Money::fromInt(5))},
        {"wux", "CnvWuxSdenHeader", {u"delete from 仕入元帳ヘッダ where 伝票区分 = 19"_s}, u"出金予定日", nul},
        {"wux", "CnvWuxSdenHeader", {u"delete from 仕入元帳ヘッダ where 伝票区分 = 19"_s, u"alter table 仕入元帳ヘッダ drop column 伝票区分"_s},
         u"出金日", Value(Date(2001, 1, 1))},
    };
    for (const auto& c : cases) {
        DataEnv.DataDB.execute(u"delete from 仕入元帳ヘッダ"_s);
        DataEnv.DataDB.execute(stored);
        // The fixture source for this case, changed by its `extra` statements.
        const StepCounts n = run(c.step, source(c.product, c.extra));
        EXPECT_TRUE(n.clean()) << c.step;
        EXPECT_EQ(count(u"仕入元帳ヘッダ"_s), 1) << c.step;
        EXPECT_EQ(at(u"仕入元帳ヘッダ", c.column), c.expected) << c.step << " " << QString::fromUtf16(c.column).toStdString();
        EXPECT_EQ(label, u"X物産"_s);
    }
}

// Stored slip 77 is absent from the source and must survive. Each source header is visited in
// number order, and slip 1's payment comes only from its own kind-19 header.
TEST_F(SlipSteps, PurchaseHeadersVisitedByNumberEachWithItsOwnPayment) {
    DataEnv.DataDB.execute(u"insert into 仕入元帳ヘッダ (伝票番号, 名称) values (77, '残す')"_s);
    const QString src = source("wux", {u"delete from 仕入元帳ヘッダ"_s,
        u"insert into 仕入元帳ヘッダ (伝票番号, 仕入先名, 伝票区分) values (3, '三', 3), (1, '一', 3), (2, '二', 3)"_s,
        u"insert into 仕入元帳ヘッダ (伝票番号, 仕入先名, 伝票区分, 日付, 金額) values (1, '一', 19, '2003-01-31 00:00:00', 40)"_s});
    QStringList seen;
    SqliteSrcDB db(src);
    // Labels are collected per visit. Both headers of slip 1 show 一, ahead of 二 and 三.
    RunStep(*FindStep(u"CnvWuxSdenHeader"_s), db, DataEnv.DataDB, {[&](const QString& t) { seen << t; }});
    EXPECT_EQ(seen, QStringList({u"一"_s, u"一"_s, u"二"_s, u"三"_s}));
    // Each number appears once: slip 1's two source headers made one stored row.
    EXPECT_EQ(cell(u"select group_concat(伝票番号) from (select 伝票番号 from 仕入元帳ヘッダ order by 伝票番号)"_s), Value("1,2,3,77"));
    // Slip 1 takes 40 from its kind-19 header. Slip 2, without one, leaves 出金額 Null.
    EXPECT_EQ(at(u"仕入元帳ヘッダ", u"出金額", u"伝票番号 = 1"_s), Value(Money::fromInt(40)));
    EXPECT_TRUE(at(u"仕入元帳ヘッダ", u"出金額", u"伝票番号 = 2"_s).isNull());
    EXPECT_EQ(at(u"仕入元帳ヘッダ", u"名称", u"伝票番号 = 77"_s), Value("残す"));
}

TEST_F(SlipSteps, SupplierLinesAlikeButForTheirExtraColumns) {
    // What differs between the three steps: 売単価 (VKT only, 100) and 商品区分 (WUX and VKT, 果物). TIG
    // leaves both Null.
    const struct { const char* product; const char* step; Value sale; Value kind; } cases[] = {
        {"tig", "CnvTIGSden", Value(), Value()},
        {"wux", "CnvWuxSden", Value(), Value("果物")},
        {"vkt", "CnvVktSden", Value(Money::fromInt(100)), Value("果物")},
    };
    for (const auto& c : cases) {
        DataEnv.DataDB.execute(u"delete from 仕入元帳"_s);
        // A stored row of the same key keeps what the step does not write.
        DataEnv.DataDB.execute(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 内税額, 残高) "
                               "values ('x物産', '2003-04-01 14:20:05', 31, 3, 1, 6, 1)"_s);
        // Extra rows: two lines of slip 9999999 (kinds 19 and 25) and a slip-32 line with a Null
        // supplier.
        const QString src = source(c.product, {
            u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 出金額, 非課税, メモ) values ('X物産', '2003-04-30 23:59:59', 9999999, 19, 1, 88, 0, 0)"_s,
            u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 出金額, 非課税, メモ) values ('X物産', '2003-04-30 23:59:59', 9999999, 25, 2, 1, 0, 0)"_s,
            u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 非課税) values (null, '2003-04-30 00:00:00', 32, 3, 1, 1)"_s});
        const StepCounts n = run(c.step, src);
        // Five read: the fixture's kind-3 and kind-9 lines and the three extra. The Null supplier
        // is skipped, so four rows are left.
        EXPECT_EQ(n.read, 5) << c.step;
        EXPECT_EQ(n.overwritten, 1) << c.step;
        EXPECT_EQ(n.skipped, 1) << c.step << ": a Null supplier";
        EXPECT_TRUE(n.refused.empty()) << c.step << ": 仕入先区分 is dropped, not reported " << SummaryLines({n}).join(u'|').toStdString();
        EXPECT_EQ(count(u"仕入元帳"_s), 4) << c.step;
        const QString line = u"伝票区分 = 3"_s;
        EXPECT_EQ(at(u"仕入元帳", u"内税額", line), Value(Money::fromInt(6))) << c.step;
        EXPECT_EQ(at(u"仕入元帳", u"残高", line), Value(88)) << c.step;
        EXPECT_EQ(at(u"仕入元帳", u"仕入先名", line), Value("X物産")) << c.step;
        // Only the kind-9 line gets 出金日付, the day of its own 日付 2003-04-01 14:20:05. Kinds 3, 19
        // and 25 leave it Null.
        EXPECT_TRUE(at(u"仕入元帳", u"出金日付", line).isNull()) << c.step;
        EXPECT_EQ(at(u"仕入元帳", u"出金日付", u"伝票区分 = 9"_s), Value(Date(2003, 4, 1))) << c.step;
        EXPECT_EQ(at(u"仕入元帳", u"日付", u"伝票区分 = 9"_s), Value(Date(2003, 4, 1, 14, 20, 5))) << c.step;
        EXPECT_TRUE(at(u"仕入元帳", u"出金日付", u"伝票区分 = 19"_s).isNull()) << c.step;
        EXPECT_TRUE(at(u"仕入元帳", u"出金日付", u"伝票区分 = 25"_s).isNull()) << c.step;
        EXPECT_EQ(at(u"仕入元帳", u"売単価", line), c.sale) << c.step;
        EXPECT_EQ(at(u"仕入元帳", u"商品区分", line), c.kind) << c.step;
        // The label holds the last visited line's text, a line of slip 9999999.
        EXPECT_EQ(label, u"X物産 9999999"_s) << c.step;
        run(c.step, src);
        // The rerun finds all four rows again.
        EXPECT_EQ(count(u"仕入元帳"_s), 4) << c.step << ": a rerun adds nothing";
    }
}

// Quotation headers per product over a stored quotation 5. ZOH keeps 請求先名, 顧客区分, 締日, 印刷名 and 粗利,
// and writes クイック and "" texts. ROV writes its customer's values and "". ROV2 Pro writes its own
// texts and Null for 売上区分 and メモ.
TEST_F(SlipSteps, QuotationHeadersPerProduct) {
    const QString stored = u"insert into 見積書ヘッダ (伝票番号, 請求先名, 顧客区分, 締日, クイック, 印刷名, 粗利, fax, 売上区分, メモ) "
                           "values (5, 'S', 'K', 10, 0, 'P', 3, 'F', '掛売', 'memo')"_s;
    const Value nul;
    const struct { const char* product; const char* step; const char16_t* column; Value expected; } cases[] = {
        {"zoh", "CnvZOHMitumoriHeader", u"クイック", Value(true)},
        {"zoh", "CnvZOHMitumoriHeader", u"fax", Value("")},
        {"zoh", "CnvZOHMitumoriHeader", u"売上区分", Value("")},
        {"zoh", "CnvZOHMitumoriHeader", u"メモ", Value("")},
        {"zoh", "CnvZOHMitumoriHeader", u"請求先名", Value("S")},
        {"zoh", "CnvZOHMitumoriHeader", u"顧客区分", Value("K")},
        {"zoh", "CnvZOHMitumoriHeader", u"締日", Value(10)},
        {"zoh", "CnvZOHMitumoriHeader", u"件名", Value("りんご見積")},
        {"zoh", "CnvZOHMitumoriHeader", u"ランク", Value("A")},
        {"zoh", "CnvZOHMitumoriHeader", u"印刷名", Value("P")},
        {"zoh", "CnvZOHMitumoriHeader", u"粗利", Value(Money::fromInt(3))},
        {"zoh", "CnvZOHMitumoriHeader", u"売上伝票番号", nul},
        {"rov", "CnvROVMitumoriHeader", u"請求先名", Value("A商店")},
        {"rov", "CnvROVMitumoriHeader", u"締日", Value(31)},
        {"rov", "CnvROVMitumoriHeader", u"顧客区分", Value("")},
        {"rov", "CnvROVMitumoriHeader", u"fax", Value("")},
        {"rov", "CnvROVMitumoriHeader", u"メモ", Value("")},
        {"rov", "CnvROVMitumoriHeader", u"クイック", Value(false)},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"請求先名", Value("A商店")},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"顧客区分", Value("小売")},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"fax", Value("03-0000-0009")},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"クイック", Value(false)},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"締日", Value(20)},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"売上区分", nul},
        {"rov2pro", "CnvROV2ProMitumoriHeader", u"メモ", nul},
    };
    for (const auto& c : cases) {
        // The stored quotation is put back before each case so every column starts from its stored
        // value.
        DataEnv.DataDB.execute(u"delete from 見積書ヘッダ"_s);
        DataEnv.DataDB.execute(stored);
        const StepCounts n = run(c.step, source(c.product));
        EXPECT_TRUE(n.clean()) << c.step;
        EXPECT_EQ(count(u"見積書ヘッダ"_s), 1) << c.step;
        EXPECT_EQ(at(u"見積書ヘッダ", c.column), c.expected) << c.step << " " << QString::fromUtf16(c.column).toStdString();
        EXPECT_EQ(label, u"A商店"_s);
    }
}

// ZOH's quotation lines are keyed by customer code. A line with a Null code is skipped.
TEST_F(SlipSteps, QuotationLinesByCodeOrName) {
    // ZOH keys by code and writes its codes and 非課税 only.
    DataEnv.DataDB.execute(u"insert into 見積書 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号, 顧客名, 粗利, 売上非課税) "
                           "values (1, '2003-03-01 09:00:00', 5, 1, 1, 'Y', 9, 1)"_s);
    StepCounts c = run("CnvZOHMitumori", source("zoh", {
        u"insert into 見積書 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号) values (null, '2003-03-02 00:00:00', 6, 1, 1)"_s}));
    EXPECT_EQ(c.skipped, 1) << "a Null code";
    // Two rows: the stored line, overwritten, and the fixture's kind-5 tax row of 24.
    EXPECT_EQ(count(u"見積書"_s), 2);
    // 商品コード "0001" and 非課税 false are written. 顧客名 Y, 粗利 9 and 売上非課税 true are not, so the stored
    // values stay.
    EXPECT_EQ(at(u"見積書", u"商品コード", u"行番号 = 1"_s), Value("0001"));
    EXPECT_EQ(at(u"見積書", u"顧客名", u"行番号 = 1"_s), Value("Y"));
    EXPECT_EQ(at(u"見積書", u"粗利", u"行番号 = 1"_s), Value(Money::fromInt(9)));
    EXPECT_EQ(at(u"見積書", u"非課税", u"行番号 = 1"_s), Value(false));
    EXPECT_EQ(at(u"見積書", u"売上非課税", u"行番号 = 1"_s), Value(true));
    EXPECT_EQ(at(u"見積書", u"金額", u"伝票区分 = 5"_s), Value(Money::fromInt(24))) << "the tax row is taken";
    // ZOH's label shows the customer code.
    EXPECT_EQ(label, u"1"_s);

    // ROV names the customer by code, "" when unknown, and writes its constants over stored values.
    DataEnv.DataDB.execute(u"delete from 見積書"_s);
    // A stored ROV line under 'a商店' with 仕入単価 70, 粗利 50 and 小計 1, which ROV's constants must
    // replace.
    DataEnv.DataDB.execute(u"insert into 見積書 (顧客名, 日付, 伝票番号, 伝票区分, 行番号, 仕入単価, 粗利, 小計) "
                           "values ('a商店', '2003-03-01 09:00:00', 5, 1, 1, 70, 50, 1)"_s);
    const QString rov = source("rov", {u"insert into 見積書 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号) "
                                       "values (42, '2003-03-01 09:10:11', 7, 1, 1)"_s});
    // Code 42 names no customer: its line is written under 顧客名 "" and noted once.
    c = run("CnvROVMitumori", rov);
    EXPECT_EQ(c.notedBy.at(u"顧客コードなし"_s), 1);
    // Two rows: the stored slip-5 line found again despite the case of its name, and slip 7.
    EXPECT_EQ(count(u"見積書"_s), 2);
    EXPECT_EQ(at(u"見積書", u"仕入単価", u"伝票番号 = 5"_s), Value(Money::fromInt(0)));
    EXPECT_EQ(at(u"見積書", u"粗利", u"伝票番号 = 5"_s), Value(Money::fromInt(0)));
    EXPECT_EQ(at(u"見積書", u"小計", u"伝票番号 = 5"_s), Value(false));
    EXPECT_EQ(at(u"見積書", u"顧客名", u"伝票番号 = 7"_s), Value(""));
    // Slip 7's 日付 keeps its time, 09:10:11, and its 顧客コード stays Null.
    EXPECT_EQ(at(u"見積書", u"日付", u"伝票番号 = 7"_s), Value(Date(2003, 3, 1, 9, 10, 11)));
    EXPECT_TRUE(at(u"見積書", u"顧客コード", u"伝票番号 = 7"_s).isNull());
    // The rerun finds both rows and adds none.
    run("CnvROVMitumori", rov);
    EXPECT_EQ(count(u"見積書"_s), 2);

    // ROV2 Pro runs into an empty 見積書. Its lines convert cleanly, with 小計 false and the customer's
    // name on the label.
    DataEnv.DataDB.execute(u"delete from 見積書"_s);
    c = run("CnvROV2ProMitumori", source("rov2pro"));
    EXPECT_TRUE(c.clean());
    EXPECT_EQ(at(u"見積書", u"小計"), Value(false));
    EXPECT_EQ(label, u"A商店"_s);
}

}  // namespace
