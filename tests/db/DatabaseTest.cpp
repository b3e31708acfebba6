// The database layer on real SQLite files: values, bound names, LIKE words,
// transactions across both files, rowid order and reopening.
#include "platform/db/Database.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataPath = folder.file(QStringLiteral("Vkt2Data.mdb"));
        workPath = folder.file(QStringLiteral("Vkt2Work.mdb"));
        createDatabaseFile(dataPath, QStringLiteral(
            "create table t (名称 TEXT(50) COLLATE NOCASE, s TEXT(50), n LONG, d DOUBLE, m CURRENCY, dt DATETIME, b BIT, memo LONGTEXT);"));
        createDatabaseFile(workPath, QStringLiteral("create table w (x TEXT(50));"));
        ASSERT_TRUE(ws.open(dataPath, workPath).ok());
    }
    TempProgramFolder folder;
    QString dataPath, workPath;
    Workspace ws;
};

TEST_F(DbTest, NullEmptyTextAndZeroStayApart) {
    Database db = ws.data();
    db.execute(QStringLiteral("insert into t (s, n) values (?, ?)"), {Value(), Value()});
    db.execute(QStringLiteral("insert into t (s, n) values (?, ?)"), {QString(""), 0});
    Recordset rs = db.openRecordset(QStringLiteral("select s, n from t order by rowid"));
    EXPECT_TRUE(rs["s"].isNull());
    EXPECT_TRUE(rs["n"].isNull());
    rs.moveNext();
    EXPECT_EQ(rs["s"].kind(), Value::Kind::Text);
    EXPECT_EQ(rs["s"].toString(), QString());
    EXPECT_EQ(rs["n"].kind(), Value::Kind::Int);
    EXPECT_EQ(rs["n"].toInt(), 0);
}

TEST_F(DbTest, TypedValuesRoundTrip) {
    Database db = ws.data();
    const Money price = Money::fromRaw(-12345678901234);  // -1,234,567,890.1234
    const Date when(2019, 4, 30, 23, 59, 50);
    db.execute(QStringLiteral("insert into t (m, dt, b, d, memo) values (?, ?, ?, ?, ?)"),
               {price, when, true, 0.1, QStringLiteral("0123")});
    db.execute(QStringLiteral("insert into t (b) values (?)"), {false});
    Recordset rs = db.openRecordset(QStringLiteral("select * from t order by rowid"));
    EXPECT_EQ(rs["m"].kind(), Value::Kind::Money);
    EXPECT_EQ(rs["m"].toMoney(), price);
    EXPECT_EQ(rs["dt"].toDate(), when);
    EXPECT_EQ(rs["b"], Value(true));
    EXPECT_DOUBLE_EQ(rs["d"].toDouble(), 0.1);
    EXPECT_EQ(rs["memo"], Value(QStringLiteral("0123")));  // memo text keeps its leading zero
    rs.moveNext();
    EXPECT_EQ(rs["b"], Value(false));
    // Dates compare as dates in SQL through bound parameters.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where dt >= ?"), {Date(2019, 4, 30)}).toInt(), 1);
}

// The stored form of a date is read by its fixed places; every other text in
// a date column (another program's file) reads as Date::parse reads it, or
// stays the text it is, on both kinds of read.
TEST_F(DbTest, StoredDateTextsReadAsParseReadsThem) {
    Database db = ws.data();
    const QString texts[] = {u"2024-02-29 23:59:59"_s, u"2024-01-05"_s,          u"0999-01-01 00:00:00"_s,
                             u"2023-02-29 00:00:00"_s, u"2024-13-01 00:00:00"_s, u"2024-01-01 24:00:00"_s,
                             u"2024/01/05 10:00"_s,    u" 2024-01-05 10:00:00"_s, u"2024-01-5 10:00:00"_s,
                             u"2024-01-01T10:00:00"_s, u"abcd-ef-gh ij:kl:mn"_s,  u"2024-01-05 1:00:00"_s};
    for (const QString& t : texts) db.execute(QStringLiteral("insert into t (dt) values (?)"), {t});
    Recordset rs = db.openRecordset(QStringLiteral("select dt from t order by rowid"));
    Cursor c = db.openCursor(QStringLiteral("select dt from t order by rowid"));
    for (const QString& t : texts) {
        const Date d = Date::parse(t);
        const Value expected = d.isValid() ? Value(d) : Value(t);
        ASSERT_FALSE(c.eof());
        EXPECT_EQ(c.value(0), expected) << t.toStdString();
        EXPECT_EQ(rs.value(0), expected) << t.toStdString();
        c.moveNext();
        rs.moveNext();
    }
    EXPECT_EQ(Date(2024, 2, 29, 23, 59, 59).toStorage(), u"2024-02-29 23:59:59"_s);
}

// A file written by another program may hold a fraction in a whole-number
// column or a number beyond the money range: it is read as the number it is,
// never rounded half away from zero or wrapped into another amount, so that
// the checked assignment of a target column decides.
TEST_F(DbTest, StoredNumbersAWholeOrMoneyColumnCannotHoldAreReadAsTheyAre) {
    Database db = ws.data();
    db.execute(QStringLiteral("insert into t (n, m) values (3.0, 12.5), (2.5, 1e300), (-2.5, -1e300), (1e300, 100000000000000000)"));
    QStringList got;
    for (Cursor c = db.openCursor(QStringLiteral("select n, m from t order by rowid")); !c.eof(); c.moveNext())
        got << debugString(c.value(0)) + u' ' + debugString(c.value(1));
    EXPECT_EQ(got, QStringList({QStringLiteral("Int(3) Money(12.5)"), QStringLiteral("Double(2.5) Double(1e+300)"),
                                QStringLiteral("Double(-2.5) Double(-1e+300)"), QStringLiteral("Double(1e+300) Int(100000000000000000)")}));
}

TEST_F(DbTest, NamesAreBoundNotSpliced) {
    Database db = ws.data();
    const QStringList names = {QStringLiteral("O'Brien"), QStringLiteral("O"), QStringLiteral("100%_off\\"),
                               QStringLiteral("100X off"), QStringLiteral("全角\"ｶﾅ\"😀")};
    for (const auto& n : names) db.execute(QStringLiteral("insert into t (名称) values (?)"), {n});
    for (const auto& n : names) {
        Recordset rs = db.openRecordset(QStringLiteral("select 名称 from t where 名称 = ?"), {n});
        ASSERT_EQ(rs.recordCount(), 1) << n.toStdString();
        EXPECT_EQ(rs["名称"].toString(), n);
    }
    // A user's word with % or _ matches itself literally.
    auto like = [&](const QString& word) {
        return db.scalar(QStringLiteral("select count(*) from t where 名称 like ? escape '\\'"),
                         {u'%' + likeEscape(word) + u'%'}).toInt();
    };
    EXPECT_EQ(like(QStringLiteral("0%_")), 1);
    EXPECT_EQ(like(QStringLiteral("_")), 1);
    EXPECT_EQ(like(QStringLiteral("\\")), 1);
    EXPECT_EQ(like(QStringLiteral("'")), 1);
    // Jet's wildcards keep their meaning; the others match themselves.
    const struct {
        const char* word;
        int found;
    } jet[] = {{"*", 5}, {"O*n", 1}, {"O?B", 1}, {"100%", 1}, {"%_", 1}, {"X_", 0}, {"#", 0}, {"[", 0}, {"o'b", 1}};
    for (const auto& j : jet)
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where 名称 like ? escape '\\'"),
                            {u'%' + jetLikePattern(QString::fromUtf8(j.word)) + u'%'})
                      .toInt(),
                  j.found)
            << j.word;
    // Name keys compare without regard to case, as the original engine did.
    db.execute(QStringLiteral("insert into t (名称) values ('abc')"));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t where 名称 = ?"), {QStringLiteral("ABC")}).toInt(), 1);
}

TEST_F(DbTest, RecordsetEditsWriteThrough) {
    Database db = ws.data();
    Recordset rs = db.openRecordset(QStringLiteral("select * from t where 名称 = ?"), {QStringLiteral("none")});
    ASSERT_TRUE(rs.updatable());
    EXPECT_TRUE(rs.eof() && rs.bof());
    for (int i = 1; i <= 3; ++i) {
        rs.addNew();
        rs.set(QStringLiteral("名称"), QStringLiteral("n%1").arg(i));
        rs.set(QStringLiteral("M"), 100 * i);  // field names match without regard to case
        rs.update();
    }
    rs = db.openRecordset(QStringLiteral("select * from t order by rowid"));
    ASSERT_TRUE(rs.findFirst(QStringLiteral("名称"), QStringLiteral("n2")));
    rs.edit();
    rs.set(QStringLiteral("m"), Money::fromDouble(2.5));
    rs.update();
    EXPECT_EQ(rs["m"].toMoney(), Money::fromDouble(2.5));
    // Delete then move on lands on the row after, as a dynaset does.
    rs.moveFirst();
    rs.remove();
    rs.moveNext();
    EXPECT_EQ(rs["名称"].toString(), QStringLiteral("n2"));
    EXPECT_FALSE(rs.findFirst(QStringLiteral("名称"), QStringLiteral("n1")));
    EXPECT_TRUE(rs.noMatch());
    EXPECT_EQ(db.scalar(QStringLiteral("select m from t where 名称 = 'n2'")).toMoney(), Money::fromDouble(2.5));
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t")).toInt(), 2);
    // A join is read-only.
    Recordset joined = db.openRecordset(QStringLiteral("select a.名称 from t a join t b on a.名称 = b.名称"));
    EXPECT_FALSE(joined.updatable());
    EXPECT_THROW(joined.edit(), DbError);
}

TEST_F(DbTest, RollbackUndoesWritesInBothFiles) {
    {
        Transaction tx(ws);
        ws.data().execute(QStringLiteral("insert into t (名称) values ('x')"));
        ws.work().execute(QStringLiteral("insert into w (x) values ('y')"));
        ws.beginTrans();  // a nested level rolled back with the outer one
        ws.work().execute(QStringLiteral("insert into w (x) values ('z')"));
        ws.commitTrans();
    }  // not committed: rolled back
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
    EXPECT_EQ(ws.work().scalar(QStringLiteral("select count(*) from w")).toInt(), 0);
    {
        Transaction tx(ws);
        ws.data().execute(QStringLiteral("insert into t (名称) values ('x')"));
        ws.work().execute(QStringLiteral("insert into w (x) values ('y')"));
        tx.commit();
    }
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
    EXPECT_EQ(ws.work().scalar(QStringLiteral("select count(*) from w")).toInt(), 1);
    EXPECT_EQ(ws.transactionDepth(), 0);
}

TEST_F(DbTest, WorkTableKeepsInsertionOrderAfterDeletes) {
    Database work = ws.work();
    for (const char* x : {"a", "b", "c", "d"}) work.execute(QStringLiteral("insert into w (x) values (?)"), {x});
    work.execute(QStringLiteral("delete from w where x in ('a', 'c')"));
    for (const char* x : {"a", "e"}) work.execute(QStringLiteral("insert into w (x) values (?)"), {x});
    QStringList order;
    for (Recordset rs = work.openRecordset(QStringLiteral("select x from w order by rowid")); !rs.eof(); rs.moveNext())
        order << rs["x"].toString();
    EXPECT_EQ(order, (QStringList{"b", "d", "a", "e"}));
}

TEST_F(DbTest, TablesAndColumnsOfEachFile) {
    EXPECT_TRUE(ws.data().hasTable(QStringLiteral("t")));
    EXPECT_FALSE(ws.data().hasTable(QStringLiteral("w")));
    EXPECT_TRUE(ws.work().hasTable(QStringLiteral("W")));
    ws.data().addColumn(QStringLiteral("t"), QStringLiteral("新列"), QStringLiteral("CURRENCY"));
    EXPECT_TRUE(ws.data().hasColumn(QStringLiteral("t"), QStringLiteral("新列")));
    EXPECT_THROW(ws.data().addColumn(QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("TEXT; drop table t")), DbError);
    // A table made through the work handle lands in the work file.
    ws.work().execute(QStringLiteral("create table w2 (x TEXT(5))"));
    EXPECT_TRUE(ws.work().hasTable(QStringLiteral("w2")));
    EXPECT_FALSE(ws.data().hasTable(QStringLiteral("w2")));
}

TEST_F(DbTest, ReopenOnAnotherDataFile) {
    ws.data().execute(QStringLiteral("insert into t (名称) values ('first')"));
    const QString other = folder.file(QStringLiteral("other.mdb"));
    ASSERT_TRUE(QFile::copy(dataPath, other));
    ws.open(other, workPath);
    ws.data().execute(QStringLiteral("insert into t (名称) values ('second')"));
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 2);
    ws.open(dataPath, workPath);
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
}

// A file is compacted only under an exclusive lock: never while another
// connection is in a transaction on it. The copy and the file keep the file's
// access bits, and a connection left open on the file reads the compacted
// content and goes on writing it.
TEST_F(DbTest, CompactUnderAnExclusiveLock) {
    {
        Transaction t(ws);
        for (int i = 0; i < 300; ++i)
            ws.data().execute(QStringLiteral("insert into t (n, memo) values (?, ?)"), {i, QString(300, u'帳')});
        ws.data().execute(QStringLiteral("delete from t where n % 2 = 1"));
        t.commit();
    }
    ws.beginTrans();
    ws.data().execute(QStringLiteral("insert into t (n) values (-1)"));
    EXPECT_TRUE(ExclusiveFile(dataPath).busy());
    ws.rollback();

    const auto access = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;  // 0640
    ASSERT_TRUE(QFile::setPermissions(dataPath, access));
    const qint64 before = QFileInfo(dataPath).size();
    const QString copy = folder.file(QStringLiteral("compacted.mdb"));
    {
        ExclusiveFile file(dataPath);
        ASSERT_FALSE(file.busy());
        file.compactInto(copy);
        EXPECT_EQ(QFileInfo(copy).permissions() & 0x7077, access);
        EXPECT_EQ(file.differencesFrom(copy), QString());
        EXPECT_THROW(file.compactInto(copy), DbError);  // never over an existing file
        file.replaceWith(copy);
    }
    EXPECT_LT(QFileInfo(dataPath).size(), before);
    EXPECT_EQ(QFileInfo(dataPath).permissions() & 0x7077, access);
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 150);
    ws.data().execute(QStringLiteral("insert into t (n) values (1000)"));
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 151);
}

TEST_F(DbTest, OnlineBackupCopiesTheCommittedFileWhileItIsOpen) {
    {
        Transaction t(ws);
        for (int i = 0; i < 2000; ++i)
            ws.data().execute(QStringLiteral("insert into t (n, memo) values (?, ?)"), {i, QString(200, u'帳')});
        t.commit();
    }
    const auto access = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;  // 0640
    ASSERT_TRUE(QFile::setPermissions(dataPath, access));
    const QString copy = folder.file(QStringLiteral("copy.mdb"));
    QFile old(copy);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file of that name");
    old.close();
    // A write of this program's own connection that is not committed yet is
    // not part of the copy.
    ws.beginTrans();
    ws.data().execute(QStringLiteral("insert into t (n) values (-1)"));
    std::vector<int> heard;
    backupDatabase(dataPath, copy, [&heard](int percent) { heard.push_back(percent); });
    ws.rollback();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 100);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(QFileInfo(copy).permissions() & 0x7077, access);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));
    Workspace other;
    ASSERT_TRUE(other.open(copy, QString()).dataError.isEmpty());
    EXPECT_EQ(other.data().scalar(QStringLiteral("select count(*) || '|' || min(n) from t")).toString(), "2000|0");
    EXPECT_EQ(other.data().scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");
    other.close();

    // Failures leave the target as it was and no temporary behind.
    const QByteArray before = [&] { QFile f(copy); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const QString text = folder.file(QStringLiteral("memo.mdb"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(QByteArray(4096, 'x'));
    t.close();
    EXPECT_THROW(backupDatabase(text, copy), DbError);
    EXPECT_THROW(backupDatabase(folder.file(QStringLiteral("missing.mdb")), copy), DbError);
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".part")));
    const QString nowhere = folder.file(QStringLiteral("no/such/folder/copy.mdb"));
    try {
        backupDatabase(dataPath, nowhere);
        ADD_FAILURE() << "copied into a missing folder";
    } catch (const DbError& e) {
        EXPECT_EQ(e.file(), nowhere);
    }
}

TEST_F(DbTest, StatementsArePreparedOncePerText) {
    Database db = ws.data();
    Transaction tx(ws);
    const StatementStats before = db.statementStats();
    for (int i = 0; i < 50; ++i) {
        db.execute(QStringLiteral("insert into t (名称, n) values (?, ?)"), {QStringLiteral("n%1").arg(i), i});
        EXPECT_EQ(db.scalar(QStringLiteral("select n from t where 名称 = ?"), {QStringLiteral("n%1").arg(i)}).toInt(), i);
        EXPECT_EQ(db.openRecordset(QStringLiteral("select * from t where n = ?"), {i})["名称"].toString(),
                  QStringLiteral("n%1").arg(i));
    }
    const StatementStats after = db.statementStats();
    EXPECT_EQ(after.prepared - before.prepared, 3);  // one per text, the record set's included
    // A read-only set (an aggregate) is kept all the same.
    const QString count = QStringLiteral("select count(*) as c from t");
    EXPECT_EQ(db.openRecordset(count)["c"].toInt(), 50);
    const std::int64_t first = db.statementStats().prepared;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(db.openRecordset(count)["c"].toInt(), 50);
    EXPECT_EQ(db.statementStats().prepared, first);
    EXPECT_EQ(after.run - before.run, 150);
    // Both handles share the connection and its statements.
    const std::int64_t prepared = db.statementStats().prepared;
    ws.work().execute(QStringLiteral("insert into w (x) values (?)"), {QStringLiteral("a")});
    ws.work().execute(QStringLiteral("insert into w (x) values (?)"), {QStringLiteral("b")});
    EXPECT_EQ(ws.data().statementStats().prepared - prepared, 1);
}

// Rows copied inside SQLite by an insert … select: the row functions meet
// them in the order of the ordered subquery, not the order they were
// written in, and show a day or a number on the first row of its run.
TEST_F(DbTest, RowFunctionsShowAValueOnTheFirstRowOfItsRunInTheSubquerysOrder) {
    struct Row {
        const char* dt;
        Value n;
        bool skip;
        const char *day, *shownNo;
    };
    const Row rows[] = {
        {"2024-03-05 10:00:00", 120, false, "2024-03-05 00:00:00", "120"},
        {"2024-03-05 10:00:00", 120, false, nullptr, nullptr},
        // A skipped row changes the label: its day shows, its number not.
        {"2024-03-05 10:00:00", 0, true, "2024-03-05 00:00:00", nullptr},
        // Back to the first label: the day again; the number is the last one shown.
        {"2024-03-05 10:00:00", 120, false, "2024-03-05 00:00:00", nullptr},
        {"2024-03-06 09:00:00", 121, false, "2024-03-06 00:00:00", "121"},
        {"2024-02-30 00:00:00", 121, false, nullptr, nullptr},          // no such day
        {"2024/3/7 8:05", Value(), false, "2024-03-07 00:00:00", nullptr},  // as Date::parse reads it
        {nullptr, 122, false, nullptr, "122"},
        {"2024-02-29", 122, false, "2024-02-29 00:00:00", nullptr},
        {"2023-02-29", 122, false, nullptr, nullptr},
    };
    const Database db = ws.data();
    // Written last row first; d is the order the subquery gives.
    for (int i = int(std::size(rows)) - 1; i >= 0; --i)
        db.execute(u"insert into t (dt, n, b, d) values (?, ?, ?, ?)"_s,
                   {rows[i].dt ? Value(QString::fromLatin1(rows[i].dt)) : Value(), rows[i].n, rows[i].skip, i});
    ws.work().execute(u"create table shown (day, no, k)"_s);
    const QString copy = u"insert into shown (day, no, k) select shown_day(?1, dt, b), shown_once(?1, b, n), row_count(?1) "
                         u"from (select dt, n, b from t order by d limit -1 offset 0)"_s;
    for (int run = 0; run < 2; ++run) {
        // A fresh memory for each run: its first row shows again.
        ws.work().execute(u"delete from shown"_s);
        Statement st = ws.work().prepare(copy);
        RowMemory memory;
        st.bind(0, memory);
        ASSERT_EQ(st.run(), int(std::size(rows)));
        Cursor c = ws.work().openCursor(u"select day, no, k from shown order by rowid"_s);
        for (size_t i = 0; i < std::size(rows); ++i, c.moveNext()) {
            ASSERT_FALSE(c.eof());
            const auto text = [](const char* t) { return t ? Value(QString::fromLatin1(t)) : Value(); };
            EXPECT_EQ(c.value(0), text(rows[i].day)) << "row " << i;
            EXPECT_EQ(c.value(1).isNull() ? Value() : Value(c.value(1).toString()), text(rows[i].shownNo)) << "row " << i;
            EXPECT_EQ(c.value(2).toInt(), std::int64_t(i) + 1);
        }
    }
    // Without its memory (or with a number in its place) a row function fails.
    EXPECT_THROW(db.scalar(u"select row_count(1)"_s), DbError);
    EXPECT_THROW(db.scalar(u"select shown_once(null, 0, 5)"_s), DbError);
}

TEST_F(DbTest, PreparedStatementRunsManyTimes) {
    Database work = ws.work();
    work.execute(QStringLiteral("create table k (a LONG NOT NULL, b TEXT(10))"));
    StatementSeam& seam = TestStatementSeam();
    seam = {};
    const StatementStats before = work.statementStats();
    {
        Statement insert = work.prepare(QStringLiteral("insert into k (a, b) values (?, ?)"));
        EXPECT_THROW(insert.bind(2, Value(1)), DbError);
        Transaction t(ws);
        for (int i = 0; i < 5; ++i) {
            insert.bind(0, Value(i));
            insert.bind(1, QStringLiteral("行%1").arg(i));
            insert.run();
        }
        insert.bind(0, Value());
        try {
            insert.run();
            ADD_FAILURE() << "no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code() & 0xff, SQLITE_CONSTRAINT);
        }
        seam.failAt = seam.count + 2;
        insert.bind(0, Value(5));
        insert.run();
        EXPECT_THROW(insert.run(), DbError);
        insert.run();  // the bound values stay
        t.commit();
    }
    seam = {};
    const StatementStats after = work.statementStats();
    EXPECT_EQ(after.prepared - before.prepared, 1);
    EXPECT_EQ(after.run - before.run, 8);  // the run the seam failed never ran
    EXPECT_EQ(work.scalar(QStringLiteral("select group_concat(a || b) from k")).toString(),
              u"0行0,1行1,2行2,3行3,4行4,5行4,5行4"_s);
    // Given back, the statement serves the same text again.
    const std::int64_t prepared = work.statementStats().prepared;
    work.execute(QStringLiteral("insert into k (a, b) values (?, ?)"), {6, QStringLiteral("x")});
    EXPECT_EQ(work.statementStats().prepared, prepared);
}

TEST_F(DbTest, CursorWalksEveryRowOnceInOrder) {
    Database db = ws.data();
    db.execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
        "insert into t (名称, n, m, dt) select 'r' || i, i, i * 1.5, datetime('2027-01-01', '+' || i || ' days') from n"));
    // A running total written back row by row while the walk reads on.
    Transaction tx(ws);
    std::int64_t count = 0, last = 0;
    Money total;
    for (Cursor c = db.openCursor(QStringLiteral("select rowid, n, m, dt from t where n > ? order by n"), {10});
         !c.eof(); c.moveNext()) {
        ASSERT_EQ(c["n"].toInt(), last ? last + 1 : 11);
        last = c["n"].toInt();
        EXPECT_EQ(c.value(3).kind(), Value::Kind::Date);
        total += c["M"].toMoney();
        db.execute(QStringLiteral("update t set d = ? where rowid = ?"), {total.toDouble(), c.value(0)});
        ++count;
    }
    EXPECT_EQ(count, 990);
    EXPECT_EQ(db.scalar(QStringLiteral("select d from t where n = 1000")).toDouble(), total.toDouble());
    EXPECT_EQ(total, Money::fromDouble(1.5 * (500500 - 55)));
    tx.commit();
    // A walk inside a walk over the same text gets a statement of its own.
    QStringList pairs;
    const QString sql = QStringLiteral("select n from t where n <= ? order by n");
    for (Cursor a = db.openCursor(sql, {2}); !a.eof(); a.moveNext())
        for (Cursor b = db.openCursor(sql, {2}); !b.eof(); b.moveNext()) pairs << a[0].toString() + b[0].toString();
    EXPECT_EQ(pairs, (QStringList{"11", "12", "21", "22"}));
    Cursor none = db.openCursor(QStringLiteral("select n, 名称 from t where n < 0"));
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.fieldCount(), 2);
    EXPECT_THROW(none.value(0), DbError);
    EXPECT_THROW(db.openCursor(QStringLiteral("select nope from t")), DbError);
    // Nothing is left busy: the table can be dropped once the walks are over.
    Cursor dropped = db.openCursor(QStringLiteral("select n from t"));
    dropped = Cursor();
    db.execute(QStringLiteral("drop table t"));
    EXPECT_FALSE(db.hasTable(QStringLiteral("t")));
}

TEST_F(DbTest, KeptStatementsFollowSchemaChangesAndReopening) {
    Database db = ws.data();
    db.execute(QStringLiteral("insert into t (名称, n) values ('a', 1)"));
    const QString all = QStringLiteral("select * from t");
    EXPECT_EQ(db.openRecordset(all).fieldCount(), 8);
    EXPECT_EQ(db.openCursor(all).fieldCount(), 8);
    db.addColumn(QStringLiteral("t"), QStringLiteral("追加"), QStringLiteral("DOUBLE"));
    EXPECT_EQ(db.openRecordset(all).fieldCount(), 9);
    EXPECT_EQ(db.openCursor(all).fieldCount(), 9);
    // A table rebuilt with another declared type reads back in the new kind.
    db.execute(QStringLiteral("create table t2 (名称 TEXT(50), n DOUBLE)"));
    db.execute(QStringLiteral("insert into t2 select 名称, 10.5 from t"));
    db.execute(QStringLiteral("drop table t"));
    db.execute(QStringLiteral("alter table t2 rename to t"));
    Recordset rs = db.openRecordset(QStringLiteral("select n from t where 名称 = ?"), {QStringLiteral("a")});
    EXPECT_EQ(rs["n"], Value(10.5));
    rs.edit();
    rs.set(QStringLiteral("n"), 2.25);
    rs.update();
    EXPECT_EQ(rs["n"], Value(2.25));

    // Another file of the same name of table: nothing of the first file's statements survives.
    const QString other = folder.file(QStringLiteral("other.mdb"));
    createDatabaseFile(other, QStringLiteral("create table t (名称 LONG, n TEXT(5)); insert into t values (7, 'x');"));
    ASSERT_TRUE(ws.open(other, workPath).ok());
    db = ws.data();
    EXPECT_EQ(db.statementStats().cached, 0);
    rs = db.openRecordset(QStringLiteral("select n from t where 名称 = ?"), {7});
    EXPECT_EQ(rs["n"], Value(QStringLiteral("x")));
    EXPECT_EQ(db.statementStats().prepared, 1);
}

TEST_F(DbTest, DistinctAndOrdinalSetsKeepTheirRows) {
    Database db = ws.data();
    for (const char* n : {"b", "a", "b", "a"}) db.execute(QStringLiteral("insert into t (名称) values (?)"), {n});
    Recordset d = db.openRecordset(QStringLiteral("select distinct 名称 from t"));
    EXPECT_EQ(d.recordCount(), 2);
    EXPECT_FALSE(d.updatable());
    QStringList order;
    for (Recordset o = db.openRecordset(QStringLiteral("select 名称 from t order by 1")); !o.eof(); o.moveNext())
        order << o[0].toString();
    EXPECT_EQ(order, (QStringList{"a", "a", "b", "b"}));
}

TEST_F(DbTest, EditFirstOrAddNewKeepsOneRow) {
    Database db = ws.data();
    for (int i = 1; i <= 2; ++i) {
        Recordset rs = db.openRecordset(QStringLiteral("select * from t"));
        rs.editFirstOrAddNew();
        rs.set(QStringLiteral("n"), i);
        rs.update();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select n from t")).toInt(), 2);
    Recordset joined = db.openRecordset(QStringLiteral("select a.n from t a join t b on a.n = b.n"));
    EXPECT_THROW(joined.editFirstOrAddNew(), DbError);
}

TEST_F(DbTest, WorkspaceTunesThePageCacheOfBothFiles) {
    for (const Database& db : {ws.data(), ws.work()}) {
        const auto pragma = [&](const char* name) {
            return db.scalar(QStringLiteral("pragma %1.%2").arg(db.schema(), QLatin1String(name))).toInt();
        };
        EXPECT_EQ(pragma("cache_size"), -65536) << db.schema().toStdString();
        EXPECT_GT(pragma("mmap_size"), 0) << db.schema().toStdString();
        EXPECT_EQ(pragma("synchronous"), 2) << db.schema().toStdString();  // FULL
        EXPECT_EQ(db.scalar(QStringLiteral("pragma %1.journal_mode").arg(db.schema())).toString(), "delete");
    }
    // The work file's freed pages are not zeroed.
    EXPECT_EQ(ws.work().scalar(QStringLiteral("pragma work.secure_delete")).toInt(), 0);
}

// The seam numbers every statement, begin and commit included, and fails the
// one asked for before it runs.
TEST_F(DbTest, SeamFailsTheStatementAskedFor) {
    StatementSeam& seam = TestStatementSeam();
    seam = {};
    const Database db = ws.data();
    db.execute(QStringLiteral("insert into t (n) values (1)"));
    EXPECT_EQ(seam.count, 1);
    seam.failAt = 4;  // begin 2, insert 3, insert 4
    {
        Transaction t(ws);
        db.execute(QStringLiteral("insert into t (n) values (2)"));
        try {
            db.execute(QStringLiteral("insert into t (n) values (3)"));
            ADD_FAILURE() << "no failure";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), 10);  // SQLITE_IOERR
        }
    }
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(n) from t")).toString(), "1");
    // A failing release of a nested transaction or commit of the outer one is
    // rolled back by the guard.
    for (const std::int64_t failing : {5, 6}) {  // begin 1, insert 2, savepoint 3, insert 4, release 5, commit 6
        seam = {0, failing, 0};
        try {
            Transaction outer(ws);
            db.execute(QStringLiteral("insert into t (n) values (5)"));
            {
                Transaction inner(ws);
                db.execute(QStringLiteral("insert into t (n) values (6)"));
                inner.commit();
            }
            outer.commit();
            ADD_FAILURE() << "no failure at " << failing;
        } catch (const DbError&) {
        }
        seam = {};
        EXPECT_EQ(ws.transactionDepth(), 0) << failing;
        EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(n) from t")).toString(), "1") << failing;
    }
    // A commit that fails rolls back through its guard; the next transaction begins.
    seam = {};
    seam.failAt = 3;  // begin 1, insert 2, commit 3
    try {
        Transaction t(ws);
        db.execute(QStringLiteral("insert into t (n) values (4)"));
        t.commit();
        ADD_FAILURE() << "no failure";
    } catch (const DbError&) {
    }
    seam = {};
    EXPECT_EQ(ws.transactionDepth(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(n) from t")).toString(), "1");
    Transaction t(ws);
    db.execute(QStringLiteral("insert into t (n) values (5)"));
    t.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(n) from t")).toString(), "1,5");
}

// A process that ends in the middle of a transaction whose pages already
// reached the file leaves a hot journal: the next opening rolls it back.
TEST_F(DbTest, AFileLeftWithAHotJournalOpensRolledBack) {
    Database db = ws.data();
    db.execute(QStringLiteral("insert into t (s) values ('before')"));
    db.execute(QStringLiteral("pragma main.cache_size = 1"));
    ws.beginTrans();
    for (int i = 0; i < 2000; ++i) db.execute(QStringLiteral("insert into t (s, memo) values ('cut', ?)"), {QString(200, u'x')});
    // The file and its journal as a power cut would leave them.
    const QString copy = folder.file(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::exists(dataPath + QStringLiteral("-journal")));
    ASSERT_TRUE(QFile::copy(dataPath, copy));
    ASSERT_TRUE(QFile::copy(dataPath + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
    ws.rollback();
    EXPECT_EQ(checkDatabaseFile(copy, QStringLiteral("t")), QString());
    Workspace other;
    ASSERT_TRUE(other.open(copy, workPath).ok());
    EXPECT_EQ(other.data().scalar(QStringLiteral("select group_concat(s) from t")).toString(), QStringLiteral("before"));
    EXPECT_EQ(other.data().scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
}

// A file that another program holds in WAL mode cannot be given a rollback
// journal: it is reported and not used, never written with weaker
// durability. Once let go, it opens in the journal mode of the workspace.
TEST_F(DbTest, AFileThatCannotBeMadeDurableIsNotUsed) {
    ws.close();
    for (const QString& path : {dataPath, workPath}) {
        SCOPED_TRACE(path.toStdString());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
        // In WAL mode and having read, it keeps the file's shared memory open.
        ASSERT_EQ(sqlite3_exec(other, "pragma journal_mode = wal; select count(*) from sqlite_master", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        const OpenResult held = ws.open(dataPath, workPath);
        const bool isData = path == dataPath;
        const QString& refused = isData ? held.dataError : held.workError;
        EXPECT_TRUE(refused.contains(QStringLiteral("journal_mode = wal"))) << refused.toStdString();
        EXPECT_EQ(isData ? held.workError : held.dataError, QString());
        EXPECT_FALSE((isData ? ws.data() : ws.work()).isOpen());
        EXPECT_TRUE((isData ? ws.work() : ws.data()).isOpen());
        ws.close();
        sqlite3_close(other);

        ASSERT_TRUE(ws.open(dataPath, workPath).ok());
        const Database db = isData ? ws.data() : ws.work();
        EXPECT_EQ(db.scalar(QStringLiteral("pragma %1.journal_mode").arg(db.schema())).toString(), "delete");
        ws.close();
    }
}

// The seed rows of a new file go in with its schema, their values bound; a
// seed that fails leaves no file at all.
TEST_F(DbTest, NewFileHoldsItsSeedRowsOrIsNotMade) {
    const QString made = folder.file(QStringLiteral("seeded.mdb"));
    const QString name = QStringLiteral("O'Brien; drop table t");
    createDatabaseFile(made, QStringLiteral("create table c (名称 TEXT(50), 率 DOUBLE, 日 DATETIME);"),
                       {{QStringLiteral("insert into c values (?, ?, ?)"), {name, 8.0, Date(QDate(2019, 10, 1))}}});
    Workspace other;
    ASSERT_TRUE(other.open(made, QString()).dataError.isEmpty());
    EXPECT_EQ(other.data().scalar(QStringLiteral("select 名称 || '|' || 率 || '|' || 日 from c")).toString(),
              name + QStringLiteral("|8.0|2019-10-01 00:00:00"));
    other.close();

    const QString failed = folder.file(QStringLiteral("failed.mdb"));
    EXPECT_THROW(createDatabaseFile(failed, QStringLiteral("create table c (a LONG);"),
                                    {{QStringLiteral("insert into c (a, b) values (?, ?)"), {1, 2}}}),
                 DbError);
    EXPECT_THROW(createDatabaseFile(failed, QStringLiteral("create table c (a LONG);"),
                                    {{QStringLiteral("insert into c (a) values (?)"), {1, 2}}}),
                 DbError);
    EXPECT_FALSE(QFile::exists(failed));
    EXPECT_FALSE(QFile::exists(failed + QStringLiteral(".part")));
}

// Super-journals of the data file that no journal names any more go; one
// that a journal still names stays, and so does every one while another
// program is writing.
TEST_F(DbTest, StaleSuperJournalsGoAndNeededOnesStay) {
    ws.close();
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray dataJournal = QFile::encodeName(dataPath + QStringLiteral("-journal"));
    const QByteArray workJournal = QFile::encodeName(workPath + QStringLiteral("-journal"));
    const QString stale = dataPath + QStringLiteral("-mj0A1B2C9D3");
    const QString cutShort = dataPath + QStringLiteral("-mj4E5F609A1");
    const QString needed = dataPath + QStringLiteral("-mj7C8D9E9F0");
    const QString otherFile = folder.file(QStringLiteral("Other.mdb-mj1234569AB"));
    put(stale, dataJournal + '\0' + workJournal + '\0');
    put(cutShort, QByteArray());
    put(needed, dataJournal + '\0' + workJournal + '\0');
    put(otherFile, QByteArray());
    // The work file's journal, hot and naming its super-journal: the work
    // file is left unopened, so nothing rolls it back.
    put(QFile::decodeName(workJournal), QByteArray(512, '\x01') + QFile::encodeName(needed) + QByteArray(16, '\0'));

    Workspace writer;
    ASSERT_TRUE(writer.open(dataPath, QString()).dataError.isEmpty());
    writer.beginTrans();
    writer.data().execute(QStringLiteral("insert into t (n) values (1)"));
    ASSERT_TRUE(ws.open(dataPath, QString()).dataError.isEmpty());
    EXPECT_EQ(ws.removeStaleSuperJournals(), 0);
    EXPECT_TRUE(QFile::exists(stale));
    writer.rollback();
    writer.close();

    EXPECT_EQ(ws.removeStaleSuperJournals(), 2);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_FALSE(QFile::exists(cutShort));
    EXPECT_TRUE(QFile::exists(needed));
    EXPECT_TRUE(QFile::exists(otherFile));
    EXPECT_TRUE(QFile::exists(QFile::decodeName(workJournal)));

    QFile::remove(QFile::decodeName(workJournal));
    EXPECT_EQ(ws.removeStaleSuperJournals(), 1);
    EXPECT_FALSE(QFile::exists(needed));
    EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 0);
}

// Both files are synced in full; a scope of unsynced writes turns it off
// for one file while it lives, and not at all inside a transaction.
TEST_F(DbTest, UnsyncedWritesOfOneFileForTheirScope) {
    auto level = [&](const char* schema) {
        return ws.data().scalar(QStringLiteral("pragma %1.synchronous").arg(QLatin1String(schema))).toInt();
    };
    EXPECT_EQ(level("main"), 2);
    EXPECT_EQ(level("work"), 2);
    {
        const UnsyncedWrites unsynced(ws, ws.work());
        EXPECT_EQ(level("work"), 0);
        EXPECT_EQ(level("main"), 2);
        Transaction t(ws);
        ws.work().execute(QStringLiteral("insert into w values ('a')"));
        t.commit();
    }
    EXPECT_EQ(level("work"), 2);
    ws.beginTrans();
    {
        const UnsyncedWrites inside(ws, ws.work());
        EXPECT_EQ(level("work"), 2);
    }
    ws.commitTrans();
    EXPECT_EQ(ws.work().scalar(QStringLiteral("select count(*) from w")).toInt(), 1);
}

TEST_F(DbTest, AFailedCommitLeavesTheTransactionToRollBack) {
    // Outer and nested levels alike: the failed commit changes nothing, and
    // the workspace takes the next transaction.
    for (int nested = 0; nested < 2; ++nested) {
        StatementSeam& seam = TestStatementSeam();
        seam = {};
        {
            Transaction outer(ws);
            if (nested) ws.beginTrans();
            ws.data().execute(QStringLiteral("insert into t (n) values (7)"));
            seam.failAt = seam.count + 1;
            if (nested) EXPECT_THROW(ws.commitTrans(), DbError);
            else EXPECT_THROW(outer.commit(), DbError);
            EXPECT_EQ(ws.transactionDepth(), nested ? 2 : 1);
            if (nested) ws.rollback();
        }
        seam = {};
        EXPECT_EQ(ws.transactionDepth(), 0);
        EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 0) << nested;
        Transaction next(ws);
        ws.data().execute(QStringLiteral("insert into t (n) values (8)"));
        next.commit();
        EXPECT_EQ(ws.data().scalar(QStringLiteral("select count(*) from t")).toInt(), 1);
        ws.data().execute(QStringLiteral("delete from t"));
    }
}

TEST(DbFiles, BadFilesAreReportedAndLeftAlone) {
    TempProgramFolder folder;
    const QString text = folder.file(QStringLiteral("Vkt2Data.mdb"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database at all, just some text that was renamed\n");
    f.close();
    Workspace ws;
    const OpenResult r = ws.open(text, folder.file(QStringLiteral("missing.mdb")));
    EXPECT_FALSE(r.dataError.isEmpty());
    EXPECT_FALSE(r.workError.isEmpty());
    EXPECT_FALSE(ws.data().isOpen());
    EXPECT_THROW(ws.data().execute(QStringLiteral("select 1")), DbError);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("missing.mdb"))));  // never created
    EXPECT_THROW(createDatabaseFile(text, QStringLiteral("create table x (a LONG);")), DbError);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("this is not"));
}

TEST(DbValues, MoneyRoundsHalfAwayFromZero) {
    EXPECT_EQ(Money::fromDouble(0.00005).raw(), 1);
    EXPECT_EQ(Money::fromDouble(-0.00005).raw(), -1);
    EXPECT_EQ(Money::fromDouble(1234.5).toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(Money::fromDouble(-0.25).toString(), QStringLiteral("-0.25"));
    EXPECT_EQ(Value(QStringLiteral("1,234")).toInt(), 1234);
    EXPECT_TRUE(Value().isNull());
    EXPECT_NE(Value(), Value(QString()));
    EXPECT_NE(Value(), Value(0));
    EXPECT_NE(Value::empty(), Value());
    EXPECT_EQ(Value::empty().toString(), QString());
}

// Money holds about +-922,337,203,685,477 and a whole number +-9.2e18: a
// result beyond either raises the DbError a save reports, naming the amount,
// instead of a wrapped or saturated value; the edges still convert.
TEST(DbValues, OutOfRangeMoneyAndWholeNumbersRaise) {
    const Money top = Money::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Money bottom = Money::fromRaw(std::numeric_limits<std::int64_t>::min());
    const Money big = Money::fromInt(900000000000000);
    const struct {
        const char* what;
        std::function<void()> run;
        const char* named;
    } refused[] = {
        {"fromDouble 1e16", [] { Money::fromDouble(1e16); }, "10000000000000000"},
        {"fromDouble -1e16", [] { Money::fromDouble(-1e16); }, "-10000000000000000"},
        {"fromDouble NaN", [] { Money::fromDouble(std::nan("")); }, "数値でない"},
        {"fromDouble inf", [] { Money::fromDouble(HUGE_VAL); }, "inf"},
        {"fromInt", [] { Money::fromInt(922337203685478LL); }, "922337203685478"},
        {"plus", [&] { (void)(big + Money::fromInt(100000000000000)); }, "1000000000000000"},
        {"minus", [&] { (void)(-big - Money::fromInt(100000000000000)); }, "-1000000000000000"},
        {"negate", [&] { (void)(-bottom); }, "92233720368547"},
        {"plus-assign", [&] { Money m = big; m += big; }, "1800000000000000"},
        {"minus-assign", [&] { Money m = -big; m -= big; }, "-1800000000000000"},
        {"toInt double", [] { (void)Value(1e19).toInt(); }, "10000000000000000000"},
        {"toInt text", [] { (void)Value(QStringLiteral("-1e30")).toInt(); }, "e+30"},
        {"toMoney", [] { (void)Value(1e16).toMoney(); }, "10000000000000000"},
    };
    for (const auto& r : refused) {
        try {
            r.run();
            ADD_FAILURE() << r.what << ": no error";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.named))) << r.what << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(Money::fromDouble(-900000000000000.0).toString(), QStringLiteral("-900000000000000"));
    EXPECT_EQ(Money::fromInt(-922337203685477LL).toString(), QStringLiteral("-922337203685477"));
    EXPECT_EQ((top - Money::fromRaw(1) + Money::fromRaw(1)).raw(), top.raw());
    EXPECT_EQ(Value(9.2e18).toInt(), std::int64_t(9.2e18));
    EXPECT_EQ(Value(QStringLiteral("-2.5")).toInt(), -2);
}

}  // namespace
