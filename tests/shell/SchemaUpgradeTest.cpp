// Schema upgrade: an older data file gets what the program's declaration has,
// with the ledger backfill; newer files are left alone; bad catalogue rows are
// skipped and reported once.
#include "ShellTestSupport.h"

#include "app/base/SchemaUpgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <functional>
#include <map>

namespace {

using Columns = std::map<QString, QString>;  // column -> declared type
struct FileSchema {
    std::map<QString, Columns> tables;
    QStringList indexes;
};

FileSchema schemaOf(const QString& path) {
    Workspace ws;
    ws.open(path, QString());
    FileSchema s;
    for (const auto& t : ws.data().tableNames())
        for (const auto& c : ws.data().columns(t)) s.tables[t][c.name] = c.declared;
    Recordset rs = ws.data().openRecordset(QStringLiteral("select name from sqlite_master where type = 'index' and sql is not null order by name"));
    for (; !rs.eof(); rs.moveNext()) s.indexes << rs.value(0).toString();
    return s;
}

class SchemaUpgrade : public ShellTest {
protected:
    // A data file made from the program's declaration, then taken back to an
    // older shape by the given statements, stamped with `version`.
    void makeDataFile(const std::optional<QString>& version, const QStringList& olderShape) {
        ASSERT_TRUE(QDir().mkpath(folder.dataFolder()));
        createDatabaseFile(dataFile(), SchemaSql(SchemaFile::Data));
        QStringList sql = olderShape;
        sql << QStringLiteral("insert into 自社情報 (自社名, Version) values ('株式会社テスト', %1)")
                   .arg(version ? u'\'' + *version + u'\'' : QStringLiteral("null"));
        onFile(dataFile(), sql);
    }
    Value version() { return DataEnv.DataDB.scalar(QStringLiteral("select Version from 自社情報")); }
    bool has(const QString& table, const QString& column) { return DataEnv.DataDB.hasColumn(table, column); }
};

const QStringList kLedgerRows = {
    // receipts, slips with a payment, an ordinary line
    QStringLiteral("insert into 顧客元帳 (日付, 伝票番号, 伝票区分) values ('2006-05-10 23:59:59', 9999999, 21)"),
    QStringLiteral("insert into 顧客元帳 (日付, 伝票番号, 伝票区分) values ('2006-05-11 00:00:00', 101, 7)"),
    QStringLiteral("insert into 顧客元帳 (日付, 伝票番号, 伝票区分) values ('2006-05-11 00:00:00', 101, 1)"),
    QStringLiteral("insert into 顧客元帳 (日付, 伝票番号, 伝票区分) values ('2006-05-12 00:00:00', 102, 7)"),
    QStringLiteral("insert into 顧客元帳 (日付, 伝票番号, 伝票区分) values ('2006-05-13 00:00:00', 103, 7)"),
    QStringLiteral("insert into 顧客元帳ヘッダ (伝票番号, 入金日) values (101, '2006-05-20 14:30:00')"),
    QStringLiteral("insert into 顧客元帳ヘッダ (伝票番号, 入金日) values (102, null)"),
    QStringLiteral("insert into 仕入元帳 (日付, 伝票番号, 伝票区分) values ('2006-06-01 23:59:59', 9999999, 19)"),
    QStringLiteral("insert into 仕入元帳 (日付, 伝票番号, 伝票区分) values ('2006-06-02 00:00:00', 201, 9)"),
    QStringLiteral("insert into 仕入元帳 (日付, 伝票番号, 伝票区分) values ('2006-06-02 00:00:00', 201, 3)"),
    QStringLiteral("insert into 仕入元帳ヘッダ (伝票番号, 出金日) values (201, '2006-06-05 00:00:00')"),
};

// An old file lacking tables and columns of every kind ends up with the same
// tables, columns, types and indexes as a fresh one, its rows kept and the
// ledger dates filled in.
TEST_F(SchemaUpgrade, OldFileBecomesLikeAFreshOneWithTheBackfill) {
    QStringList older = {
        QStringLiteral("drop index 顧客元帳_入金日付"), QStringLiteral("alter table 顧客元帳 drop column 入金日付"),
        QStringLiteral("drop index 仕入元帳_出金日付"), QStringLiteral("alter table 仕入元帳 drop column 出金日付"),
        QStringLiteral("alter table 自社情報 drop column 最適化"),
        QStringLiteral("alter table 商品マスタ drop column 在庫数"),
        QStringLiteral("alter table 自社情報 drop column メモ"),
        QStringLiteral("drop table 印刷フォーム"),
        QStringLiteral("drop table 商品仕入実績"),
        // Indexes of earlier builds that another index serves for.
        QStringLiteral("create index 顧客元帳_顧客名 on 顧客元帳 (顧客名)"),
        QStringLiteral("create index 顧客元帳_顧客名日付 on 顧客元帳 (顧客名, 日付)"),
        QStringLiteral("create index 仕入元帳_伝票 on 仕入元帳 (伝票番号, 伝票区分, 行番号)"),
    };
    older << kLedgerRows;
    makeDataFile(QStringLiteral("2.04"), older);

    const QStringList errors = start();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(version(), Value(QStringLiteral("3.42")));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 自社名 from 自社情報")), Value(QStringLiteral("株式会社テスト")));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 自社情報")).toInt(), 1);
    CloseDatabases();

    const QString fresh = folder.file(QStringLiteral("fresh.mdb"));
    createDatabaseFile(fresh, SchemaSql(SchemaFile::Data));
    const FileSchema want = schemaOf(fresh), got = schemaOf(dataFile());
    EXPECT_EQ(got.tables, want.tables);
    EXPECT_EQ(got.indexes, want.indexes);

    stop();
    start();
    auto ledgerDate = [](const QString& table, const QString& column, int no, int kind) {
        return DataEnv.DataDB.scalar(QStringLiteral("select %1 from %2 where 伝票番号 = ? and 伝票区分 = ?").arg(column, table), {no, kind});
    };
    // Receipts take the day of their row, slip payments the day of their header; the time is dropped.
    EXPECT_EQ(ledgerDate(QStringLiteral("顧客元帳"), QStringLiteral("入金日付"), 9999999, 21), Value(Date(2006, 5, 10)));
    EXPECT_EQ(ledgerDate(QStringLiteral("顧客元帳"), QStringLiteral("入金日付"), 101, 7), Value(Date(2006, 5, 20)));
    EXPECT_TRUE(ledgerDate(QStringLiteral("顧客元帳"), QStringLiteral("入金日付"), 101, 1).isNull());
    EXPECT_TRUE(ledgerDate(QStringLiteral("顧客元帳"), QStringLiteral("入金日付"), 102, 7).isNull());  // header without a day
    EXPECT_TRUE(ledgerDate(QStringLiteral("顧客元帳"), QStringLiteral("入金日付"), 103, 7).isNull());  // no header
    EXPECT_EQ(ledgerDate(QStringLiteral("仕入元帳"), QStringLiteral("出金日付"), 9999999, 19), Value(Date(2006, 6, 1)));
    EXPECT_EQ(ledgerDate(QStringLiteral("仕入元帳"), QStringLiteral("出金日付"), 201, 9), Value(Date(2006, 6, 5)));
    EXPECT_TRUE(ledgerDate(QStringLiteral("仕入元帳"), QStringLiteral("出金日付"), 201, 3).isNull());
}

// A work file made by an earlier build gets the work tables and columns
// declared since, and keeps what it holds.
TEST_F(SchemaUpgrade, OldWorkFileGetsTheDeclaredWorkTables) {
    ASSERT_TRUE(QDir().mkpath(folder.dataFolder()));
    createDatabaseFile(workFile(), SchemaSql(SchemaFile::Work));
    onFile(workFile(), {QStringLiteral("drop table ZohHint"), QStringLiteral("drop table テーブル更新情報"),
                        QStringLiteral("alter table 管理 drop column YubinPath"),
                        QStringLiteral("insert into 管理 (DataPath) values (null)"),
                        QStringLiteral("update 管理ワーク set 最適化日付 = '2024-05-02 00:00:00'")});
    const QStringList errors = start();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from 管理")).toInt(), 1);
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select 最適化日付 from 管理ワーク")), Value(Date(2024, 5, 2)));
    EXPECT_GT(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from テーブル更新情報")).toInt(), 0);
    CloseDatabases();
    const QString fresh = folder.file(QStringLiteral("fresh-work.mdb"));
    createDatabaseFile(fresh, SchemaSql(SchemaFile::Work));
    const FileSchema want = schemaOf(fresh), got = schemaOf(workFile());
    EXPECT_EQ(got.tables, want.tables);
    EXPECT_EQ(got.indexes, want.indexes);
}

// The work file's catalogue is the program's, generated from its declaration.
TEST_F(SchemaUpgrade, WorkFileCarriesTheProgramsCatalogue) {
    ASSERT_TRUE(start().isEmpty());
    auto word = [](const QString& table, const QString& column) {
        return DataEnv.WorkDB.scalar(QStringLiteral("select 型 || '/' || 長さ from テーブル更新情報 where テーブル名 = ? and フィールド名 = ?"),
                                     {table, column}).toString();
    };
    EXPECT_EQ(word(QStringLiteral("顧客元帳"), QStringLiteral("入金日付")), QStringLiteral("dbDate/0"));
    EXPECT_EQ(word(QStringLiteral("仕入元帳"), QStringLiteral("出金日付")), QStringLiteral("dbDate/0"));
    EXPECT_EQ(word(QStringLiteral("印刷フォーム"), QStringLiteral("型番")), QStringLiteral("dbText/10"));
    EXPECT_EQ(word(QStringLiteral("自社情報"), QStringLiteral("最大入金数")), QStringLiteral("dbInteger/0"));
    qint64 columns = 0;
    for (const auto& t : ProgramCatalogue()) columns += qint64(t.columns.size());
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from テーブル更新情報")).toInt(), columns);
    // Rows that are not the program's are dropped at the next start.
    DataEnv.WorkDB.execute(QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ) values ('古い表', 'x', 'dbText', 5)"));
    EXPECT_TRUE(Refreshテーブル更新情報());
    EXPECT_EQ(DataEnv.WorkDB.scalar(QStringLiteral("select count(*) from テーブル更新情報")).toInt(), columns);
    EXPECT_FALSE(Refreshテーブル更新情報());
}

bool stampedOnDisk(const QString& path) {
    Workspace ws;
    ws.open(path, QString());
    return CarriesCatalogueStamp(ws.data());
}

bool hasIndex(const QString& name) {
    return !DataEnv.DataDB.scalar(QStringLiteral("select 1 from sqlite_master where type = 'index' and name = ?"), {name}).isNull();
}

// The stamp holds only while the file is as this build stamped it: its schema
// unchanged, by whatever program, and its Version the program's. Then nothing
// is looked at, not even a catalogue row added to the work file behind the
// stamp's back (a pass would add its column); a save's rows change neither.
// Otherwise the file is checked and brought up to date, and stamped again.
TEST_F(SchemaUpgrade, CatalogueStampHoldsOnlyWhileTheFileIsAsStamped) {
    const QStringList dropColumn{QStringLiteral("drop index 顧客元帳_入金日付"), QStringLiteral("alter table 顧客元帳 drop column 入金日付")};
    struct Case {
        const char* what;
        QStringList data, work;
        bool dataChecked;
    } const cases[] = {
        {"unchanged", {}, {}, false},
        {"rows saved", {QStringLiteral("update 自社情報 set 自社名 = '株式会社テスト'"), kLedgerRows[0]}, {}, false},
        {"a column dropped", dropColumn, {}, true},
        {"a declared index dropped", {QStringLiteral("drop index 顧客マスタ_ふりがな")}, {}, true},
        {"Version set back", {QStringLiteral("update 自社情報 set Version = '3.41'")}, {}, true},
        {"a work table dropped", {}, {QStringLiteral("drop table w見積一覧")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stop();
        QFile::remove(dataFile());
        QFile::remove(workFile());
        startAndClose();
        onFile(workFile(), {QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ, 存在) "
                                           "values ('顧客マスタ', '追加列', 'dbText', 10, 0)")});
        if (!c.data.isEmpty()) onFile(dataFile(), c.data);
        if (!c.work.isEmpty()) onFile(workFile(), c.work);
        const QByteArray before = bytesOf(dataFile());
        stop();
        const QStringList errors = start();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.Shown().isEmpty());
        EXPECT_EQ(has(QStringLiteral("顧客マスタ"), QStringLiteral("追加列")), c.dataChecked);
        EXPECT_TRUE(has(QStringLiteral("顧客元帳"), QStringLiteral("入金日付")));
        EXPECT_TRUE(hasIndex(QStringLiteral("顧客マスタ_ふりがな")));
        EXPECT_EQ(version(), Value(QStringLiteral("3.42")));
        EXPECT_TRUE(DataEnv.WorkDB.hasTable(QStringLiteral("w見積一覧")));
        EXPECT_TRUE(CarriesCatalogueStamp(DataEnv.DataDB));
        EXPECT_TRUE(CarriesCatalogueStamp(DataEnv.WorkDB));
        CloseDatabases();
        if (!c.dataChecked) EXPECT_EQ(bytesOf(dataFile()), before);
    }
}

// The stamp changes with each of its inputs; this build's is made from the
// build's own digests of its declaration files and from the indexes that the
// upgrade drops.
TEST(CatalogueStamp, ChangesWithEachInputAndReadsTheBuildsDigest) {
    const StampInputs program = ProgramStampInputs(12);
    EXPECT_EQ(CatalogueStamp(12), StampOf(program));
    EXPECT_NE(StampOf(program), 0);
    EXPECT_EQ(program.version, AppVersion);
    EXPECT_EQ(program.retiredIndexes, RetiredIndexes());
    for (const char* file : {"data.sql", "work.sql", "data-catalogue.json", "work-catalogue.json"}) {
        QFile f(QStringLiteral(":/schema/") + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        const QByteArray line = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex() + ' ' + file + '\n';
        EXPECT_TRUE(program.declaration.contains(line)) << file;
    }

    struct Change {
        const char* what;
        std::function<void(StampInputs&)> apply;
    } const changes[] = {
        {"version", [](StampInputs& in) { in.version = QStringLiteral("3.43"); }},
        {"declaration", [](StampInputs& in) { in.declaration[0] = in.declaration[0] == 'a' ? 'b' : 'a'; }},
        {"no declaration", [](StampInputs& in) { in.declaration.clear(); }},
        {"an index no longer retired", [](StampInputs& in) { in.retiredIndexes.removeLast(); }},
        {"another index retired", [](StampInputs& in) { in.retiredIndexes << QStringLiteral("顧客マスタ_ふりがな"); }},
        {"schema version", [](StampInputs& in) { ++in.schemaVersion; }},
    };
    for (const auto& c : changes) {
        StampInputs changed = program;
        c.apply(changed);
        EXPECT_NE(StampOf(changed), StampOf(program)) << c.what;
    }
}

// What the stamp of a file lacking one catalogued column does: versions are
// compared as numbers, and a file of a newer program is left untouched.
TEST_F(SchemaUpgrade, VersionStampDecides) {
    struct Case {
        std::optional<QString> stamp;
        bool upgraded;
        QString after;
    } const cases[] = {
        {QStringLiteral("2.05"), true, QStringLiteral("3.42")},
        {QStringLiteral("3.30"), true, QStringLiteral("3.42")},
        {QStringLiteral("3.42"), true, QStringLiteral("3.42")},  // lacking a column declared since
        {std::nullopt, true, QStringLiteral("3.42")},
        {QStringLiteral("3.50"), false, QStringLiteral("3.50")},
        {QStringLiteral("10.00"), false, QStringLiteral("10.00")},  // newer, though "1" sorts before "3"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp.value_or(QStringLiteral("Null")).toStdString());
        QFile::remove(dataFile());
        boxes.Clear();
        makeDataFile(c.stamp, {QStringLiteral("drop index 顧客元帳_入金日付"), QStringLiteral("alter table 顧客元帳 drop column 入金日付"), kLedgerRows[0]});
        const QByteArray before = bytesOf(dataFile());
        stop();
        start();
        EXPECT_EQ(version(), Value(c.after));
        EXPECT_EQ(has(QStringLiteral("顧客元帳"), QStringLiteral("入金日付")), c.upgraded);
        if (c.upgraded) {
            EXPECT_TRUE(boxes.Shown().isEmpty());
            EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 入金日付 from 顧客元帳")), Value(Date(2006, 5, 10)));
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1);
            EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("新しいバージョン")));
            EXPECT_TRUE(boxes.Shown()[0].text.contains(*c.stamp));
            CloseDatabases();
            EXPECT_EQ(bytesOf(dataFile()), before);
        }
        CloseDatabases();
    }
}

// The backfill belongs to the upgrade that adds the column: an older file that
// has it already keeps its values.
TEST_F(SchemaUpgrade, ExistingLedgerDatesAreNotFilledAgain) {
    makeDataFile(QStringLiteral("3.30"), {kLedgerRows[0], kLedgerRows[7]});
    ASSERT_TRUE(start().isEmpty());
    EXPECT_EQ(version(), Value(QStringLiteral("3.42")));
    EXPECT_TRUE(DataEnv.DataDB.scalar(QStringLiteral("select 入金日付 from 顧客元帳")).isNull());
    EXPECT_TRUE(DataEnv.DataDB.scalar(QStringLiteral("select 出金日付 from 仕入元帳")).isNull());
}

TEST_F(SchemaUpgrade, CurrentFilesAreLeftByteForByte) {
    startAndClose();
    const QByteArray data = bytesOf(dataFile()), work = bytesOf(workFile());
    stop();
    ASSERT_TRUE(start().isEmpty());
    CloseDatabases();
    EXPECT_EQ(bytesOf(dataFile()), data);
    EXPECT_EQ(bytesOf(workFile()), work);
}

TEST_F(SchemaUpgrade, EmptyCompanyTableGetsOneRowHoldingOnlyTheVersion) {
    ASSERT_TRUE(QDir().mkpath(folder.dataFolder()));
    createDatabaseFile(dataFile(), SchemaSql(SchemaFile::Data));
    ASSERT_TRUE(start().isEmpty());
    Recordset rs = DataEnv.DataDB.openRecordset(QStringLiteral("select * from 自社情報"));
    ASSERT_EQ(rs.recordCount(), 1);
    for (int i = 0; i < rs.fieldCount(); ++i) {
        if (rs.fieldName(i) == u"Version") EXPECT_EQ(rs.value(i), Value(QStringLiteral("3.42")));
        else EXPECT_TRUE(rs.value(i).isNull()) << rs.fieldName(i).toStdString();
    }
}

// A version column spelt in another case is not the stamp the probe looks
// for, but the stamp goes into it and no second column is made.
TEST_F(SchemaUpgrade, VersionColumnInAnotherCaseIsStamped) {
    makeDataFile(QStringLiteral("3.00"), {QStringLiteral("alter table 自社情報 drop column Version"),
                                          QStringLiteral("alter table 自社情報 add column version TEXT(10)")});
    // makeDataFile's own insert names "Version": the engine takes it for "version".
    ASSERT_TRUE(start().isEmpty());
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select version from 自社情報")), Value(QStringLiteral("3.42")));
    int named = 0;
    for (const auto& c : DataEnv.DataDB.columns(QStringLiteral("自社情報")))
        if (c.name.compare(u"version", Qt::CaseInsensitive) == 0) ++named;
    EXPECT_EQ(named, 1);
}

TEST_F(SchemaUpgrade, BadCatalogueRowsAreSkippedAndReportedOnce) {
    ASSERT_TRUE(start().isEmpty());
    const QString insert = QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ, 存在) values (?, ?, ?, ?, 0)");
    DataEnv.WorkDB.execute(insert, {QStringLiteral("顧客マスタ"), QStringLiteral("新列A"), QStringLiteral("dbFoo"), 0});
    DataEnv.WorkDB.execute(insert, {QStringLiteral("無いテーブル"), QStringLiteral("列X"), QStringLiteral("dbText"), 10});
    DataEnv.WorkDB.execute(insert, {QStringLiteral("無いテーブル"), QStringLiteral("列Y"), QStringLiteral("dbText"), 10});
    DataEnv.WorkDB.execute(insert, {QStringLiteral("顧客マスタ"), QStringLiteral("新列C"), QStringLiteral("dbtext"), 10});
    DataEnv.WorkDB.execute(insert, {QStringLiteral("顧客マスタ"), QStringLiteral("新列B"), QStringLiteral("dbText"), 20});
    // Rows another build wrote: the data file does not carry that build's stamp.
    DataEnv.DataDB.execute(QStringLiteral("pragma user_version = 0"));

    CreateNewTable();

    ASSERT_EQ(boxes.Shown().size(), 1);
    const QString text = boxes.Shown()[0].text;
    EXPECT_EQ(text.count(QStringLiteral("無いテーブル")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("dbFoo")));
    EXPECT_TRUE(text.contains(QStringLiteral("dbtext")));
    EXPECT_FALSE(has(QStringLiteral("顧客マスタ"), QStringLiteral("新列A")));
    EXPECT_FALSE(has(QStringLiteral("顧客マスタ"), QStringLiteral("新列C")));
    EXPECT_FALSE(DataEnv.DataDB.hasTable(QStringLiteral("無いテーブル")));
    // The good row is applied: a text column of its size that takes the empty text.
    ASSERT_TRUE(has(QStringLiteral("顧客マスタ"), QStringLiteral("新列B")));
    for (const auto& c : DataEnv.DataDB.columns(QStringLiteral("顧客マスタ")))
        if (c.name == u"新列B") EXPECT_EQ(c.declared, QStringLiteral("TEXT(20)"));
    DataEnv.DataDB.execute(QStringLiteral("insert into 顧客マスタ (名称, 新列B) values ('a', '')"));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 新列B from 顧客マスタ where 名称 = 'a'")), Value(QString()));
}

// The columns, their backfill and the stamp commit together: an upgrade that
// fails half-way leaves the file as it was and is done again at the next start.
TEST_F(SchemaUpgrade, InterruptedUpgradeIsRedoneAtTheNextStart) {
    makeDataFile(QStringLiteral("3.30"),
                 {QStringLiteral("drop index 顧客元帳_入金日付"), QStringLiteral("alter table 顧客元帳 drop column 入金日付"), kLedgerRows[0],
                  QStringLiteral("create trigger 中断 before update on 顧客元帳 begin select raise(abort, '中断しました'); end")});
    const QStringList errors = start();
    EXPECT_TRUE(errors.join(u'\n').contains(QStringLiteral("中断しました"))) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(has(QStringLiteral("顧客元帳"), QStringLiteral("入金日付")));
    EXPECT_EQ(version(), Value(QStringLiteral("3.30")));
    CloseDatabases();

    onFile(dataFile(), {QStringLiteral("drop trigger 中断")});
    stop();
    ASSERT_TRUE(start().isEmpty());
    EXPECT_EQ(version(), Value(QStringLiteral("3.42")));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 入金日付 from 顧客元帳")), Value(Date(2006, 5, 10)));
}

// A database that is not a data file of this system (here the postal
// dictionary put in its place) is reported and gets no tables.
TEST_F(SchemaUpgrade, FileThatIsNotADataFileIsNotFilledWithTables) {
    ASSERT_TRUE(QDir().mkpath(folder.dataFolder()));
    createDatabaseFile(dataFile(), SchemaSql(SchemaFile::Yubin));
    const QByteArray before = bytesOf(dataFile());
    start();
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QDir::toNativeSeparators(dataFile())));
    CloseDatabases();
    EXPECT_EQ(bytesOf(dataFile()), before);
}

// The declared indexes reach a file that lacks them, whatever its stamp; a
// unique one that the rows already there would violate is reported by table
// and left out, and the start goes on.
TEST_F(SchemaUpgrade, DeclaredIndexesReachOlderFiles) {
    struct Case {
        const char* what;
        QStringList rows;
        bool keyIndexMade;
    } const cases[] = {
        {"codes unique", {QStringLiteral("insert into 印刷フォーム (型番) values ('N410')"),
                          QStringLiteral("insert into 印刷フォーム (型番) values ('N420')")}, true},
        {"a code twice", {QStringLiteral("insert into 印刷フォーム (型番, LM) values ('N410', 1)"),
                          QStringLiteral("insert into 印刷フォーム (型番, LM) values ('N410', 2)")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stop();
        QFile::remove(dataFile());
        boxes.Clear();
        makeDataFile(QStringLiteral("3.42"), QStringList{QStringLiteral("drop index 印刷フォーム_型番"),
                                                         QStringLiteral("drop index 顧客マスタ_ふりがな")} + c.rows);
        const QStringList errors = start();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_TRUE(hasIndex(QStringLiteral("顧客マスタ_ふりがな")));
        EXPECT_EQ(hasIndex(QStringLiteral("印刷フォーム_型番")), c.keyIndexMade);
        EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 印刷フォーム")).toInt(), 2);
        if (c.keyIndexMade) {
            EXPECT_TRUE(boxes.Shown().isEmpty());
            EXPECT_THROW(DataEnv.DataDB.execute(QStringLiteral("insert into 印刷フォーム (型番) values ('N410')")), DbError);
        } else {
            ASSERT_EQ(boxes.Shown().size(), 1);
            EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("テーブル「印刷フォーム」"))) << boxes.Shown()[0].text.toStdString();
            EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("印刷フォーム_型番")));
            EXPECT_FALSE(boxes.Shown()[0].text.contains(QStringLiteral("顧客マスタ")));
            // Reported again at each start until the rows are put right.
            CloseDatabases();
            EXPECT_FALSE(stampedOnDisk(dataFile()));
            stop();
            boxes.Clear();
            EXPECT_TRUE(start().isEmpty());
            EXPECT_EQ(boxes.Shown().size(), 1);
        }
        CloseDatabases();
    }
}

// An index that the file holds with other columns than the program declares
// (the slip index of the customer ledger, once on 伝票番号 alone) is made
// again under its name; the rows stay.
TEST_F(SchemaUpgrade, IndexDeclaredWithOtherColumnsIsReplaced) {
    makeDataFile(QStringLiteral("3.42"), QStringList{QStringLiteral("drop index 顧客元帳_伝票"),
                                          QStringLiteral("create index 顧客元帳_伝票 on 顧客元帳 (伝票番号)")} + kLedgerRows);
    EXPECT_TRUE(start().isEmpty());
    EXPECT_TRUE(boxes.Shown().isEmpty());
    Recordset cols = DataEnv.DataDB.openRecordset(QStringLiteral("select name from pragma_index_info('顧客元帳_伝票') order by seqno"));
    QStringList names;
    for (; !cols.eof(); cols.moveNext()) names << cols.value(0).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("伝票番号"), QStringLiteral("伝票区分"), QStringLiteral("行番号")}));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 顧客元帳")).toInt(), 5);
    // The next start finds nothing to change.
    EXPECT_TRUE(restart().isEmpty());
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

// An older supplier ledger: the slip index, which the payment index serves
// for, is dropped, the supplier-by-kind index made, and a header number held
// twice keeps the unique header index out, reported by name, while the rest
// goes on.
TEST_F(SchemaUpgrade, SupplierLedgerIndexesOfAnOlderFile) {
    makeDataFile(QStringLiteral("3.42"),
                 QStringList{QStringLiteral("create index 仕入元帳_伝票 on 仕入元帳 (伝票番号)"),
                             QStringLiteral("drop index 仕入元帳_仕入先区分"), QStringLiteral("drop index 仕入元帳ヘッダ_伝票"),
                             QStringLiteral("create index 仕入元帳ヘッダ_伝票 on 仕入元帳ヘッダ (伝票番号)"),
                             QStringLiteral("insert into 仕入元帳ヘッダ (伝票番号) values (201)")} +
                     kLedgerRows);
    EXPECT_TRUE(start().isEmpty());
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("テーブル「仕入元帳ヘッダ」"))) << boxes.Shown()[0].text.toStdString();
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("仕入元帳ヘッダ_伝票")));
    auto columnsOf = [](const QString& index) {
        Recordset cols = DataEnv.DataDB.openRecordset(QStringLiteral("select name from pragma_index_info(?) order by seqno"), {index});
        QStringList names;
        for (; !cols.eof(); cols.moveNext()) names << cols.value(0).toString();
        return names.join(u',');
    };
    EXPECT_EQ(columnsOf(QStringLiteral("仕入元帳_伝票")), QString());
    EXPECT_EQ(columnsOf(QStringLiteral("仕入元帳_仕入先区分")), QStringLiteral("仕入先名,伝票区分,日付"));
    EXPECT_EQ(columnsOf(QStringLiteral("仕入元帳ヘッダ_伝票")), QStringLiteral("伝票番号"));  // the old one kept
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select count(*) from 仕入元帳ヘッダ")).toInt(), 2);
    // Once the number is held once, the next start makes the unique index.
    DataEnv.DataDB.execute(QStringLiteral("delete from 仕入元帳ヘッダ where 出金日 is null"));
    CloseDatabases();
    stop();
    boxes.Clear();
    EXPECT_TRUE(start().isEmpty());
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_THROW(DataEnv.DataDB.execute(QStringLiteral("insert into 仕入元帳ヘッダ (伝票番号) values (201)")), DbError);
}

// A column whose declared kind has changed (the layout sizes, once whole
// numbers) is rebuilt with every row, rowid, other column and index kept, in
// the upgrade's transaction: an upgrade that fails later leaves it as it was.
TEST_F(SchemaUpgrade, ColumnOfAChangedKindIsRebuiltKeepingTheRows) {
    makeDataFile(QStringLiteral("3.30"),
                 {QStringLiteral("drop table 印刷フォーム"),
                  QStringLiteral("create table 印刷フォーム (型番 TEXT(10), 顧客名サイズ SHORT, LM SHORT, 旧列 TEXT(5))"),
                  QStringLiteral("create index 印刷フォーム_LM on 印刷フォーム (LM)"),
                  QStringLiteral("insert into 印刷フォーム (rowid, 型番, 顧客名サイズ, LM, 旧列) values (7, 'N410', 16, -20, 'x')"),
                  QStringLiteral("insert into 印刷フォーム (rowid, 型番, 顧客名サイズ, LM, 旧列) values (3, 'B650', null, 5, 'y')"),
                  QStringLiteral("drop index 顧客元帳_入金日付"), QStringLiteral("alter table 顧客元帳 drop column 入金日付"), kLedgerRows[0],
                  QStringLiteral("create trigger 中断 before update on 顧客元帳 begin select raise(abort, '中断しました'); end")});
    auto declared = [](const QString& column) {
        for (const auto& c : DataEnv.DataDB.columns(QStringLiteral("印刷フォーム")))
            if (c.name == column) return c.declared;
        return QString();
    };
    start();  // fails in the backfill: everything is rolled back
    EXPECT_EQ(declared(QStringLiteral("顧客名サイズ")), QStringLiteral("SHORT"));
    EXPECT_FALSE(has(QStringLiteral("印刷フォーム"), QStringLiteral("自社名サイズ")));
    CloseDatabases();

    onFile(dataFile(), {QStringLiteral("drop trigger 中断")});
    stop();
    ASSERT_TRUE(start().isEmpty());
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_EQ(declared(QStringLiteral("顧客名サイズ")), QStringLiteral("DOUBLE"));
    EXPECT_EQ(declared(QStringLiteral("自社名サイズ")), QStringLiteral("DOUBLE"));
    EXPECT_EQ(declared(QStringLiteral("LM")), QStringLiteral("SHORT"));
    EXPECT_EQ(declared(QStringLiteral("旧列")), QStringLiteral("TEXT(5)"));  // not the program's: kept as it was
    EXPECT_TRUE(hasIndex(QStringLiteral("印刷フォーム_LM")));
    EXPECT_TRUE(hasIndex(QStringLiteral("印刷フォーム_型番")));
    Recordset rs = DataEnv.DataDB.openRecordset(
        QStringLiteral("select rowid, 型番, 顧客名サイズ, LM, 旧列 from 印刷フォーム order by rowid"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(0), Value(3));
    EXPECT_EQ(rs.value(1), Value(QStringLiteral("B650")));
    EXPECT_TRUE(rs.value(2).isNull());
    rs.moveNext();
    EXPECT_EQ(rs.value(0), Value(7));
    EXPECT_EQ(rs.value(2), Value(16));
    EXPECT_EQ(rs.value(3), Value(-20));
    EXPECT_EQ(rs.value(4), Value(QStringLiteral("x")));
    DataEnv.DataDB.execute(QStringLiteral("update 印刷フォーム set 顧客名サイズ = ? where 型番 = 'N410'"), {10.5});
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 顧客名サイズ from 印刷フォーム where 型番 = 'N410'")), Value(10.5));
    EXPECT_EQ(DataEnv.DataDB.scalar(QStringLiteral("select 入金日付 from 顧客元帳")), Value(Date(2006, 5, 10)));

    // The next start finds nothing to change.
    CloseDatabases();
    const QByteArray after = bytesOf(dataFile());
    stop();
    ASSERT_TRUE(start().isEmpty());
    CloseDatabases();
    EXPECT_EQ(bytesOf(dataFile()), after);
}

TEST_F(SchemaUpgrade, VersionsCompareAsNumbers) {
    EXPECT_GT(VersionNumber(QStringLiteral("10.00")), VersionNumber(QStringLiteral("2.05")));
    EXPECT_EQ(VersionNumber(QStringLiteral("3.420")), VersionNumber(QStringLiteral("3.42")));
    EXPECT_LT(VersionNumber(QStringLiteral("")), VersionNumber(QStringLiteral("0.01")));
    EXPECT_LT(VersionNumber(QStringLiteral("abc")), VersionNumber(QStringLiteral("2.05")));
}

}  // namespace
