// The conversion steps of the masters and histories, on a real data file,
// from SQLite sources in each earlier product's layout.
#include "ConversionFixture.h"

#include "app/base/Clock.h"

namespace {

using namespace conversion;

// Adds a reader for one customer column, found by 名称 bound as a parameter. The column name is
// pasted into the SQL, so it must be a real column of 顧客マスタ.
class Steps : public ConversionFixture {
protected:
    Value customer(const char16_t* name, const char16_t* column) {
        return cell(u"select "_s + QString::fromUtf16(column) + u" from 顧客マスタ where 名称 = ?"_s, {QString::fromUtf16(name)});
    }
};

// The data file starts with three code rows that the step may overwrite or keep. The source adds
// two rows for one key, a Null-valued row, a row with a Null kind and a name with a quote.
TEST_F(Steps, CodeTableKeepsCodesAsTextAndTheLastRowOfAKey) {
    DataEnv.DataDB.execute(u"insert into コードマスタ (kcode, code, sname) values "
                           "('顧客区分', '01', '旧'), ('顧客区分', '09', '残す'), ('支払月', '01', '当月')"_s);
    const QString src = source("zoh", {
        u"insert into コードマスタ values ('顧客区分', '05', '業者')"_s,
        u"insert into コードマスタ values ('顧客区分', '05', '業者２')"_s,
        u"insert into コードマスタ values ('支払月', '01', null)"_s,
        u"insert into コードマスタ values (null, '01', 'キーなし')"_s,
        u"insert into コードマスタ values ('O''Brien', '01', 'quote')"_s});
    const StepCounts c = run("CnvZOHCode", src);
    // Only the row with a Null kind is skipped. The others are written, even the one whose sname
    // is Null.
    EXPECT_EQ(c.read, 7);
    EXPECT_EQ(c.skipped, 1) << "a Null kind is no key";
    auto sname = [&](const char16_t* kcode, const char16_t* code) {
        return cell(u"select sname from コードマスタ where kcode = ? and code = ?"_s,
                    {QString::fromUtf16(kcode), QString::fromUtf16(code)});
    };
    EXPECT_EQ(sname(u"顧客区分", u"01"), Value("小売"));
    EXPECT_EQ(sname(u"顧客区分", u"03"), Value("卸")) << "gaps stay gaps";
    EXPECT_EQ(sname(u"顧客区分", u"05"), Value("業者２"));
    EXPECT_EQ(sname(u"顧客区分", u"09"), Value("残す"));
    EXPECT_TRUE(sname(u"支払月", u"01").isNull());
    EXPECT_EQ(sname(u"O'Brien", u"01"), Value("quote"));
    // The expected six rows are 顧客区分 01, 03, 05 and 09, plus 支払月 01 and O'Brien 01. Key 05 appears
    // once, so a duplicate key keeps only the last row written.
    EXPECT_EQ(count(u"コードマスタ"_s), 6);
    // No code '1' exists, which shows that '01' was stored as text and never turned into a number.
    EXPECT_EQ(cell(u"select count(*) from コードマスタ where code = '1'"_s), Value(0));
    EXPECT_EQ(label, QStringLiteral("業者２")) << "the last row read in kind and code order";
}

TEST_F(Steps, CustomersOverwriteWhatEachProductWritesAndKeepTheRest) {
    // An existing customer with every column set, to see what each member
    // empties, overwrites or leaves.
    const QString existing =
        u"insert into 顧客マスタ (code, 名称, fax, mail, 備考, 顧客区分, 売上区分, 登録日, クイック, 印刷名, 請求先名, 残高) "
        "values (77, 'a商店', 'F', 'M', 'B', 'K', '掛売', '1999-01-01 00:00:00', 0, 'P', 'S', 900)"_s;
    // Each case starts from the same customer, runs one product's step and checks one column. The
    // existing name is lower-case 'a商店' and the sources use 'A商店', so the match must ignore case.
    const struct { const char* product; const char* step; const char16_t* column; Value expected; } cases[] = {
        {"zoh", "CnvZOHKokyaku", u"fax", Value("")},
        {"zoh", "CnvZOHKokyaku", u"備考", Value("")},
        {"zoh", "CnvZOHKokyaku", u"印刷名", Value("")},
        {"zoh", "CnvZOHKokyaku", u"売上区分", Value("")},
        {"zoh", "CnvZOHKokyaku", u"mail", Value("M")},
        {"zoh", "CnvZOHKokyaku", u"顧客区分", Value("K")},
        {"zoh", "CnvZOHKokyaku", u"請求先名", Value("A商店")},
        {"zoh", "CnvZOHKokyaku", u"登録日", Value(Date(2024, 5, 2))},
        {"rov", "CnvROVKokyaku", u"印刷名", Value("")},
        {"rov", "CnvROVKokyaku", u"売上区分", Value("掛売")},
        {"rov", "CnvROVKokyaku", u"mail", Value("a@example.jp")},
        {"rov", "CnvROVKokyaku", u"住所2", Value()},
        {"rov2pro", "CnvROV2ProKokyaku", u"mail", Value("a@example.jp")},
        {"rov2pro", "CnvROV2ProKokyaku", u"残高", Value(15000)},
        {"rov2pro", "CnvROV2ProKokyaku", u"印刷名", Value("A商店（本店）")},
        {"rov2pro", "CnvROV2ProKokyaku", u"クイック", Value(true)},
        {"wux", "CnvWuxKokyaku", u"印刷名", Value("P")},
        {"wux", "CnvWuxKokyaku", u"請求先名", Value("S")},
        {"wux", "CnvWuxKokyaku", u"登録日", Value(Date(2001, 4, 1))},
        {"vkt", "CnvVktKokyaku", u"印刷名", Value("")},
        {"vkt", "CnvVktKokyaku", u"売上区分", Value("")},
        {"vkt", "CnvVktKokyaku", u"請求先名", Value("A商店")},
    };
    for (const auto& c : cases) {
        // Clearing and re-inserting before each case keeps one step's writes from leaking into the
        // next case.
        DataEnv.DataDB.execute(u"delete from 顧客マスタ"_s);
        DataEnv.DataDB.execute(existing);
        run(c.step, source(c.product));
        EXPECT_EQ(customer(u"A商店", c.column), c.expected)
            << c.step << " " << QString::fromUtf16(c.column).toStdString() << " "
            << debugString(customer(u"A商店", c.column)).toStdString();
        // Never the code, never the balance but from ROV2 Pro; found without
        // regard to case, so no second customer.
        EXPECT_EQ(customer(u"A商店", u"code"), Value(77)) << c.step;
        // c.product is a const char*, so it is wrapped in QByteArray to compare text. A bare !=
        // would compare addresses.
        if (QByteArray(c.product) != "rov2pro") EXPECT_EQ(customer(u"A商店", u"残高"), Value(900)) << c.step;
        // A binary collation counts exact case. One 'A商店' and no 'a商店' show that the existing row
        // was renamed in place, not duplicated.
        EXPECT_EQ(cell(u"select count(*) from 顧客マスタ where 名称 = 'A商店' collate binary"_s), Value(1)) << c.step;
        EXPECT_EQ(cell(u"select count(*) from 顧客マスタ where 名称 = 'a商店' collate binary"_s), Value(0)) << c.step;
    }
}

TEST_F(Steps, Rov2ProQuickListFromItsWords) {
    // B商店's quick word becomes Null and C商店 gets the word 'しない'. Both must map to false, while
    // A商店's word from the base source maps to true.
    const QString src = source("rov2pro", {u"update 顧客マスタ set クイック = null where 名称 = 'B商店'"_s,
                                           u"insert into 顧客マスタ (code, 名称, クイック) values (3, 'C商店', 'しない')"_s});
    run("CnvROV2ProKokyaku", src);
    EXPECT_EQ(customer(u"A商店", u"クイック"), Value(true));
    EXPECT_EQ(customer(u"B商店", u"クイック"), Value(false));
    EXPECT_EQ(customer(u"C商店", u"クイック"), Value(false));
    EXPECT_EQ(label, QStringLiteral("C商店")) << "read in name order";
}

TEST_F(Steps, ProductsTakeStockOnlyFromVkt) {
    // Unlike the customer cases, this row is never reset. Each case sees what the earlier steps
    // wrote, so the order of the list matters. The final count check shows that no step adds a
    // second りんご.
    DataEnv.DataDB.execute(u"insert into 商品マスタ (名称, 商品区分, 仕入単価, 在庫管理, 在庫数, 在庫金額, クイック) "
                           "values ('りんご', '青果', 99, 0, 40, 4000, 0)"_s);
    const struct { const char* product; const char* step; const char16_t* column; Value expected; } cases[] = {
        {"zoh", "CnvZOHSyohin", u"商品区分", Value("青果")},
        {"zoh", "CnvZOHSyohin", u"仕入単価", Value(Money::fromInt(99))},
        {"zoh", "CnvZOHSyohin", u"在庫数", Value(0.0)},
        {"zoh", "CnvZOHSyohin", u"在庫管理", Value(true)},
        {"zoh", "CnvZOHSyohin", u"クイック", Value(true)},
        {"rov", "CnvROVSyohin", u"商品区分", Value("果物")},
        {"rov", "CnvROVSyohin", u"仕入単価", Value(Money::fromInt(99))},
        {"rov2pro", "CnvROV2ProSyohin", u"仕入単価", Value()},
        {"rov2pro", "CnvROV2ProSyohin", u"売上回数", Value(7)},
        {"rov2pro", "CnvROV2ProSyohin", u"仕入回数", Value(0)},
        {"wux", "CnvWuxSyohin", u"在庫金額", Value(Money())},
        {"wux", "CnvWuxSyohin", u"仕入回数", Value(4)},
        {"vkt", "CnvVktSyohin", u"在庫数", Value(12.5)},
        {"vkt", "CnvVktSyohin", u"在庫金額", Value(Money::fromDouble(1187.5))},
        {"vkt", "CnvVktSyohin", u"適正在庫数", Value(20.0)},
    };
    for (const auto& c : cases) {
        run(c.step, source(c.product));
        const Value got = cell(u"select "_s + QString::fromUtf16(c.column) + u" from 商品マスタ where 名称 = 'りんご'"_s);
        EXPECT_EQ(got, c.expected) << c.step << " " << QString::fromUtf16(c.column).toStdString() << " "
                                   << debugString(got).toStdString();
        EXPECT_EQ(cell(u"select count(*) from 商品マスタ where 名称 = 'りんご'"_s), Value(1));
    }
    // The one exemption flag feeds both.
    run("CnvZOHSyohin", source("zoh"));
    EXPECT_EQ(cell(u"select 売上非課税 from 商品マスタ where 名称 = '切手'"_s), Value(true));
    EXPECT_EQ(cell(u"select 仕入非課税 from 商品マスタ where 名称 = '切手'"_s), Value(true));
    EXPECT_EQ(cell(u"select 仕入非課税 from 商品マスタ where 名称 = 'りんご'"_s), Value(false));
}

TEST_F(Steps, SuppliersFromTigAreStampedAndFromVktLoseTheirPurchaseKind) {
    // One supplier is put through TIG, then WUX, then VKT. TIG keeps both kind columns, WUX keeps
    // 仕入区分 but sets its own 登録日 and quick flag, and VKT empties 仕入区分. The final count shows that
    // all three steps found the same row.
    DataEnv.DataDB.execute(u"insert into 仕入先マスタ (名称, 仕入先区分, 仕入区分, クイック) values ('X物産', '旧', '現金', 0)"_s);
    run("CnvTIGSiiresaki", source("tig"));
    auto supplier = [&](const char16_t* column) {
        return cell(u"select "_s + QString::fromUtf16(column) + u" from 仕入先マスタ where 名称 = 'X物産'"_s);
    };
    EXPECT_EQ(supplier(u"登録日"), Value(Date(2024, 5, 2)));
    EXPECT_EQ(supplier(u"クイック"), Value(true));
    EXPECT_EQ(supplier(u"仕入先区分"), Value("旧"));
    EXPECT_EQ(supplier(u"仕入区分"), Value("現金"));
    run("CnvWuxSiiresaki", source("wux"));
    EXPECT_EQ(supplier(u"仕入区分"), Value("現金"));
    EXPECT_EQ(supplier(u"クイック"), Value(false));
    EXPECT_EQ(supplier(u"登録日"), Value(Date(2001, 5, 1)));
    run("CnvVktSiiresaki", source("vkt"));
    EXPECT_EQ(supplier(u"仕入区分"), Value(""));
    EXPECT_EQ(supplier(u"仕入先区分"), Value("問屋"));
    EXPECT_EQ(count(u"仕入先マスタ"_s), 1);
}

TEST_F(Steps, HistoriesReplaceTheCountAndRovFindsTheCustomerByCode) {
    // Both histories start with one row whose count differs from the sources, to show that the
    // count is replaced and not added.
    DataEnv.DataDB.execute(u"insert into 商品売上実績 (顧客名, 名称, 回数, 仕入単価) values ('A商店', 'りんご', 5, 70)"_s);
    DataEnv.DataDB.execute(u"insert into 商品仕入実績 (仕入先名, 名称, 回数) values ('X物産', 'りんご', 12)"_s);
    // Two extra ROV rows have a Null kcode and a non-numeric kcode, so neither resolves to a
    // customer.
    const QString rov = source("rov", {u"insert into 商品売上実績 (kcode, code, 名称, 回数) values (null, 2, 'みかん', 1)"_s,
                                       u"insert into 商品売上実績 (kcode, code, 名称, 回数) values ('x', 3, 'みかん', 4)"_s});
    const StepCounts c = run("CnvROVUJisseki", rov);
    // The two added rows plus the base ROV rows give four reads. Three rows remain because the
    // unresolved ones merge by product under the empty name.
    EXPECT_EQ(c.read, 4);
    EXPECT_EQ(cell(u"select 回数 from 商品売上実績 where 顧客名 = 'A商店'"_s), Value(3));
    EXPECT_EQ(cell(u"select 仕入単価 from 商品売上実績 where 顧客名 = 'A商店'"_s), Value(Money::fromInt(70)));
    // kcode 7 has no customer; a Null and a non-numeric code neither: all
    // three merge per product under the empty name.
    EXPECT_EQ(cell(u"select 回数 from 商品売上実績 where 顧客名 = '' and 名称 = 'りんご'"_s), Value(2));
    // The two みかん rows carry 1 and 4 and land on one key. The result is 4, not 5, so the later row
    // replaces the count.
    EXPECT_EQ(cell(u"select 回数 from 商品売上実績 where 顧客名 = '' and 名称 = 'みかん'"_s), Value(4));
    EXPECT_EQ(count(u"商品売上実績"_s), 3);

    run("CnvVktSJisseki", source("vkt"));
    EXPECT_EQ(cell(u"select 回数 from 商品仕入実績 where 仕入先名 = 'X物産'"_s), Value(3));
    // The VKT purchase history replaces 12 with 3 and sets the exemption flag to false. The label
    // check expects X物産 to be the last row handled.
    EXPECT_EQ(cell(u"select 仕入非課税 from 商品仕入実績 where 仕入先名 = 'X物産'"_s), Value(false));
    EXPECT_EQ(label, QStringLiteral("X物産"));
}

TEST_F(Steps, NamesAreBoundAndNullKeysAreSkipped) {
    // 'O''Neil%_' holds a quote and the LIKE wildcards % and _. If the name were pasted into SQL
    // or matched with LIKE, it could also hit 'Oxneil' or break the statement.
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, 備考) values ('O''Neil%_', '元'), ('Oxneil', '別')"_s);
    const QString src = source("vkt", {
        u"insert into 顧客マスタ (名称, ふりがな, 備考) values ('O''Neil%_', 'お', '新')"_s,
        u"insert into 顧客マスタ (名称, ふりがな, 備考) values (null, 'ん', 'キーなし')"_s,
        u"insert into 顧客マスタ (名称, ふりがな, 備考) values ('絵文字😀', 'え', '😀')"_s,
        u"insert into 商品売上実績 (顧客名, 名称, 回数) values ('A商店', null, 1)"_s});
    const StepCounts c = run("CnvVktKokyaku", src);
    // Exactly one skip, for the Null name, and it is recorded under the empty-key reason. The
    // emoji name is written like any other.
    EXPECT_EQ(c.skipped, 1);
    EXPECT_EQ(c.skippedBy.begin()->first, QStringLiteral("キーが空です"));
    EXPECT_EQ(customer(u"O'Neil%_", u"備考"), Value("新"));
    EXPECT_EQ(customer(u"Oxneil", u"備考"), Value("別"));
    EXPECT_EQ(customer(u"絵文字😀", u"備考"), Value("😀"));
    EXPECT_EQ(cell(u"select count(*) from 顧客マスタ where 名称 is null"_s), Value(0));
    // Running the sales history over the same source skips its one row with a Null product name.
    EXPECT_EQ(run("CnvVktUJisseki", src).skipped, 1);
}

TEST_F(Steps, RefusedValuesLeaveTheirColumnAndAreCounted) {
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, 締日, 郵便番号) values ('A商店', 15, '000')"_s);
    // A's closing day becomes non-numeric text and its postcode becomes longer than ten
    // characters. B's closing day is out of range, so three values are refused.
    const QString src = source("wux", {
        u"update 顧客マスタ set 締日 = 'すえ', 郵便番号 = '123-4567-8901' where 名称 = 'A商店'"_s,
        u"insert into 顧客マスタ (名称, 締日) values ('B商店', 99999)"_s});
    const StepCounts c = run("CnvWuxKokyaku", src);
    // A refused value leaves its column as it was (15 and '000' for A, Null for the new B). The
    // rest of the row, such as ふりがな, is still written.
    EXPECT_EQ(customer(u"A商店", u"締日"), Value(15));
    EXPECT_EQ(customer(u"A商店", u"郵便番号"), Value("000"));
    EXPECT_EQ(customer(u"A商店", u"ふりがな"), Value("えー"));
    EXPECT_TRUE(customer(u"B商店", u"締日").isNull());
    EXPECT_EQ(c.refusedValues(), 3);
    // SummaryLines turns the counts into one line per column and reason: table.column, the count
    // with 件, and the reason in brackets.
    const QStringList lines = SummaryLines({c});
    EXPECT_TRUE(lines.contains(QStringLiteral("顧客マスタ.締日：1 件（数値ではありません）"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("顧客マスタ.締日：1 件（範囲外です）")));
    EXPECT_TRUE(lines.contains(QStringLiteral("顧客マスタ.郵便番号：1 件（10 文字を超えています）")));
}

TEST_F(Steps, MissingSourceColumnsAreCountedAndLeftAlone) {
    // The TIG source's customer table is replaced by one with only a name and a code. The ZOH step
    // then finds its other source columns missing.
    const QString src = source("tig", {u"create table 顧客マスタ (名称 TEXT(50), code LONG)"_s,
                                       u"insert into 顧客マスタ values ('A商店', 1)"_s});
    const StepCounts c = run("CnvZOHKokyaku", src);
    // The customer is still added, and each missing column is counted under table.column. 請求先名 is
    // still filled from the name.
    EXPECT_EQ(c.added, 1);
    EXPECT_EQ(c.missing.at(u"顧客マスタ.ふりがな"_s), 1);
    EXPECT_EQ(customer(u"A商店", u"請求先名"), Value("A商店"));
    EXPECT_TRUE(SummaryLines({c}).contains(QStringLiteral("顧客マスタ.ふりがな：1 件（元のデータにありません）")));
}

TEST_F(Steps, ASecondRunChangesNothingButTheDayOfRegistration) {
    // Four ROV steps run twice over the same source with the date changed in between. Every column
    // but 登録日 must be identical row for row, in rowid order.
    const char* steps[] = {"CnvROVSyohin", "CnvROVCode", "CnvROVKokyaku", "CnvROVUJisseki"};
    const QString src = source("rov");
    for (const char* s : steps) run(s, src);
    auto dump = [&](const QString& table) {
        QStringList out;
        for (Cursor c = DataEnv.DataDB.openCursor(u"select * from "_s + table + u" order by rowid"_s); !c.eof(); c.moveNext()) {
            QStringList row;
            for (int i = 0; i < c.fieldCount(); ++i) if (c.fieldName(i) != u"登録日"_s) row << debugString(c.value(i));
            out << row.join(u',');
        }
        return out;
    };
    const QStringList tables = {u"商品マスタ"_s, u"コードマスタ"_s, u"顧客マスタ"_s, u"商品売上実績"_s};
    std::vector<QStringList> before;
    for (const QString& t : tables) before.push_back(dump(t));
    setToday(QDate(2024, 6, 3));
    for (const char* s : steps) run(s, src);
    for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(dump(tables[qsizetype(i)]), before[i]) << tables[qsizetype(i)].toStdString();
    // B商店's registration day takes the date of the second run, which is why 登録日 is left out of the
    // dumps.
    EXPECT_EQ(customer(u"B商店", u"登録日"), Value(Date(2024, 6, 3)));
}

TEST_F(Steps, EveryLookupGoesThroughAnIndexOfItsKey) {
    // Each lookup statement is planned with one text bound per key. Column 3 of SQLite's EXPLAIN
    // QUERY PLAN output is the detail text, which must name an index or a covering index. Steps
    // with a settings row are skipped, as noted on the next line.
    for (const StepDesc& step : ConversionSteps()) {
        if (step.settingsRow) continue;   // one row, found by rowid
        Params nulls(size_t(step.keys.size()), Value(QString("x")));
        QStringList plan;
        for (Cursor c = DataEnv.DataDB.openCursor(u"EXPLAIN QUERY PLAN "_s + LookupSql(step), nulls); !c.eof(); c.moveNext())
            plan << c.value(3).toString();
        EXPECT_TRUE(plan.join(u' ').contains(u"USING INDEX"_s) || plan.join(u' ').contains(u"USING COVERING INDEX"_s))
            << step.name.toStdString() << ": " << plan.join(u" | "_s).toStdString();
    }
}

}  // namespace
