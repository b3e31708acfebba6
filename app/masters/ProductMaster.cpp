/*
 * Reads the product master into the w商品マスタ work list and writes the list back. A snapshot of what
 * was read, keyed by work rowid, lets the write-back touch only the columns the user edited. The
 * select, the work insert and the snapshot arrays all follow 商品列's order, with index 0 the name.
 * The file also holds the mark helpers for any list work table, the delete of marked products, the
 * code-list reads for drop-downs, the panel's one-product save and small value checks.
 */
#include "app/masters/ProductMaster.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedHelpers.h"
#include "app/core/codes.h"
#include "app/core/money.h"
#include "platform/text/Cp932.h"

using namespace Qt::StringLiterals;

namespace {

QString columnList() {
    QStringList cols;
    for (const QString& c : 商品列) cols << c;
    return cols.join(u", "_s);
}

// n question marks joined by commas: 3 gives "?, ?, ?".
QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i) q << u"?"_s;
    return q.join(u", "_s);
}

// A text cell emptied in the grid is Null, as the read gives an unset column.
Value normalized(const Value& v) {
    // Entry商品マスタ applies this to both the snapshot value and the current cell, so a cell that went
    // from Null to "" does not count as a change.
    if (v.isEmpty()) return Value();
    if (v.isText() && v.toString().isEmpty()) return Value();
    return v;
}

}  // namespace

商品一覧Snapshot Read商品マスタ(const 商品一覧Filter& filter, const ProgressFn& progress) {
    const Database data = DataEnv.DataDB;
    const Database work = DataEnv.WorkDB;
    // Emptied on its own first: a read that fails leaves an empty list, not
    // the previous one.
    work.execute(u"delete from w商品マスタ"_s);
    商品一覧Snapshot snap;
    Transaction t(DataEnv.Ws);
    // Nameless products are removed inside the transaction before counting. count(名称) then matches
    // the rows that can be listed.
    data.execute(u"delete from 商品マスタ where 名称 is null"_s);
    Progress.ProgressTotal = data.scalar(u"select count(名称) from 商品マスタ"_s).toInt();
    Progress.ProgressValue = 10;

    QString sql = u"select "_s + columnList() + u" from 商品マスタ"_s;
    Params params;
    QStringList where;
    if (!filter.商品区分.isEmpty()) {
        where << u"商品区分 = ?"_s;
        params.push_back(filter.商品区分);
    }
    if (!filter.品名.isEmpty()) {
        where << u"名称 like ? escape '\\'"_s;
        // The pattern names backslash as its escape character, and the escaped word is wrapped in
        // % so it matches anywhere in the name.
        params.push_back(u"%"_s + likeEscape(filter.品名) + u"%"_s);
    }
    if (!where.isEmpty()) sql += u" where "_s + where.join(u" and "_s);
    sql += u" order by 名称, rowid"_s;

    // The first "?" is for チェック, which each row sets to false. The other fifteen follow 商品列.
    const QString insert = u"insert into w商品マスタ (チェック, "_s + columnList() + u") values (?, "_s +
                           placeholders(int(商品列.size())) + u")"_s;
    qint64 count = 0;
    for (Cursor c = data.openCursor(sql, params); !c.eof(); c.moveNext()) {
        商品Values row;
        Params values{false};
        for (size_t i = 0; i < 商品列.size(); ++i) {
            row[i] = c.value(int(i));
            values.push_back(row[i]);
        }
        work.execute(insert, values);
        // The snapshot key is the rowid of the work row just inserted. Entry商品マスタ reads that rowid
        // back as column 0 to find the row's read-time values.
        snap.rows.emplace(work.scalar(u"select last_insert_rowid()"_s).toInt(), std::move(row));
        StepProgress(++count);
        if (progress) progress(Progress.ProgressValue);
    }
    t.commit();
    return snap;
}

qint64 商品一覧Count() {
    return DataEnv.WorkDB.scalar(u"select count(名称) from w商品マスタ"_s).toInt();
}

int Entry商品マスタ(const 商品一覧Snapshot& snapshot) {
    const Database data = DataEnv.DataDB;
    Transaction t(DataEnv.Ws);
    int written = 0;
    for (Cursor c = DataEnv.WorkDB.openCursor(u"select rowid, "_s + columnList() + u" from w商品マスタ order by rowid"_s);
         !c.eof(); c.moveNext()) {
        商品Values row;
        // The offset of one skips the rowid in column 0.
        for (size_t i = 0; i < 商品列.size(); ++i) row[i] = normalized(c.value(int(i) + 1));
        if (row[0].isNull()) continue;
        const QString name = row[0].toString();

        // Unchanged name: only the columns the user changed since the read.
        std::vector<size_t> changed;
        const auto was = snapshot.rows.find(c.value(0).toInt());
        // A row counts as listed only when the snapshot has its rowid and the name is exactly
        // equal. QString == respects case, so a change of case counts as a rename.
        const bool listed = was != snapshot.rows.end() && !was->second[0].isNull() &&
                            was->second[0].toString() == name;
        if (listed) {
            // The loop starts at 1, because the name was compared above.
            for (size_t i = 1; i < 商品列.size(); ++i)
                if (!(normalized(was->second[i]) == row[i])) changed.push_back(i);
            // A listed row with no edits is not written and not counted.
            if (changed.empty()) continue;
        }
        Recordset rs = data.openRecordset(u"select * from 商品マスタ where 名称 = ?"_s, {name});
        if (rs.eof()) {
            rs.addNew();
            // No master row has this name, so changed is cleared and all fifteen columns are
            // written to the new record.
            changed.clear();
        } else {
            rs.edit();
        }
        // An empty changed list here means a new or renamed row: all columns are written. For
        // example, renaming list row "A" to an existing "B" overwrites every column of B.
        if (changed.empty())
            for (size_t i = 0; i < 商品列.size(); ++i) rs.set(商品列[i], row[i]);
        else
            for (size_t i : changed) rs.set(商品列[i], row[i]);
        rs.update();
        ++written;
    }
    t.commit();
    return written;
}

void ClearList(const QString& workTable) { DataEnv.WorkDB.execute(u"delete from "_s + quoteIdent(workTable)); }

bool HasMarkedRows(const QString& workTable) {
    return !DataEnv.WorkDB.scalar(u"select 1 from "_s + quoteIdent(workTable) + u" where チェック <> 0 limit 1"_s)
                .isNull();
}

int LineDelete商品マスタ() {
    const Database work = DataEnv.WorkDB;
    // Nameless marked rows are counted too, so the return value can exceed the number of products
    // deleted.
    const qint64 marked = work.scalar(u"select count(*) from w商品マスタ where チェック <> 0"_s).toInt();
    if (marked == 0) return 0;
    Transaction t(DataEnv.Ws);
    // DataDB's statement reads the marks through the schema name "work", so the delete sees the
    // work list directly.
    DataEnv.DataDB.execute(u"delete from 商品マスタ where 名称 in "
                           u"(select 名称 from work.w商品マスタ where チェック <> 0 and 名称 is not null)"_s);
    // The marked rows leave the list only after their products are deleted, inside the same
    // transaction.
    work.execute(u"delete from w商品マスタ where チェック <> 0"_s);
    t.commit();
    return int(marked);
}

QString 商品数Text(const QString& kindFilter) {
    // Counts every list row, nameless ones included.
    const qint64 n = DataEnv.WorkDB.scalar(u"select count(*) from w商品マスタ"_s).toInt();
    if (kindFilter.isEmpty()) return QString::number(n);
    const Value total = DataEnv.DataDB.scalar(u"select count(*) from 商品マスタ"_s);
    if (total.isNull()) return QString::number(n);
    // With a kind filter, for example, this gives "12 / 340"; the total is every product, not only
    // the filtered kind.
    return QString::number(n) + u" / "_s + QString::number(total.toInt());
}

void AddNewRec商品情報() {
    // The new row has a Null name and its mark off; Entry商品マスタ skips it until a name is typed.
    DataEnv.WorkDB.execute(u"insert into w商品マスタ (チェック) values (?)"_s, {false});
}

QStringList ReadCodeList(const QString& kind, int cap) {
    QStringList out;
    // A negative cap means no limit; otherwise reading stops once cap texts are collected.
    for (Cursor c = DataEnv.DataDB.openCursor(
             u"select sname from コードマスタ where kcode = ? and sname is not null order by code"_s, {kind});
         !c.eof() && (cap < 0 || out.size() < cap); c.moveNext())
        out << c.value(0).toString();
    return out;
}

QStringList DropDownCodes(const QString& kind) {
    // At most 101 codes, plus the empty entry, so at most 102 items.
    QStringList list = ReadCodeList(kind, 101);
    list << QString();
    return list;
}

QString 商品名Cut(const QString& name) {
    // The cut happens only when the CP932 length exceeds 40 bytes; shorter names come back
    // unchanged.
    return Cp932ByteLength(name) > 40 ? Cp932Left(name, 40) : name;
}

Value 売単価Check(const Value& price) {
    if (!price.isNumber()) return price;
    const double v = price.toDouble();
    // Non-numbers and values within the range are returned unchanged; 1000000000 becomes 0.
    return (v > 999999999.99 || v < -999999999.99) ? Value(0) : price;
}

bool Entry商品詳細(const 商品詳細& p) {
    if (p.名称.isEmpty()) return false;
    Transaction t(DataEnv.Ws);
    Recordset rs = DataEnv.DataDB.openRecordset(u"select * from 商品マスタ where 名称 = ?"_s, {p.名称});
    if (rs.eof()) rs.addNew(); else rs.edit();
    rs.set(u"名称"_s, p.名称);
    rs.set(u"商品区分"_s, p.商品区分);
    rs.set(u"単位"_s, p.単位);
    rs.set(u"単価"_s, p.単価);
    rs.set(u"仕入単価"_s, p.仕入単価);
    rs.set(u"ふりがな"_s, p.ふりがな);
    rs.set(u"売上非課税"_s, p.売上非課税);
    rs.set(u"仕入非課税"_s, p.仕入非課税);
    rs.set(u"クイック"_s, p.クイック);
    rs.set(u"在庫管理"_s, p.在庫管理);
    rs.set(u"在庫数"_s, p.在庫数);
    rs.set(u"適正在庫数"_s, p.適正在庫数);
    rs.set(u"在庫単価"_s, p.在庫単価);
    rs.set(u"在庫金額"_s, p.在庫金額);
    // With keep売上回数 set, the stored count is left untouched.
    if (!p.keep売上回数) rs.set(u"売上回数"_s, p.売上回数);
    rs.update();
    // Both codes are registered before the commit, so they share the product's transaction.
    AddCmdコード(u"単位"_s, p.単位);
    AddCmdコード(u"商品区分"_s, p.商品区分);
    t.commit();
    return true;
}

std::optional<Money> 在庫金額Of(const Value& 在庫数, const Value& 在庫単価) {
    // A Null or empty operand gives no value, so the caller keeps the box as it is.
    if (在庫数.isNull() || 在庫単価.isNull() || 在庫数.isEmpty() || 在庫単価.isEmpty()) return std::nullopt;
    return Calc端数(在庫単価.toDouble() * 在庫数.toDouble(), u"四捨五入"_s);
}
