// The six drivers: path checks, the source check, the progress bar, the one
// transaction of a run and its messages.
#include "ConversionFixture.h"
#include "app/base/CompanySettings.h"

#include <QTemporaryDir>

namespace {

using namespace conversion;

class Drivers : public ConversionFixture {
protected:
    // Runs one driver against path and records the bar and label callbacks in events, which start
    // empty on each call. entry must be a name that FindDriver knows, because its result is
    // dereferenced.
    DriverResult go(const char* entry, const QString& path) {
        events.clear();
        DriverUi ui;
        ui.showBar = [this](bool on) { events << (on ? u"show"_s : u"hide"_s); };
        ui.setBar = [this](int v) { events << QString::number(v); };
        // A run of label updates with no bar value between them is logged as a single "label"
        // event; label keeps the latest text.
        ui.label = [this](const QString& t) { if (events.isEmpty() || events.last() != u"label"_s) events << u"label"_s; label = t; };
        return RunDriver(*FindDriver(QString::fromLatin1(entry)), path, DataEnv.Ws, DataEnv.DataDB, ui);
    }
    // Every row of the masters and histories, to compare before and after.
    QStringList dump() {
        QStringList out;
        for (const char16_t* t : {u"顧客マスタ", u"商品マスタ", u"仕入先マスタ", u"コードマスタ", u"商品売上実績", u"商品仕入実績",
                                  u"顧客元帳ヘッダ", u"顧客元帳", u"見積書ヘッダ", u"見積書", u"仕入元帳ヘッダ", u"仕入元帳"})
            for (Cursor c = DataEnv.DataDB.openCursor(u"select * from "_s + QString::fromUtf16(t) + u" order by rowid"_s); !c.eof(); c.moveNext()) {
                QStringList row;
                for (int i = 0; i < c.fieldCount(); ++i) row << debugString(c.value(i));
                out << row.join(u',');
            }
        return out;
    }
    QStringList events;
};

// The expected strings fix the exact bar order. For ZOH Pro the bar reaches 100 before it hides,
// and for the other five the hide comes before the final 100.
TEST_F(Drivers, ProgressValuesPerProduct) {
    const struct { const char* entry; const char* product; const char* expected; } cases[] = {
        {"ZOH Pro", "zoh", "show,10,10,30,label,40,label,50,label,60,label,70,label,80,label,90,label,100,hide"},
        {"ROV Pro", "rov", "show,10,10,30,label,40,label,50,label,60,label,70,label,80,label,90,label,hide,100"},
        {"ROV2 Pro", "rov2pro", "show,10,10,30,label,40,label,50,label,60,label,70,label,80,label,90,label,hide,100"},
        {"WUX Pro", "wux", "show,10,10,20,label,30,label,40,label,50,label,60,label,70,label,80,label,hide,100"},
        {"TIG Pro", "tig", "show,10,10,30,label,40,label,50,label,60,label,80,hide,100"},
        {"VKT Pro", "vkt", "show,10,10,20,label,30,label,40,label,50,label,50,label,60,label,70,label,80,label,90,label,hide,100"},
    };
    for (const auto& c : cases) {
        // boxes is cleared so that messages() shows only this run's boxes; all six runs write into
        // the same data file.
        boxes.Clear();
        const DriverResult r = go(c.entry, source(c.product));
        EXPECT_TRUE(r.ran) << c.entry;
        EXPECT_EQ(events.join(u',').toStdString(), c.expected) << c.entry;
        EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s})) << c.entry;
    }
    // After all six runs, the 請求先名 of the A商店 customer row must equal its name.
    EXPECT_EQ(cell(u"select 請求先名 from 顧客マスタ where 名称 = 'A商店'"_s), Value("A商店"));
}

TEST_F(Drivers, PathsThatLeadNowhereStopBeforeTheBar) {
    QTemporaryDir dir;
    const QString text = dir.filePath("VktData2K.mdb");
    { QFile f(text); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("名称,code\r\n"); }
    // A name with spaces and a quote that is never created.
    const QString japanese = dir.filePath("デー タ 'x'.mdb");
    // A Jet file cut short at a page boundary: damaged, not another product's.
    const QString cut = dir.filePath("cut.mdb");
    {
        QFile whole(QStringLiteral(VKT_FIXTURES_DIR "/mdb/testV1997.mdb"));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Copies 20 pages of 2048 bytes, 40960 bytes in all, from a real Jet file.
        f.write(whole.read(20 * 2048));
    }
    // Path checks fail with no bar events, so events is empty. Open and product checks fail after
    // show and 10, then hide; ZOH Pro on the text file logs only hide.
    const struct { const char* entry; QString path; QString message; const char* events; } cases[] = {
        {"VKT Pro", QString(), u"インポートデータを指定してください。"_s, ""},
        {"ROV Pro", dir.filePath("missing.mdb"), u"指定された場所にデータはありません。"_s, ""},
        {"WUX Pro", dir.path(), u"指定された場所にデータはありません。"_s, ""},
        {"TIG Pro", japanese, u"指定された場所にデータはありません。"_s, ""},
        {"VKT Pro", text, text + u" を開けません。（Jet データベースではありません）"_s, "show,10,hide"},
        {"ZOH Pro", text, text + u" を開けません。（Jet データベースではありません）"_s, "hide"},
        {"VKT Pro", cut, cut + u" を開けません。（データベースが壊れています）"_s, "show,10,hide"},
        {"VKT Pro", source("tig"), u"指定されたデータは VKT Pro のデータではありません。\n商品マスタ、顧客マスタ、顧客元帳ヘッダ、顧客元帳、商品売上実績、商品仕入実績"_s,
         "show,10,hide"},
    };
    const QStringList before = dump();
    for (const auto& c : cases) {
        boxes.Clear();
        EXPECT_FALSE(go(c.entry, c.path).ran) << c.path.toStdString();
        EXPECT_EQ(messages().join(u'|').toStdString(), c.message.toStdString());
        EXPECT_EQ(events.join(u',').toStdString(), c.events) << c.path.toStdString();
    }
    // None of the refused runs may change any row.
    EXPECT_EQ(dump(), before);
}

// Every column a slip step keys on, or names its rows by, is checked before
// anything is written: a source without it is refused with its name.
TEST_F(Drivers, ASourceWithoutAKeyColumnIsRefused) {
    // The line keys that every line table below shares.
    const QStringList lineKeys = {u"日付"_s, u"伝票番号"_s, u"伝票区分"_s, u"行番号"_s};
    const struct { const char* entry; const char* product; const char16_t* table; QStringList columns; } cases[] = {
        {"ZOH Pro", "zoh", u"顧客元帳ヘッダ", {u"伝票番号"_s}},
        {"ZOH Pro", "zoh", u"顧客元帳", QStringList{u"顧客コード"_s} + lineKeys},
        {"ZOH Pro", "zoh", u"顧客マスタ", {u"code"_s, u"名称"_s}},
        {"ZOH Pro", "zoh", u"見積書ヘッダ", {u"伝票番号"_s}},
        {"ZOH Pro", "zoh", u"見積書", QStringList{u"顧客コード"_s} + lineKeys},
        {"ROV Pro", "rov", u"顧客元帳ヘッダ", {u"伝票番号"_s}},
        {"ROV Pro", "rov", u"顧客元帳", QStringList{u"顧客コード"_s} + lineKeys},
        {"ROV Pro", "rov", u"顧客マスタ", {u"code"_s, u"名称"_s}},
        {"ROV Pro", "rov", u"見積書ヘッダ", {u"伝票番号"_s}},
        {"ROV Pro", "rov", u"見積書", QStringList{u"顧客コード"_s} + lineKeys},
        {"ROV2 Pro", "rov2pro", u"顧客元帳ヘッダ", {u"伝票番号"_s}},
        {"ROV2 Pro", "rov2pro", u"顧客元帳", QStringList{u"請求先名"_s} + lineKeys},
        {"ROV2 Pro", "rov2pro", u"見積書ヘッダ", {u"伝票番号"_s}},
        {"ROV2 Pro", "rov2pro", u"見積書", QStringList{u"顧客名"_s} + lineKeys},
        {"WUX Pro", "wux", u"顧客元帳ヘッダ", {u"伝票番号"_s}},
        {"WUX Pro", "wux", u"顧客元帳", QStringList{u"顧客名"_s} + lineKeys},
        {"WUX Pro", "wux", u"仕入元帳ヘッダ", {u"伝票番号"_s}},
        {"WUX Pro", "wux", u"仕入元帳", QStringList{u"仕入先名"_s} + lineKeys},
        {"VKT Pro", "vkt", u"顧客元帳ヘッダ", {u"伝票番号"_s}},
        {"VKT Pro", "vkt", u"顧客元帳", QStringList{u"顧客名"_s} + lineKeys},
        {"VKT Pro", "vkt", u"仕入元帳ヘッダ", {u"伝票番号"_s}},
        {"VKT Pro", "vkt", u"仕入元帳", QStringList{u"仕入先名"_s} + lineKeys},
        {"TIG Pro", "tig", u"仕入元帳ヘッダ", {u"伝票番号"_s}},
        {"TIG Pro", "tig", u"仕入元帳", QStringList{u"仕入先名"_s} + lineKeys},
    };
    const QStringList before = dump();
    for (const auto& c : cases)
        for (const QString& column : c.columns) {
            const QString table = QString::fromUtf16(c.table);
            const QString where = QString::fromLatin1(c.entry) + u' ' + table + u'.' + column;
            boxes.Clear();
            // Each column is dropped from a new source file, since source() numbers its files, so
            // each case sees exactly one missing column.
            EXPECT_FALSE(go(c.entry, source(c.product, {u"ALTER TABLE "_s + table + u" DROP COLUMN "_s + column})).ran)
                << where.toStdString();
            EXPECT_EQ(messages().join(u'|').toStdString(),
                      (u"指定されたデータは "_s + QString::fromLatin1(c.entry) + u" のデータではありません。\n"_s + table +
                       u'.' + column).toStdString());
            // The refusal comes before any write, so the data file stays as it was.
            EXPECT_EQ(dump(), before) << where.toStdString();
        }
}

// The vkt fixture with every listed table emptied must still run to the completion message and
// leave the dumped tables empty.
TEST_F(Drivers, AnEmptySourceCompletes) {
    const QString empty = source("vkt", {u"delete from 顧客マスタ"_s, u"delete from 商品マスタ"_s, u"delete from コードマスタ"_s,
                                         u"delete from 仕入先マスタ"_s, u"delete from 商品売上実績"_s, u"delete from 商品仕入実績"_s,
                                         u"delete from 顧客元帳ヘッダ"_s, u"delete from 顧客元帳"_s, u"delete from 仕入元帳ヘッダ"_s,
                                         u"delete from 仕入元帳"_s});
    EXPECT_TRUE(go("VKT Pro", empty).ran);
    EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s}));
    EXPECT_TRUE(dump().isEmpty());
}

TEST_F(Drivers, WhatWasNotTakenOverIsSummedUp) {
    // One customer has a null key, and another has non-numeric text in 締日. Both are summed up in a
    // second box.
    const QString src = source("wux", {u"insert into 顧客マスタ (名称, 締日) values (null, 1)"_s,
                                       u"insert into 顧客マスタ (名称, 締日) values ('B商店', 'すえ')"_s});
    EXPECT_TRUE(go("WUX Pro", src).ran);
    EXPECT_EQ(messages(), QStringList({u"コンバートが終了しました"_s,
                                       u"変換できなかったデータがあります。\n顧客マスタ：1 行（キーが空です）\n"
                                       "顧客マスタ.締日：1 件（数値ではありません）"_s}));
    // The completion box comes first, and the summary box is second, with the title 注意.
    ASSERT_EQ(boxes.Shown().size(), 2);
    EXPECT_EQ(boxes.Shown()[1].title, u"注意"_s);
}

TEST_F(Drivers, AFailureAnywhereRollsTheWholeRunBack) {
    // A customer row that exists before the run, with 備考 set to '元', so that an undone run can be
    // told from a finished one.
    DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, 備考) values ('A商店', '元')"_s);
    // The company row and the settings in use as they were, to put back and
    // to compare with: the run writes the row and reloads the settings from
    // it inside its transaction, so a failure there undoes both.
    DataEnv.DataDB.execute(u"create temp table 元の自社情報 as select * from main.自社情報"_s);
    QStringList companyColumns;
    for (const ColumnInfo& c : DataEnv.DataDB.columns(u"自社情報"_s)) companyColumns << quoteIdent(c.name);
    // The dumped tables, then the company row's values, then the in-memory settings fields, so
    // that a reload left behind by a failed run also shows as a difference.
    auto company = [&] {
        QStringList out = dump();
        for (Cursor c = DataEnv.DataDB.openCursor(u"select * from main.自社情報 order by rowid"_s); !c.eof(); c.moveNext())
            for (int i = 0; i < c.fieldCount(); ++i) out << debugString(c.value(i));
        out << QString::number(自社情報Settings.税率) << 自社情報Settings.自社名 << 自社情報Settings.売上小数
            << (自社情報Settings.顧客登録 ? u"on"_s : u"off"_s) << 用紙Settings.売上伝票用紙;
        return out;
    };
    const QString src = source("vkt");
    const QStringList before = company();
    const 自社情報Rec settingsBefore = 自社情報Settings;
    const 用紙Rec paperBefore = 用紙Settings;
    // Count the statements of a whole run, then fail each one in turn.
    const std::int64_t start = TestStatementSeam().count;
    ASSERT_TRUE(go("VKT Pro", src).ran);
    const std::int64_t statements = TestStatementSeam().count - start;
    // The run must execute more than 10 statements, so the loop below tries more than 10 failure
    // points.
    ASSERT_GT(statements, 10);
    const QStringList after = company();
    // The converted company row sets 税率 to 8.0, which shows that the run reloaded the settings.
    ASSERT_EQ(自社情報Settings.税率, 8.0);
    // Undoes the first run by hand: keeps only the A商店 customer with its columns reset, and
    // empties the other tables.
    DataEnv.DataDB.execute(u"delete from 顧客マスタ where 名称 <> 'A商店'"_s);
    DataEnv.DataDB.execute(u"update 顧客マスタ set 備考 = '元', ふりがな = null, 郵便番号 = null, 住所1 = null, 電話番号 = null, mail = null, "
                           "敬称 = null, 顧客区分 = null, 税区分 = null, 税処理 = null, 税端数 = null, 締日 = null, 支払日 = null, "
                           "支払月 = null, 登録日 = null, クイック = null, 印刷名 = null, 請求先名 = null, 売上区分 = null"_s);
    for (const char16_t* t : {u"商品マスタ", u"仕入先マスタ", u"コードマスタ", u"商品売上実績", u"商品仕入実績", u"顧客元帳ヘッダ",
                              u"顧客元帳", u"仕入元帳ヘッダ", u"仕入元帳"})
        DataEnv.DataDB.execute(u"delete from "_s + QString::fromUtf16(t));
    // Copies the saved company row back column by column from the temp table, as one row-value
    // assignment.
    DataEnv.DataDB.execute(u"update main.自社情報 set (%1) = (select %1 from temp.元の自社情報)"_s.arg(companyColumns.join(u',')));
    自社情報Settings = settingsBefore;
    用紙Settings = paperBefore;
    // Checks that the hand-made undo matches the starting state, so each comparison in the loop
    // starts from the same point.
    ASSERT_EQ(company(), before);
    for (std::int64_t n = 1; n <= statements; ++n) {
        boxes.Clear();
        // failAt is set to the count that the n-th statement of the next run will reach, so run n
        // fails at its n-th statement.
        TestStatementSeam().failAt = TestStatementSeam().count + n;
        try {
            EXPECT_FALSE(go("VKT Pro", src).ran) << n;
        } catch (const std::exception& e) {
            ADD_FAILURE() << n << " " << e.what();
        }
        // failAt is set back to 0 before company() issues its own statements.
        TestStatementSeam().failAt = 0;
        EXPECT_EQ(company(), before) << n;
        ASSERT_EQ(messages().size(), 1) << n;
        // A failure reading the source is told as such; one of the data file,
        // the reload of the converted settings included, names the conversion
        // as not done.
        EXPECT_TRUE(messages()[0].startsWith(u"コンバートができませんでした。"_s) || messages()[0].contains(u"を開けません"_s))
            << messages()[0].toStdString();
        // Every failed run must end with the bar hidden.
        EXPECT_EQ(events.last(), u"hide"_s) << n;
    }
    // A clean run after all the failed ones must give exactly the state of the first run, so the
    // failed runs left nothing behind.
    EXPECT_TRUE(go("VKT Pro", src).ran);
    EXPECT_EQ(company(), after);
}

TEST_F(Drivers, AFullDataFileRollsBackAndStaysSound) {
    const QStringList before = dump();
    // The max page count is capped at the current page count, so any growth of the data file
    // fails.
    const Value pages = cell(u"pragma main.page_count"_s);
    DataEnv.DataDB.execute(u"pragma main.max_page_count = "_s + pages.toString());
    // Adds 3000 products with zero-padded ふりがな from 00001 to 03000, enough to need more pages than
    // the cap allows.
    const QString big = source("vkt", {u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                                       "insert into 商品マスタ (名称, ふりがな) select '商品' || i, printf('%05d', i) from n"_s});
    EXPECT_FALSE(go("VKT Pro", big).ran);
    // The cap is lifted again before the checks.
    DataEnv.DataDB.execute(u"pragma main.max_page_count = 1073741823"_s);
    EXPECT_EQ(dump(), before);
    // After the rollback the data file must hold its old rows and pass SQLite's integrity check.
    EXPECT_EQ(cell(u"pragma main.integrity_check"_s), Value("ok"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(u"コンバート"_s)) << messages()[0].toStdString();
}

}  // namespace
