/*
 * Prepares batch invoices for one customer over a period, filling work tables and the shared print
 * record 請求書印刷データ. Fill請求明細一括 copies the period's 顧客元帳 rows into w請求明細. periodSums computes every
 * total in one grouped query, and the slip and A4 setters turn those sums into carried-forward,
 * sales, tax, receipts and balance. Prepare一括請求書 runs the fill and one setter in a single
 * transaction. Calc合計請求書一括 totals one summary invoice, and Fill合計請求書一括 rebuilds w合計請求書印刷 for a
 * list of names.
 */
#include "app/printing/BatchInvoiceData.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/dates.h"
#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/core/money.h"
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"

using namespace Qt::StringLiterals;

namespace {

// Each day's bounds are written as text, so a period runs from 00:00:00 of the start day to
// 23:59:59 of the end day when compared with 日付.
QString from(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s; }
QString to(QDate d) { return d.toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s; }
QString dayText(QDate d) { return d.isValid() ? d.toString(u"yyyy/MM/dd"_s) : QString(); }
// When this is true, kind 6 rows are left out of the detail and the included tax is not added to
// the slip's tax total.
bool hidden内税() { return 自社情報Settings.売上内税消費税表示 == u"しない"; }

// The sums of one customer's period, in one grouped query; Money sums exact
// in ten-thousandths.
struct PeriodSums {
    Money 売上;            // kind 1
    Money 外税;            // kinds 5 and 15 of "外税"
    Money 混在;            // kind 15 of "混在"
    Money 内税行;          // kinds 6 and 15 of "内税"
    Money 請求書内税売上;  // kind 1 of "内税" on slips taxed per invoice
    Money 税5と15;         // kind 5 but "内税", and every kind 15
    Money 入金;            // every kind
    Money 値引;            // kind 23
    double 数量 = 0;       // kind 1 but 送料 and 値引き
    Money 期首;            // kind 0: the opening rows inside the period
};

PeriodSums periodSums(const QString& name, QDate start, QDate end) {
    // Each column sums amounts scaled to integer ten-thousandths, so the sum is exact. For
    // example, 123.45678 becomes round(1234567.8) = 1234568. Rows that fail the condition give
    // NULL and are skipped by sum.
    const QString sum = u"sum(case when %1 then cast(round(%2 * 10000) as integer) end)"_s;
    const QString sql =
        u"select "_s + sum.arg(u"伝票区分 = 1"_s, u"金額"_s) + u", "_s +
        sum.arg(u"伝票区分 in (5, 15) and 税区分 = '外税'"_s, u"金額"_s) + u", "_s +
        sum.arg(u"伝票区分 = 15 and 税区分 = '混在'"_s, u"金額"_s) + u", "_s +
        sum.arg(u"伝票区分 in (6, 15) and 税区分 = '内税'"_s, u"金額"_s) + u", "_s +
        sum.arg(u"伝票区分 = 1 and 税区分 = '内税' and 税処理 = '請求書'"_s, u"金額"_s) + u", "_s +
        sum.arg(u"(伝票区分 = 5 and ifnull(税区分, '') <> '内税') or 伝票区分 = 15"_s, u"金額"_s) + u", "_s +
        sum.arg(u"1"_s, u"入金額"_s) + u", "_s + sum.arg(u"伝票区分 = 23"_s, u"入金額"_s) + u", "_s +
        u"sum(case when 伝票区分 = 1 and 商品名 <> '送料' and 商品名 <> '値引き' then 数量 end), "_s +
        sum.arg(u"伝票区分 = 0"_s, u"金額"_s) +
        u" from 顧客元帳 where 請求先名 = ? and 日付 >= ? and 日付 <= ?"_s;
    Recordset rs = DataEnv.DataDB.openRecordset(sql, {name, from(start), to(end)});
    // The index order must match the select list: columns 0 to 7 and 9 are Money, and column 8 is
    // the quantity.
    auto m = [&](int i) { return Money::fromRaw(rs.value(i).toInt()); };
    return {m(0), m(1), m(2), m(3), m(4), m(5), m(6), m(7), rs.value(8).toDouble(), m(9)};
}

// The balance brought into the period, its opening rows included.
Money broughtForward(const QString& name, QDate start, const PeriodSums& s) {
    // Kind-0 rows are not in the sales sum (kind 1 only), so the ones dated inside the period are
    // added to the brought-forward balance.
    return Get顧客元帳残高(name, Value(Date(start))) + s.期首;
}

bool complete(const QString& name, QDate start, QDate end) {
    return !name.isEmpty() && start.isValid() && end.isValid();
}

}  // namespace

int Fill請求明細一括(const QString& 請求先名, QDate start, QDate end) {
    static const QString insert =
        u"insert into w請求明細 (日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 残高, 顧客名, lno) "
        u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const bool zeroShown = 自社情報Settings.単価数量ゼロ表示;
    // With 単価数量ゼロ表示 off, a numeric zero unit price or quantity is written as Null. Values that are
    // not numbers pass through unchanged.
    auto shown = [zeroShown](const Value& v) { return !zeroShown && v.isNumber() && v.toDouble() == 0 ? Value() : v; };
    Transaction t(DataEnv.Ws);
    // The work table is emptied even when the name or dates are incomplete, which leaves zero
    // rows.
    DataEnv.WorkDB.execute(u"delete from w請求明細"_s);
    int count = 0;
    if (complete(請求先名, start, end)) {
        QString sql = u"select 日付, 伝票番号, 伝票区分, 商品名, 単位, 単価, 数量, 金額, 入金額, 残高 from 顧客元帳 "
                      u"where 請求先名 = ? and 日付 >= ? and 日付 <= ? and 伝票区分 <> 16 "
                      u"and not (伝票区分 = 5 and ifnull(税区分, '') = '内税')"_s;
        if (hidden内税()) sql += u" and 伝票区分 <> 6"_s;
        sql += u" order by 日付, 伝票番号, 伝票区分, 行番号"_s;
        for (Cursor c = DataEnv.DataDB.openCursor(sql, {請求先名, from(start), to(end)}); !c.eof(); c.moveNext()) {
            const std::int64_t kind = c.value(2).toInt();
            const Value no = c.value(1);
            // Rows numbered 入出金伝票番号 or 0 are written with a Null slip number.
            const bool receipt = !no.isNull() && (no.toInt() == 入出金伝票番号 || no.toInt() == 0);
            // For kinds 7, 21 and 23 the amount column holds the negated 入金額. For example, a
            // receipt of 5000 is written as −5000.
            const bool paid = kind == 7 || kind == 21 || kind == 23;
            // count also serves as lno, so lines are numbered from 1 in the query's order.
            ++count;
            DataEnv.WorkDB.execute(insert, {c.value(0), receipt ? Value() : no, c.value(2), c.value(3), c.value(4),
                                            shown(c.value(5)), shown(c.value(6)),
                                            paid ? Value(-c.value(8).toMoney()) : c.value(7), c.value(9), 請求先名, count});
        }
    }
    t.commit();
    return count;
}

int SetPrnData請求書専用伝票_一括請求(const QString& 請求先名, QDate start, QDate end, std::optional<QDate> issued) {
    const InvoiceAddressee who = LoadInvoiceAddressee(請求先名);
    Set請求書印刷データ(who, {.開始 = start, .終了 = end});
    auto& r = 請求書印刷データ;
    r.電話番号 = who.電話番号;
    r.印刷日付 = who.known ? Today().toString(u"yyyy/MM/dd"_s) : QString();
    r.請求書印刷日 = issued ? Date(*issued) : Date();
    r.入金値引 = Money();
    r.数量計 = 0;
    const QString decimals = 自社情報Settings.売上小数;
    // Both the full-width and the ASCII plus spelling enable decimals for quantity and unit price
    // together.
    const bool both = decimals == u"数量＋単価" || decimals == u"数量+単価";
    InvoiceLineCarry carry;
    const std::vector<InvoiceLine> lines = ReadInvoiceLines(u"w請求明細"_s);
    Write請求明細印刷(lines, carry,
                      {.数量小数 = both || decimals == u"数量", .単価小数 = both || decimals == u"単価", .メモ = false});
    // With an incomplete name or period, the totals keep what Set請求書印刷データ left, and 入金値引 and 数量計
    // stay zero.
    if (!complete(請求先名, start, end)) return int(lines.size());
    const PeriodSums s = periodSums(請求先名, start, end);
    r.繰越 = broughtForward(請求先名, start, s);
    r.売上計 = s.売上;
    const Money X = s.外税 + s.混在;
    Money Y, Z;
    if (!hidden内税()) {
        Y = s.内税行;
        // Included-tax sales taxed per invoice get their tax back-computed as z − z/(1+rate). For
        // example, 11000 at a rate of 0.1 gives 1000 before the customer's rounding rule, or the
        // company's when the customer has none.
        if (s.請求書内税売上 != Money()) {
            const double z = s.請求書内税売上.toDouble();
            const double rate = Get消費税率(Value(Date(start)));
            const QString rule = who.known && !Current顧客.税端数.isEmpty() ? Current顧客.税端数 : 自社情報Settings.税端数;
            Z = Calc端数(z - z / (1 + rate), rule);
        }
    }
    // Y and Z stay zero when included tax is hidden.
    r.税計 = X + Y + Z;
    // The receipt sum covers every kind, so the discounts (kind 23) are split out into 入金値引. The
    // balance still subtracts both parts once.
    r.入金額 = s.入金 - s.値引;
    r.数量計 = s.数量;
    r.入金値引 = s.値引;
    // The included tax is inside the sales lines already.
    r.残高 = r.繰越 + r.売上計 + X - r.入金額 - r.入金値引;
    return int(lines.size());
}

void SetPrnData請求書A4_一括請求(const QString& 請求先名, QDate start, QDate end) {
    const InvoiceAddressee who = LoadInvoiceAddressee(請求先名);
    Set請求書印刷データ(who, {.開始 = start, .終了 = end});
    auto& r = 請求書印刷データ;
    // The A4 invoice is addressed by the master's name, not its print name.
    if (who.known) r.顧客名 = Current顧客.名称;
    r.電話番号 = who.電話番号;
    r.印刷日付 = who.known ? Today().toString(u"yyyy/MM/dd"_s) : QString();
    r.入金値引 = Money();
    r.数量計 = 0;
    if (!complete(請求先名, start, end)) return;
    const PeriodSums s = periodSums(請求先名, start, end);
    r.繰越 = broughtForward(請求先名, start, s);
    r.売上計 = s.売上;
    r.税計 = s.外税 + s.混在;
    // Unlike the slip form, receipts here keep discounts in, and tax counts only the external and
    // mixed kinds.
    r.入金額 = s.入金;
    r.数量計 = s.数量;
    r.残高 = r.繰越 + r.売上計 + r.税計 - r.入金額;
}

BatchPrepared Prepare一括請求書(const QString& 請求先名, QDate start, QDate end, std::optional<QDate> issued, bool a4) {
    Transaction t(DataEnv.Ws);
    BatchPrepared p;
    p.rows = Fill請求明細一括(請求先名, start, end);
    if (a4) SetPrnData請求書A4_一括請求(請求先名, start, end);
    else p.lines = SetPrnData請求書専用伝票_一括請求(請求先名, start, end, issued);
    t.commit();
    // The line count is set on the print record only after the commit, from the detail row count.
    請求書印刷データ.明細行数 = p.rows;
    return p;
}

SummaryInvoice Calc合計請求書一括(const QString& 請求先名, QDate start, QDate end, std::optional<QDate> printDate) {
    SummaryInvoice inv;
    inv.to = LoadInvoiceAddressee(請求先名);
    // The batch addresses a customer by its own name, never its print name.
    if (inv.to.known) inv.to.名称 = Current顧客.名称;
    inv.addressee = inv.to.known;
    // Without a print date the summary is dated today, and an invalid start or end leaves the
    // defaults of SummaryInvoice.
    inv.印刷日 = printDate ? *printDate : Today();
    if (start.isValid()) inv.開始 = start;
    if (end.isValid()) inv.終了 = end;
    Money previous, sales, tax, received;
    if (complete(請求先名, start, end)) {
        const PeriodSums s = periodSums(請求先名, start, end);
        previous = broughtForward(請求先名, start, s);
        sales = s.売上;
        // Tax here is kind 5 without included tax plus every kind 15, which differs from both
        // print forms.
        tax = s.税5と15;
        received = s.入金;
    }
    inv.前回請求額 = previous;
    inv.税抜額 = sales;
    inv.税額 = tax;
    inv.入金額 = received;
    // For example, previous 50000, sales 30000, tax 3000 and received 20000 give 繰越額 30000 and
    // 合計金額 63000.
    inv.繰越額 = previous - received;
    inv.合計金額 = previous + sales + tax - received;
    return inv;
}

void Fill合計請求書一括(const QStringList& names, QDate start, QDate end, std::optional<QDate> printDate, int copies) {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    // The table is emptied first, then one summary per name is added in list order, each with the
    // same period, print date and copy count.
    DataEnv.WorkDB.execute(u"delete from w合計請求書印刷"_s);
    for (const QString& name : names) Add合計請求書(Calc合計請求書一括(name, start, end, printDate), copies, true);
    t.commit();
}
