#include "app/lists/SalesList.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/ledger.h"
#include "app/core/money_slip.h"
#include "platform/db/SqlText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString dayStart(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s; }
QString dayEnd(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s; }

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

QString ShownUnlessZero(const QString& column) {
    return 自社情報Settings.単価数量ゼロ表示 ? column : u"nullif(%1, 0)"_s.arg(column);
}

QString FlagOf(const QString& column) {
    // Every number sorts before every text: a stored number becomes 1 or 0,
    // a text stays as it is, Null stays Null.
    return u"case when %1 < '' then %1 <> 0 else %1 end"_s.arg(column);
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
    const bool one = !r.名称.isEmpty();

    // The list's columns that a row gives alone, from the ledger's columns,
    // with ?4 and ?5 the memo and product indents: the kind and line number
    // as stored; memo lines and the lines of a slip indented; money taken or
    // paid on the side's kinds negative; the period tax row's tax (both parts
    // where its slips mixed the two); the stored balance (0 for none) when
    // one partner is listed.
    std::vector<std::pair<QString, QString>> columns{
        {u"商品名"_s, SqlText(u"case when メモ <> 0 then ?4 || ifnull(商品名, '') "
                              u"when 伝票区分 = {lineKind} and ?5 <> '' and 商品名 is not null then ?5 || 商品名 "
                              u"else 商品名 end",
                              {{u"lineKind", party.lineKind}})},
        {u"金額"_s, SqlText(u"case when 伝票区分 in ({slipPaymentKind}, {kind}, {discountKind}) then -ifnull({ledgerPaid}, 0) "
                            u"when 伝票区分 = {期間消費税} then case 税区分 "
                            u"when '混在' then round(ifnull(金額, 0) + ifnull(内税額, 0), 4) "
                            u"when '内税' then 内税額 else 金額 end "
                            u"else 金額 end",
                            {{u"slipPaymentKind", party.slipPaymentKind},
                             {u"kind", side.kind},
                             {u"discountKind", side.discountKind},
                             {u"ledgerPaid", party.ledgerPaid},
                             {u"期間消費税", 伝票区分Code::期間消費税}})},
        {u"残高"_s, one ? u"ifnull(残高, 0)"_s : u"null"_s},
        {u"伝票区分"_s, u"伝票区分"_s},
        {u"行番号"_s, u"行番号"_s},
    };
    columns.insert(columns.end(), r.columns.begin(), r.columns.end());
    QStringList names, values;
    for (const auto& [name, value] : columns) {
        names << name;
        values << value + u" as "_s + name;
    }

    // The period's ledger rows in the list's order, with 入出金行 true on the
    // rows without a slip of their own (money slips, opening and period
    // rows). Rows alike in the four keys come in the order they were written
    // (newest first: the reverse), whichever index SQLite walks. The keys
    // keep names of their own, so that the order is the ledger's and not
    // that of a list column of the same name.
    QString rows = SqlText(u"select 日付 as 元日付, 伝票番号 as 元伝票番号, "
                           u"case when 伝票番号 is null then {emptyNumberIsMoney} "
                           u"else 伝票番号 in (0, {入出金伝票番号}) end as 入出金行, {columns} "
                           u"from {ledger} where 日付 >= ? and 日付 <= ?",
                           {{u"emptyNumberIsMoney", r.emptyNumberIsMoney ? 1 : 0},
                            {u"入出金伝票番号", 入出金伝票番号},
                            {u"columns", values.join(u", "_s)},
                            {u"ledger", party.ledger}});
    Params params{dayStart(r.開始), dayEnd(r.終了)};
    if (one) {
        rows += u" and %1 = ?"_s.arg(r.nameColumn);
        params.push_back(r.名称);
    }
    rows += r.where;
    // Tax contained in tax-included slips is neither shown nor counted.
    if (自社情報Settings.*party.内税消費税表示 == u"しない")
        rows += u" and not (伝票区分 in (5, 6) and ifnull(税区分, '') = '内税')"_s;
    if (!r.品名.isEmpty()) {
        rows += u" and 商品名 like ? escape '\\'"_s;
        params.push_back(ProductFilterPattern(r.品名));
    }
    rows += r.新しい順 ? u" order by 日付 desc, 伝票番号, 伝票区分, 行番号, rowid desc"_s
                       : u" order by 日付, 伝票番号, 伝票区分, 行番号, rowid"_s;
    // The OFFSET keeps SQLite from merging this select into the insert's, so
    // that the row functions there meet the rows in this order.
    rows += u" limit -1 offset 0"_s;

    // The columns that depend on the rows before, with ?1 the row memory, ?2
    // and ?3 the slip and money labels: the day on the first row of a date
    // and time and where the label changes; the slip number on the first
    // row of each slip, none on 入出金行; the row's place from 1. The rows are
    // copied inside SQLite: nothing of them passes through the program.
    const bool counted = !r.countColumn.isEmpty();
    const QString sql = SqlText(u"insert into {table} (日付, 伝票番号, 伝票名, {names}{countColumn}) "
                                u"select shown_day(?1, 元日付, 入出金行), shown_once(?1, 入出金行, 元伝票番号), "
                                u"case when 入出金行 then ?3 else ?2 end, {names}{count} from ({rows})",
                                {{u"table", r.table},
                                 {u"names", names.join(u", "_s)},
                                 {u"countColumn", counted ? u", "_s + r.countColumn : QString()},
                                 {u"count", counted ? u", row_count(?1)"_s : QString()},
                                 {u"rows", rows}});

    Transaction t(DataEnv.Ws);
    Statement insert = DataEnv.WorkDB.prepare(sql);
    RowMemory memory;
    insert.bind(0, memory);
    insert.bind(1, QString::fromUtf16(side.slipName));
    insert.bind(2, QString::fromUtf16(side.moneyName));
    insert.bind(3, QString(std::max<int>(0, 自社情報Settings.メモインデント数), u' '));
    insert.bind(4, QString(std::max<int>(0, 自社情報Settings.商品インデント数), u' '));
    for (size_t i = 0; i < params.size(); ++i) insert.bind(5 + int(i), params[i]);
    const int count = insert.run();
    step(90);
    t.commit();
    step(100);
    return count;
}

int Read売上一覧(const 売上一覧Query& q, const std::function<void(int)>& progress) {
    // The tax rows show no unit, quantity or price.
    auto line = [](const QString& value) { return u"case when 伝票区分 in (15, 5) then null else %1 end"_s.arg(value); };
    const LedgerListRead r{
        .side = &k入金伝票,
        .table = u"w売上一覧"_s,
        .名称 = q.顧客名,
        .nameColumn = q.納品先 ? u"顧客名"_s : u"請求先名"_s,
        .開始 = q.開始,
        .終了 = q.終了,
        .品名 = q.品名,
        .新しい順 = q.新しい順,
        // Period tax held as included tax alone is not listed.
        .where = u" and 伝票区分 <> 16"_s,
        .columns = {{u"単位"_s, line(u"単位"_s)},
                    {u"数量"_s, line(ShownUnlessZero(u"数量"_s))},
                    {u"単価"_s, line(ShownUnlessZero(u"単価"_s))},
                    {u"粗利"_s, ShownUnlessZero(u"粗利"_s)},
                    {u"仕入単価"_s, ShownUnlessZero(u"仕入単価"_s)},
                    {u"顧客名"_s, u"顧客名"_s},
                    {u"Bold"_s, FlagOf(u"Bold"_s)},
                    {u"売上非課税"_s, FlagOf(u"売上非課税"_s)},
                    {u"メモ"_s, FlagOf(u"メモ"_s)}},
        .countColumn = u"lno"_s,
    };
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
