/*
 * Saves, deletes and reads purchase slips across 仕入元帳, 仕入元帳ヘッダ, the supplier and product masters,
 * stock and the work tables. A save runs under a write lock. It settles the number, reads the
 * stored slip, registers the supplier and products, takes the stored lines out of stock and puts
 * the new ones in. It then replaces every row of the number and recomputes tax and balances for
 * the new and the stored supplier. A read fills a 仕入伝票 and rebuilds w仕伝明細 and w仕入伝票商品修正; the
 * latter is what the next save takes back out of stock.
 */
#include "app/purchase/PurchaseSlip.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"

using namespace Qt::StringLiterals;

namespace {

// The thirteen columns shared by w仕伝明細 and w仕入伝票明細印刷A4; Read仕伝明細 reads them by position, so
// reordering them shifts its indices.
const QString kLineColumns = u"行番号, 商品名, 数量, 単位, 単価, 金額, 売単価, 商品区分, 仕入非課税, ふりがな, メモ, Bold, 実績取得"_s;
constexpr int kFrame = 100;

Value textOrNull(const QString& s) { return s.isEmpty() ? Value() : Value(s); }
// A day box's value without its time; Null when the box holds no date.
Value dayOf(const Value& v) {
    const Date d = v.toDate();
    return v.isNull() || !d.isValid() ? Value() : Value(Date(d.date()));
}
// A whole day typed in a day box ("20"); Null when empty or no number.
Value dayNumber(const QString& s) {
    bool ok = false;
    // Surrounding blanks are trimmed; any other character, as in "20日", makes the conversion fail
    // and gives Null.
    const int n = s.trimmed().toInt(&ok);
    return ok ? Value(n) : Value();
}
QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }
double number(const Value& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// The stored slip that a save replaces or a delete removes: its supplier,
// the date-time of its rows and the closing day and rounding of its header.
struct StoredSlip {
    QString 仕入先名;
    Value 日時;
    Value 締日;
    QString 税端数;
};

// Gives no value only when neither header nor ledger rows exist. The first ledger row supplies the
// supplier and date-time, and the header fills what that row lacks, taking 仕入先名 before 名称. Only
// the header holds the closing day and rounding, and the rounding falls back to the company
// setting.
std::optional<StoredSlip> readStored(std::int64_t number) {
    const Database db = DataEnv.DataDB;
    Recordset h = db.openRecordset(u"select 仕入先名, 名称, 締日, 税端数, 日付 from 仕入元帳ヘッダ where 伝票番号 = ?"_s, {number});
    Recordset r = db.openRecordset(u"select 仕入先名, 日付 from 仕入元帳 where 伝票番号 = ? order by 伝票区分, 行番号 limit 1"_s,
                                   {number});
    if (h.eof() && r.eof()) return std::nullopt;
    StoredSlip s;
    if (!r.eof()) {
        s.仕入先名 = text(r.value(0));
        s.日時 = r.value(1);
    }
    if (!h.eof()) {
        if (s.仕入先名.isEmpty()) s.仕入先名 = text(h.value(0).isNull() ? h.value(1) : h.value(0));
        if (s.日時.isNull()) s.日時 = h.value(4);
        // 締日 is stored as text and read back as a day number; text that is not a whole number
        // gives Null.
        s.締日 = dayNumber(text(h.value(2)));
        s.税端数 = h.value(3).isNull() ? 自社情報Settings.仕入税端数 : h.value(3).toString();
    } else {
        s.税端数 = 自社情報Settings.仕入税端数;
    }
    return s;
}

void writeLineRows(const 仕入伝票& s, std::int64_t number, const Value& when) {
    const Database db = DataEnv.DataDB;
    const QString sql = u"insert into 仕入元帳 (伝票番号, 仕入先名, 担当者, 日付, 行番号, 伝票区分, 単位, 単価, 売単価, 数量, 金額, "
                        u"商品名, 仕入非課税, 税区分, 税処理, 商品区分, ふりがな) "
                        u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Positions count named lines only, so blank rows between lines close up: lines in grid rows
    // 1, 3 and 4 are stored as 0, 1 and 2.
    int position = 0;
    for (const 仕入明細& l : s.明細) {
        if (!l.named()) continue;  // an empty row between lines is passed over
        // Names are stored trimmed; the slip's tax kind and tax treatment are copied onto every
        // line.
        db.execute(sql, {number, s.仕入先名, s.担当者, when, position++, 伝票区分Code::仕入, l.単位, l.単価, l.売単価, l.数量,
                         l.金額, l.商品名.toString().trimmed(), l.仕入非課税, s.税区分, s.税処理, l.商品区分, l.ふりがな});
        if (自社情報Settings.仕入実績) Entry仕入実績(s.仕入先名, l);
    }
}

void writeTaxPaymentHeader(const 仕入伝票& s, std::int64_t number, const Value& when) {
    const Database db = DataEnv.DataDB;
    const QString label = 自社情報Settings.仕入内税消費税表示;
    // A tax row is written only for per-slip tax (税処理 伝票) with a tax total; invoice-level tax
    // leaves no row here.
    if (!s.税計.isNull() && s.税処理 == u"伝票") {
        const bool inner = s.税区分 == u"内税";
        // Outer tax, or inner tax with the label set to しない, gets the plain 消費税 caption; any other
        // inner tax shows the label after a full-width blank.
        const QString caption = !inner || label == u"しない" ? QString::fromUtf16(元帳商品名::消費税) : u"　"_s + label;
        db.execute(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 行番号, 伝票区分, 商品名, 金額, メモ, 税区分, 税処理) "
                   u"values (?, ?, ?, 1, ?, ?, ?, 0, ?, ?)"_s,
                   {s.仕入先名, when, number, inner ? 伝票区分Code::伝票内税 : 伝票区分Code::伝票消費税, caption, s.税計,
                    s.税区分, s.税処理});
    }
    // A payment row needs a non-zero amount, and its date keeps only the day.
    if (!s.出金.isNull() && s.出金.toDouble() != 0) {
        db.execute(u"insert into 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号, 商品名, 出金額, 出金日付, メモ) "
                   u"values (?, ?, ?, ?, 1, ?, ?, ?, 0)"_s,
                   {s.仕入先名, when, number, 伝票区分Code::伝票出金, QString::fromUtf16(元帳商品名::伝票出金), s.出金,
                    dayOf(s.出金日付)});
    }
    // The header carries only the day, while the ledger rows carry the date-time. The supplier
    // name fills both 仕入先名 and 名称, and blank text columns are stored as Null.
    db.execute(u"insert into 仕入元帳ヘッダ (伝票番号, 日付, 仕入先名, 名称, 担当者, 敬称, ふりがな, 仕入先区分, 郵便番号, 住所1, "
               u"住所2, 電話番号, fax, 締日, 支払日, 支払月, 仕入区分, 出金額, 出金日, 出金予定日, 税区分, 税処理, 税端数, 消費税, "
               u"税抜計, 金額, メモ) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {number, dayOf(s.日付), s.仕入先名, s.仕入先名, s.担当者, textOrNull(s.敬称), s.ふりがな, s.仕入先区分,
                s.郵便番号, s.住所1, s.住所2, s.電話番号, s.fax, textOrNull(s.締日.trimmed()), textOrNull(s.支払日.trimmed()),
                textOrNull(s.支払月), textOrNull(s.仕入区分), s.出金, dayOf(s.出金日付), dayOf(s.出金予定日), s.税区分, s.税処理,
                s.税端数, s.税計, s.税抜計, s.合計, textOrNull(s.メモ)});
}

// Period tax and balances of the slip's supplier from its date-time and, for
// a slip that replaced or removed a stored one, of the stored supplier and
// period, so that nothing keeps counting the stored lines.
void recompute(const QString& name, const Value& when, const QString& rounding, const Value& closing,
               const std::optional<StoredSlip>& old) {
    if (!name.isEmpty()) Calc消費税(kPurchase, name, when, rounding, closing);
    // The stored slip takes part only when it had both a supplier and a date-time; a number never
    // stored gives no stored slip.
    const bool oldKnown = old && !old->仕入先名.isEmpty() && !old->日時.isNull();
    if (oldKnown) Calc消費税(kPurchase, old->仕入先名, old->日時, old->税端数, old->締日);
    Value from = when;
    if (oldKnown) {
        // Same supplier, ignoring case: one balance run from the earlier date. A slip stored on
        // the 10th and saved as the 20th runs from the 10th, and a Null new date also takes the
        // stored one. A different stored supplier gets its own run from its stored date.
        if (old->仕入先名.compare(name, Qt::CaseInsensitive) == 0) {
            if (when.isNull() || old->日時.toDate() < when.toDate()) from = old->日時;
        } else {
            Calc残高(kPurchase, old->仕入先名, old->日時);
        }
    }
    if (!name.isEmpty()) Calc残高(kPurchase, name, from);
}

// One stock row as the two passes take it.
struct StockRow {
    Value 商品名, 数量, 単価;
};

// Applies lines to stock with sign +1 (put in) or -1 (taken back). Only products present in 商品マスタ
// with 在庫管理 set change, and an empty or blank name is skipped.
void applyStock(const std::vector<StockRow>& rows, int sign) {
    const Database db = DataEnv.DataDB;
    const bool last = 自社情報Settings.在庫単価計算 == u"最終仕入単価";
    for (const StockRow& r : rows) {
        if (r.商品名.isNull() && r.数量.isNull() && r.単価.isNull()) continue;
        const QString name = text(r.商品名).trimmed();
        if (name.isEmpty()) continue;
        Recordset p = db.openRecordset(u"select 在庫管理, 在庫数, 在庫単価 from 商品マスタ where 名称 = ?"_s, {name});
        if (p.eof() || !p.value(0).toBool()) continue;
        const double Q = number(p.value(1)), C = number(p.value(2)), q = number(r.数量), price = number(r.単価);
        const double newQ = Q + sign * q;
        double cost = C;
        // In last-price mode, a line put in without a price also keeps the cost.
        if (last) {
            // Taking a line back keeps the current cost.
            if (sign > 0 && !r.単価.isNull()) cost = price;
        } else if (newQ != 0) {
            // Weighted average over the quantity after the change. 10 at 100 plus 5 at 130 gives
            // 15 at 110, and taking the same 5 back gives 10 at 100 again. A stock that reaches 0
            // keeps the cost it had.
            cost = (C * Q + sign * price * q) / newQ;
        }
        db.execute(u"update 商品マスタ set 在庫数 = ?, 在庫単価 = ?, 在庫金額 = ? where 名称 = ?"_s,
                   {newQ, cost, newQ * cost, name});
    }
}

}  // namespace

void Del仕入伝票(std::int64_t 伝票番号) {
    DataEnv.DataDB.execute(u"delete from 仕入元帳 where 伝票番号 = ?"_s, {伝票番号});
}

void Del仕入元帳ヘッダ(std::int64_t 伝票番号) {
    DataEnv.DataDB.execute(u"delete from 仕入元帳ヘッダ where 伝票番号 = ?"_s, {伝票番号});
}

void Fill仕入伝票商品修正(std::int64_t 伝票番号) {
    const Database work = DataEnv.WorkDB;
    work.execute(u"delete from w仕入伝票商品修正"_s);
    // Copies only the product lines (伝票区分 仕入) of the stored slip, in line order, so tax and
    // payment rows never reach stock.
    work.execute(u"insert into w仕入伝票商品修正 (商品名, 数量, 単価) select 商品名, 数量, 単価 from main.仕入元帳 "
                 u"where 伝票番号 = ? and 伝票区分 = ? order by 行番号"_s,
                 {伝票番号, 伝票区分Code::仕入});
}

void AutoEntry仕入先マスタ(const 仕入伝票& s) {
    if (!自社情報Settings.仕入先登録) return;
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 仕入先マスタ where 名称 = ?"_s, {s.仕入先名});
    if (rs.eof()) rs.addNew();
    else rs.edit();
    rs.set(u"名称"_s, s.仕入先名);
    rs.set(u"電話番号"_s, s.電話番号);
    rs.set(u"ふりがな"_s, s.ふりがな);
    rs.set(u"fax"_s, s.fax);
    rs.set(u"郵便番号"_s, s.郵便番号);
    rs.set(u"住所1"_s, s.住所1);
    rs.set(u"住所2"_s, s.住所2);
    rs.set(u"敬称"_s, textOrNull(s.敬称));
    rs.set(u"仕入先区分"_s, textOrNull(s.仕入先区分));
    rs.set(u"税区分"_s, s.税区分);
    rs.set(u"税端数"_s, s.税端数);
    rs.set(u"税処理"_s, s.税処理);
    // Day boxes are stored as numbers; an empty box or text such as "20日" gives Null.
    rs.set(u"締日"_s, dayNumber(s.締日));
    rs.set(u"支払日"_s, dayNumber(s.支払日));
    rs.set(u"支払月"_s, textOrNull(s.支払月));
    rs.set(u"仕入区分"_s, textOrNull(s.仕入区分));
    const Value registered = dayOf(s.登録日);
    rs.set(u"登録日"_s, registered.isNull() ? Value(Date(Today())) : registered);
    rs.update();
}

void AutoEntry仕入商品(const std::vector<仕入明細>& lines) {
    const 自社情報Rec& set = 自社情報Settings;
    if (!set.商品登録) return;
    for (const 仕入明細& l : lines) {
        if (l.商品名.isNull() && l.単価.isNull() && l.数量.isNull()) continue;
        if (l.実績取得) continue;
        // A name of blanks only names no product.
        const QString name = text(l.商品名).trimmed();
        if (name.isEmpty()) continue;
        Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 商品マスタ where 名称 = ?"_s, {name});
        const bool exists = !rs.eof();
        if (exists) {
            rs.edit();
        } else {
            rs.addNew();
            // Only a new product starts with stock management on; an existing one keeps its flag.
            rs.set(u"在庫管理"_s, true);
        }
        rs.set(u"名称"_s, name);
        rs.set(u"単位"_s, l.単位);
        rs.set(u"仕入非課税"_s, l.仕入非課税);
        // For an existing product, the fixed-price settings keep the stored purchase and selling
        // prices; a new product always takes the line's prices.
        if (!exists || !set.仕入商品単価固定) rs.set(u"仕入単価"_s, l.単価);
        if (!exists || !set.売上商品単価固定) rs.set(u"単価"_s, l.売単価);
        // An empty class or reading leaves the stored value unchanged.
        if (!text(l.商品区分).isEmpty()) rs.set(u"商品区分"_s, l.商品区分);
        if (!text(l.ふりがな).isEmpty()) rs.set(u"ふりがな"_s, l.ふりがな);
        rs.update();
    }
}

void Entry仕入修正在庫() {
    std::vector<StockRow> rows;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 商品名, 数量, 単価 from w仕入伝票商品修正 order by rowid"_s, {});
         !c.eof(); c.moveNext())
        rows.push_back({c[0], c[1], c[2]});
    applyStock(rows, -1);
}

void Entry仕入在庫(const std::vector<仕入明細>& lines) {
    std::vector<StockRow> rows;
    // Every line is passed, empty ones included; applyStock skips those without a name.
    for (const 仕入明細& l : lines) rows.push_back({l.商品名, l.数量, l.単価});
    applyStock(rows, +1);
}

void Entry仕入実績(const QString& 仕入先名, const 仕入明細& l) {
    // A Null name records nothing. The reading comes from the master row and is Null when there is
    // none.
    if (l.商品名.isNull()) return;
    const Database db = DataEnv.DataDB;
    const Value reading = db.scalar(u"select ふりがな from 商品マスタ where 名称 = ?"_s, {l.商品名});
    const Value found = db.scalar(u"select rowid from 商品仕入実績 where 仕入先名 = ? and 名称 = ? limit 1"_s,
                                  {仕入先名, l.商品名});
    // The supplier's first purchase of a product starts the row at 回数 1. Each later purchase adds
    // 1 and overwrites class, unit, price, reading and flag with this line's values.
    if (found.isNull()) {
        db.execute(u"insert into 商品仕入実績 (仕入先名, 名称, 回数, 商品区分, 単位, 単価, ふりがな, 仕入非課税) "
                   u"values (?, ?, 1, ?, ?, ?, ?, ?)"_s,
                   {仕入先名, l.商品名, l.商品区分, l.単位, l.単価, reading, l.仕入非課税});
    } else {
        db.execute(u"update 商品仕入実績 set 回数 = 回数 + 1, 商品区分 = ?, 単位 = ?, 単価 = ?, ふりがな = ?, 仕入非課税 = ? "
                   u"where rowid = ?"_s,
                   {l.商品区分, l.単位, l.単価, reading, l.仕入非課税, found});
    }
}

void Entry仕入伝票(仕入伝票& s, const SlipProgress& progress) {
    auto step = [&](int v) { if (progress) progress(v); };
    const 自社情報Rec& set = 自社情報Settings;
    auto number = 伝票番号Of(s.伝票番号);
    // An unreadable number, an empty supplier or an invalid date throws before the transaction
    // opens, so nothing is written.
    if (!number) throw DbError(u"伝票番号 %1 は登録できません"_s.arg(s.伝票番号));
    if (s.仕入先名.isEmpty() || !s.日付.toDate().isValid()) throw DbError(u"仕入先名または日付がありません"_s);
    step(10);
    Transaction t(DataEnv.Ws, Workspace::Lock::Write);
    // A new slip's number was only shown, not reserved: another user of the
    // data file may have saved a slip under it since. Decided under the write
    // lock, so that no other save takes the number meanwhile.
    if (!s.読込済 && 伝票番号Stored(u"仕伝番号"_s, *number)) {
        number = 空き伝票番号(u"仕伝番号"_s);
        // The new number goes back into s, as does the time set below, so the caller sees what was
        // saved.
        s.伝票番号 = QString::number(*number);
    }
    // Read before the delete below, so the stored supplier and period can still be recomputed.
    const auto old = readStored(*number);
    AutoEntry仕入先マスタ(s);
    step(20);
    AutoEntry仕入商品(s.明細);
    // The stored lines (of the slip the screen loaded) go back out of stock.
    Fill仕入伝票商品修正(*number);
    // The snapshot above was taken while the stored rows still existed. Because they are reversed
    // before the new lines are added, saving an unchanged slip again leaves the stock count where
    // it was.
    if (set.在庫管理) {
        Entry仕入修正在庫();
        Entry仕入在庫(s.明細);
    }
    step(40);
    Del仕入伝票(*number);
    Del仕入元帳ヘッダ(*number);
    if (s.時刻.isEmpty()) s.時刻 = Now().time().toString(u"HH:mm:ss"_s);
    step(50);
    // The date-time every ledger row carries: the slip's day at 時刻, read as HH:mm:ss.
    const Value when(Date(s.日付.toDate().date(), QTime::fromString(s.時刻, u"HH:mm:ss"_s)));
    writeLineRows(s, *number, when);
    step(60);
    writeTaxPaymentHeader(s, *number, when);
    step(80);
    recompute(s.仕入先名, when, s.税端数, dayNumber(s.締日), old);
    Get伝票番号(u"仕伝番号"_s, u"Set"_s, Value(*number));
    t.commit();
    step(100);
}

void Delete仕入伝票(std::int64_t 伝票番号) {
    Transaction t(DataEnv.Ws);
    // Read before the delete, so the removed slip's supplier and period can be recomputed from its
    // stored day.
    const auto old = readStored(伝票番号);
    if (自社情報Settings.在庫管理) {
        Fill仕入伝票商品修正(伝票番号);
        Entry仕入修正在庫();
    }
    Del仕入伝票(伝票番号);
    Del仕入元帳ヘッダ(伝票番号);
    if (old && !old->仕入先名.isEmpty() && !old->日時.isNull()) {
        const Value day(Date(old->日時.toDate().date()));
        Calc消費税(kPurchase, old->仕入先名, day, old->税端数, old->締日);
        Calc残高(kPurchase, old->仕入先名, day);
    }
    t.commit();
}

std::vector<仕入明細> Read仕伝明細() {
    std::vector<仕入明細> lines;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select "_s + kLineColumns + u" from w仕伝明細 order by 行番号, rowid"_s, {});
         !c.eof(); c.moveNext()) {
        仕入明細 l;
        // Column 0 (行番号) is read but not kept; the four flag columns become bools.
        l.商品名 = c[1];
        l.数量 = c[2];
        l.単位 = c[3];
        l.単価 = c[4];
        l.金額 = c[5];
        l.売単価 = c[6];
        l.商品区分 = c[7];
        l.仕入非課税 = c[8].toBool();
        l.ふりがな = c[9];
        l.メモ = c[10].toBool();
        l.Bold = c[11].toBool();
        l.実績取得 = c[12].toBool();
        lines.push_back(l);
    }
    return lines;
}

std::optional<仕入伝票> Read仕入伝票(std::int64_t 伝票番号, const SlipProgress& progress) {
    auto step = [&](int v) { if (progress) progress(v); };
    const Database db = DataEnv.DataDB;
    const 自社情報Rec& set = 自社情報Settings;
    Recordset h = db.openRecordset(u"select * from 仕入元帳ヘッダ where 伝票番号 = ?"_s, {伝票番号});
    if (h.eof()) return std::nullopt;
    仕入伝票 s;
    s.伝票番号 = QString::number(伝票番号);
    // Marks the slip as loaded, so its save keeps the number instead of checking it again.
    s.読込済 = true;
    const auto orDefault = [&](const char16_t* col, const QString& d) {
        const QString v = text(h[QString::fromUtf16(col)]);
        return v.isEmpty() ? d : v;
    };
    s.仕入先名 = text(h[u"名称"_s]);
    s.担当者 = text(h[u"担当者"_s]);
    s.ふりがな = text(h[u"ふりがな"_s]);
    s.敬称 = text(h[u"敬称"_s]);
    s.仕入先区分 = text(h[u"仕入先区分"_s]);
    s.郵便番号 = text(h[u"郵便番号"_s]);
    s.住所1 = text(h[u"住所1"_s]);
    s.住所2 = text(h[u"住所2"_s]);
    s.電話番号 = text(h[u"電話番号"_s]);
    s.fax = text(h[u"fax"_s]);
    s.締日 = text(h[u"締日"_s]);
    s.支払日 = text(h[u"支払日"_s]);
    s.支払月 = text(h[u"支払月"_s]);
    s.税区分 = orDefault(u"税区分", set.仕入税区分);
    s.税処理 = orDefault(u"税処理", set.仕入税処理);
    s.税端数 = orDefault(u"税端数", set.仕入税端数);
    s.仕入区分 = text(h[u"仕入区分"_s]);
    s.出金 = h[u"出金額"_s];
    s.出金日付 = dayOf(h[u"出金日"_s]);
    s.出金予定日 = dayOf(h[u"出金予定日"_s]);
    s.メモ = text(h[u"メモ"_s]);
    step(30);
    bool first = true;
    for (Cursor c = db.openCursor(u"select 仕入先名, 日付, 伝票区分, 商品名, 数量, 単位, 単価, 売単価, 金額, 仕入非課税, 商品区分, "
                                  u"メモ, 出金額 from 仕入元帳 where 伝票番号 = ? order by 伝票番号, 伝票区分, 行番号"_s,
                                  {伝票番号});
         !c.eof(); c.moveNext()) {
        // The first ledger row overrides the header's supplier name and gives the slip its day and
        // time.
        if (std::exchange(first, false)) {
            if (!c[0].isNull()) s.仕入先名 = c[0].toString();
            const Date d = c[1].toDate();
            if (d.isValid()) {
                s.日付 = Value(Date(d.date()));
                s.時刻 = d.time().toString(u"HH:mm:ss"_s);
            }
        }
        const std::int64_t kind = c[2].toInt();
        // Payment and tax rows set the slip's totals, and the payment amount replaces the
        // header's. Every other kind becomes a line.
        if (kind == 伝票区分Code::伝票出金) {
            s.出金 = c[12];
        } else if (kind == 伝票区分Code::伝票消費税 || kind == 伝票区分Code::伝票内税) {
            s.税計 = c[8];
        } else {
            仕入明細 l;
            l.商品名 = c[3];
            l.数量 = c[4];
            l.単位 = c[5];
            l.単価 = c[6];
            l.売単価 = c[7];
            l.金額 = c[8];
            l.仕入非課税 = c[9].toBool();
            l.商品区分 = c[10];
            l.メモ = c[11].toBool();
            s.明細.push_back(l);
        }
    }
    step(60);
    {
        Transaction t(DataEnv.Ws);
        const Database work = DataEnv.WorkDB;
        work.execute(u"delete from w仕伝明細"_s);
        const QString insert = u"insert into w仕伝明細 (行番号, 商品名, 数量, 単位, 単価, 売単価, 金額, 仕入非課税, 商品区分, メモ) "
                               u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        // At least 100 rows, numbered from 1. With 3 lines, rows 1 to 3 are filled and rows 4 to
        // 100 hold only their number; with 120 lines there are 120 rows.
        const int rows = std::max<int>(kFrame, int(s.明細.size()));
        for (int i = 0; i < rows; ++i) {
            if (i < int(s.明細.size())) {
                const 仕入明細& l = s.明細[size_t(i)];
                work.execute(insert, {i + 1, l.商品名, l.数量, l.単位, l.単価, l.売単価, l.金額, l.仕入非課税, l.商品区分, l.メモ});
            } else {
                work.execute(u"insert into w仕伝明細 (行番号) values (?)"_s, {i + 1});
            }
        }
        // Snapshots the stored lines now, so the next save can take them out of stock.
        Fill仕入伝票商品修正(伝票番号);
        t.commit();
    }
    step(80);
    return s;
}

int Fill仕入伝票明細印刷A4() {
    const Database work = DataEnv.WorkDB;
    work.execute(u"delete from w仕入伝票明細印刷A4"_s);
    const QString where = 自社情報Settings.仕入伝票空白行印刷 ? QString() : u" where 商品名 is not null"_s;
    work.execute(u"insert into w仕入伝票明細印刷A4 ("_s + kLineColumns + u") select "_s + kLineColumns +
                 u" from w仕伝明細"_s + where + u" order by 行番号, rowid"_s);
    return GetLineNum仕入伝票明細();
}

int GetLineNum仕入伝票明細() {
    int count = 0, last = 0;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 商品名 from w仕入伝票明細印刷A4 order by 行番号, rowid"_s, {});
         !c.eof(); c.moveNext()) {
        ++count;
        // count is the 1-based position in print order, and last keeps the latest named row. A,
        // blank, B, blank, blank gives 3; no named row gives 0.
        if (!c[0].isNull()) last = count;
    }
    return last;
}
