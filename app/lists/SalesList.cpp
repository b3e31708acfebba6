#include "app/lists/SalesList.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
#include "app/core/money_slip.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString dayStart(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s; }
QString dayEnd(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s; }

bool isZero(const Value& v) { return v.isNumber() && v.toDouble() == 0; }

// The columns of w売上一覧 in its declared order; 担当者, 入金額 and
// 仕入非課税 are never filled by the reading.
const QString kInsert =
    u"insert into w売上一覧 (日付, 伝票番号, 伝票区分, 行番号, 商品名, 単位, 数量, 単価, 金額, 粗利, 仕入単価, 残高, "
    u"顧客名, 伝票名, Bold, 売上非課税, メモ, lno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;

std::optional<締め期間> periodOf(QDate day, int 締日) {
    if (!day.isValid()) return std::nullopt;
    return Get締め期間(Value(Date(day)), Value(締日));
}

QDate dayOf(const QString& text) { return Date::parse(text).date(); }

}  // namespace

QString ProductFilterPattern(const QString& filter) {
    QString p = likeEscape(filter);
    p.replace(u'*', u'%');
    p.replace(u'?', u'_');
    return u'%' + p + u'%';
}

int ReadLedgerList(const LedgerListRead& r, const std::function<void(int)>& progress) {
    auto step = [&](int p) {
        if (progress) progress(p);
    };
    const MoneySlipSide& side = *r.side;
    const PartySide& party = *side.party;
    step(10);
    // The list table serves this run's screen alone: its commits need not
    // wait for the disk.
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    DataEnv.WorkDB.execute(u"delete from %1"_s.arg(r.table));
    step(30);
    if (!r.開始.isValid() || !r.終了.isValid()) {
        step(90);
        step(100);
        return 0;
    }
    QString sql = u"select 日付, 伝票番号, 伝票区分, 行番号, 商品名, メモ, 金額, 内税額, %1, 税区分, 残高, %2 from %3 "
                  u"where 日付 >= ? and 日付 <= ?"_s.arg(QString::fromUtf16(party.ledgerPaid), r.extraColumns,
                                                        QString::fromUtf16(party.ledger));
    Params params{dayStart(r.開始), dayEnd(r.終了)};
    const bool one = !r.名称.isEmpty();
    if (one) {
        sql += u" and %1 = ?"_s.arg(r.nameColumn);
        params.push_back(r.名称);
    }
    sql += r.where;
    // Tax contained in tax-included slips is neither shown nor counted.
    if (自社情報Settings.*party.内税消費税表示 == u"しない")
        sql += u" and not (伝票区分 in (5, 6) and ifnull(税区分, '') = '内税')"_s;
    if (!r.品名.isEmpty()) {
        sql += u" and 商品名 like ? escape '\\'"_s;
        params.push_back(ProductFilterPattern(r.品名));
    }
    // Rows alike in the four keys come in the order they were written (newest
    // first: the reverse), whichever index SQLite walks.
    sql += r.新しい順 ? u" order by 日付 desc, 伝票番号, 伝票区分, 行番号, rowid desc"_s
                      : u" order by 日付, 伝票番号, 伝票区分, 行番号, rowid"_s;

    const QString memoIndent(std::max<int>(0, 自社情報Settings.メモインデント数), u' ');
    const QString lineIndent(std::max<int>(0, 自社情報Settings.商品インデント数), u' ');
    const QString slipName = QString::fromUtf16(side.slipName), moneyName = QString::fromUtf16(side.moneyName);

    Transaction t(DataEnv.Ws);
    Statement insert = DataEnv.WorkDB.prepare(r.insert);
    const LedgerListParams& at = r.shown;
    int count = 0;
    Value prevDate;                     // the ledger 日付 (with its time) of the row before
    Value prevNo;                       // the last slip number shown
    const QString* prevName = nullptr;  // the 伝票名 of the row before, which stays bound
    for (Cursor c = DataEnv.DataDB.openCursor(sql, params); !c.eof(); c.moveNext()) {
        const std::int64_t kind = c.value(2).toInt();
        const Value date = c.value(0);
        const Value no = c.value(1);
        Value day, shownNo;
        auto showDay = [&] {
            const Date d = date.toDate();
            day = d.isValid() ? Value(Date(d.date())) : Value();
            prevDate = date;
        };
        if (!(date == prevDate) || date.isNull()) showDay();
        // Rows without a slip of their own: money slips, opening and period rows.
        const QString* name = &slipName;
        if (no.isNull() ? r.emptyNumberIsMoney : (no.toInt() == 0 || no.toInt() == 入出金伝票番号)) {
            name = &moneyName;
        } else if (no.isNull() || !(no == prevNo)) {
            shownNo = no;
            prevNo = no;
        }
        if (!prevName || *name != *prevName) {
            showDay();
            insert.bind(at.伝票名, *name);
            prevName = name;
        }
        insert.bind(at.日付, day);
        insert.bind(at.伝票番号, shownNo);
        // The product as stored unless it is indented.
        if (c.value(5).toBool()) insert.bind(at.商品名, memoIndent + c.value(4).toString());
        else if (kind == party.lineKind && !lineIndent.isEmpty() && !c.isNull(4))
            insert.bind(at.商品名, lineIndent + c.value(4).toString());
        else insert.bind(at.商品名, c, 4);
        if (kind == party.slipPaymentKind || kind == side.kind || kind == side.discountKind) {
            insert.bind(at.金額, Value(-c.value(8).toMoney()));
        } else if (kind == 伝票区分Code::期間消費税) {
            const QString tax = c.value(9).toString();
            if (tax == u"混在") insert.bind(at.金額, Value(c.value(6).toMoney() + c.value(7).toMoney()));
            else if (tax == u"内税") insert.bind(at.金額, c, 7);
            else insert.bind(at.金額, c, 6);
        } else {
            insert.bind(at.金額, c, 6);
        }
        if (!one) insert.bind(at.残高, Value());
        else if (c.isNull(10)) insert.bind(at.残高, Value(0));
        else insert.bind(at.残高, c, 10);
        ++count;
        if (at.count >= 0) insert.bind(at.count, Value(count));
        r.bind(insert, c);
        insert.run();
    }
    step(90);
    t.commit();
    step(100);
    return count;
}

int Read売上一覧(const 売上一覧Query& q, const std::function<void(int)>& progress) {
    const bool zeroShown = 自社情報Settings.単価数量ゼロ表示;
    auto shown = [zeroShown](const Value& v) { return !zeroShown && isZero(v) ? Value() : v; };
    LedgerListRead r{&k入金伝票, u"w売上一覧"_s, q.顧客名, q.納品先 ? u"顧客名"_s : u"請求先名"_s, q.開始, q.終了, q.品名, q.新しい順,
                     // Period tax held as included tax alone is not listed.
                     u" and 伝票区分 <> 16"_s, u"単位, 数量, 単価, 仕入単価, 粗利, 顧客名, Bold, 売上非課税"_s, kInsert,
                     {.日付 = 0, .伝票番号 = 1, .伝票名 = 13, .商品名 = 4, .金額 = 8, .残高 = 11, .count = 17}, false,
                     [&](Statement& s, const Cursor& c) {
                         const std::int64_t kind = c.value(2).toInt();
                         // The tax rows show no unit, quantity or price.
                         const bool taxRow = kind == 15 || kind == 5;
                         s.bind(2, c, 2);
                         s.bind(3, c, 3);
                         if (taxRow) {
                             for (int i : {5, 6, 7}) s.bind(i, Value());
                         } else {
                             s.bind(5, c, 11);
                             s.bind(6, shown(c.value(12)));
                             s.bind(7, shown(c.value(13)));
                         }
                         s.bind(9, shown(c.value(15)));
                         s.bind(10, shown(c.value(14)));
                         s.bind(12, c, 16);
                         s.bind(14, c, 17);
                         s.bind(15, c, 18);
                         s.bind(16, c, 5);
                     }};
    return ReadLedgerList(r, progress);
}

売上一覧Header Calc売上一覧Header(const QString& 請求先名, QDate 開始, QDate 終了) {
    売上一覧Header h;
    if (!開始.isValid() || !終了.isValid()) return h;
    const bool one = !請求先名.isEmpty();
    const QString S = dayStart(開始), E = dayEnd(終了);
    if (one) {
        Money carried = Get顧客元帳残高(請求先名, Value(Date(開始)));
        const Value opening = DataEnv.DataDB.scalar(
            u"select 金額 from 顧客元帳 where 請求先名 = ? and 日付 >= ? and 日付 <= ? and 伝票区分 = 0 "
            u"order by 日付, rowid limit 1"_s,
            {請求先名, S, E});
        if (!opening.isNull()) carried += opening.toMoney();
        h.繰越 = carried;
    }
    // Money sums in ten-thousandths, exact: the columns hold four decimals.
    const QString sum = u"sum(case when %1 then cast(round(%2 * 10000) as integer) end)"_s;
    QString sql = u"select "_s + sum.arg(u"伝票区分 = 1 and 税区分 = '内税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 1 and 税区分 = '外税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 1 and 税区分 = '非課税'"_s, u"金額"_s) + u", "_s +
                  u"sum(case when 伝票区分 = 1 and 商品名 <> '送料' and 商品名 <> '値引き' then 数量 end), "_s +
                  sum.arg(u"(伝票区分 = 5 and 税区分 = '外税') or 伝票区分 = 15"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 6 and 税区分 = '内税'"_s, u"金額"_s) + u", "_s +
                  sum.arg(u"伝票区分 = 16"_s, u"内税額"_s) + u", "_s +
                  sum.arg(u"伝票区分 in (21, 7)"_s, u"入金額"_s) + u", "_s + sum.arg(u"伝票区分 = 23"_s, u"入金額"_s) +
                  u", "_s + sum.arg(u"伝票区分 = 1"_s, u"粗利"_s) + u", "_s +
                  u"count(distinct case when 伝票区分 in (1, 5, 6, 7) then 伝票番号 end) "_s
                  u"from 顧客元帳 where 日付 >= ? and 日付 <= ?"_s;
    Params params{S, E};
    if (one) {
        sql += u" and 請求先名 = ?"_s;
        params.push_back(請求先名);
    }
    Recordset rs = DataEnv.DataDB.openRecordset(sql, params);
    auto money = [&](int i) { return Money::fromRaw(rs.value(i).toInt()); };
    const Money a = money(0), b = money(1), c = money(2), d = money(4), e = money(5) + money(6);
    h.数量計 = rs.value(3).toDouble();
    h.税計 = 自社情報Settings.売上内税消費税表示 == u"しない" ? d : d + e;
    h.売上計 = a + b + c - e;
    h.売上合計 = a + b + c + d;
    h.入金額 = money(7);
    h.入金値引 = money(8);
    h.粗利 = money(9);
    h.伝票枚数 = int(rs.value(10).toInt());
    return h;
}

std::optional<締め期間> HandOverPeriod(QDate reference, int 締日) { return periodOf(reference, 締日); }

std::optional<締め期間> DefaultPeriod(int 締日, QDate today) { return periodOf(today, 締日); }

std::optional<締め期間> StepPeriod(QDate 開始, QDate 終了, int 締日, int step) {
    if (!開始.isValid() || !終了.isValid()) return std::nullopt;
    const auto billing = periodOf(終了, 締日);
    const 締め期間 shown{開始.toString(u"yyyy/MM/dd"_s), 終了.toString(u"yyyy/MM/dd"_s)};
    // A whole billing period: its neighbour, so that no day falls between
    // two periods when the closing day is missing from a month.
    if (billing && *billing == shown) return periodOf(step < 0 ? 開始.addDays(-1) : 終了.addDays(1), 締日);
    if (終了.day() == 締日) {
        const auto from = AddDate(Value(Date(開始)), u"m"_s, step), to = AddDate(Value(Date(終了)), u"m"_s, step);
        if (!from || !to) return std::nullopt;
        return 締め期間{*from, *to};
    }
    const auto r = AddDate(Value(Date(開始)), u"m"_s, step);
    if (!r) return std::nullopt;
    return periodOf(dayOf(*r), 0);
}
