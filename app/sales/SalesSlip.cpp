/*
 * Carries a sales slip between the data database, the work file and the watch record. The saving
 * helpers register customers and products automatically, reverse the stock and use counts of a
 * slip's old lines, take the new lines out of stock and record the customer's sales history.
 * BackUp売上伝票 and Shelter売上伝票 keep a copy of the slip for recovery, and Read売上伝票バック restores it.
 * Loading fills the slip from the ledger and then writes the work tables w売伝明細 and w売上伝票商品修正;
 * Read見積転記 fills the same line table from a quotation. Most work-file writes are grouped in
 * transactions on DataEnv.Ws.
 */
#include "app/sales/SalesSlip.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"
#include "platform/text/DateText.h"

using namespace Qt::StringLiterals;

namespace {

// Empty text is written as Null, so the coalesce calls in the updates below keep the stored value
// for it.
Value textOrNull(const QString& s) { return s.isEmpty() ? Value() : Value(s); }
QString textOf(const Value& v) { return v.isNull() ? QString() : v.toString(); }
// Null counts as 0 in the stock arithmetic.
double numberOf(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

QString SaveOutcome::what() const {
    if (kind == Kind::BackupFailed) return u"売上伝票の控えの作成"_s;
    // Stages are numbered from 1. For example, stage 3 names the third entry of kSalesSaveStages,
    // and a stage outside 1 to 6 gives the plain message.
    if (stage >= 1 && stage <= 6) return u"売上伝票の登録（%1）"_s.arg(kSalesSaveStages[stage - 1]);
    return u"売上伝票の登録"_s;
}

// --- automatic registration -------------------------------------------------

void AutoEntry顧客マスタ(const 売上伝票& s) {
    if (!自社情報Settings.顧客登録) return;
    const Database db = DataEnv.DataDB;
    // The customer is found by name. A new one is first inserted with its name and today's
    // registration date, and its rowid is read again, so the single update below serves both
    // cases.
    const Value rowid = db.scalar(u"select rowid from 顧客マスタ where 名称 = ?"_s, {s.顧客名});
    if (rowid.isNull())
        db.execute(u"insert into 顧客マスタ (名称, 登録日) values (?, ?)"_s, {s.顧客名, Value(Date(Today()))});
    const Value id = rowid.isNull() ? db.scalar(u"select rowid from 顧客マスタ where 名称 = ?"_s, {s.顧客名}) : rowid;
    // ふりがな, 支払月, 売上区分 and 印刷名 go through textOrNull. For ふりがな and 印刷名, coalesce keeps the master's
    // value when the slip's is empty; every other column is overwritten with the slip's value.
    db.execute(u"update 顧客マスタ set 名称 = ?, 顧客区分 = ?, ふりがな = coalesce(?, ふりがな), 電話番号 = ?, fax = ?, "
               u"mail = ?, 郵便番号 = ?, 住所1 = ?, 住所2 = ?, 税区分 = ?, 税端数 = ?, 税処理 = ?, 請求先名 = ?, "
               u"締日 = ?, 支払日 = ?, 支払月 = ?, クイック = ?, 敬称 = ?, 売上区分 = ?, 印刷名 = coalesce(?, 印刷名) "
               u"where rowid = ?"_s,
               {s.顧客名, s.顧客区分, textOrNull(s.ふりがな), s.電話番号, s.fax, s.mail, s.郵便番号, s.住所1, s.住所2,
                s.税区分, s.税端数, s.税処理, s.請求先名, s.締日, s.支払日, textOrNull(s.支払月), s.クイック, s.敬称,
                textOrNull(s.売上区分), textOrNull(s.印刷名), id});
}

void AutoEntry商品(const std::vector<売上明細>& lines) {
    const 自社情報Rec& set = 自社情報Settings;
    if (!set.商品登録) return;
    const Database db = DataEnv.DataDB;
    for (const 売上明細& l : lines) {
        // Blank lines, memo lines and lines taken from the history are never registered, and
        // neither is a line with neither a price nor a quantity.
        if (l.blank() || l.メモ || l.実績取得) continue;
        if (l.単価.isNull() && l.数量.isNull()) continue;
        const QString name = l.商品名.toString().trimmed();
        const Value rowid = db.scalar(u"select rowid from 商品マスタ where 名称 = ?"_s, {name});
        if (rowid.isNull()) {
            // A new product starts with 売上回数 1 and takes 在庫管理 from the company setting.
            db.execute(u"insert into 商品マスタ (名称, 単位, 商品区分, 単価, 仕入単価, 売上非課税, 在庫管理, 売上回数) "
                       u"values (?, ?, ?, ?, ?, ?, ?, 1)"_s,
                       {name, l.単位, l.商品区分, l.単価, l.仕入単価, l.売上非課税, set.在庫管理});
            continue;
        }
        // When 売上商品単価固定 (or 仕入商品単価固定) is true, the case expression keeps the stored price;
        // otherwise the line's price replaces it. 売上回数 counts up from 0 when it is Null.
        db.execute(u"update 商品マスタ set 名称 = ?, 単位 = ?, 商品区分 = ?, "
                   u"単価 = case when ? then 単価 else ? end, 仕入単価 = case when ? then 仕入単価 else ? end, "
                   u"売上非課税 = ?, 売上回数 = coalesce(売上回数, 0) + 1 where rowid = ?"_s,
                   {name, l.単位, l.商品区分, set.売上商品単価固定, l.単価, set.仕入商品単価固定, l.仕入単価, l.売上非課税,
                    rowid});
    }
}

// --- stock and sales history ----------------------------------------------------

std::vector<修正明細> Read修正明細(std::int64_t 伝票番号) {
    std::vector<修正明細> out;
    // Reads the slip's stored sales lines in line order; rowid breaks ties between equal 行番号.
    Cursor rows = DataEnv.DataDB.openCursor(u"select 商品名, 数量, 単価 from 顧客元帳 where 伝票番号 = ? and 伝票区分 = ? "
                                            u"order by 行番号, rowid"_s,
                                            {伝票番号, 伝票区分Code::売上});
    for (; !rows.eof(); rows.moveNext()) out.push_back({rows.value(0), rows.value(1), rows.value(2)});
    return out;
}

void Entry修正在庫(const std::vector<修正明細>& rows, bool stock, bool uses) {
    // stock puts the old quantities back into stock, and uses takes back one 売上回数 for each counted
    // line.
    if (!stock && !uses) return;
    const Database db = DataEnv.DataDB;
    for (const 修正明細& r : rows) {
        if (r.商品名.isNull()) continue;
        // A line counts toward 売上回数 when it had a quantity or a price, the same price-or-quantity
        // test that AutoEntry商品 applies.
        const bool counted = !r.数量.isNull() || !r.単価.isNull();
        const QString name = r.商品名.toString().trimmed();
        Recordset p = db.openRecordset(u"select 在庫管理, 在庫数, 在庫単価, 売上回数 from 商品マスタ where 名称 = ?"_s, {name});
        if (p.eof()) continue;
        // Only products under stock control change. For example, 在庫数 10, an old 数量 of 3 and 在庫単価
        // 200 give 13 in stock, worth 2600.
        if (stock && !p.value(0).isNull() && p.value(0).toBool()) {
            const double qty = numberOf(p.value(1)) + numberOf(r.数量);
            const double unit = numberOf(p.value(2));
            db.execute(u"update 商品マスタ set 在庫数 = ?, 在庫単価 = ?, 在庫金額 = ? where 名称 = ?"_s,
                       {qty, p.value(2).isNull() ? Value(Money()) : p.value(2), Money::fromDouble(qty * unit), name});
        }
        if (uses && counted)
            db.execute(u"update 商品マスタ set 売上回数 = coalesce(売上回数, 0) - 1 where 名称 = ?"_s, {name});
    }
}

void Entry在庫(const std::vector<売上明細>& lines) {
    const Database db = DataEnv.DataDB;
    for (const 売上明細& l : lines) {
        if (l.blank()) continue;
        const QString name = l.商品名.toString().trimmed();
        Recordset p = db.openRecordset(u"select 在庫管理, 在庫数, 在庫単価, 仕入単価 from 商品マスタ where 名称 = ?"_s, {name});
        // Products that are missing from the master or not under stock control are skipped.
        if (p.eof() || p.value(0).isNull() || !p.value(0).toBool()) continue;
        // For example, 在庫数 10 less 数量 4 leaves 6. With no 在庫単価 the unit falls back to 仕入単価; at 150
        // that makes 在庫金額 900, and with neither price it is 0.
        const Money unit = p.value(2).isNull() ? (p.value(3).isNull() ? Money() : p.value(3).toMoney()) : p.value(2).toMoney();
        const double left = numberOf(p.value(1)) - numberOf(l.数量);
        db.execute(u"update 商品マスタ set 在庫数 = ?, 在庫単価 = ?, 在庫金額 = ? where 名称 = ?"_s,
                   {left, unit, Money::fromDouble(left * unit.toDouble()), name});
    }
}

// The history is keyed by the product's name without surrounding blanks, as
// the ledger row stores it, so that a loaded (indented) line counts the same.
void Entry売上実績(const QString& 顧客名, const 売上明細& l) {
    if (l.blank()) return;
    const Database db = DataEnv.DataDB;
    const QString name = l.商品名.toString().trimmed();
    const Value reading = db.scalar(u"select ふりがな from 商品マスタ where 名称 = ?"_s, {name});
    // There is one history row per customer and product name; a repeat sale updates that row and
    // counts 回数 up.
    const Value rowid = db.scalar(u"select rowid from 商品売上実績 where 顧客名 = ? and 名称 = ?"_s, {顧客名, name});
    // The same six values serve both the insert and the update, in the column order both
    // statements list after their key.
    const Params cols{l.商品区分, l.単位, l.単価, l.仕入単価, reading, l.売上非課税};
    if (rowid.isNull()) {
        Params p{顧客名, name};
        p.insert(p.end(), cols.begin(), cols.end());
        db.execute(u"insert into 商品売上実績 (顧客名, 名称, 商品区分, 単位, 単価, 仕入単価, ふりがな, 売上非課税, 回数) "
                   u"values (?, ?, ?, ?, ?, ?, ?, ?, 1)"_s,
                   p);
    } else {
        Params p = cols;
        p.push_back(rowid);
        db.execute(u"update 商品売上実績 set 商品区分 = ?, 単位 = ?, 単価 = ?, 仕入単価 = ?, ふりがな = ?, 売上非課税 = ?, "
                   u"回数 = coalesce(回数, 0) + 1 where rowid = ?"_s,
                   p);
    }
}

// --- backup -----------------------------------------------------------------------

void Shelter売上伝票(const 売上伝票& s) {
    // Copies the header into the watch record that FrmWatchCenter shows. A Null total or an
    // invalid date leaves the record's earlier value in place.
    WatchCenterInfoRec& w = WatchCenterInfo;
    w.伝票番号 = s.伝票番号;
    const Date d = s.日付.toDate();
    if (d.isValid()) w.日付 = d.date().toString(u"yyyy/MM/dd"_s);
    w.顧客名 = s.顧客名;
    w.税区分 = s.税区分;
    w.税端数 = s.税端数;
    w.税処理 = s.税処理;
    if (!s.税抜計.isNull()) w.税抜計 = s.税抜計.toMoney();
    if (!s.税計.isNull()) w.税計 = s.税計.toMoney();
    if (!s.合計.isNull()) w.合計 = s.合計.toMoney();
}

namespace {
// This column order is also the order of writeLines' parameters and of readLines' value indexes,
// so all three must change together.
const QString kLineColumns = u"行番号, 商品名, 数量, 単位, 単価, 金額, 仕入単価, 粗利, 商品区分, 売上非課税, 仕入非課税, メモ, Bold, 実績取得"_s;

Value dayText(const Value& v) {
    const Date d = v.toDate();
    return d.isValid() ? Value(d.date().toString(u"yyyy/MM/dd"_s)) : Value();
}

void writeLines(const QString& table, const std::vector<売上明細>& lines) {
    const Database work = DataEnv.WorkDB;
    // There are fourteen placeholders, one for each column of kLineColumns.
    const QString sql = u"insert into %1 (%2) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(table, kLineColumns);
    // 行番号 is written from 1 in vector order.
    int n = 1;
    for (const 売上明細& l : lines)
        work.execute(sql, {n++, l.商品名, l.数量, l.単位, l.単価, l.金額, l.仕入単価, l.粗利, l.商品区分, l.売上非課税,
                           l.仕入非課税, l.メモ, l.Bold, l.実績取得});
}

std::vector<売上明細> readLines(const QString& table) {
    std::vector<売上明細> out;
    Recordset r = DataEnv.WorkDB.openRecordset(u"select %1 from %2 order by 行番号, rowid"_s.arg(kLineColumns, table));
    for (; !r.eof(); r.moveNext()) {
        // The first eight values fill the line's leading members by position, in the order of
        // kLineColumns.
        売上明細 l{r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6), r.value(7), r.value(8)};
        l.売上非課税 = r.value(9).toBool(), l.仕入非課税 = r.value(10).toBool(), l.メモ = r.value(11).toBool();
        l.Bold = r.value(12).toBool(), l.実績取得 = r.value(13).toBool();
        out.push_back(l);
    }
    return out;
}
}  // namespace

std::vector<売上明細> Read売伝明細() { return readLines(u"w売伝明細"_s); }

void Fill売伝明細(const std::vector<売上明細>& lines) {
    // unsynced is declared before t, so it is destroyed after the commit or rollback.
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w売伝明細"_s);
    writeLines(u"w売伝明細"_s, lines);
    // The table is padded with numbered empty rows up to 100. For example, 37 lines add rows 38 to
    // 100, and more than 100 lines add none.
    for (int n = int(lines.size()) + 1; n <= 100; ++n)
        DataEnv.WorkDB.execute(u"insert into w売伝明細 (行番号, 売上非課税, 仕入非課税, メモ, Bold, 実績取得, 小計) "
                               u"values (?, 0, 0, 0, 0, 0, 0)"_s, {n});
    t.commit();
}

void BackUp売上伝票(const 売上伝票& s) {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    const Database work = DataEnv.WorkDB;
    work.execute(u"delete from w顧客元帳ヘッダバック"_s);
    // A slip number that 伝票番号Of cannot read is written as Null.
    const auto number = 伝票番号Of(s.伝票番号);
    // Dates are stored as yyyy/MM/dd text through dayText, the form that Read売上伝票バック reads back.
    work.execute(u"insert into w顧客元帳ヘッダバック (Judge, 伝票番号, 日付, 名称, 担当者, 敬称, 電話番号, 郵便番号, 住所1, "
                 u"住所2, 入金予定日, 入金日, 入金額, 売上区分, ふりがな, 顧客区分, fax, クイック, 締日, 支払日, 支払月, mail, "
                 u"税区分, 税処理, 税端数, 印刷名, 請求先, 備考, 消費税, 税抜計, 金額, 見積番号) values "
                 u"(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {s.読込済, number ? Value(*number) : Value(), dayText(s.日付), s.顧客名, s.担当者, textOrNull(s.敬称), s.電話番号,
                  s.郵便番号, s.住所1, s.住所2, dayText(s.入金予定日), dayText(s.入金日付), s.入金, textOrNull(s.売上区分),
                  s.ふりがな, textOrNull(s.顧客区分), s.fax, s.クイック, s.締日, s.支払日, textOrNull(s.支払月), s.mail,
                  s.税区分, s.税処理, s.税端数, s.印刷名, s.請求先名, s.備考, s.税計, s.税抜計, s.合計,
                  textOrNull(s.見積番号)});
    work.execute(u"delete from w売伝明細バック"_s);
    writeLines(u"w売伝明細バック"_s, s.明細);
    t.commit();
}

void Clear売上伝票バック() {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w顧客元帳ヘッダバック"_s);
    DataEnv.WorkDB.execute(u"delete from w売伝明細バック"_s);
    t.commit();
}

void Clear入金伝票バック() {
    // Does nothing when the work file has no such table, and runs outside any transaction.
    if (DataEnv.WorkDB.hasTable(u"w入金伝票バック"_s)) DataEnv.WorkDB.execute(u"delete from w入金伝票バック"_s);
}

売上伝票バック Read売上伝票バック() {
    売上伝票バック out;
    // Only the first header row is read. With no header row, out.header is not assigned, but the
    // backed-up lines are still returned.
    Recordset r = DataEnv.WorkDB.openRecordset(u"select * from w顧客元帳ヘッダバック order by rowid limit 1"_s);
    if (!r.eof()) {
        売上伝票 s;
        s.伝票番号 = textOf(r[u"伝票番号"_s]);
        s.読込済 = !r[u"Judge"_s].isNull() && r[u"Judge"_s].toBool();
        // Written as "yyyy/mm/dd"; a backup left by an earlier version holds
        // the text the date box showed ("26/12/01", an era form), which
        // only the date boxes' own reader takes as the year it meant.
        const auto day = ReadDateText(textOf(r[u"日付"_s]));
        s.日付 = day ? Value(Date(*day)) : Value();
        s.顧客名 = textOf(r[u"名称"_s]), s.担当者 = textOf(r[u"担当者"_s]), s.敬称 = textOf(r[u"敬称"_s]);
        s.電話番号 = textOf(r[u"電話番号"_s]), s.郵便番号 = textOf(r[u"郵便番号"_s]);
        s.住所1 = textOf(r[u"住所1"_s]), s.住所2 = textOf(r[u"住所2"_s]);
        s.入金予定日 = Value(r[u"入金予定日"_s].toDate()), s.入金日付 = Value(r[u"入金日"_s].toDate());
        // Null numbers come back as 0 and Null totals as zero Money, so the restored slip has no
        // empty amounts.
        s.入金 = r[u"入金額"_s].isNull() ? Value(0) : r[u"入金額"_s];
        s.売上区分 = textOf(r[u"売上区分"_s]), s.ふりがな = textOf(r[u"ふりがな"_s]);
        s.顧客区分 = textOf(r[u"顧客区分"_s]), s.fax = textOf(r[u"fax"_s]);
        s.クイック = !r[u"クイック"_s].isNull() && r[u"クイック"_s].toBool();
        s.締日 = r[u"締日"_s].isNull() ? Value(0) : r[u"締日"_s];
        s.支払日 = r[u"支払日"_s].isNull() ? Value(0) : r[u"支払日"_s];
        s.支払月 = textOf(r[u"支払月"_s]), s.mail = textOf(r[u"mail"_s]);
        s.税区分 = textOf(r[u"税区分"_s]), s.税処理 = textOf(r[u"税処理"_s]), s.税端数 = textOf(r[u"税端数"_s]);
        s.印刷名 = textOf(r[u"印刷名"_s]), s.備考 = textOf(r[u"備考"_s]), s.請求先名 = textOf(r[u"請求先"_s]);
        s.税計 = r[u"消費税"_s].isNull() ? Value(Money()) : r[u"消費税"_s];
        s.税抜計 = r[u"税抜計"_s].isNull() ? Value(Money()) : r[u"税抜計"_s];
        s.合計 = r[u"金額"_s].isNull() ? Value(Money()) : r[u"金額"_s];
        s.見積番号 = textOf(r[u"見積番号"_s]);
        out.header = s;
    }
    out.lines = readLines(u"w売伝明細バック"_s);
    return out;
}

// --- load -------------------------------------------------------------------------

void Fill売上伝票商品修正(std::int64_t 伝票番号) {
    const Database work = DataEnv.WorkDB;
    work.execute(u"delete from w売上伝票商品修正"_s);
    // Replaces the table's content with the slip's stored sales lines, in line order.
    work.execute(u"insert into w売上伝票商品修正 (商品名, 数量, 単価) select 商品名, 数量, 単価 from main.顧客元帳 "
                 u"where 伝票番号 = ? and 伝票区分 = ? order by 行番号, rowid"_s,
                 {伝票番号, 伝票区分Code::売上});
}

std::optional<売上伝票> Read売上伝票(std::int64_t 伝票番号, const SlipProgress& progress) {
    // progress may be empty; the steps are then skipped.
    auto step = [&](int v) { if (progress) progress(v); };
    step(10);
    const Database db = DataEnv.DataDB;
    const 自社情報Rec& set = 自社情報Settings;
    // The work tables are written in one transaction.
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    Recordset h = db.openRecordset(u"select * from 顧客元帳ヘッダ where 伝票番号 = ? order by rowid limit 1"_s, {伝票番号});
    // An unknown slip number still empties w売上伝票商品修正 and reports 100 before returning nullopt.
    if (h.eof()) {
        DataEnv.WorkDB.execute(u"delete from w売上伝票商品修正"_s);
        t.commit();
        step(100);
        return std::nullopt;
    }
    売上伝票 s;
    s.伝票番号 = QString::number(伝票番号);
    s.読込済 = true;
    // Empty tax and sales settings on the header fall back to the company defaults.
    auto orDefault = [](const Value& v, const QString& d) { return v.isNull() || v.toString().isEmpty() ? d : v.toString(); };
    s.顧客名 = textOf(h[u"名称"_s]), s.ふりがな = textOf(h[u"ふりがな"_s]), s.顧客区分 = textOf(h[u"顧客区分"_s]);
    s.担当者 = textOf(h[u"担当者"_s]), s.郵便番号 = textOf(h[u"郵便番号"_s]);
    s.住所1 = textOf(h[u"住所1"_s]), s.住所2 = textOf(h[u"住所2"_s]);
    s.税区分 = orDefault(h[u"税区分"_s], set.税区分), s.税処理 = orDefault(h[u"税処理"_s], set.税処理);
    s.税端数 = orDefault(h[u"税端数"_s], set.税端数);
    s.電話番号 = textOf(h[u"電話番号"_s]), s.mail = textOf(h[u"mail"_s]);
    s.売上区分 = orDefault(h[u"売上区分"_s], set.売上区分);
    s.fax = textOf(h[u"fax"_s]);
    s.クイック = !h[u"クイック"_s].isNull() && h[u"クイック"_s].toBool();
    // Day values are read through their trimmed text: blank gives Null, and otherwise the text
    // becomes an integer, so " 20 " gives 20.
    auto day = [](const Value& v) -> Value {
        if (v.isNull() || v.toString().trimmed().isEmpty()) return Value();
        return v.toString().trimmed().toLongLong();
    };
    s.締日 = day(h[u"締日"_s]), s.支払日 = day(h[u"支払日"_s]);
    s.支払月 = textOf(h[u"支払月"_s]), s.敬称 = textOf(h[u"敬称"_s]);
    s.入金日付 = h[u"入金日"_s].isNull() ? Value() : Value(Date(h[u"入金日"_s].toDate().date()));
    s.入金予定日 = h[u"入金予定日"_s].isNull() ? Value() : Value(Date(h[u"入金予定日"_s].toDate().date()));
    s.入金 = h[u"入金額"_s];
    s.但書 = textOf(h[u"但書"_s]), s.印刷名 = textOf(h[u"印刷名"_s]), s.請求先名 = textOf(h[u"請求先名"_s]);
    step(20);
    step(30);
    Cursor rows = db.openCursor(u"select * from 顧客元帳 where 伝票番号 = ? and 伝票区分 in (?, ?, ?, ?) "
                                u"order by 伝票番号, 伝票区分, 行番号, rowid"_s,
                                {伝票番号, 伝票区分Code::売上, 伝票区分Code::伝票消費税, 伝票区分Code::伝票内税,
                                 伝票区分Code::伝票入金});
    bool first = true;
    for (; !rows.eof(); rows.moveNext()) {
        // The first ledger row supplies the customer name and the slip's date and time, overriding
        // the header's 名称.
        if (first) {
            first = false;
            s.顧客名 = textOf(rows[u"顧客名"_s]);
            const Date d = rows[u"日付"_s].toDate();
            if (d.isValid()) {
                s.日付 = Value(Date(d.date()));
                s.時刻 = d.time().toString(u"HH:mm:ss"_s);
            }
        }
        const std::int64_t kind = rows[u"伝票区分"_s].toInt();
        // A payment row sets 入金, and sets its date only when the header had no 入金日.
        if (kind == 伝票区分Code::伝票入金) {
            s.入金 = rows[u"入金額"_s];
            if (!s.入金.isNull() && s.入金日付.isNull()) {
                const Date d = rows[u"日付"_s].toDate();
                if (d.isValid()) s.入金日付 = Value(Date(d.date()));
            }
        } else if (kind == 伝票区分Code::伝票消費税 || kind == 伝票区分Code::伝票内税) {
            s.税計 = rows[u"金額"_s];
        } else {
            売上明細 l;
            const bool memo = !rows[u"メモ"_s].isNull() && rows[u"メモ"_s].toBool();
            const int indent = memo ? set.メモインデント数 : set.商品インデント数;
            const Value name = rows[u"商品名"_s];
            // Loaded names get the indent setting in front. For example, 商品インデント数 2 turns りんご into
            // "  りんご", and a negative setting adds nothing. The history and stock code trims the
            // indent off again.
            l.商品名 = name.isNull() ? name : Value(QString(std::max(0, indent), u' ') + name.toString());
            l.数量 = rows[u"数量"_s], l.単位 = rows[u"単位"_s], l.単価 = rows[u"単価"_s], l.仕入単価 = rows[u"仕入単価"_s];
            l.金額 = rows[u"金額"_s], l.粗利 = rows[u"粗利"_s], l.商品区分 = rows[u"商品区分"_s];
            auto flag = [&](const QString& c) { return !rows[c].isNull() && rows[c].toBool(); };
            l.売上非課税 = flag(u"売上非課税"_s), l.仕入非課税 = flag(u"仕入非課税"_s), l.メモ = memo, l.Bold = flag(u"Bold"_s);
            s.明細.push_back(l);
        }
    }
    step(60);
    // Both the line table and w売上伝票商品修正 are written before this load's single commit.
    Fill売伝明細(s.明細);
    Fill売上伝票商品修正(伝票番号);
    t.commit();
    step(80);
    step(100);
    return s;
}

// --- quotation transfer ---------------------------------------------------------

見積転記 Read見積転記() {
    見積転記 out;
    const Database work = DataEnv.WorkDB;
    Recordset h = work.openRecordset(u"select * from w見積転記ヘッダ order by rowid limit 1"_s);
    if (!h.eof()) {
        見積転記ヘッダ r;
        // A column missing from the work table reads as Null instead of failing.
        auto col = [&](const QString& c) { return h.hasField(c) ? h[c] : Value(); };
        const Value day = col(u"日付"_s);
        // A blank or unreadable date becomes Null.
        const Date d = day.isNull() || day.toString().trimmed().isEmpty() ? Date() : day.toDate();
        r.日付 = d.isValid() ? Value(Date(d.date())) : Value();
        r.名称 = col(u"名称"_s), r.顧客区分 = col(u"顧客区分"_s), r.ふりがな = col(u"ふりがな"_s), r.担当者 = col(u"担当者"_s);
        r.郵便番号 = col(u"郵便番号"_s), r.住所1 = col(u"住所1"_s), r.住所2 = col(u"住所2"_s), r.締日 = col(u"締日"_s);
        r.税区分 = col(u"税区分"_s), r.税処理 = col(u"税処理"_s), r.税端数 = col(u"税端数"_s), r.電話番号 = col(u"電話番号"_s);
        r.敬称 = col(u"敬称"_s), r.クイック = col(u"クイック"_s), r.fax = col(u"fax"_s), r.支払日 = col(u"支払日"_s);
        r.支払月 = col(u"支払月"_s), r.売上区分 = col(u"売上区分"_s);
        out.header = r;
    }
    QStringList shared;
    // Only columns present in both tables are copied, matched without regard to case.
    const auto target = work.columns(u"w売伝明細"_s);
    for (const ColumnInfo& c : work.columns(u"w見積明細"_s))
        for (const ColumnInfo& t : target)
            if (t.name.compare(c.name, Qt::CaseInsensitive) == 0) shared << quoteIdent(t.name);
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from w売伝明細"_s);
    work.execute(u"delete from w売上伝票商品修正"_s);
    // Rows with a non-zero 小計 are left out. With no shared column, both tables are still emptied
    // and nothing is copied.
    if (!shared.isEmpty())
        work.execute(u"insert into w売伝明細 (%1) select %1 from w見積明細 where coalesce(小計, 0) = 0 order by 行番号, rowid"_s
                         .arg(shared.join(u", "_s)));
    t.commit();
    return out;
}
