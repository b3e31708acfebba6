#include "app/core/ledger.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"
#include "platform/text/DateText.h"

using namespace Qt::StringLiterals;

namespace {

// The two ledgers differ only in their table and the column naming whose
// balance a row carries.
struct LedgerSide {
    const char16_t* table;
    const char16_t* party;
};
constexpr LedgerSide kCustomer{u"顧客元帳", u"請求先名"};
constexpr LedgerSide kSupplier{u"仕入元帳", u"仕入先名"};

std::optional<Date> readPoint(const Value& v) {
    if (v.kind() == Value::Kind::Date) {
        const Date d = v.toDate();
        return d.isValid() ? std::optional<Date>(d) : std::nullopt;
    }
    if (!v.isText()) return std::nullopt;
    const auto dt = ReadDateTimeText(v.toString());
    if (!dt) return std::nullopt;
    return Date(dt->date(), dt->time());
}

// Stored dates are "yyyy-MM-dd HH:mm:ss" text, so the point is bound in the
// same form and compared as text; the index on (party, 日付, 伝票番号,
// 伝票区分, 行番号) gives the last row without sorting.
std::int64_t balanceBefore(const LedgerSide& side, const QString& name, const Date& point) {
    const QString sql = u"select 残高 from %1 where %2 = ? and 日付 < ? "
                        u"order by 日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1"_s
                            .arg(QString::fromUtf16(side.table), QString::fromUtf16(side.party));
    const Value v = DataEnv.DataDB.scalar(sql, {name, Value(point.toStorage())});
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

std::int64_t Get顧客元帳残高(QString 請求先名, Value 日時) {
    const auto point = readPoint(日時);
    if (!point) throw DbError(u"残高を求める日時がありません"_s);
    return balanceBefore(kCustomer, 請求先名, *point);
}

std::optional<std::int64_t> Get仕入元帳残高(QString 仕入先名, Value 日時) {
    const auto point = readPoint(日時);
    if (!point) return std::nullopt;
    return balanceBefore(kSupplier, 仕入先名, *point);
}

void ClearWatchCenterInfo() {
    WatchCenterInfoRec& w = WatchCenterInfo;
    w.登録完了 = false;
    w.登録中 = false;
    w.完了ステップ数 = 0;
    w.予定ステップ数 = 0;
    w.伝票番号 = u"0"_s;
    w.日付.reset();
    w.顧客名.reset();
    w.税区分.reset();
    w.税端数.reset();
    w.税処理.reset();
    w.税抜計 = Money();
    w.税計 = Money();
    w.合計 = Money();
}

namespace {
const SharedStateReset watchReset([] { WatchCenterInfo = WatchCenterInfoRec(); });
}  // namespace
