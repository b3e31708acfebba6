/*
 * Builds and works the workspace list w見積一覧 of quotation headers. Read見積一覧 rebuilds it from 見積書ヘッダ
 * by a filter, OnOff見積一覧 sets its marks and Delete見積一覧 removes the marked quotations from the data
 * file. It also supplies the staff list and the month bounds for the search boxes.
 */
#include "app/quotes/quote_list.h"

#include "app/base/DataEnv.h"
#include "app/core/codes.h"
#include "app/core/dates.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxRows = 1000;

}  // namespace

int Read見積一覧(const 見積一覧Filter& f, bool zeroBlank) {
    // zeroBlank is bound first because its placeholder, in the select list, comes before every
    // placeholder of the where clause.
    Params params{Value(zeroBlank)};
    QStringList where;
    if (!f.顧客名.isEmpty()) {
        where << u"名称 = ?"_s;
        params.push_back(Value(f.顧客名));
    }
    if (f.開始) {
        where << u"日付 >= ?"_s;
        params.push_back(Value(Date(*f.開始)));
    }
    if (f.終了) {
        where << u"日付 <= ?"_s;
        params.push_back(Value(Date(*f.終了)));
    }
    if (!f.担当者.isEmpty()) {
        where << u"担当者 = ?"_s;
        params.push_back(Value(f.担当者));
    }
    if (!f.件名.isEmpty()) {
        where << u"件名 like ? escape '\\'"_s;
        // The subject matches anywhere: the converted pattern is wrapped in % and its escapes use
        // a backslash.
        params.push_back(Value(u'%' + jetLikePattern(f.件名) + u'%'));
    }
    QString sql = u"insert into work.w見積一覧 (日付, 伝票番号, 顧客名, 担当者, 件名, 売上伝票番号, 金額) "
                  "select 日付, 伝票番号, 名称, 担当者, 件名, nullif(売上伝票番号, 0), "
                  "case when ? and 金額 = 0 then null else 金額 end from main.見積書ヘッダ"_s;
    if (!where.isEmpty()) sql += u" where "_s + where.join(u" and "_s);
    if (f.表示順 == 見積一覧表示順[0]) sql += u" order by 日付, rowid"_s;
    else if (f.表示順 == 見積一覧表示順[1]) sql += u" order by ランク, rowid"_s;
    else if (f.表示順 == 見積一覧表示順[2]) sql += u" order by 担当者, rowid"_s;
    else sql += u" order by rowid"_s;
    sql += u" limit %1"_s.arg(kMaxRows);
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(u"delete from work.w見積一覧"_s);
    DataEnv.WorkDB.execute(sql, params);
    const int n = int(DataEnv.WorkDB.scalar(u"select count(*) from work.w見積一覧"_s).toInt());
    t.commit();
    return n;
}

void Clear見積一覧Table() { DataEnv.WorkDB.execute(u"delete from work.w見積一覧"_s); }

void OnOff見積一覧(bool marked) {
    DataEnv.WorkDB.execute(u"update work.w見積一覧 set チェック = ?"_s, {Value(marked)});
}

int Delete見積一覧() {
    Transaction t(DataEnv.Ws);
    int n = 0;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select 伝票番号 from work.w見積一覧 where チェック <> 0 order by rowid"_s);
         !c.eof(); c.moveNext()) {
        ++n;
        // Lines and header of each marked number go inside one transaction; n counts marked rows
        // whether or not a stored quotation matched.
        DataEnv.DataDB.execute(u"delete from 見積書 where 伝票番号 = ?"_s, {c[0]});
        DataEnv.DataDB.execute(u"delete from 見積書ヘッダ where 伝票番号 = ?"_s, {c[0]});
    }
    t.commit();
    return n;
}

QStringList Read見積担当List() {
    QStringList out;
    for (const QString& w : ReadコードList(u"見積担当"_s))
        if (!w.isEmpty()) out << w;
    return out;
}

std::pair<QDate, QDate> MonthOf(QDate day, int months) {
    // Counting from the first of the month keeps addMonths from clamping a late day; the last day
    // is the next month's first less one.
    const QDate first = QDate(day.year(), day.month(), 1).addMonths(months);
    return {first, first.addMonths(1).addDays(-1)};
}
