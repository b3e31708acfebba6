#include "app/aggregates/Aggregates.h"

#include "app/base/Clock.h"
#include "app/base/DataEnv.h"
#include "app/core/dates.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

集計期間 periodOf(const std::optional<締め期間>& p) {
    if (!p) return {};
    return {Date::parse(p->開始日).date(), Date::parse(p->終了日).date()};
}

集計期間 monthOf(QDate day) { return periodOf(Get締め期間(Value(Date(day)), Value(0))); }

void step(const AggregateProgress& progress, int v) {
    if (progress) progress(v);
}

// Ledger rows of the whole days from `from` to `to`.
Value dayStart(QDate d) { return Value(Date(d, QTime(0, 0, 0))); }
Value dayEnd(QDate d) { return Value(Date(d, QTime(23, 59, 59))); }

}  // namespace

集計期間 Default順位期間(const 集計期間& shown) {
    if (!shown.開始 && !shown.終了) return monthOf(Today());
    if (shown.開始 && !shown.終了) return {shown.開始, monthOf(*shown.開始).終了};
    if (!shown.開始) return {monthOf(*shown.終了).開始, shown.終了};
    return shown;
}

集計期間 Move集計月(QDate start, int months) {
    const auto moved = AddDate(Value(Date(start)), u"m"_s, months);
    if (!moved) return {};
    return periodOf(Get締め期間(Value(*moved), Value(0)));
}

int 順位上限(const QString& shown) {
    if (shown == u"１０") return 10;
    if (shown == u"５０") return 50;
    if (shown == u"１００") return 100;
    return 999999;
}

QStringList Read商品区分一覧() {
    QStringList out;
    for (Cursor c = DataEnv.DataDB.openCursor(u"select sname from コードマスタ where kcode = '商品区分' order by code"_s);
         !c.eof(); c.moveNext())
        if (!c.value(0).isNull()) out << c.value(0).toString();
    return out;
}

void Clear商品順位Table() { DataEnv.WorkDB.execute(u"delete from w商品別売上順位"_s); }

順位合計 Read商品順位(const 商品順位Filter& f, const AggregateProgress& progress) {
    Clear商品順位Table();
    const QString ledger = f.売上 ? u"顧客元帳"_s : u"仕入元帳"_s;
    const int kind = f.売上 ? 1 : 3;
    struct Row {
        QString name;
        Value amount, quantity;
    };
    std::vector<Row> rows;
    順位合計 total;
    {
        Params p{dayStart(f.開始), dayEnd(f.終了), kind};
        QString sql = u"select 商品名, sum(金額) from %1 where 日付 >= ? and 日付 <= ? and 伝票区分 = ?"_s.arg(ledger);
        if (!f.商品区分.isEmpty()) {
            sql += u" and 商品区分 = ?"_s;
            p.push_back(f.商品区分);
        }
        sql += u" and 金額 <> 0 group by 商品名"_s;
        for (Cursor c = DataEnv.DataDB.openCursor(sql, p); !c.eof(); c.moveNext()) {
            rows.push_back({c.value(0).isNull() ? QString() : c.value(0).toString(), c.value(1), Value()});
            if (!c.value(1).isNull()) total.金額 += c.value(1).toMoney();
        }
    }
    step(progress, 60);
    {
        // Every line of the name and kind: no category, no amount condition.
        QHash<QString, Value> quantities;
        const QString sql = u"select 商品名, sum(数量) from %1 where 日付 >= ? and 日付 <= ? and 伝票区分 = ? "
                            u"and 商品名 is not null group by 商品名"_s.arg(ledger);
        for (Cursor c = DataEnv.DataDB.openCursor(sql, {dayStart(f.開始), dayEnd(f.終了), kind}); !c.eof(); c.moveNext())
            quantities.insert(c.value(0).toString(), c.value(1));
        for (Row& r : rows) {
            r.quantity = quantities.value(r.name);
            if (!r.quantity.isNull()) total.数量 += r.quantity.toDouble();
        }
    }
    step(progress, 70);
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const Value& x = f.数量順 ? a.quantity : a.amount;
        const Value& y = f.数量順 ? b.quantity : b.amount;
        if (x.isNull() != y.isNull()) return y.isNull();
        if (!x.isNull() && x.toDouble() != y.toDouble()) return x.toDouble() > y.toDouble();
        return a.name < b.name;
    });
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    int rank = 1;
    for (const Row& r : rows) {
        if (rank > f.上限) break;
        Value share, quantityShare;
        if (!r.amount.isNull() && total.金額.toDouble() != 0)
            share = r.amount.toMoney().toDouble() / total.金額.toDouble() * 100;
        if (!r.quantity.isNull() && total.数量 != 0) quantityShare = r.quantity.toDouble() / total.数量 * 100;
        work.execute(u"insert into w商品別売上順位 (no, 品名, 数量, 数量構成比, 金額, 構成比) values (?, ?, ?, ?, ?, ?)"_s,
                     {rank, r.name, r.quantity, quantityShare, r.amount.isNull() ? Value() : Value(r.amount.toMoney()),
                      share});
        ++rank;
    }
    t.commit();
    total.行数 = rank - 1;
    step(progress, 90);
    return total;
}
