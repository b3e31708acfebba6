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
        QString t = v.toString().trimmed();
        t.remove(u',');
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (ok) d = x;
        break;
    }
    default: break;
    }
    if (!d || !std::isfinite(*d) || *d != std::trunc(*d)) return std::nullopt;
    if (*d < double(std::numeric_limits<std::int32_t>::min()) || *d > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return std::int64_t(*d);
}

std::optional<std::int64_t> counter(const QString& column, const QString& mode, const Value& number) {
    if (mode != u"Get" && mode != u"Set") return std::nullopt;
    const Database db = DataEnv.DataDB;
    const QString col = quoteIdent(column);
    const Recordset rs = db.openRecordset(
        u"select _rowid_ as rid, %1 as n from 自社情報 order by _rowid_ limit 1"_s.arg(col));
    if (rs.eof()) return std::nullopt;
    const Value stored = rs[u"n"_s];
    if (mode == u"Get") return stored.isNull() ? 1 : stored.toInt() + 1;

    // "Set": an empty counter takes the given number when it is a whole
    // number of at least 1, so that the next "Get" starts above it; a set
    // counter only rises.
    const auto n = slipNumber(number);
    if (!n) return std::nullopt;
    if (stored.isNull() ? *n >= 1 : stored.toInt() < *n)
        db.execute(u"update 自社情報 set %1 = ? where _rowid_ = ?"_s.arg(col), {Value(qint64(*n)), rs[u"rid"_s]});
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> Get伝票番号(QString kind, QString mode, Value number) {
    QString column;
    if (kind == u"売伝番号") column = u"売上伝票番号MAX"_s;
    else if (kind == u"見積書番号") column = u"見積書番号MAX"_s;
    else if (kind == u"仕伝番号") column = u"仕入伝票番号MAX"_s;
    else return std::nullopt;
    return counter(column, mode, number);
}

std::optional<std::int64_t> Get領収書番号(QString mode, Value number) {
    return counter(u"領収書番号Max"_s, mode, number);
}

std::optional<std::int64_t> 伝票番号Of(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || n > 9999998) return std::nullopt;
    return n;
}
