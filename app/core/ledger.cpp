#include "app/core/ledger.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"
#include "platform/text/DateText.h"

using namespace Qt::StringLiterals;

namespace {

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

}  // namespace

// Stored dates are "yyyy-MM-dd HH:mm:ss" text, so the point is bound in the
// same form and compared as text; the index on (party, 日付, 伝票番号,
// 伝票区分, 行番号) gives the last row without sorting.
Money LedgerBalanceBefore(const PartySide& side, const QString& name, const Value& point) {
    const auto at = readPoint(point);
    if (!at) throw DbError(u"残高を求める日時がありません"_s);
    const QString sql = u"select 残高 from %1 where %2 = ? and 日付 < ? "
                        u"order by 日付 desc, 伝票番号 desc, 伝票区分 desc, 行番号 desc limit 1"_s
                            .arg(QString::fromUtf16(side.ledger), QString::fromUtf16(side.ledgerParty));
    const Value v = DataEnv.DataDB.scalar(sql, {name, Value(at->toStorage())});
    return v.isNull() ? Money() : Money::fromInt(v.toInt());
}

Money Get顧客元帳残高(QString 請求先名, Value 日時) { return LedgerBalanceBefore(kSales, 請求先名, 日時); }

Money Get仕入元帳残高(QString 仕入先名, Value 日時) { return LedgerBalanceBefore(kPurchase, 仕入先名, 日時); }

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
