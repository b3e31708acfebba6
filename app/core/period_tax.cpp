/*
 * Recomputes the per-invoice consumption tax row of one partner and billing period. Get消費税期間 finds
 * the period from the slip date, the closing day and the partner's latest earlier period row.
 * sumsOf adds up the taxable line amounts inside those bounds, 外税 and 内税 apart. Calc消費税 turns the
 * two sums into added and included tax with the slip's rounding mode. It then deletes, inserts or
 * rewrites the single row keyed by partner, either period kind and the period's end. The PartySide
 * supplies every table name, column name, kind and caption, so one path serves both ledgers.
 */
#include "app/core/period_tax.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/dates.h"
#include "app/core/money.h"
#include "platform/text/DateText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A Date value gives its calendar day if valid, and text is parsed by ReadDateTimeText. Any other
// kind, Null included, gives no value, and the time of day is dropped either way.
std::optional<QDate> dayOf(const Value& v) {
    if (v.kind() == Value::Kind::Date) {
        const Date d = v.toDate();
        return d.isValid() ? std::optional<QDate>(d.date()) : std::nullopt;
    }
    if (!v.isText()) return std::nullopt;
    const auto dt = ReadDateTimeText(v.toString());
    if (!dt) return std::nullopt;
    return dt->date();
}

// Only text in exactly "yyyy/MM/dd" form that names a real day is accepted.
std::optional<QDate> fromText(const std::optional<QString>& t) {
    if (!t) return std::nullopt;
    const QDate d = QDate::fromString(*t, u"yyyy/MM/dd"_s);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The end of every period is its closing day at this time. Because the line query uses 日付 <= end,
// lines stamped on the closing day up to this instant fall into the period.
const QTime kClosingTime(23, 59, 50);

// Converts the side's UTF-16 table and column names to QString for building SQL.
QString col(const char16_t* name) { return QString::fromUtf16(name); }

// Sums of 金額 of the partner's taxable per-invoice lines in the period, of
// tax added (外税) and of tax included (内税), in whole yen, each line
// rounded half to even; Null adds nothing. One pass over the period's lines.
struct InvoiceSums {
    std::int64_t added = 0, included = 0;
};
// Everything but Null skipping and rounding is filtered in SQL: party, the side's line kind, both
// inclusive bounds, 外税/内税, 税処理 "請求書", and an exempt flag that is Null or 0.
InvoiceSums sumsOf(const PartySide& side, const QString& name, const 期間& p) {
    Cursor rows = DataEnv.DataDB.openCursor(
        u"select 税区分, 金額 from %1 where %2 = ? and 伝票区分 = ? and 日付 >= ? and 日付 <= ? "
        u"and 税区分 in ('外税', '内税') and 税処理 = '請求書' and coalesce(%3, 0) = 0"_s.arg(
            col(side.ledger), col(side.ledgerParty), col(side.lineExempt)),
        {name, side.lineKind, Value(p.開始.toStorage()), Value(p.終了.toStorage())});
    InvoiceSums sums;
    for (; !rows.eof(); rows.moveNext()) {
        // A Null 金額 is skipped, so it neither adds to a sum nor changes which sum a line goes to.
        if (rows.value(1).isNull()) continue;
        // nearbyint under the default rounding mode rounds halves to even: 2.5 becomes 2 and 3.5
        // becomes 4.
        const std::int64_t amount = std::int64_t(std::nearbyint(rows.value(1).toDouble()));
        (rows.value(0).toString() == u"外税" ? sums.added : sums.included) += amount;
    }
    return sums;
}

}  // namespace

// Only forwards to Get消費税率.
double GetZeiPer(Value 日付) { return Get消費税率(日付); }

// Only forwards to Get締日.
std::optional<QString> Get次回締日(Value 日付, Value 締日) { return Get締日(日付, 締日); }

std::optional<期間> Get消費税期間(const PartySide& side, const QString& name, Value 伝票日付, Value 締日) {
    const auto day = dayOf(伝票日付);
    if (!day) return std::nullopt;
    // The period end is the closing date of the day's period. A result that is not "yyyy/MM/dd"
    // text gives no value.
    const auto end = fromText(Get締日(Value(Date(*day)), 締日));
    if (!end) return std::nullopt;
    // The latest period row before the day. As max() the index (party,
    // 伝票区分, 日付) gives it from the partner's few period rows; ordered by
    // 日付 the plan walked every earlier row of the partner instead.
    const Value previous = DataEnv.DataDB.scalar(
        u"select max(日付) from %1 where %2 = ? and 伝票区分 in (?, ?) and 日付 < ?"_s.arg(col(side.ledger),
                                                                                        col(side.ledgerParty)),
        {name, 伝票区分Code::期間消費税, side.periodIncludedKind, Value(Date(*day).toStorage())});
    // The start is the day after the latest earlier period row. For example, a row dated the 20th
    // at 23:59:50 gives a start on the 21st.
    QDate start;
    if (!previous.isNull()) {
        const Date d = Date::parse(previous.toString());
        // Stored text that Date::parse cannot read gives no period at all, rather than a guessed
        // start.
        if (!d.isValid()) return std::nullopt;
        start = d.date().addDays(1);
    } else {
        // With no earlier row, the start is the opening day of the billing period that Get締め期間
        // computes for the day and closing day.
        const auto period = Get締め期間(Value(Date(*day)), 締日);
        if (!period) return std::nullopt;
        start = QDate::fromString(period->開始日, u"yyyy/MM/dd"_s);
    }
    // Only the end carries kClosingTime; the start is built from the day alone.
    return 期間{Date(start), Date(*end, kClosingTime)};
}

void Calc消費税(const PartySide& side, QString 名称, Value 伝票日付, QString 税端数, Value 締日) {
    // An empty name returns before any database access.
    if (名称.isEmpty()) return;
    const auto period = Get消費税期間(side, 名称, 伝票日付, 締日);
    if (!period) return;
    const Database db = DataEnv.DataDB;
    const QString ledger = col(side.ledger), party = col(side.ledgerParty);
    // The rate is that of the slip's own date, and it is applied to the whole period's sums.
    const double r = GetZeiPer(伝票日付);
    const InvoiceSums sums = sumsOf(side, 名称, *period);
    const double added = double(sums.added), included = double(sums.included);
    // For example, 外税 lines summing to 10000 at r = 0.1 give 1000 before rounding by 税端数.
    const Money T = Calc端数(added * r, 税端数);
    // The tax held inside the included amounts: 11000 at r = 0.1 gives 11000 − 10000 = 1000 before
    // rounding.
    const Money U = Calc端数(included - included / (1 + r), 税端数);
    const Value end(period->終了.toStorage());
    // The key matches either period kind. A row written as 内税 kind is therefore still found when
    // the period becomes 外税 or 混在, and the reverse.
    const Params key{名称, 伝票区分Code::期間消費税, side.periodIncludedKind, end};
    const QString where = u"%1 = ? and 伝票区分 in (?, ?) and 日付 = ?"_s.arg(party);
    // When both taxes round to zero, any existing row for the period is removed and nothing is
    // written.
    if (T == Money() && U == Money()) {
        db.execute(u"delete from %1 where %2"_s.arg(ledger, where), key);
        return;
    }
    QString caption = col(side.periodAddedCaption);
    // The company's 内税 caption is used when there is only included tax, or when both taxes exist
    // and the side sets labelWhenMixed. The setting "しない" falls back to the ledger's plain 消費税
    // item name.
    if (U != Money() && (T == Money() || side.labelWhenMixed)) {
        const QString label = 自社情報Settings.*side.内税消費税表示;
        caption = label == u"しない" ? col(元帳商品名::消費税) : label;
    }
    int kind = 伝票区分Code::期間消費税;
    QString taxKind;
    Value amount, inner;
    // Both taxes give kind 期間消費税 with 税区分 "混在". Only added tax gives 外税 with 金額 alone. Only
    // included tax gives the side's included kind with 内税額 alone. The Value left unset stays Null,
    // so rewriting in place clears the column not used.
    if (T != Money() && U != Money()) {
        taxKind = u"混在"_s, amount = T, inner = U;
    } else if (U == Money()) {
        taxKind = u"外税"_s, amount = T;
    } else {
        kind = side.periodIncludedKind;
        taxKind = u"内税"_s, inner = U;
    }
    QStringList columns{u"日付"_s, party, u"行番号"_s, u"伝票区分"_s, u"商品名"_s, u"税区分"_s, u"金額"_s, u"内税額"_s,
                        u"税処理"_s};
    Params values{end, 名称, 1, kind, caption, taxKind, amount, inner, u"請求書"_s};
    // Sides with alsoParty write the partner's name into that second column as well.
    if (side.alsoParty) columns << col(side.alsoParty), values.push_back(名称);
    // When several rows match the key, the one with the lowest rowid is the one updated.
    const Value rowid = db.scalar(u"select rowid from %1 where %2 order by rowid limit 1"_s.arg(ledger, where), key);
    if (rowid.isNull()) {
        QStringList marks;
        // One "?" per column, so the placeholders always match columns and values.
        for (qsizetype i = 0; i < columns.size(); ++i) marks << u"?"_s;
        db.execute(u"insert into %1 (%2) values (%3)"_s.arg(ledger, columns.join(u", "_s), marks.join(u", "_s)), values);
    } else {
        // Joining the columns with " = ?, " and adding " = ?" gives "c1 = ?, …, cn = ?". The rowid
        // is appended last and binds the where clause.
        values.push_back(rowid);
        db.execute(u"update %1 set %2 = ? where rowid = ?"_s.arg(ledger, columns.join(u" = ?, "_s)), values);
    }
}

void Calc消費税(QString 請求先名, Value 伝票日付, QString 税端数, Value 締日) {
    // Fixes the side to kSales, the customer ledger, keyed by bill-to name.
    Calc消費税(kSales, std::move(請求先名), std::move(伝票日付), std::move(税端数), std::move(締日));
}
