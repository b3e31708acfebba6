/*
 * Saves and deletes a sales slip in the ledger tables 顧客元帳 and 顧客元帳ヘッダ. Entry売上伝票 backs the slip
 * up first, then runs six counted stages under one write-locked transaction: remove the stored
 * slip, register masters and stock, write line rows, write tax, payment and header rows, recompute
 * period tax, then balances and the counter. Before anything is deleted, readStored captures the
 * replaced slip's bill-to, date-time, closing day and rounding. The recomputations can then cover
 * the old bill-to and period as well as the new ones. Delete売上伝票 uses the same readStored,
 * put-back, delete and recompute path without writing anything new.
 */
#include "app/sales/SalesSlip.h"

#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/codes.h"
#include "app/core/counters.h"
#include "app/core/ledger.h"
#include "app/core/period_tax.h"

using namespace Qt::StringLiterals;

namespace {

// Header text columns pass through here, so an empty box is stored as Null rather than "".
Value nullIfEmpty(const QString& s) { return s.isEmpty() ? Value() : Value(s); }

// The stored slip that a save replaces or a delete removes: its bill-to, the
// date-time of its rows and the closing day and rounding of its header.
struct StoredSlip {
    QString 請求先名;
    Value 日時;
    Value 締日;
    QString 税端数;
};

// Gives no value only when the number has neither a header row nor a ledger row of the four slip
// kinds. The bill-to and date-time come first from the ledger row and fall back to the header. For
// example, with no ledger rows, a header 請求先名 of "" and a 名称 of "A" give 請求先名 "A" and the header's
// 日付.
std::optional<StoredSlip> readStored(std::int64_t number) {
    const Database db = DataEnv.DataDB;
    StoredSlip s;
    Recordset h = db.openRecordset(u"select 請求先名, 名称, 締日, 税端数, 日付 from 顧客元帳ヘッダ where 伝票番号 = ? "
                                   u"order by rowid limit 1"_s, {number});
    // Takes the single row with the smallest kind code, then the smallest line number, so the
    // choice does not depend on storage order.
    Recordset r = db.openRecordset(u"select 請求先名, 日付 from 顧客元帳 where 伝票番号 = ? and 伝票区分 in (?, ?, ?, ?) "
                                   u"order by 伝票区分, 行番号 limit 1"_s,
                                   {number, 伝票区分Code::売上, 伝票区分Code::伝票消費税, 伝票区分Code::伝票内税,
                                    伝票区分Code::伝票入金});
    if (h.eof() && r.eof()) return std::nullopt;
    if (!r.eof()) {
        s.請求先名 = r.value(0).isNull() ? QString() : r.value(0).toString();
        s.日時 = r.value(1);
    }
    if (!h.eof()) {
        if (s.請求先名.isEmpty()) {
            const Value bill = h.value(0).isNull() || h.value(0).toString().isEmpty() ? h.value(1) : h.value(0);
            s.請求先名 = bill.isNull() ? QString() : bill.toString();
        }
        if (s.日時.isNull()) s.日時 = h.value(4);
        const Value c = h.value(2);
        // A closing day that is blank after trimming becomes Null, keeping Null apart from a
        // stored value.
        s.締日 = c.isNull() || c.toString().trimmed().isEmpty() ? Value() : Value(c.toString().trimmed());
        // A header without its own rounding uses the company setting, so Calc消費税 always gets a
        // rounding mode.
        s.税端数 = h.value(3).isNull() ? 自社情報Settings.税端数 : h.value(3).toString();
    }
    return s;
}

// Joins the slip date's day with the "HH:mm:ss" text of 時刻. Every row of one save therefore shares
// a single date-time.
Date dateTimeOf(const 売上伝票& s) {
    const Date d = s.日付.toDate();
    const QTime t = QTime::fromString(s.時刻, u"HH:mm:ss"_s);
    return Date(d.date(), t);
}

void writeLineRows(const 売上伝票& s, std::int64_t number, const Value& when) {
    const Database db = DataEnv.DataDB;
    const QString sql = u"insert into 顧客元帳 (伝票番号, 請求先名, 顧客名, 担当者, 日付, 行番号, 伝票区分, 単位, 単価, 仕入単価, "
                        u"粗利, 数量, 金額, 商品区分, 商品名, メモ, 売上非課税, Bold, 税区分, 税処理) "
                        u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    // Counts only the lines that are written, so stored line numbers run without gaps: lines A,
    // blank, B are stored as 0 and 1.
    int position = 0;
    for (const 売上明細& l : s.明細) {
        if (l.blank()) continue;  // a blank line between lines is passed over
        if (!l.メモ && 自社情報Settings.売上実績) Entry売上実績(s.顧客名, l);
        // A memo line keeps its name but stores Null in every unit, price, amount and kind column.
        auto v = [&](const Value& x) { return l.メモ ? Value() : x; };
        db.execute(sql, {number, s.請求先名, s.顧客名, s.担当者, when, position++, 伝票区分Code::売上, v(l.単位), v(l.単価),
                         v(l.仕入単価), v(l.粗利), v(l.数量), v(l.金額), v(l.商品区分), l.商品名.toString().trimmed(), l.メモ,
                         l.売上非課税, l.Bold, s.税区分, s.税処理});
    }
}

void writeTaxPaymentHeader(const 売上伝票& s, std::int64_t number, const Value& when) {
    const Database db = DataEnv.DataDB;
    const 自社情報Rec& set = 自社情報Settings;
    // A tax row is written only when there is a tax total and tax is handled per slip. An
    // inner-tax slip uses the 伝票内税 kind and the company caption, unless that caption is "しない".
    if (!s.税計.isNull() && s.税処理 == u"伝票") {
        const bool inner = s.税区分 == u"内税";
        const QString caption = !inner || set.売上内税消費税表示 == u"しない" ? u"　消費税"_s : u"　"_s + set.売上内税消費税表示;
        db.execute(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 伝票番号, 伝票区分, 商品名, 行番号, 金額, メモ, 税区分, 税処理) "
                   u"values (?, ?, ?, ?, ?, ?, 1, ?, 0, ?, ?)"_s,
                   {s.請求先名, s.顧客名, when, number, inner ? 伝票区分Code::伝票内税 : 伝票区分Code::伝票消費税, caption,
                    s.税計, s.税区分, s.税処理});
    }
    // A payment of Null or 0 writes no receipt row. An unreadable payment date is stored as Null.
    if (!s.入金.isNull() && s.入金.toDouble() != 0) {
        const Date paid = s.入金日付.toDate();
        db.execute(u"insert into 顧客元帳 (請求先名, 顧客名, 日付, 入金日付, 伝票番号, 伝票区分, 行番号, 商品名, 入金額, メモ) "
                   u"values (?, ?, ?, ?, ?, ?, 1, ' 伝票入金', ?, 0)"_s,
                   {s.請求先名, s.顧客名, when, paid.isValid() ? Value(Date(paid.date())) : Value(), number,
                    伝票区分Code::伝票入金, s.入金});
    }
    auto day = [](const Value& v) {
        const Date d = v.toDate();
        return d.isValid() ? Value(Date(d.date())) : Value();
    };
    // Closing and payment days are stored as text, and an empty value as Null.
    auto dayNumber = [](const Value& v) { return v.isNull() || v.toString().isEmpty() ? Value() : Value(v.toString()); };
    db.execute(u"insert into 顧客元帳ヘッダ (伝票番号, 日付, 請求先名, 名称, ふりがな, 担当者, 郵便番号, 住所1, 住所2, 顧客区分, "
               u"クイック, 売上区分, 税区分, 税処理, 税端数, 電話番号, fax, 締日, 支払日, 支払月, 敬称, 消費税, 税抜計, 金額, 粗利, "
               u"入金日, 入金予定日, 但書, 印刷名, 入金額, mail) values "
               u"(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {number, day(s.日付), nullIfEmpty(s.請求先名), s.顧客名, s.ふりがな, s.担当者, s.郵便番号, s.住所1, s.住所2,
                s.顧客区分, s.クイック, s.売上区分.isEmpty() ? set.売上区分 : s.売上区分, s.税区分, s.税処理, s.税端数,
                s.電話番号, s.fax, dayNumber(s.締日), dayNumber(s.支払日), nullIfEmpty(s.支払月), s.敬称, s.税計, s.税抜計,
                s.合計, s.粗利, day(s.入金日付), day(s.入金予定日), nullIfEmpty(s.但書), nullIfEmpty(s.印刷名), s.入金,
                nullIfEmpty(s.mail)});
    // Runs after the header insert, inside the same transaction, so the remark is registered only
    // with a header that the commit keeps.
    if (!s.但書.isEmpty() && set.但書自動登録) AddCmdコード(u"但書"_s, s.但書);
}

// Period tax and balances of the new slip and, when the slip replaced
// another under its number, of the stored one's bill-to and period.
void recomputePeriodTax(const 売上伝票& s, const Value& when, const std::optional<StoredSlip>& old) {
    Calc消費税(s.請求先名, when, s.税端数, s.締日);
    if (old && !old->請求先名.isEmpty() && !old->日時.isNull()) Calc消費税(old->請求先名, old->日時, old->税端数, old->締日);
}

// For the same bill-to (compared case-insensitively), one pass starts at the earlier date. For
// example, an old date of the 3rd and a new date of the 10th give one pass from the 3rd. A
// different old bill-to gets its own pass from its own date.
void recomputeBalances(const QString& name, const Value& when, const std::optional<StoredSlip>& old) {
    Value from = when;
    if (old && !old->日時.isNull()) {
        if (old->請求先名.compare(name, Qt::CaseInsensitive) == 0) {
            if (old->日時.toDate() < when.toDate()) from = Value(old->日時.toDate());
        } else {
            Calc残高(old->請求先名, Value(old->日時.toDate()));
        }
    }
    Calc残高(name, from);
}

}  // namespace

void Del売上伝票(std::int64_t 伝票番号) {
    DataEnv.DataDB.execute(u"delete from 顧客元帳 where 伝票番号 = ? and 伝票区分 in (?, ?, ?, ?)"_s,
                           {伝票番号, 伝票区分Code::売上, 伝票区分Code::伝票消費税, 伝票区分Code::伝票内税,
                            伝票区分Code::伝票入金});
}

void Del顧客元帳ヘッダ(std::int64_t 伝票番号) {
    DataEnv.DataDB.execute(u"delete from 顧客元帳ヘッダ where 伝票番号 = ?"_s, {伝票番号});
}

SaveOutcome Entry売上伝票(売上伝票& s, const SlipProgress& progress) {
    // Progress is optional; every report is skipped when no callback was given.
    auto step = [&](int v) { if (progress) progress(v); };
    const 自社情報Rec& set = 自社情報Settings;
    SaveOutcome out;
    step(10);
    // A failed backup returns before BeginWatchedSave, so no watched save or transaction is
    // started.
    try {
        BackUp売上伝票(s);
    } catch (const DbError& e) {
        out.kind = SaveOutcome::Kind::BackupFailed;
        out.error = e;
        step(100);
        return out;
    }
    WatchCenterInfoRec& w = BeginWatchedSave(u"売上伝票"_s, 6);

    // Tracks the stage in progress, so that the catch can report the stage that failed.
    int stage = 1;
    try {
        // An amount beyond what money holds fails here already, as the save.
        Shelter売上伝票(s);
        auto number = 伝票番号Of(s.伝票番号);
        // A missing number or date is thrown inside stage 1, so it is reported as RolledBack at
        // stage 1.
        if (!number || !s.日付.toDate().isValid()) throw DbError(u"伝票番号または日付がありません"_s);
        Transaction t(DataEnv.Ws, Workspace::Lock::Write);
        // A new slip's number was only shown, not reserved: another user of
        // the data file may have saved a slip under it since. Decided under
        // the write lock, so that no other save takes the number meanwhile.
        if (!s.読込済 && 伝票番号Stored(u"売伝番号"_s, *number)) {
            number = 空き伝票番号(u"売伝番号"_s);
            s.伝票番号 = QString::number(*number);
        }
        // Set before any row is written, so every row and the recomputation use the same bill-to.
        if (s.請求先名.isEmpty()) s.請求先名 = s.顧客名;
        // Stage 1: the stored slip of this number (the one the screen loaded)
        // goes; its stored lines are what the put-back returns.
        const auto old = readStored(*number);
        // Read before the deletes: these stored rows are what the put-back returns, whatever the
        // screen loaded.
        const std::vector<修正明細> stored = Read修正明細(*number);
        Del顧客元帳ヘッダ(*number);
        Del売上伝票(*number);
        w.完了ステップ数 = 1;
        step(20);
        stage = 2;
        AutoEntry顧客マスタ(s);
        AutoEntry商品(s.明細);
        // The stored lines are put back before the new lines take stock, so a re-saved slip counts
        // its stock only once.
        Entry修正在庫(stored, set.在庫管理, set.商品登録);
        step(30);
        if (set.在庫管理) Entry在庫(s.明細);
        step(40);
        w.完了ステップ数 = 2;
        stage = 3;
        // A slip saved again keeps the time of its first save, so its rows keep their place in the
        // ledger's date-time order.
        if (s.時刻.isEmpty()) s.時刻 = Now().time().toString(u"HH:mm:ss"_s);
        const Value when(dateTimeOf(s));
        writeLineRows(s, *number, when);
        step(60);
        w.完了ステップ数 = 3;
        stage = 4;
        writeTaxPaymentHeader(s, *number, when);
        step(80);
        w.完了ステップ数 = 4;
        stage = 5;
        recomputePeriodTax(s, when, old);
        w.完了ステップ数 = 5;
        stage = 6;
        recomputeBalances(s.請求先名, when, old);
        Get伝票番号(u"売伝番号"_s, u"Set"_s, Value(*number));
        w.完了ステップ数 = 6;
        step(90);
        // The commit happens only when all six stages were counted.
        if (w.完了ステップ数 != w.予定ステップ数) throw DbError(u"登録の段階が揃いません"_s);
        t.commit();
    } catch (const DbError& e) {
        w.登録完了 = false;
        out.kind = SaveOutcome::Kind::RolledBack;
        out.stage = stage;
        out.error = e;
        step(100);
        return out;
    }
    step(100);
    // A failure to clear the backup after the commit is swallowed, so the save still reports
    // Saved.
    try {
        Clear売上伝票バック();
    } catch (const DbError&) {
        // The commit stands; the next save replaces the backup.
    }
    w.登録完了 = true;
    return out;
}

bool Delete売上伝票(std::int64_t 伝票番号) {
    Transaction t(DataEnv.Ws);
    const auto old = readStored(伝票番号);
    // Returns before writing anything, so an unknown number changes nothing.
    if (!old) return false;
    // The put-back must precede the deletes, because Read修正明細 reads the rows that Del売上伝票 removes.
    Entry修正在庫(Read修正明細(伝票番号), 自社情報Settings.在庫管理, 自社情報Settings.商品登録);
    Del売上伝票(伝票番号);
    Del顧客元帳ヘッダ(伝票番号);
    if (!old->請求先名.isEmpty() && !old->日時.isNull()) {
        // Recomputation starts from the stored date's day, without its time.
        const Value day(Date(old->日時.toDate().date()));
        Calc消費税(old->請求先名, day, old->税端数, old->締日);
        Calc残高(old->請求先名, day);
    }
    t.commit();
    return true;
}
