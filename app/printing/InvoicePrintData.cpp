/*
 * Builds what the invoice and ledger layouts print from the sales list work tables and the figures
 * the caller holds. The addressee comes from the customer master through Current顧客. Set請求書印刷データ
 * and SetSummaryFigures turn the figures into the invoice record or a summary row. Detail rows go
 * from w売上一覧 through ReadInvoiceLines into w請求明細印刷, with each quantity and price split into a
 * whole part and two decimal digits. Every work-table fill here deletes and inserts inside one
 * transaction on DataEnv.Ws.
 */
#include "app/printing/InvoicePrintData.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/core/masters.h"
#include "app/printing/PrintHandOver.h"
#include "app/printing/PrintValues.h"
#include "platform/text/Format.h"

#include <cmath>

using namespace Qt::StringLiterals;

InvoiceAddressee LoadInvoiceAddressee(const QString& name) {
    // Load顧客詳細 looks up the customer named in Current顧客.名称, so the name goes in first. The test
    // below takes an empty 名称 after the load as a name without a row.
    Current顧客.名称 = name;
    Load顧客詳細();
    // A name without a master row: the name alone, never the fields the
    // customer loaded before left behind.
    if (Current顧客.名称.isEmpty() || name.isEmpty()) return {.名称 = name};
    const Current顧客Rec& c = Current顧客;
    return {.名称 = c.印刷名.isEmpty() ? c.名称 : c.印刷名,
            .郵便番号 = c.郵便番号,
            .住所1 = c.住所1,
            .住所2 = c.住所2,
            .電話番号 = c.電話番号,
            .敬称 = c.敬称,
            .known = true};
}

namespace {

QString dayText(const std::optional<QDate>& d) { return d && d->isValid() ? d->toString(u"yyyy/MM/dd"_s) : QString(); }

Money moneyOf(const Value& v) { return v.isNull() ? Money() : v.toMoney(); }

// Null never matches, not even Null: a line whose date is Null prints Null, and the next dated
// line still prints its date in full.
bool sameValue(const Value& a, const Value& b) { return !a.isNull() && !b.isNull() && a == b; }

}  // namespace

void Set請求書印刷データ(const InvoiceAddressee& to, const InvoiceFigures& f) {
    Clear請求書印刷データ();
    auto& r = 請求書印刷データ;
    r.郵便番号 = to.郵便番号;
    r.住所1 = to.住所1;
    r.住所2 = to.住所2;
    r.顧客名 = to.名称;
    r.敬称 = to.敬称;
    r.繰越 = moneyOf(f.繰越);
    r.入金額 = moneyOf(f.入金額);
    r.入金値引 = moneyOf(f.入金値引);
    r.売上計 = moneyOf(f.売上計);
    r.税計 = moneyOf(f.税計);
    r.残高 = moneyOf(f.残高);
    r.開始日付 = dayText(f.開始);
    r.終了日付 = dayText(f.終了);
    r.数量計 = f.数量計.toDouble();
}

// Example: -2.35 gives whole -2 and "35", with the sign staying on the whole part. For 3.00001 the
// remainder is about 1e-05, whose 'g' text has an exponent, so the fixed text 0.000010… is read
// instead and gives "00".
std::pair<Value, Value> SplitDecimals(const Value& v) {
    if (v.isNull()) return {Value(), Value()};
    const double x = v.toDouble();
    const double whole = std::trunc(x);
    const double f = std::fabs(x - whole);
    if (f == 0) return {Value(whole), Value(u"  "_s)};
    // Fifteen significant digits, as the number is written in decimal:
    // 2.3 - 2 reads 0.3, not 0.29999...
    const QString text = QString::number(f, 'g', 15);
    const qsizetype point = text.indexOf(u'.');
    QString digits = point < 0 ? QString() : text.mid(point + 1, 2);
    if (text.contains(u'e')) digits = QString::number(f, 'f', 15).mid(2, 2);
    return {Value(whole), Value(digits)};
}

// Ceiling division: 25 lines at 12 a page gives (25 + 11) / 12 = 3, and no lines still print one
// page.
int InvoicePages(int lines, int perPage) { return lines <= 0 ? 1 : (lines + perPage - 1) / perPage; }

// Rows come in rowid order, and rows with a Null 商品名 are left out. The column list follows
// InvoiceLine's members, so the braces below fill it by position; the table name goes through
// quoteIdent.
std::vector<InvoiceLine> ReadInvoiceLines(const QString& table) {
    std::vector<InvoiceLine> out;
    for (Cursor c = DataEnv.WorkDB.openCursor(
             u"select 行番号, 日付, 伝票番号, 商品名, 数量, 単位, 単価, 金額, 残高, メモ, lno from %1 "
             u"where 商品名 is not null order by rowid"_s.arg(quoteIdent(table)));
         !c.eof(); c.moveNext())
        out.push_back({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5), c.value(6), c.value(7),
                       c.value(8), c.value(9), c.value(10)});
    return out;
}

// Works on a copy of the carry and hands it back only after the commit, so a failed write leaves
// both the table and the caller's carry as they were. Passing the same carry to the next sheet
// keeps a date running on from the last line blank. Example: lines dated D, D, E print D, blank,
// E. The default carry's slip number 0 blanks a first line whose slip number is 0.
void Write請求明細印刷(std::span<const InvoiceLine> lines, InvoiceLineCarry& carry, const InvoiceLineColumns& columns) {
    static const QString insert =
        u"insert into w請求明細印刷 (行番号, 日付, 伝票番号, 商品名, 数量, 数量小数部, 単位, 単価, 単価小数部, 金額, 残高, メモ, lno) "
        u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    InvoiceLineCarry next = carry;
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w請求明細印刷"_s);
    for (const InvoiceLine& l : lines) {
        Value day, no;
        if (!sameValue(l.日付, next.日付)) day = next.日付 = l.日付;
        if (!sameValue(l.伝票番号, next.伝票番号)) no = next.伝票番号 = l.伝票番号;
        const auto [qty, qtyDecimals] = SplitDecimals(l.数量);
        const auto [price, priceDecimals] = SplitDecimals(l.単価);
        DataEnv.WorkDB.execute(insert, {l.行番号, day, no, l.商品名, qty, columns.数量小数 ? qtyDecimals : Value(), l.単位,
                                        price, columns.単価小数 ? priceDecimals : Value(), l.金額, l.残高,
                                        columns.メモ ? l.メモ : Value(), columns.lno ? l.lno : Value()});
    }
    t.commit();
    carry = next;
}

// A fresh carry, so the first line prints its date; the count of named lines read is also the
// count written.
int Fill請求明細印刷() {
    const std::vector<InvoiceLine> lines = ReadInvoiceLines();
    InvoiceLineCarry carry;
    Write請求明細印刷(lines, carry);
    return int(lines.size());
}

// select * copies every row, nameless ones included, so both tables need the same columns in the
// same order.
void Fill請求明細() {
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w請求明細"_s);
    DataEnv.WorkDB.execute(u"insert into w請求明細 select * from w売上一覧 order by rowid"_s);
    t.commit();
}

int GetLine請求書() {
    return int(DataEnv.WorkDB.scalar(u"select count(*) from w請求明細 where 商品名 is not null"_s).toInt());
}

// Example: 繰越 10000, 入金額 8000, 入金値引 500, 売上合計 11000 and 税計 1000 give 入金額 8500, 繰越額 1500 and 税抜額
// 10000; 合計金額 takes 残高 as given.
void SetSummaryFigures(SummaryInvoice& s, const InvoiceFigures& f) {
    // A sum of boxes that are all empty stays Null; an empty box adds nothing.
    auto sum = [](std::initializer_list<std::pair<const Value*, int>> terms) {
        bool any = false;
        Money m;
        for (const auto& [v, sign] : terms) {
            if (v->isNull()) continue;
            any = true;
            m += sign > 0 ? v->toMoney() : -v->toMoney();
        }
        return any ? Value(m) : Value();
    };
    s.前回請求額 = f.繰越;
    s.入金額 = sum({{&f.入金額, 1}, {&f.入金値引, 1}});
    s.税額 = f.税計;
    s.繰越額 = sum({{&f.繰越, 1}, {&f.入金額, -1}, {&f.入金値引, -1}});
    s.税抜額 = sum({{&f.売上合計, 1}, {&f.税計, -1}});
    s.合計金額 = f.残高;
}

QString SummaryCustomerBlock(const InvoiceAddressee& to) {
    QString out;
    if (!to.郵便番号.isEmpty()) out += u"〒"_s + Format郵便番号(to.郵便番号) + CrLf;
    if (!to.住所1.isEmpty()) out += to.住所1 + CrLf;
    if (!to.住所2.isEmpty()) out += to.住所2 + CrLf;
    if (!to.電話番号.isEmpty()) out += u"TEL "_s + to.電話番号;
    return out;
}

// The TEL line ends only when there is no fax, so FAX follows on the same line. The 取引銀行 label
// goes on bank 1's line, and banks 2 and 3 are indented with full-width spaces. Each bank prints
// only when it is named and switched on for slips.
QString SummaryCompanyBlock() {
    const 自社情報Rec& c = 自社情報Settings;
    QString out;
    if (!c.郵便番号.isEmpty()) out += u"〒"_s + Format郵便番号(c.郵便番号) + CrLf;
    if (!c.住所1.isEmpty()) out += c.住所1 + CrLf;
    if (!c.電話番号.isEmpty()) out += u"TEL "_s + c.電話番号 + (c.fax.isEmpty() ? CrLf : QString());
    if (!c.fax.isEmpty()) out += u"  FAX "_s + c.fax + CrLf;
    const std::pair<const QString*, bool> banks[] = {
        {&c.取引銀行1, c.売伝取引銀行1}, {&c.取引銀行2, c.売伝取引銀行2}, {&c.取引銀行3, c.売伝取引銀行3}};
    for (size_t i = 0; i < 3; ++i) {
        if (banks[i].first->isEmpty() || !banks[i].second) continue;
        out += (i == 0 ? u"取引銀行 "_s : u"　　　　 "_s) + *banks[i].first + CrLf;
    }
    return out;
}

namespace {
bool western() { return 自社情報Settings.年号.isEmpty() || 自社情報Settings.年号 == u"西暦"; }
}  // namespace

QString SummaryDateText(const QDate& d) {
    return Format(Value(Date(d)), western() ? u"yyyy/mm/dd"_s : u"gggee年mm月dd日"_s);
}

Value SummaryPeriodText(const std::optional<QDate>& start, const std::optional<QDate>& end) {
    if (!start && !end) return Value();
    QString text;
    if (start) text = (western() ? QString() : u"請求期間  "_s) + SummaryDateText(*start);
    if (end) text += u" ～ "_s + SummaryDateText(*end);
    return text;
}

// The row is built once and inserted copies times. With addressee false the name and the customer
// block are Null, and an empty 敬称 gives " 様". The delete and the inserts commit together, so
// copies 0 without append leaves the table empty.
void Add合計請求書(const SummaryInvoice& s, int copies, bool append) {
    static const QString insert =
        u"insert into w合計請求書印刷 (顧客名, 顧客情報, 自社名, 自社名2, 自社情報, 印刷日, 請求期間, 前回請求額, 入金額, 税額, "
        u"繰越額, 税抜額, 合計金額) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const Params row{s.addressee ? Value(s.to.名称 + (s.to.敬称.isEmpty() ? u" 様"_s : u" "_s + s.to.敬称)) : Value(),
                     s.addressee ? Value(SummaryCustomerBlock(s.to)) : Value(),
                     自社情報Settings.自社名,
                     自社情報Settings.自社名2,
                     SummaryCompanyBlock(),
                     s.印刷日 ? Value(SummaryDateText(*s.印刷日)) : Value(),
                     SummaryPeriodText(s.開始, s.終了),
                     s.前回請求額,
                     s.入金額,
                     s.税額,
                     s.繰越額,
                     s.税抜額,
                     s.合計金額};
    Transaction t(DataEnv.Ws);
    if (!append) DataEnv.WorkDB.execute(u"delete from w合計請求書印刷"_s);
    for (int i = 0; i < copies; ++i) DataEnv.WorkDB.execute(insert, row);
    t.commit();
}

int Fill一覧印刷(const QString& listTable, const QString& printTable, int startLine, bool numberBlankRows) {
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from "_s + printTable);
    const QString blank = u"insert into %1 (伝票番号, 行番号) values (null, ?)"_s.arg(printTable);
    for (int n = 1; n < startLine; ++n) DataEnv.WorkDB.execute(blank, {numberBlankRows ? Value(n) : Value()});
    DataEnv.WorkDB.execute(u"insert into %1 select * from %2 order by rowid"_s.arg(printTable, listTable));
    const int rows = int(DataEnv.WorkDB.scalar(u"select count(*) from "_s + printTable).toInt());
    t.commit();
    return rows;
}

// Example: 3 gives 3, -2 gives 1, 20000 gives 9999.
int CopiesOf(const Value& box) {
    if (box.isNull()) return 1;
    const std::int64_t n = box.toInt();
    return n < 1 ? 1 : int(std::min<std::int64_t>(n, 9999));
}
