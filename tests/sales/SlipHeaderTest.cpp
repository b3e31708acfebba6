// The sales slip's header rules without windows: the due dates it proposes,
// the customer list and the customer-detail panel's master row.
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/dates.h"
#include "app/sales/SlipHeader.h"
#include "platform/db/Database.h"
#include "support/AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

class SlipHeader : public AppFixture {
protected:
    // The column name is pasted into the SQL with arg, while the customer name is bound as a
    // parameter.
    Value master(const QString& name, const QString& column) {
        return DataEnv.DataDB.scalar(u"select %1 from 顧客マスタ where 名称 = ?"_s.arg(column), {Value(name)});
    }
};

// The worked examples of the due-date rule, each also with the word the
// customer-detail panel stores for it.
TEST_F(SlipHeader, DueDatesOfTheWorkedExamples) {
    struct Case {
        const char16_t* date;
        int closing, payment;
        QString month, other;
        std::optional<QString> due;
    };
    // An expected due date is the day with the time 23:59:50 appended.
    auto at = [](const char16_t* d) { return std::optional<QString>(QString::fromUtf16(d) + u" 23:59:50"_s); };
    const Case cases[] = {
        {u"2024/05/10", 20, 25, u"同月"_s, u"当月"_s, at(u"2024/05/25")},
        {u"2024/01/15", 31, 10, u"翌月"_s, u"翌月"_s, at(u"2024/02/10")},
        {u"2024/01/25", 20, 31, u"翌月"_s, u"翌月"_s, at(u"2024/03/31")},
        {u"2023/12/05", 31, 30, u"翌々月"_s, u"翌々月"_s, at(u"2024/02/29")},
        {u"2024/05/10", 20, 10, u"３ヶ月"_s, u"３カ月"_s, at(u"2024/08/10")},
        {u"2024/05/10", 20, 10, u"６カ月"_s, u"６カ月"_s, at(u"2024/11/10")},
        {u"2024/05/10", 20, 10, QString(), QString(), std::nullopt},
        // February: 29 and 30 fall on its last day, 28 stays.
        {u"2023/01/10", 20, 29, u"翌月"_s, u"翌月"_s, at(u"2023/02/28")},
        {u"2024/01/10", 20, 29, u"翌月"_s, u"翌月"_s, at(u"2024/02/29")},
        {u"2023/01/10", 20, 30, u"翌月"_s, u"翌月"_s, at(u"2023/02/28")},
        {u"2024/01/10", 20, 30, u"翌月"_s, u"翌月"_s, at(u"2024/02/29")},
        {u"2023/01/10", 20, 28, u"翌月"_s, u"翌月"_s, at(u"2023/02/28")},
    };
    // Each case runs once with each spelling of the month word, and both spellings must give the
    // same result.
    for (const Case& c : cases)
        for (const QString& month : {c.month, c.other})
            EXPECT_EQ(Calc入金予定日(QString::fromUtf16(c.date), c.closing, c.payment, month), c.due)
                << QString::fromUtf16(c.date).toStdString() << " " << month.toStdString();
    // None of the cases above may raise a message box.
    EXPECT_TRUE(boxes.Shown().isEmpty());

    // With closing day 20 and payment day 20 in the same month, the rule finds no date. It returns
    // nullopt and shows one box with an empty title.
    for (const QString& month : {u"同月"_s, u"当月"_s}) {
        // The boxes are cleared each round, so Shown counts only this call's box.
        boxes.Clear();
        EXPECT_EQ(Calc入金予定日(u"2024/05/10"_s, 20, 20, month), std::nullopt);
        ASSERT_EQ(boxes.Shown().size(), 1);
        EXPECT_EQ(boxes.Last().text, "締日、支払日、支払月の設定が矛盾してます。確認してください");
        EXPECT_EQ(boxes.Last().title, "");
    }
}

TEST_F(SlipHeader, CustomerListOrders) {
    const auto add = [](const QString& name, const Value& day, const QString& kana, bool quick) {
        DataEnv.DataDB.execute(u"insert into 顧客マスタ (名称, 登録日, ふりがな, クイック) values (?, ?, ?, ?)"_s,
                               {Value(name), day, Value(kana), Value(quick)});
    };
    add(u"B"_s, Value(QDate(2022, 1, 1)), u"か"_s, false);
    add(u"A"_s, Value(QDate(2021, 1, 1)), u"さ"_s, true);
    // C has no registration date, which decides where it sorts.
    add(u"C"_s, Value(), u"あ"_s, true);
    // In 登録順, the row without a date comes first, then A (2021), then B (2022).
    EXPECT_EQ(Read顧客名List(u"しない"_s, u"登録順"_s), QStringList({u"C"_s, u"A"_s, u"B"_s})) << "no date first";
    // In 新規登録順 the newest comes first, and the row without a date comes last.
    EXPECT_EQ(Read顧客名List(u"すべて"_s, u"新規登録順"_s), QStringList({u"B"_s, u"A"_s, u"C"_s}));
    // By ふりがな the order is あ, か, さ, which gives C, B, A.
    EXPECT_EQ(Read顧客名List(u"すべて"_s, u"ふりがな"_s), QStringList({u"C"_s, u"B"_s, u"A"_s}));
    // Only the two quick customers, A and C, are listed.
    EXPECT_EQ(Read顧客名List(u"クイック"_s, QString()), QStringList({u"C"_s, u"A"_s}));
}

TEST_F(SlipHeader, PanelRowByItsNameOnly) {
    自社情報Rec s;
    s.税区分 = u"外税"_s;
    s.税端数 = u"切り捨て"_s;
    s.税処理 = u"伝票"_s;
    s.売上区分 = u"売掛"_s;
    顧客詳細Rec r;
    // The quote, percent sign and underscore check that the name is matched as plain text.
    r.名称 = u"O'Brien 100%_x"_s;
    r.住所1 = u"東京"_s;
    r.締日 = Value(31);
    Entry顧客詳細Row(r, s, QDate(2024, 5, 2));
    EXPECT_EQ(master(r.名称, u"住所1"_s).toString(), "東京");
    EXPECT_EQ(master(r.名称, u"登録日"_s).toDate().date(), QDate(2024, 5, 2));
    // r gave no 支払日, so the stored one stays Null.
    EXPECT_TRUE(master(r.名称, u"支払日"_s).isNull());

    // Another letter case is the same customer: updated in place, the stored
    // days kept where the boxes are empty.
    r.名称 = u"o'brien 100%_X"_s;
    r.住所1 = u"大阪"_s;
    r.締日 = Value();
    // A 登録日 given in the record replaces the stored date, as the check below shows.
    r.登録日 = QDate(2019, 1, 1);
    Entry顧客詳細Row(r, s, QDate(2024, 5, 2));
    EXPECT_EQ(DataEnv.DataDB.scalar(u"select count(*) from 顧客マスタ"_s).toInt(), 1);
    EXPECT_EQ(master(r.名称, u"名称"_s).toString(), "o'brien 100%_X");
    EXPECT_EQ(master(r.名称, u"住所1"_s).toString(), "大阪");
    EXPECT_EQ(master(r.名称, u"締日"_s).toInt(), 31);
    EXPECT_EQ(master(r.名称, u"登録日"_s).toDate().date(), QDate(2019, 1, 1));

    // The read uses a third letter case. r never set 税区分, yet 外税, the value in s, comes back.
    const std::optional<顧客詳細Rec> read = Read顧客詳細Row(u"O'BRIEN 100%_x"_s, s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->締日.toInt(), 31);
    EXPECT_TRUE(read->支払日.isNull());
    EXPECT_EQ(read->税区分, "外税");
    // The % is not taken as a wildcard, so no row matches.
    EXPECT_FALSE(Read顧客詳細Row(u"O'Brien%"_s, s)) << "no pattern matching";
}

}  // namespace
