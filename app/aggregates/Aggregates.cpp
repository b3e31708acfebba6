/*
 * Each `Read…` function empties its work tables, queries the main data file, computes totals and
 * percentage shares in memory, and writes its rows to the work file in one transaction on
 * `DataEnv.Ws`. It returns the totals to the screen. Progress goes to the optional callback
 * through `step`; the daily and monthly reads also advance the shared `Progress` through
 * `StepProgress`. Calendar months come from `Get締め期間` with an offset of 0, turned into a `集計期間` by
 * `periodOf`.
 */
#include "app/aggregates/Aggregates.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/core/dates.h"
#include "app/core/ledger.h"
#include "app/base/SharedHelpers.h"
#include "platform/db/Database.h"
#include "platform/text/DateText.h"
#include "platform/text/Format.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

集計期間 periodOf(const std::optional<締め期間>& p) {
    // When `Get締め期間` gives no period, both ends come back empty.
    if (!p) return {};
    return {Date::parse(p->開始日).date(), Date::parse(p->終了日).date()};
}

集計期間 monthOf(QDate day) { return periodOf(Get締め期間(Value(Date(day)), Value(0))); }

// An empty callback means no progress is reported.
void step(const AggregateProgress& progress, int v) {
    if (progress) progress(v);
}

// Ledger rows of the whole days from `from` to `to`.
Value dayStart(QDate d) { return Value(Date(d, QTime(0, 0, 0))); }
// Ranges compared with `<=` against this value include rows stamped up to the day's last second.
Value dayEnd(QDate d) { return Value(Date(d, QTime(23, 59, 59))); }

}  // namespace

集計期間 Default順位期間(const 集計期間& shown) {
    // If only a start on the 10th is shown, the result runs from the 10th to the last day of that
    // month; if only an end is shown, it runs from the first of the end's month to that end.
    if (!shown.開始 && !shown.終了) return monthOf(Today());
    if (shown.開始 && !shown.終了) return {shown.開始, monthOf(*shown.開始).終了};
    if (!shown.開始) return {monthOf(*shown.終了).開始, shown.終了};
    return shown;
}

集計期間 Move集計月(QDate start, int months) {
    const auto moved = AddDate(Value(Date(start)), u"m"_s, months);
    // If `AddDate` fails, the period is empty, and `StepMonth` then leaves the boxes untouched.
    if (!moved) return {};
    return periodOf(Get締め期間(Value(*moved), Value(0)));
}

// Only the full-width digit strings match; half-width "10" falls through to 999999.
int 順位上限(const QString& shown) {
    if (shown == u"１０") return 10;
    if (shown == u"５０") return 50;
    if (shown == u"１００") return 100;
    return 999999;
}

QStringList Read商品区分一覧() {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select sname from コードマスタ where kcode = '商品区分' order by code"_s);
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) out << c.value(0).toString();
    return out;
}

void Clear商品順位Table() { DataEnv.WorkDB.execute(u"delete from w商品別売上順位"_s); }

順位合計 Read商品順位(const 商品順位Filter& f, const AggregateProgress& progress) {
    Clear商品順位Table();
    const QString ledger = f.売上 ? u"顧客元帳"_s : u"仕入元帳"_s;
    // The value bound to `伝票区分`: 1 with the customer ledger, 3 with the supplier ledger.
    const int kind = f.売上 ? 1 : 3;
    struct Row {
        QString name;
        Value amount, quantity;
    };
    std::vector<Row> rows;
    順位合計 total;
    {
        // The two dates and the kind fill the first three placeholders; the category is appended
        // only when its clause is added.
        Params p{dayStart(f.開始), dayEnd(f.終了), kind};
        QString sql = u"select 商品名, sum(金額) from %1 where 日付 >= ? and 日付 <= ? and 伝票区分 = ?"_s.arg(ledger);
        if (!f.商品区分.isEmpty()) {
            sql += u" and 商品区分 = ?"_s;
            p.push_back(f.商品区分);
        }
        sql += u" and 金額 <> 0 group by 商品名"_s;
        for (Cursor c = DataEnv.DataDB.openCursor(sql, p); !c.eof(); c.moveNext()) {
            rows.push_back({c.value(0).isNull() ? QString() : c.value(0).toString(), c.value(1), Value()});
            // The amount total covers every grouped product, including any cut off later by `上限`.
            if (!c.value(1).isNull()) total.金額 += c.value(1).toMoney();
        }
    }
    step(progress, 60);
    {
        // Every line of the name and kind: no category, no amount condition.
        QHash<QString, Value> quantities;
        // This query has neither the category nor the `金額 <> 0` condition, so a product's quantity
        // can include lines its amount left out.
        const QString sql = u"select 商品名, sum(数量) from %1 where 日付 >= ? and 日付 <= ? and 伝票区分 = ? "
                            u"and 商品名 is not null group by 商品名"_s.arg(ledger);
        for (Cursor c = DataEnv.DataDB.openCursor(sql, {dayStart(f.開始), dayEnd(f.終了), kind}); !c.eof(); c.moveNext())
            quantities.insert(c.value(0).toString(), c.value(1));
        for (Row& r : rows) {
            // A product missing from the quantity query gets a Null quantity and adds nothing to
            // the total.
            r.quantity = quantities.value(r.name);
            if (!r.quantity.isNull()) total.数量 += r.quantity.toDouble();
        }
    }
    step(progress, 70);
    // Null values sort last and larger values first, with ties by name. For example, amounts 500
    // "B", 500 "A" and Null "C" come out as A, B, C.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const Value& x = f.数量順 ? a.quantity : a.amount;
        const Value& y = f.数量順 ? b.quantity : b.amount;
        if (x.isNull() != y.isNull()) return y.isNull();
        if (!x.isNull() && x.toDouble() != y.toDouble()) return x.toDouble() > y.toDouble();
        return a.name < b.name;
    });
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    int rank = 1;
    for (const Row& r : rows) {
        // Ranks stop at `上限`, but the totals still cover every row read.
        if (rank > f.上限) break;
        Value share, quantityShare;
        // A share is a percentage of the full total: an amount of 250 against a total of 1000
        // gives 25.
        if (!r.amount.isNull() && total.金額.toDouble() != 0)
            share = r.amount.toMoney().toDouble() / total.金額.toDouble() * 100;
        if (!r.quantity.isNull() && total.数量 != 0) quantityShare = r.quantity.toDouble() / total.数量 * 100;
        work.execute(u"insert into w商品別売上順位 (no, 品名, 数量, 数量構成比, 金額, 構成比) values (?, ?, ?, ?, ?, ?)"_s,
                     {rank, r.name, r.quantity, quantityShare, r.amount.isNull() ? Value() : Value(r.amount.toMoney()),
                      share});
        ++rank;
    }
    t.commit();
    // `rank` is one past the last rank written, so this is the number of rows inserted.
    total.行数 = rank - 1;
    step(progress, 90);
    return total;
}

QStringList Read取引先区分一覧(bool customers) {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select sname from コードマスタ where kcode = ? order by code"_s,
                                              {customers ? u"顧客区分"_s : u"仕入先区分"_s});
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) out << c.value(0).toString();
    return out;
}

void Clear取引先順位Table() { DataEnv.WorkDB.execute(u"delete from w顧客別売上順位"_s); }

取引先順位結果 Read取引先順位(const 取引先順位Filter& f, const AggregateProgress& progress) {
    Clear取引先順位Table();
    const QString headers = f.売上 ? u"顧客元帳ヘッダ"_s : u"仕入元帳ヘッダ"_s;
    const QString category = f.売上 ? u"顧客区分"_s : u"仕入先区分"_s;
    struct Row {
        QString name;
        Value amount, slips;
    };
    std::vector<Row> rows;
    取引先順位結果 result;
    {
        // One pass: the amount over the slips of the category, the count over
        // every slip of the name; a name without a slip of the category drops.
        Params p;
        QString sql;
        if (f.区分.isEmpty()) {
            sql = u"select 名称, sum(税抜計), count(伝票番号) from %1 where 日付 >= ? and 日付 <= ? group by 名称"_s.arg(headers);
        } else {
            // The category limits only the amount and the `having` test, while `count(伝票番号)` still
            // counts every slip of the name. A name with no slip in the category is dropped by
            // `having`.
            sql = u"select 名称, sum(case when %2 = ? then 税抜計 end), count(伝票番号), "
                  u"sum(case when %2 = ? then 1 else 0 end) from %1 where 日付 >= ? and 日付 <= ? "
                  u"group by 名称 having sum(case when %2 = ? then 1 else 0 end) > 0"_s.arg(headers, category);
            // Both placeholders in the select list come before the `where` dates, and the third
            // one, for `having`, goes last; the pushes below follow that order.
            p = {f.区分, f.区分};
        }
        p.push_back(Value(Date(f.開始)));
        // The start is bound as a plain date while the end carries 23:59:59, so the end day is
        // fully included.
        p.push_back(Value(Date(f.終了, QTime(23, 59, 59))));
        if (!f.区分.isEmpty()) p.push_back(f.区分);
        for (Cursor c = DataEnv.DataDB.openCursor(sql, p); !c.eof(); c.moveNext()) {
            rows.push_back({c.value(0).isNull() ? QString() : c.value(0).toString(), c.value(1), c.value(2)});
            if (!c.value(1).isNull()) result.金額 += c.value(1).toMoney();
        }
    }
    step(progress, 40);
    step(progress, 70);
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.amount.isNull() != b.amount.isNull()) return b.amount.isNull();
        // Ties are compared in `Money` rather than as doubles.
        if (!a.amount.isNull() && a.amount.toMoney() != b.amount.toMoney()) return b.amount.toMoney() < a.amount.toMoney();
        return a.name < b.name;
    });
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    qint64 slips = 0;
    int rank = 1;
    for (const Row& r : rows) {
        if (rank > f.上限) break;
        Value share;
        if (!r.amount.isNull() && result.金額 != Money()) share = r.amount.toMoney().toDouble() / result.金額.toDouble() * 100;
        work.execute(u"insert into w顧客別売上順位 (no, 名称, 金額, 構成比, 伝票枚数) values (?, ?, ?, ?, ?)"_s,
                     {rank, r.name, r.amount.isNull() ? Value() : Value(r.amount.toMoney()), share, r.slips});
        // The slip count covers only the rows kept within `上限`; a Null count adds 0.
        slips += r.slips.isNull() ? 0 : r.slips.toInt();
        ++rank;
    }
    t.commit();
    result.行数 = rank - 1;
    // With no rows kept, the count is Null on the purchase side but 0 on the sales side.
    result.伝票数 = result.行数 > 0 || f.売上 ? Value(slips) : Value();
    return result;
}

namespace {

// Adds a sum to its total; a Null sum leaves the total as it is.
void addTo(Money& total, const Value& v) {
    if (!v.isNull()) total += v.toMoney();
}

Value moneyOrNull(const Value& v) { return v.isNull() ? Value() : Value(v.toMoney()); }

// Percent of the total; Null for an empty value, a 0 total or a 0 share.
Value shareOf(const Value& v, Money total) {
    // A share that computes to exactly 0 is also stored as Null, so a zero amount shows an empty
    // share.
    if (v.isNull() || total == Money()) return Value();
    const double s = v.toMoney().toDouble() / total.toDouble() * 100;
    return s == 0 ? Value() : Value(s);
}

// One day's or month's five sums: the slip headers' by slip date (`days`),
// the ledgers' money by moment (`moments`), each matched by `where`
// ("日付 = ?" or a range of two); Null when nothing matched.
struct PeriodSums {
    QDate first;
    Value sales, purchases, profit, received, paid;
};

// Header sums bind `days` (slip dates), while ledger money binds `moments` (timestamps); both use
// the same `where` clause.
PeriodSums readPeriod(const Database& data, QDate first, const QString& where, const Params& days,
                      const Params& moments) {
    return {first,
            data.scalar(u"select sum(金額) from 顧客元帳ヘッダ where "_s + where, days),
            data.scalar(u"select sum(金額) from 仕入元帳ヘッダ where "_s + where, days),
            data.scalar(u"select sum(粗利) from 顧客元帳ヘッダ where "_s + where, days),
            data.scalar(u"select sum(入金額) from 顧客元帳 where "_s + where, moments),
            data.scalar(u"select sum(出金額) from 仕入元帳 where "_s + where, moments)};
}

// Reads the sums of `count` periods (`read(i)` the i-th), adding them to
// the totals and counting the periods with sales; progress per period
// through StepProgress.
std::vector<PeriodSums> readPeriods(int count, const std::function<PeriodSums(int)>& read, 集計合計& t,
                                    const AggregateProgress& progress) {
    std::vector<PeriodSums> rows;
    for (int i = 0; i < count; ++i) {
        const PeriodSums& r = rows.emplace_back(read(i));
        if (!r.sales.isNull()) ++t.売上件数;
        addTo(t.売上, r.sales);
        addTo(t.仕入, r.purchases);
        addTo(t.粗利, r.profit);
        addTo(t.入金, r.received);
        addTo(t.出金, r.paid);
        // `StepProgress` updates the shared `Progress`, and the callback receives that value
        // rather than a percentage computed here.
        StepProgress(i);
        step(progress, int(Progress.ProgressValue));
    }
    return rows;
}

// One row a period into the work file by `insert`, in one transaction.
void writePeriods(const QString& insert, const std::vector<PeriodSums>& rows,
                  const std::function<Params(const PeriodSums&)>& values) {
    const Database work = DataEnv.WorkDB;
    Transaction tr(DataEnv.Ws);
    // All rows are written only after every period has been read, because the shares need the
    // final totals.
    for (const PeriodSums& r : rows) work.execute(insert, values(r));
    tr.commit();
}

}  // namespace

int 日計日数(QDate start) {
    // For example, a start on the 15th of a 30-day month gives 30 days. A start on the 31st before
    // a 30-day month stops at that month's 30th, because `addMonths` clamps the day.
    if (start.day() == 1) return start.daysInMonth();
    return int(start.daysTo(start.addMonths(1)));
}

void Clear日別集計Table() { DataEnv.WorkDB.execute(u"delete from w日別集計"_s); }

集計合計 Read日別集計(QDate start, const AggregateProgress& progress) {
    Clear日別集計Table();
    // Qt's `dayOfWeek` runs from 1 for Monday to 7 for Sunday; taking it `% 7` maps Sunday to 0,
    // the first character.
    static const QString weekdays = u"日月火水木金土"_s;
    const int n = 日計日数(start);
    // `ProgressTotal` is the day count, so `StepProgress(i)` is scaled against it.
    Progress.ProgressTotal = n;
    Progress.ProgressValue = 10;
    集計合計 t;
    const Database data = DataEnv.DataDB;
    const std::vector<PeriodSums> days = readPeriods(
        n,
        [&](int i) {
            const QDate d = start.addDays(i);
            // Ledger rows match only when their timestamp equals the day at exactly 23:59:59;
            // other times on that day are not counted.
            return readPeriod(data, d, u"日付 = ?"_s, {Value(Date(d))}, {Value(Date(d, QTime(23, 59, 59)))});
        },
        t, progress);
    writePeriods(u"insert into w日別集計 (日, 曜日, 売上金額, 構成比, 仕入金額, 仕入構成比, 粗利, 入金額, 出金額) "
                 u"values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 days, [&](const PeriodSums& r) -> Params {
                     return {Value(Date(r.first)), weekdays.mid(r.first.dayOfWeek() % 7, 1), moneyOrNull(r.sales),
                             shareOf(r.sales, t.売上), moneyOrNull(r.purchases), shareOf(r.purchases, t.仕入),
                             moneyOrNull(r.profit), moneyOrNull(r.received), moneyOrNull(r.paid)};
                 });
    const auto purchaseDays = std::count_if(days.begin(), days.end(), [](const PeriodSums& r) { return !r.purchases.isNull(); });
    // The averages divide by the days that had sales (or purchases), not by every listed day; with
    // no such day they stay Null.
    if (t.売上 != Money() && t.売上件数) t.売上平均 = t.売上.toDouble() / t.売上件数;
    if (t.仕入 != Money() && purchaseDays) t.仕入平均 = t.仕入.toDouble() / double(purchaseDays);
    return t;
}

QString 月テキスト(QDate day, bool era) {
    return era ? Format(Value(Date(day)), u"gee/mm"_s) : day.toString(u"yyyy/MM"_s);
}

std::optional<QDate> 月テキスト日(const QString& text) {
    // Blank or whitespace-only text yields none before any parsing.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const auto d = ReadMonthText(text);
    if (!d) return std::nullopt;
    // Whatever day `ReadMonthText` returns, the result is set to the 1st.
    return QDate(d->year(), d->month(), 1);
}

// If today falls in month M, the start is month M+1 of the year before, and twelve months from
// there end with M.
QDate 月計開始日() { return Today().addYears(-1).addMonths(1); }

void Clear月別集計Table() { DataEnv.WorkDB.execute(u"delete from w月別集計"_s); }

集計合計 Read月別集計(QDate start, bool era, const AggregateProgress& progress) {
    Clear月別集計Table();
    // Eleven is the last index of the twelve months, since `StepProgress` receives 0 to 11.
    Progress.ProgressTotal = 11;
    Progress.ProgressValue = 10;
    集計合計 t;
    const Database data = DataEnv.DataDB;
    const QDate first(start.year(), start.month(), 1);
    const std::vector<PeriodSums> months = readPeriods(
        12,
        [&](int i) {
            const QDate f = first.addMonths(i);
            // The month's last day is built from `daysInMonth`, so February and 30-day months end
            // correctly.
            const QDate l(f.year(), f.month(), f.daysInMonth());
            // The whole first day too: a slip payment dated the 1st belongs to its month.
            return readPeriod(data, f, u"日付 >= ? and 日付 <= ?"_s, {Value(Date(f)), Value(Date(l))},
                              {Value(Date(f, QTime(0, 0, 0))), Value(Date(l, QTime(23, 59, 59)))});
        },
        t, progress);
    writePeriods(u"insert into w月別集計 (月, 売上金額, 売上構成比, 仕入金額, 仕入構成比, 粗利, 入金額, 出金額) "
                 u"values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 months, [&](const PeriodSums& m) -> Params {
                     return {月テキスト(m.first, era), moneyOrNull(m.sales), shareOf(m.sales, t.売上), moneyOrNull(m.purchases),
                             shareOf(m.purchases, t.仕入), moneyOrNull(m.profit), moneyOrNull(m.received), moneyOrNull(m.paid)};
                 });
    return t;
}

void Clear残高一覧Tables() {
    DataEnv.WorkDB.execute(u"delete from w残高一覧"_s);
    DataEnv.WorkDB.execute(u"delete from w残高一覧ソート"_s);
}

残高一覧結果 Read残高一覧(bool customers, const QString& 区分, const AggregateProgress& progress) {
    Clear残高一覧Tables();
    step(progress, 10);
    QString sql = u"select 名称 from %1"_s.arg(customers ? u"顧客マスタ"_s : u"仕入先マスタ"_s);
    Params p;
    if (!区分.isEmpty()) {
        sql += u" where %1 = ?"_s.arg(customers ? u"顧客区分"_s : u"仕入先区分"_s);
        p.push_back(区分);
    }
    // `rowid` orders masters with equal ふりがな by insertion.
    sql += u" order by ふりがな, rowid"_s;
    QStringList names;
    for (Cursor c = DataEnv.DataDB.openCursor(sql, p); !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) names << c.value(0).toString();
    // The balance after every row up to the end of today, in the ledger's
    // own order (伝票番号 included), is the one just before tomorrow begins.
    const Value tomorrow(Date(Today().addDays(1), QTime(0, 0, 0)));
    struct Row {
        QString name;
        Money balance;
    };
    std::vector<Row> rows;
    残高一覧結果 r;
    // Each pair maps a count of masters processed to the progress value it triggers: after the
    // 10th master, 20; after the 80th, 70. A shorter list simply triggers fewer steps.
    static const std::pair<int, int> kSteps[] = {{10, 20}, {20, 30}, {30, 40}, {50, 50}, {60, 60}, {80, 70}};
    int count = 0;
    for (const QString& name : names) {
        const Money balance = customers ? Get顧客元帳残高(name, tomorrow) : Get仕入元帳残高(name, tomorrow);
        // Zero balances are dropped from both tables and from the total.
        if (balance != Money()) {
            rows.push_back({name, balance});
            r.合計 += balance;
        }
        ++count;
        for (const auto& [at, value] : kSteps)
            if (count == at) step(progress, value);
    }
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    for (const Row& row : rows)
        work.execute(u"insert into w残高一覧ソート (名称, 金額) values (?, ?)"_s, {row.name, Value(row.balance)});
    step(progress, 70);
    // The stable sort keeps the ふりがな order among equal balances.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return b.balance < a.balance; });
    int copied = 0;
    for (const Row& row : rows) {
        const Value share = r.合計 == Money() ? Value() : Value(row.balance.toDouble() / r.合計.toDouble() * 100);
        work.execute(u"insert into w残高一覧 (名称, 金額, 構成比) values (?, ?, ?)"_s, {row.name, Value(row.balance), share});
        ++copied;
        if (copied == 20) step(progress, 80);
        if (copied == 50) step(progress, 90);
    }
    t.commit();
    r.行数 = copied;
    return r;
}

void Clear入出金予定Table() { DataEnv.WorkDB.execute(u"delete from w入出金予定明細"_s); }

入出金予定結果 Read入出金予定(QDate start, QDate end, const AggregateProgress& progress) {
    Clear入出金予定Table();
    // This table has no helper of its own and is cleared here alongside the detail table.
    DataEnv.WorkDB.execute(u"delete from w入出金予定明細ソート"_s);
    step(progress, 10);
    struct Day {
        Money in, out;
        bool hasIn = false, hasOut = false;
    };
    // Keyed by date, so the map yields days in ascending order; a day due on both sides shares one
    // entry.
    std::map<QDate, Day> days;
    const Params period{Value(Date(start)), Value(Date(end, QTime(23, 59, 59)))};
    auto collect = [&](const QString& headers, const QString& due, const QString& paid, bool in) {
        // Per due day: the slips' totals less what was paid on them.
        const QString sql = u"select %2, sum(coalesce(金額, 0) - coalesce(%3, 0)) from %1 where %2 >= ? and %2 <= ? "
                            u"group by %2"_s.arg(headers, due, paid);
        for (Cursor c = DataEnv.DataDB.openCursor(sql, period); !c.eof(); c.moveNext()) {
            const Date d = c.value(0).toDate();
            // A row whose due date is empty or invalid is skipped.
            if (!d.isValid()) continue;
            Day& day = days[d.date()];
            (in ? day.in : day.out) += c.value(1).isNull() ? Money() : c.value(1).toMoney();
            (in ? day.hasIn : day.hasOut) = true;
        }
    };
    collect(u"顧客元帳ヘッダ"_s, u"入金予定日"_s, u"入金額"_s, true);
    step(progress, 50);
    collect(u"仕入元帳ヘッダ"_s, u"出金予定日"_s, u"出金額"_s, false);
    step(progress, 70);
    入出金予定結果 r;
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    Money running;
    for (const auto& [day, d] : days) {
        running += d.in;
        running -= d.out;
        r.入金 += d.in;
        r.出金 += d.out;
        work.execute(u"insert into w入出金予定明細 (日付, 入金予定額, 出金予定額, 予定差額) values (?, ?, ?, ?)"_s,
                     {Value(Date(day)), d.in == Money() ? Value() : Value(d.in),
                      d.out == Money() ? Value() : Value(d.out), Value(running)});
    }
    t.commit();
    r.差額 = running;
    step(progress, 90);
    return r;
}
