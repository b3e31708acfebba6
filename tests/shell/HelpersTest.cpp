/*
 * Checks the shell's small helpers one at a time: progress stepping on the shared Progress value,
 * column letters turned into numbers, path splitting, cutting text at a delimiter, trimming a text
 * box to a length, finding the first checked row of a recordset, and a date box whose calendar
 * follows the program's day. Three tests are table driven, with one case per line. FindMarked uses
 * the fixture's open work file, and the last test uses the fixture's settable today.
 */
#include "ShellFixture.h"

#include "app/shell/ControlHelpers.h"
#include "app/base/SharedHelpers.h"
#include "platform/text/DateText.h"
#include "platform/ui/DateBox.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Each case gives a record count, the step StepProgress should derive from it, and the counts at
// which the value should rise. For example, 100 records give a step of 11, so the rises come at
// 11, 22, … 99: nine rises of ten, taking the value from 10 to 100.
TEST(StepProgress, RisesByTenEveryNinthOfTheRecords) {
    struct Case { qint64 total; qint64 step; std::vector<qint64> risesAt; };
    const Case cases[] = {
        {100, 11, {11, 22, 33, 44, 55, 66, 77, 88, 99}},
        {13, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, 1, {1, 2, 3, 4}},
        // Far beyond a 16-bit step.
        {5'000'000, 555'556, {555'556, 1'111'112, 1'666'668, 2'222'224, 2'777'780, 3'333'336, 3'888'892, 4'444'448, 5'000'004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Progress = {c.total, 10, 0};
        std::vector<qint64> rises;
        qint64 last = Progress.ProgressValue;
        // The loop runs past the total when the last expected rise lies beyond it, as 5,000,004
        // does for 5,000,000 records, so that rise is seen too.
        for (qint64 n = 1; n <= std::max<qint64>(c.total, c.risesAt.back()); ++n) {
            // Only the counts around a step matter for the long case.
            if (c.total > 1000 && n % c.step != 0 && n % c.step != 1) continue;
            StepProgress(n);
            if (Progress.ProgressValue != last) rises.push_back(n);
            last = Progress.ProgressValue;
        }
        EXPECT_EQ(Progress.ProgressStep, c.step);
        std::vector<qint64> want = c.risesAt;
        if (want.size() > 9) want.resize(9);
        EXPECT_EQ(rises, want);
        EXPECT_EQ(Progress.ProgressValue, 10 + 10 * qint64(want.size()) > 100 ? 100 : 10 + 10 * qint64(want.size()));
    }
    Progress = {0, 10, 0};
    StepProgress(1);
    EXPECT_EQ(Progress.ProgressValue, 10);
    // The value starts at 95, so one rise would pass 100. It stops at 100 and stays there on the
    // next count.
    Progress = {13, 95, 0};
    StepProgress(1);
    EXPECT_EQ(Progress.ProgressValue, 100);
    StepProgress(2);
    EXPECT_EQ(Progress.ProgressValue, 100);
    // Progress is a global that outlives this test, so it is emptied before leaving.
    Progress = {};
}

TEST(Get列番号, LettersOfAnyWidthAndCase) {
    // Letters of either width and either case count alike, with two letters at most. "ＩＶ" is 9 ×
    // 26 + 22 = 256. Three letters, digits, blanks, mixed text, an empty string and katakana all
    // give 0.
    const std::pair<const char*, qint32> cases[] = {
        {"A", 1}, {"Z", 26}, {"AA", 27}, {"AZ", 52}, {"ZZ", 702}, {"Ａ", 1}, {"a", 1}, {"ａ", 1},
        {"aＢ", 28}, {"ＩＶ", 256}, {"ABC", 0}, {"1", 0}, {" ", 0}, {"A1", 0}, {"", 0}, {"ア", 0},
    };
    for (const auto& [label, n] : cases) EXPECT_EQ(Get列番号(QString::fromUtf8(label)), n) << label;
}

TEST(SplitPath, AtTheLastSeparatorOfEitherKind) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\data\\顧客.csv", "C:\\data", "顧客.csv"},
        {"C:\\顧客.xls", "C:", "顧客.xls"},
        {"/home/user/data/顧客.csv", "/home/user/data", "顧客.csv"},
        {"/home/user\\sub/file.txt", "/home/user\\sub", "file.txt"},
        {"file.txt", "", "file.txt"},
        {"C:\\data\\", "C:\\data", ""},
        {"", "", ""},
    };
    for (const auto& [path, folder, file] : cases) {
        // Both outputs start non-empty, so each case shows they are overwritten, empty results
        // included.
        QString f = QStringLiteral("x"), n = QStringLiteral("y");
        SplitPath(QString::fromUtf8(path), f, n);
        EXPECT_EQ(f, QString::fromUtf8(folder)) << path;
        EXPECT_EQ(n, QString::fromUtf8(file)) << path;
    }
}

TEST(CutString, AtTheFirstDelimiterByMode) {
    auto cut = [](const char* t, const char* d, int m) { return CutString(QString::fromUtf8(t), QString::fromUtf8(d), m); };
    // On "O'Neil's", mode 0 keeps what follows the first quote, mode 1 drops just that quote, mode
    // 2 keeps what precedes it, and mode 3 gives a null value.
    EXPECT_EQ(cut("O'Neil's", "'", 0), Value(QStringLiteral("Neil's")));
    EXPECT_EQ(cut("O'Neil's", "'", 1), Value(QStringLiteral("ONeil's")));
    EXPECT_EQ(cut("O'Neil's", "'", 2), Value(QStringLiteral("O")));
    EXPECT_TRUE(cut("O'Neil", "'", 3).isNull());
    for (int mode : {0, 1, 2, 3}) EXPECT_EQ(cut("山田商店", "'", mode), Value(QStringLiteral("山田商店")));
    // An empty delimiter acts as a cut at the first character: mode 2 gives an empty string, and
    // modes 0 and 1 drop that character.
    EXPECT_EQ(cut("abc", "", 2), Value(QString()));
    EXPECT_EQ(cut("abc", "", 0), Value(QStringLiteral("bc")));
    EXPECT_EQ(cut("abc", "", 1), Value(QStringLiteral("bc")));
    EXPECT_EQ(cut("", "", 2), Value(QString()));
    EXPECT_EQ(cut("abc", "BC", 2), Value(QStringLiteral("abc")));  // case counts

    const QString withNul = QStringLiteral("C:\\path") + QChar(0) + QStringLiteral("rest");
    EXPECT_EQ(CutString(withNul, 0, 2), Value(QStringLiteral("C:\\path")));
    EXPECT_TRUE(CutString(QString(QChar(0)) + QStringLiteral("x"), 0, 2).isNull());
    EXPECT_TRUE(CutString(QString(), 0, 2).isNull());
    EXPECT_EQ(CutString(QStringLiteral("a0b"), 0, 1), Value(QStringLiteral("ab")));
}

TEST(ChkTextLength, CutsToHalfTheLimitInCharacters) {
    // The limit allows half as many characters, whatever their width: 40 allows 20 of あ or of
    // ASCII letters, and 50 allows 25. True means the text fit; false means it was cut to the
    // allowed length.
    QLineEdit box;
    box.setText(QString(20, u'あ'));
    EXPECT_TRUE(ChkTextLength(&box, 40));
    EXPECT_EQ(box.text().size(), 20);
    box.setText(QStringLiteral("abcdefghijklmnopqrstu"));
    EXPECT_FALSE(ChkTextLength(&box, 40));
    EXPECT_EQ(box.text(), QStringLiteral("abcdefghijklmnopqrst"));
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QString(26, u'ア'));
    EXPECT_FALSE(ChkTextLength(&combo, 50));
    EXPECT_EQ(combo.currentText(), QString(25, u'ア'));
}

using FindMarked = ShellFixture;

// 三 is the first checked row although 四 is checked too. A find returns 1 and leaves the recordset
// on that row; it returns 0 when no row is checked or the field does not exist.
TEST_F(FindMarked, FirstCheckedRowOrNone) {
    DataEnv.WorkDB.execute(QStringLiteral("create table wMark (名称 TEXT(20), 選択 BIT)"));
    for (const auto& [name, on] : {std::pair{"一", false}, {"二", false}, {"三", true}, {"四", true}})
        DataEnv.WorkDB.execute(QStringLiteral("insert into wMark values (?, ?)"), {QString::fromUtf8(name), on});
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from wMark order by rowid"));
    EXPECT_EQ(FindMarkedRow(rs, QStringLiteral("選択")), 1);
    EXPECT_EQ(rs.value(QStringLiteral("名称")), Value(QStringLiteral("三")));
    DataEnv.WorkDB.execute(QStringLiteral("update wMark set 選択 = 0"));
    Recordset none = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from wMark"));
    EXPECT_EQ(FindMarkedRow(none, QStringLiteral("選択")), 0);
    EXPECT_EQ(FindMarkedRow(none, QStringLiteral("no such field")), 0);
}

}  // namespace

// The platform's own "today" follows the program's clock, so an empty date
// box opens its calendar on the program's day, not the machine's.
class ProgramTodayTest : public AppFixture {};

TEST_F(ProgramTodayTest, EmptyDateBoxCalendarOpensOnTheProgramsDay) {
    setToday(QDate(2031, 2, 3));
    EXPECT_EQ(ProgramToday(), QDate(2031, 2, 3));
    DateBox box;
    box.show();
    box.ShowCalendar();
    ASSERT_NE(box.Calendar(), nullptr);
    EXPECT_EQ(box.Calendar()->Days()->yearShown(), 2031);
    EXPECT_EQ(box.Calendar()->Days()->monthShown(), 2);
}
