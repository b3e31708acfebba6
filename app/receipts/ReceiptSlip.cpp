#include "app/receipts/ReceiptSlip.h"

#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/PartySide.h"
#include "app/core/codes.h"
#include "app/core/ledger.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

void step(const ReceiptProgress& p, int v) {
    if (p) p(v);
}

bool blank(const Value& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The receipt rows of a day: both kinds, chosen by 入金日付 (midnight), which
// the index (伝票区分, 入金日付) serves.
const QString kDayRows = u"伝票区分 in (21, 23) and 入金日付 = ?"_s;

Value dayValue(QDate day) { return Value(Date(day)); }

// The bill-tos whose balances a posting or delete walks, each once from the
// earliest day it needs. Names compare without regard to case, as the
// ledger's name column does.
class WalkList {
public:
    void add(const QString& name, QDate from) {
        if (name.trimmed().isEmpty()) return;
        for (auto& [n, d] : items_)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                if (from < d) d = from;
                return;
            }
        items_.emplace_back(name, from);
    }
    void walk() const {
        for (const auto& [n, d] : items_) Calc残高(n, dayValue(d));
    }

private:
    std::vector<std::pair<QString, QDate>> items_;
};

}  // namespace

int 入金伝票行数() {
    const int n = 自社情報Settings.最大入金数;
    return n > 0 ? n : 100;
}

namespace {
void addBlankLines(int from, int to) {
    const Database work = DataEnv.WorkDB;
    for (int i = from; i <= to; ++i) work.execute(u"insert into w入金伝票 (行番号) values (?)"_s, {i});
}
}  // namespace

void Clear入金伝票明細(int lines) {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w入金伝票"_s);
    addBlankLines(1, lines);
    t.commit();
}

void Read入金伝票(QDate day, const ReceiptProgress& progress) {
    if (!day.isValid()) return;
    step(progress, 10);
    struct Row {
        Value 行番号, 日付, 顧客名, 伝票区分, 商品名, 入金額;
    };
    std::vector<Row> rows;
    Cursor c = DataEnv.DataDB.openCursor(
        u"select 行番号, 日付, 顧客名, 伝票区分, 商品名, 入金額 from 顧客元帳 where "_s + kDayRows +
            u" order by 行番号, 日付, rowid"_s,
        {dayValue(day)});
    for (; !c.eof(); c.moveNext())
        rows.push_back({c.value(0), c.value(1), c.value(2), c.value(3), c.value(4), c.value(5)});
    const Database work = DataEnv.WorkDB;
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from w入金伝票"_s);
    addBlankLines(1, std::max<int>(入金伝票行数(), int(rows.size())));
    step(progress, 20);
    // Rows fill lines by position: the first row (行番号 0) the first line.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const bool discount = !r.伝票区分.isNull() && r.伝票区分.toInt() == 伝票区分Code::入金値引;
        work.execute(u"update w入金伝票 set 読込行番号 = ?, 読込日付 = ?, 名称 = ?, 値引き = ?, 金種 = ?, 入金額 = ? "
                     u"where 行番号 = ?"_s,
                     {r.行番号, r.日付, r.顧客名, discount, r.商品名, r.入金額, int(i + 1)});
    }
    step(progress, 60);
    work.execute(u"delete from w入金伝票控"_s);
    work.execute(u"insert into w入金伝票控 select * from w入金伝票 order by rowid"_s);
    t.commit();
    step(progress, 80);
    step(progress, 100);
}

入金伝票計 Calc入金伝票() {
    入金伝票計 out;
    Recordset r = DataEnv.WorkDB.openRecordset(u"select sum(入金額), count(入金額) from w入金伝票"_s);
    if (!r.eof()) {
        if (!r.value(0).isNull()) out.合計 = Value(Money::fromDouble(r.value(0).toDouble()));
        out.件数 = r.value(1).toInt();
    }
    return out;
}

bool Has入金(QDate day) {
    if (!day.isValid()) return false;
    return !DataEnv.DataDB.scalar(u"select 1 from 顧客元帳 where "_s + kDayRows + u" limit 1"_s, {dayValue(day)}).isNull();
}

std::optional<int> 名称なし入金行() {
    Cursor c = DataEnv.WorkDB.openCursor(u"select 名称, 入金額 from w入金伝票 order by rowid"_s);
    bool carried = false;
    for (int i = 0; !c.eof(); c.moveNext(), ++i) {
        if (c.value(1).isNull()) {
            carried = false;
            continue;
        }
        if (!blank(c.value(0))) carried = true;
        else if (!carried) return i;
    }
    return std::nullopt;
}

Money Get顧客残高(const QString& name, QDate day) {
    if (name.isEmpty() || !day.isValid()) return Money();
    return Get顧客元帳残高(name, dayValue(day));
}

QString ReceiptOutcome::what() const {
    static const QString stages[3] = {u"前の入金の削除"_s, u"入金の書き込み"_s, u"残高の計算"_s};
    if (kind == Kind::BackupFailed) return u"入金伝票の控えの作成"_s;
    if (stage >= 1 && stage <= 3) return u"入金伝票の登録（%1）"_s.arg(stages[stage - 1]);
    return u"入金伝票の登録"_s;
}

void BackUp入金伝票明細() {
    const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w入金伝票バック"_s);
    DataEnv.WorkDB.execute(u"insert into w入金伝票バック select * from w入金伝票 order by rowid"_s);
    t.commit();
}

namespace {

// Stage 2: one row per line with an amount, in line order. A blank name takes
// the carried customer: that of the nearest line above with a name and an
// amount, unless a line without an amount lies between.
void writeRows(QDate day, WalkList& walks) {
    const Database db = DataEnv.DataDB;
    Cursor c = DataEnv.WorkDB.openCursor(u"select 名称, 金種, 入金額, 値引き, 日付 from w入金伝票 order by rowid"_s);
    const QString insert = u"insert into 顧客元帳 (伝票番号, 日付, 入金日付, 伝票区分, 行番号, 顧客名, 請求先名, 商品名, 入金額) "
                           u"values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    QString carried;
    int position = 0;
    for (; !c.eof(); c.moveNext()) {
        const Value amount = c.value(2);
        if (amount.isNull()) {
            carried.clear();
            continue;
        }
        if (!blank(c.value(0))) carried = c.value(0).toString();
        const Date own = c.value(4).toDate();
        const QDate lineDay = own.isValid() ? own.date() : day;
        const bool discount = !c.value(3).isNull() && c.value(3).toBool();
        db.execute(insert, {入出金伝票番号, Value(入出金日時(lineDay)), dayValue(lineDay),
                            discount ? 伝票区分Code::入金値引 : 伝票区分Code::入金, position++, carried, carried,
                            c.value(1), amount});
        walks.add(carried, lineDay);
    }
}

void registerMoneyKinds() {
    if (!自社情報Settings.入金金種) return;
    std::vector<QString> kinds;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 金種 from w入金伝票 order by rowid"_s); !c.eof(); c.moveNext())
        if (!blank(c.value(0))) kinds.push_back(c.value(0).toString());
    for (const QString& k : kinds) AddCmd入金金種(k);
}

// The bill-tos of the day's receipt rows, before they are removed.
void addRemoved(QDate day, WalkList& walks) {
    for (Cursor c = DataEnv.DataDB.openCursor(u"select distinct 請求先名 from 顧客元帳 where "_s + kDayRows, {dayValue(day)});
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) walks.add(c.value(0).toString(), day);
}

}  // namespace

ReceiptOutcome Entry入金伝票(QDate day, const ReceiptProgress& progress) {
    ReceiptOutcome out;
    if (!day.isValid()) return out;
    step(progress, 10);
    try {
        BackUp入金伝票明細();
    } catch (const DbError& e) {
        out.kind = ReceiptOutcome::Kind::BackupFailed;
        out.error = e;
        step(progress, 100);
        return out;
    }
    WatchCenterInfoRec& w = WatchCenterInfo;
    ClearWatchCenterInfo();
    w.処理区分 = u"入金伝票"_s;
    w.登録中 = true;
    w.予定ステップ数 = 3;
    w.日付 = day.toString(u"yyyy/MM/dd"_s);
    int stage = 1;
    try {
        Transaction t(DataEnv.Ws);
        registerMoneyKinds();
        step(progress, 40);
        WalkList walks;
        addRemoved(day, walks);
        DataEnv.DataDB.execute(u"delete from 顧客元帳 where "_s + kDayRows, {dayValue(day)});
        w.完了ステップ数 = 1;
        stage = 2;
        writeRows(day, walks);
        step(progress, 80);
        w.完了ステップ数 = 2;
        stage = 3;
        walks.walk();
        w.完了ステップ数 = 3;
        if (w.完了ステップ数 != w.予定ステップ数) throw DbError(u"登録の段階が揃いません"_s);
        t.commit();
    } catch (const DbError& e) {
        w.登録完了 = false;
        out.kind = ReceiptOutcome::Kind::RolledBack;
        out.stage = stage;
        out.error = e;
        step(progress, 100);
        return out;
    }
    step(progress, 100);
    try {
        const UnsyncedWrites unsynced(DataEnv.Ws, DataEnv.WorkDB);
        DataEnv.WorkDB.execute(u"delete from w入金伝票バック"_s);
    } catch (const DbError&) {
        // The commit stands; the next posting replaces the backup.
    }
    w.登録完了 = true;
    return out;
}

void Delete入金伝票(QDate day) {
    if (!day.isValid()) return;
    Transaction t(DataEnv.Ws);
    WalkList walks;
    addRemoved(day, walks);
    DataEnv.DataDB.execute(u"delete from 顧客元帳 where "_s + kDayRows, {dayValue(day)});
    walks.walk();
    t.commit();
}

std::optional<QDate> Restore入金伝票() {
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from w入金伝票"_s);
    DataEnv.WorkDB.execute(u"insert into w入金伝票 select * from w入金伝票バック order by rowid"_s);
    t.commit();
    WatchCenterInfo.入金伝票再表示 = false;
    if (!WatchCenterInfo.日付) return std::nullopt;
    const QDate d = QDate::fromString(*WatchCenterInfo.日付, u"yyyy/MM/dd"_s);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QStringList 入金顧客List() {
    const 自社情報Rec& set = 自社情報Settings;
    QString sql = u"select 名称 from 顧客マスタ"_s;
    if (set.顧客クイック == u"クイック") sql += u" where クイック = 1"_s;
    if (set.顧客情報読込順 == u"新規登録順") sql += u" order by 登録日 desc, rowid desc"_s;
    else if (set.顧客情報読込順 == u"ふりがな") sql += u" order by ふりがな, rowid"_s;
    else sql += u" order by 登録日, rowid"_s;
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(sql); !c.eof(); c.moveNext())
        out << (c.value(0).isNull() ? QString() : c.value(0).toString());
    out << QString();
    return out;
}

QStringList 入金金種List() {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(
             u"select sname from コードマスタ where kcode = '入金金種' and sname is not null order by rowid limit 101"_s);
         !c.eof(); c.moveNext())
        out << c.value(0).toString();
    out << QString();
    return out;
}
