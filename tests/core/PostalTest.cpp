/*
 * Tests the postal-code lookup Get住所from郵便番号 against a dictionary database. The fixture fills that
 * database from a slice of the postal CSV. The cases cover first-row-wins, Null address parts,
 * absent or unreadable dictionary files, and a dictionary path configured in the 管理 table.
 * BuildYubinDictionary makes the dictionary from packaged code files, and the start-up copy of it
 * into the data folder is checked too.
 */
#include "CoreFixture.h"

#include "app/core/YubinDictionary.h"
#include "app/core/postal.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Splits one line of Japan Post's CSV (quoted fields hold no commas there).
QStringList csvFields(const QString& line) {
    QStringList out;
    for (QString f : line.split(u',')) {
        // Strips one pair of surrounding quotes; a field that is a lone quote character is kept as
        // it is.
        if (f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"')) f = f.mid(1, f.size() - 2);
        out << f;
    }
    return out;
}

class Postal : public CoreTest {
protected:
    // Fills the dictionary at path from a slice of the Tokyo postal file.
    static void fillDictionary(const QString& path) {
        Workspace ws;
        ASSERT_TRUE(ws.open(path, QString()).dataError.isEmpty());
        QFile f(QStringLiteral(VKT_FIXTURES_DIR "/core/postal_tokyo_slice.csv"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QStringList c = csvFields(in.readLine());
            // Lines with too few columns are skipped. Column 2 is stored as the code, and columns
            // 6 to 8 as the three address parts.
            if (c.size() < 9) continue;
            ws.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values (?, ?, ?, ?)"_s,
                              {c[2], c[6], c[7], c[8]});
        }
    }
};

TEST_F(Postal, AddressOfTheFirstRowOfTheCode) {
    fillDictionary(DataEnv.YubinFilePath);
    using S = std::optional<QString>;
    EXPECT_EQ(Get住所from郵便番号(u"1020072"_s), S(u"東京都千代田区飯田橋"_s));
    // A hyphen in the code is accepted.
    EXPECT_EQ(Get住所from郵便番号(u"100-0005"_s), S(u"東京都千代田区丸の内（次のビルを除く）"_s));
    // Several municipalities share these codes: the first row wins.
    EXPECT_EQ(Get住所from郵便番号(u"1900100"_s), S(u"東京都あきる野市以下に掲載がない場合"_s));
    EXPECT_EQ(Get住所from郵便番号(u"1980000"_s), S(u"東京都青梅市以下に掲載がない場合"_s));
    EXPECT_EQ(Get住所from郵便番号(u"9999999"_s), std::nullopt);
    EXPECT_EQ(Get住所from郵便番号(u""_s), std::nullopt);
    // Quote and percent inputs find nothing, because the code is matched as a bound value, not as
    // a pattern.
    EXPECT_EQ(Get住所from郵便番号(u"1020072' or '1'='1"_s), std::nullopt);
    EXPECT_EQ(Get住所from郵便番号(u"1020%"_s), std::nullopt);
    // A plain miss shows no message box.
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(Postal, NullPartsAddNothing) {
    Workspace ws;
    ASSERT_TRUE(ws.open(DataEnv.YubinFilePath, QString()).dataError.isEmpty());
    ws.data().execute(u"insert into 郵便番号 (番号, 県漢字, 市町村漢字, 町名漢字) values "
                      u"('0600000', '北海道', '札幌市中央区', NULL), ('0000001', NULL, NULL, NULL)"_s);
    ws.close();
    // A Null part is skipped, and a row of only Nulls gives empty text rather than no value.
    EXPECT_EQ(Get住所from郵便番号(u"0600000"_s), std::optional<QString>(u"北海道札幌市中央区"_s));
    EXPECT_EQ(Get住所from郵便番号(u"0000001"_s), std::optional<QString>(u""_s));
}

TEST_F(Postal, LookupNeverChangesTheDictionary) {
    fillDictionary(DataEnv.YubinFilePath);
    QFile f(DataEnv.YubinFilePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    ASSERT_TRUE(Get住所from郵便番号(u"1020072"_s).has_value());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lookup does not write to the file: its bytes are identical afterwards.
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(Postal, MissingDictionaryIsReportedAndNotMade) {
    ASSERT_TRUE(QFile::remove(DataEnv.YubinFilePath));
    EXPECT_EQ(Get住所from郵便番号(u"1020072"_s), std::nullopt);
    // The absent file produces exactly one message box, which names the dictionary, and the lookup
    // does not create the file.
    ASSERT_EQ(boxes.Shown().size(), 1);
    EXPECT_NE(boxes.Shown()[0].text.indexOf(u"郵便番号辞書"_s), -1);
    EXPECT_FALSE(QFileInfo::exists(DataEnv.YubinFilePath));
}

TEST_F(Postal, UnreadableDictionaryGivesNothingQuietly) {
    ASSERT_TRUE(QFile::remove(DataEnv.YubinFilePath));
    {
        QFile f(DataEnv.YubinFilePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a database file, only text\n");
    }
    EXPECT_EQ(Get住所from郵便番号(u"1020072"_s), std::nullopt);
    // A database without the table: likewise.
    const QString other = folder.file(u"empty.mdb"_s);
    createDatabaseFile(other, u"create table t (a TEXT(1));"_s);
    DataEnv.YubinFilePath = other;
    // Both a file that is not a database and a database without the table give no value, and no
    // message is shown.
    EXPECT_EQ(Get住所from郵便番号(u"1020072"_s), std::nullopt);
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(Postal, ConfiguredDictionaryOutsideTheDataFolder) {
    const QString outside = folder.file(u"elsewhere/yubin2000.mdb"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(outside).path()));
    ASSERT_TRUE(QFile::copy(DataEnv.YubinFilePath, outside));
    fillDictionary(outside);
    DataEnv.WorkDB.execute(u"insert into 管理 (YubinPath) values (?)"_s, {outside});
    const QString inFolder = DataEnv.YubinFilePath;
    stop();
    ASSERT_TRUE(QFile::remove(inFolder));
    // YubinPath in 管理 is read at start-up. After a restart with the in-folder file removed,
    // DataEnv points to the outside copy, and the in-folder copy is not made again.
    ASSERT_TRUE(start().isEmpty());
    EXPECT_EQ(DataEnv.YubinFilePath, outside);
    EXPECT_EQ(Get住所from郵便番号(u"1010047"_s), std::optional<QString>(u"東京都千代田区内神田"_s));
    EXPECT_TRUE(boxes.Shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inFolder));
}

}  // namespace

namespace {

using PostalDictionary = CoreTest;

TEST_F(PostalDictionary, BuiltFromThePackagedCodes) {
    const QString out = folder.file(u"yubin2000.mdb"_s);
    // Five codes are written, and the temporary .building file is gone afterwards.
    EXPECT_EQ(BuildYubinDictionary(QStringLiteral(VKT_FIXTURES_DIR "/core/jpostal"), out), 5);
    DataEnv.YubinFilePath = out;
    EXPECT_EQ(Get住所from郵便番号(u"1000005"_s), std::optional<QString>(u"東京都千代田区丸の内"_s));
    EXPECT_EQ(Get住所from郵便番号(u"198-0000"_s), std::optional<QString>(u"東京都青梅市"_s));
    EXPECT_FALSE(QFileInfo::exists(out + u".building"_s));
}

TEST_F(PostalDictionary, NoSourceGivesAnEmptyDictionary) {
    const QString out = folder.file(u"empty/yubin2000.mdb"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(out).path()));
    // An absent source folder still yields a readable, empty database, whose misses show no
    // message.
    EXPECT_EQ(BuildYubinDictionary(folder.file(u"no-such-folder"_s), out), 0);
    EXPECT_TRUE(checkDatabaseFile(out).isEmpty());
    DataEnv.YubinFilePath = out;
    EXPECT_EQ(Get住所from郵便番号(u"1000005"_s), std::nullopt);
    EXPECT_TRUE(boxes.Shown().isEmpty());
}

TEST_F(PostalDictionary, FirstStartCopiesTheShippedDictionary) {
    // A program folder with a dictionary beside the program and no data yet.
    TempProgramFolder program;
    BuildYubinDictionary(QStringLiteral(VKT_FIXTURES_DIR "/core/jpostal"), program.file(u"yubin2000.mdb"_s));
    CloseDatabases();
    // RunStartUp copies the dictionary found beside the program into the data folder.
    ASSERT_TRUE(RunStartUp(program.path()).isEmpty());
    EXPECT_EQ(QFileInfo(DataEnv.YubinFilePath).path(), QFileInfo(program.dataFolder() + u"x"_s).path());
    EXPECT_EQ(Get住所from郵便番号(u"1020072"_s), std::optional<QString>(u"東京都千代田区飯田橋"_s));

    // A dictionary already in the data folder is never replaced.
    BuildYubinDictionary(folder.file(u"none"_s), program.file(u"yubin2000.mdb"_s));
    CloseDatabases();
    ASSERT_TRUE(RunStartUp(program.path()).isEmpty());
    EXPECT_EQ(Get住所from郵便番号(u"1020072"_s), std::optional<QString>(u"東京都千代田区飯田橋"_s));
}

}  // namespace
