// Every day of a partner taxed per invoice lies in exactly one tax period,
// whatever the closing day, on both ledgers: lines of 1,000 at 10 % on the
// 1st, the 15th and the 28th to 31st of every month from January 2027 (a
// common February) to May 2028 (a leap one) are posted one by one as a save
// posts them, and each period row must hold the tax of the lines of its own
// closing date, no more and no less.
#include "CoreFixture.h"

#include "app/base/PartySide.h"
#include "app/core/dates.h"
#include "app/core/period_tax.h"

#include <map>
#include <string>

using namespace Qt::StringLiterals;

namespace {

class ClosingPeriods : public CoreTest, public ::testing::WithParamInterface<const PartySide*> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        自社情報Rec& s = 自社情報Settings;
        s.税率 = 10, s.税率2 = 10, s.税実施 = Date(2019, 10, 1);
    }
};

// The closing date of a day, worked out apart from the code: a month closes
// on its c-th day, or its last day when it is shorter (c is 31 for 0, 31 and
// empty); a day after its month's closing date closes with the next month.
QDate closes(QDate day, int c) {
    auto e = [c](QDate m) { return QDate(m.year(), m.month(), std::min(c, m.daysInMonth())); };
    const QDate month(day.year(), day.month(), 1);
    return day <= e(month) ? e(month) : e(month.addMonths(1));
}

TEST_P(ClosingPeriods, EveryDayInOnePeriodAndEveryLineTaxedOnce) {
    const PartySide& side = *GetParam();
    const QString ledger = QString::fromUtf16(side.ledger);
    QString columns = QString::fromUtf16(side.ledgerParty);
    if (side.alsoParty) columns += u", "_s + QString::fromUtf16(side.alsoParty);
    const QString insert = u"insert into %1 (%2, 日付, 伝票番号, 伝票区分, 行番号, 金額, 税区分, 税処理) "
                           u"values (?, %3?, ?, ?, 0, 1000, '外税', '請求書')"_s.arg(ledger, columns,
                                                                                   side.alsoParty ? u"?, "_s : QString());
    std::vector<QDate> days;
    for (QDate m(2027, 1, 1); m <= QDate(2028, 5, 1); m = m.addMonths(1))
        for (int d : {1, 15, 28, 29, 30, 31})
            if (d <= m.daysInMonth()) days.push_back(QDate(m.year(), m.month(), d));
    const QTime at(10, 0);

    struct Case { const char* what; Value closing; int c; };
    const Case cases[] = {
        {"0", 0, 31}, {"1", 1, 1}, {"15", 15, 15}, {"28", 28, 28}, {"29", 29, 29},
        {"30", 30, 30}, {"31", 31, 31}, {"Null", Value(), 31}, {"empty", u""_s, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString name = u"甲"_s + QString::fromLatin1(k.what);
        Transaction t(DataEnv.Ws);
        int number = 0;
        std::map<std::string, std::int64_t> expected;  // closing date -> tax of its lines
        for (const QDate& d : days) {
            Params p{name};
            if (side.alsoParty) p.push_back(name);
            for (const Value& v : {Value(Date(d, at)), Value(++number), Value(side.lineKind)}) p.push_back(v);
            exec(insert, p);
            Calc消費税(side, name, Value(Date(d, at)), u"切り捨て"_s, k.closing);
            expected[closes(d, k.c).toString(Qt::ISODate).toStdString()] += 100;
        }
        t.commit();

        std::map<std::string, std::int64_t> rows;
        for (Cursor c = DataEnv.DataDB.openCursor(
                 u"select 日付, 金額, 伝票区分 from %1 where %2 = ? and 伝票区分 in (?, ?)"_s.arg(
                     ledger, QString::fromUtf16(side.ledgerParty)),
                 {name, 伝票区分Code::期間消費税, side.periodIncludedKind});
             !c.eof(); c.moveNext()) {
            const Date when = c.value(0).toDate();
            EXPECT_EQ(when.time(), QTime(23, 59, 50));
            EXPECT_EQ(c.value(2).toInt(), 伝票区分Code::期間消費税);
            const std::string day = when.date().toString(Qt::ISODate).toStdString();
            EXPECT_FALSE(rows.contains(day)) << "two rows of " << day;
            rows[day] = c.value(1).toInt();
        }
        EXPECT_EQ(rows, expected);

        // Each day from the first slip's to the last one's lies in the period
        // that ends on its own closing date, and the periods follow each other
        // without a gap or an overlap.
        std::optional<期間> before;
        for (QDate d = days.front(); d <= days.back(); d = d.addDays(1)) {
            const auto p = Get消費税期間(side, name, Value(Date(d)), k.closing);
            ASSERT_TRUE(p) << d.toString(Qt::ISODate);
            EXPECT_EQ(p->終了.date().toString(Qt::ISODate), closes(d, k.c).toString(Qt::ISODate)) << d.toString(Qt::ISODate);
            EXPECT_LE(p->開始.date(), d) << d.toString(Qt::ISODate);
            if (before && before->終了.date() != p->終了.date())
                EXPECT_EQ(p->開始.date().toString(Qt::ISODate), before->終了.date().addDays(1).toString(Qt::ISODate))
                    << d.toString(Qt::ISODate);
            before = p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLedgers, ClosingPeriods, ::testing::Values(&kSales, &kPurchase),
                         [](const auto& info) { return info.param == &kSales ? "Sales" : "Purchase"; });

}  // namespace
