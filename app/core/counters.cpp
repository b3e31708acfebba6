/*
 * Keeps the numbering counters of slips, quotations and receipts in the first row of 自社情報. counter
 * reads the named column from the row with the lowest rowid. In "Get" mode it returns the stored
 * value plus one, or 1 when the column is Null. In "Set" mode it parses the given number with
 * slipNumber and writes it only when it raises the counter. kNumberedKinds maps each kind name to
 * its counter column, its header and row tables and its highest number. 空き伝票番号 starts from the
 * counter's next number and tries each number in turn until neither table holds it.
 */
#include "app/core/counters.h"

#include "app/base/DataEnv.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A number a user typed or a screen passed: whole and within 32 bits.
std::optional<std::int64_t> slipNumber(const Value& v) {
    std::optional<double> d;
    switch (v.kind()) {
    case Value::Kind::Int: d = double(v.toInt()); break;
    case Value::Kind::Double:
    case Value::Kind::Money: d = v.toDouble(); break;
    case Value::Kind::Text: {
        // Text " 1,234 " becomes "1234" and reads as 1234; unreadable text, Null and other kinds
        // give no number.
        QString t = v.toString().trimmed();
        t.remove(u',');
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (ok) d = x;
        break;
    }
    default: break;
    }
    // Infinite, NaN and fractional values such as 12.5 are rejected.
    if (!d || !std::isfinite(*d) || *d != std::trunc(*d)) return std::nullopt;
    // For example, 3000000000 lies above the 32-bit maximum and is rejected.
    if (*d < double(std::numeric_limits<std::int32_t>::min()) || *d > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int64_t(*d);
}

std::optional<std::int64_t> counter(const QString& column, const QString& mode, const Value& number) {
    // Checked before any read, so an unknown mode never touches the database.
    if (mode != u"Get" && mode != u"Set") return std::nullopt;
    const Database db = DataEnv.DataDB;
    // The column name is spliced into the SQL text, so it is quoted as an identifier.
    const QString col = quoteIdent(column);
    const Recordset rs = db.openRecordset(
        u"select _rowid_ as rid, %1 as n from 自社情報 order by _rowid_ limit 1"_s.arg(col));
    if (rs.eof()) return std::nullopt;
    const Value stored = rs[u"n"_s];
    // Stored 41 gives 42; Null gives 1.
    if (mode == u"Get") return stored.isNull() ? 1 : stored.toInt() + 1;

    // "Set": an empty counter takes the given number when it is a whole
    // number of at least 1, so that the next "Get" starts above it; a set
    // counter only rises.
    const auto n = slipNumber(number);
    if (!n) return std::nullopt;
    // Stored 50: a given 42 writes nothing, 60 writes 60. Null: 0 writes nothing, 5 writes 5.
    if (stored.isNull() ? *n >= 1 : stored.toInt() < *n)
        db.execute(u"update 自社情報 set %1 = ? where _rowid_ = ?"_s.arg(col), {Value(qint64(*n)), rs[u"rid"_s]});
    // "Set" never gives a value, whether or not it wrote.
    return std::nullopt;
}

// The numbered documents: their counter, the tables that hold them by
// number and the highest number their number box takes.
struct NumberedKind {
    QStringView kind, counter, header, rows;
    // The inclusive upper bound of 空き伝票番号's search.
    std::int64_t highest;
};
constexpr NumberedKind kNumberedKinds[] = {
    {u"売伝番号", u"売上伝票番号MAX", u"顧客元帳ヘッダ", u"顧客元帳", 9999998},
    {u"見積書番号", u"見積書番号MAX", u"見積書ヘッダ", u"見積書", 999999999},
    {u"仕伝番号", u"仕入伝票番号MAX", u"仕入元帳ヘッダ", u"仕入元帳", 9999998},
};

// Exact match on the kind name; nullptr for any other name.
const NumberedKind* numberedKind(QStringView kind) {
    for (const NumberedKind& k : kNumberedKinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

}  // namespace

std::optional<std::int64_t> Get伝票番号(QString kind, QString mode, Value number) {
    const NumberedKind* k = numberedKind(kind);
    if (!k) return std::nullopt;
    return counter(k->counter.toString(), mode, number);
}

bool 伝票番号Stored(const QString& kind, std::int64_t number) {
    const NumberedKind* k = numberedKind(kind);
    if (!k) return false;
    // True when either the header table or the row table holds a row with the number.
    const QString sql = u"select exists (select 1 from %1 where 伝票番号 = ?) or exists (select 1 from %2 where 伝票番号 = ?)"_s
                            .arg(quoteIdent(k->header.toString()), quoteIdent(k->rows.toString()));
    return DataEnv.DataDB.scalar(sql, {Value(qint64(number)), Value(qint64(number))}).toBool();
}

std::int64_t 空き伝票番号(const QString& kind) {
    const NumberedKind* k = numberedKind(kind);
    // An unknown kind and a missing company row both leave `first` empty and reach the same throw.
    const auto first = k ? Get伝票番号(kind, u"Get"_s, Value()) : std::nullopt;
    if (!first) throw DbError(u"自社情報がないため伝票番号を決められません"_s);
    // `first` has a value only when k was found, so k is non-null here. The max keeps the search
    // at 1 or above if the stored counter is negative. Next number 42 with 42 and 43 stored
    // returns 44.
    for (std::int64_t n = std::max<std::int64_t>(*first, 1); n <= k->highest; ++n)
        if (!伝票番号Stored(kind, n)) return n;
    // Every number from the start up to `highest` is stored.
    throw DbError(u"空いている伝票番号がありません（%1 まで使われています）"_s.arg(k->highest));
}

QString 伝票番号変更Text(const QString& shown, std::int64_t stored) {
    // Shown "12" stored as 15 reads "伝票番号 12 は…伝票番号 15 で登録しました。"
    return u"伝票番号 %1 は他の伝票で使われていたため、伝票番号 %2 で登録しました。"_s.arg(shown).arg(stored);
}

std::optional<std::int64_t> Get領収書番号(QString mode, Value number) {
    // This counter has no entry in kNumberedKinds, so no upper bound applies to it.
    return counter(u"領収書番号Max"_s, mode, number);
}

std::optional<std::int64_t> 伝票番号Of(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    // " 0012 " gives 12; "0", "9999999" and "12.0" give no value.
    if (!ok || n < 1 || n > 9999998) return std::nullopt;
    return n;
}
