#include "app/core/ledger.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"
#include "platform/text/DateText.h"

#include <cmath>
#include <utility>
#include <vector>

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
    const QString sql = u"select 残高 from %1 where %2 = ? and 日付 < ? order by %3 limit 1"_s.arg(
        QString::fromUtf16(side.ledger), QString::fromUtf16(side.ledgerParty), QString::fromUtf16(元帳順::直前));
    const Value v = DataEnv.DataDB.scalar(sql, {name, Value(at->toStorage())});
    return v.isNull() ? Money() : Money::fromInt(v.toInt());
}

Money Get顧客元帳残高(QString 請求先名, Value 日時) { return LedgerBalanceBefore(kSales, 請求先名, 日時); }

Money Get仕入元帳残高(QString 仕入先名, Value 日時) { return LedgerBalanceBefore(kPurchase, 仕入先名, 日時); }

namespace {

const BalanceEffect* effectOf(const PartySide& side, std::int64_t kind) {
    for (const KindEffect& k : side.effects)
        if (k.kind == kind) return &k.effect;
    return nullptr;
}

// Whole yen, halves to the even neighbour.
std::int64_t wholeYen(double v) { return std::int64_t(std::nearbyint(v)); }

}  // namespace

Money WalkLedgerBalances(const PartySide& side, const QString& name, const Value& start, Money startBalance,
                         MasterPolicy policy) {
    const auto at = readPoint(start);
    if (!at || name.isEmpty()) return startBalance;
    const QString ledger = QString::fromUtf16(side.ledger), party = QString::fromUtf16(side.ledgerParty);
    const QString paid = QString::fromUtf16(side.ledgerPaid);
    const Database db = DataEnv.DataDB;
    // The index on (party, 日付, 伝票番号, 伝票区分, 行番号) yields the rows in
    // walk order; one prepared UPDATE by rowid writes the changed ones once
    // the walk has passed the last row, so that no write moves the table
    // under the open read (SQLite would save and seek it again each time).
    std::vector<std::pair<std::int64_t, std::int64_t>> changed;  // rowid, balance
    Cursor rows = db.openCursor(
        u"select rowid as 行ID, 伝票区分, 金額, %3, 税区分, メモ, 残高 from %1 where %2 = ? and 日付 >= ? "
        u"order by %2, %4"_s.arg(ledger, party, paid, QString::fromUtf16(元帳順::元帳)),
        {name, Value(at->toStorage())});
    const QString update = u"update %1 set 残高 = ? where rowid = ?"_s.arg(ledger);
    std::int64_t b = wholeYen(startBalance.toDouble());
    for (; !rows.eof(); rows.moveNext()) {
        const Value stored = rows.value(6);
        const BalanceEffect* effect = effectOf(side, rows.value(1).toInt());
        if (!effect) {
            if (!stored.isNull()) b = wholeYen(stored.toDouble());
            continue;
        }
        const double amount = rows.value(2).isNull() ? 0.0 : rows.value(2).toDouble();
        const QString tax = rows.value(4).isNull() ? QString() : rows.value(4).toString();
        double next = double(b);
        switch (*effect) {
        case BalanceEffect::Add金額: next += amount; break;
        case BalanceEffect::Add金額UnlessMemo:
            if (!(rows.value(5).isNull() ? false : rows.value(5).toBool())) next += amount;
            break;
        case BalanceEffect::Add金額If外税:
            if (tax == u"外税") next += amount;
            break;
        case BalanceEffect::Add金額If外税or混在:
            if (tax == u"外税" || tax == u"混在") next += amount;
            break;
        case BalanceEffect::Keep: break;
        case BalanceEffect::Subtract支払:
            if (!rows.value(3).isNull()) next -= rows.value(3).toDouble();
            break;
        }
        b = wholeYen(next);
        if (stored.isNull() || stored.toInt() != b || stored.toDouble() != double(b))
            changed.emplace_back(rows.value(0).toInt(), b);
    }
    for (const auto& [rowid, balance] : changed) db.execute(update, {Value(balance), Value(rowid)});
    if (policy != MasterPolicy::None) {
        const QString master = QString::fromUtf16(side.master);
        const int changed = db.execute(u"update %1 set 残高 = ? where 名称 = ?"_s.arg(master), {Value(b), name});
        if (changed == 0 && policy == MasterPolicy::WriteAndCreate)
            db.execute(u"insert into %1 (名称, 残高) values (?, ?)"_s.arg(master), {name, Value(b)});
    }
    return Money::fromInt(b);
}

void Calc残高(const PartySide& side, QString 名称, Value 開始) {
    if (名称.isEmpty() || !readPoint(開始)) return;
    WalkLedgerBalances(side, 名称, 開始, LedgerBalanceBefore(side, 名称, 開始),
                       side.masterKeepsBalance ? MasterPolicy::WriteAndCreate : MasterPolicy::None);
}

void Calc残高(QString 請求先名, Value 開始) { Calc残高(kSales, std::move(請求先名), std::move(開始)); }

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

WatchCenterInfoRec& BeginWatchedSave(const QString& kind, int steps) {
    ClearWatchCenterInfo();
    WatchCenterInfoRec& w = WatchCenterInfo;
    w.処理区分 = kind;
    w.登録中 = true;
    w.予定ステップ数 = steps;
    return w;
}

namespace {
const SharedStateReset watchReset([] { WatchCenterInfo = WatchCenterInfoRec(); });
}  // namespace

namespace {

void recalcAll(const PartySide& side, const char16_t* headerName, MasterPolicy policy,
               const std::function<void(int, int)>& progress) {
    // The partners of the slip headers and the bill-to names of the ledger
    // (a head office billed for its branches, a customer with receipts
    // only); a union compares by the first column's collation, so case
    // variants are one name.
    const QString party = QString::fromUtf16(side.ledgerParty), ledger = QString::fromUtf16(side.ledger);
    QStringList names;
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' UNION SELECT %3 FROM %4 WHERE %3 IS NOT NULL AND %3 <> ''")
            .arg(QString::fromUtf16(headerName), QString::fromUtf16(side.ledgerHeader), party, ledger);
    for (Cursor c = DataEnv.DataDB.openCursor(sql); !c.eof(); c.moveNext()) names << c.value(0).toString();
    const Date start(1990, 1, 1);
    const QString hasRows = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND 日付 >= ? LIMIT 1").arg(ledger, party);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name without rows from that day keeps its master's balance.
        if (!DataEnv.DataDB.scalar(hasRows, {names[i], Value(start.toStorage())}).isNull())
            WalkLedgerBalances(side, names[i], Value(start), Money(), policy);
        if (progress) progress(int(i + 1), int(names.size()));
    }
}

}  // namespace

void Recalc売上残高(const std::function<void(int, int)>& progress) {
    recalcAll(kSales, u"名称", MasterPolicy::WriteOnly, progress);
}

void Recalc仕入残高(const std::function<void(int, int)>& progress) {
    recalcAll(kPurchase, u"仕入先名", MasterPolicy::None, progress);
}
