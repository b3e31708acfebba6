/*
 * Fills the work tables that the master printouts read, each inside one transaction on DataEnv.Ws.
 * Each table is first emptied, then filled from the rows marked in a list table (チェック not 0),
 * taken in rowid order. The customer list copy comes straight from w顧客一覧. The detail copies look
 * up each marked name in the master tables. The label sheet formats the postal code and name of
 * each row.
 */
#include "app/masters/MasterPrints.h"

#include "app/base/DataEnv.h"
#include "app/base/SharedState.h"

using namespace Qt::StringLiterals;

namespace {
// A file-scope SharedStateReset whose action sets TackStartPos back to 0, so the label start cell
// has a reset value.
const SharedStateReset tackReset([] { TackStartPos = 0; });
}

void Fill顧客一覧印刷() {
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from w顧客一覧印刷"_s);
    work.execute(u"insert into w顧客一覧印刷 (チェック, 名称, 電話番号, 郵便番号, 住所1, 住所2, 敬称) "
                 u"select チェック, 名称, 電話番号, 郵便番号, 住所1, 住所2, 敬称 from w顧客一覧 "
                 u"where チェック <> 0 order by rowid"_s);
    t.commit();
}

void Fill顧客マスタ印刷(const QString& kind) {
    const Database work = DataEnv.WorkDB;
    static const QString cols =
        u"code, 名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, fax, mail, 備考, 敬称, 顧客区分, 売上区分, "
        u"税区分, 税処理, 税端数, 締日, 支払日, 支払月, 登録日, クイック, 印刷名, 請求先名, 残高"_s;
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from w顧客マスタ"_s);
    // One master row per marked list row, in list order.
    QString sql = u"insert into w顧客マスタ ("_s + cols + u") select "_s + cols +
                  u" from main.顧客マスタ where 名称 = ?"_s;
    // Without a kind, every master row with the marked name is copied. With one, a marked name
    // whose master row has another 顧客区分 adds nothing, and the kind is bound as the second
    // parameter.
    if (!kind.isEmpty()) sql += u" and 顧客区分 = ?"_s;
    for (Cursor c = work.openCursor(u"select 名称 from w顧客一覧 where チェック <> 0 order by rowid"_s); !c.eof();
         c.moveNext()) {
        Params p{c.value(0)};
        if (!kind.isEmpty()) p.push_back(kind);
        work.execute(sql, p);
    }
    t.commit();
}

void Fill仕入先マスタ印刷() {
    const Database work = DataEnv.WorkDB;
    static const QString cols =
        u"名称, ふりがな, 郵便番号, 住所1, 住所2, 電話番号, 敬称, 税区分, 税端数, 税処理, 締日, 支払日, 支払月"_s;
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from w仕入先マスタ"_s);
    const QString sql =
        u"insert into w仕入先マスタ ("_s + cols + u") select "_s + cols + u" from main.仕入先マスタ where 名称 = ?"_s;
    for (Cursor c = work.openCursor(u"select 名称 from w仕入先一覧 where チェック <> 0 order by rowid"_s); !c.eof();
         c.moveNext())
        work.execute(sql, {c.value(0)});
    t.commit();
}

Value TackPostal(const Value& code) {
    // Only a seven-character code without a hyphen is changed: 1234567 becomes 123-4567, while
    // 123-4567, 123456 or a null value come back as given.
    if (code.isNull() || code.isEmpty()) return code;
    const QString s = code.toString();
    if (s.size() != 7 || s.contains(u'-')) return code;
    return s.left(3) + u"-"_s + s.right(4);
}

QString TackName(const Value& name, const Value& honorific) {
    const QString h = honorific.isNull() || honorific.isEmpty() ? QString() : honorific.toString().trimmed();
    // Name and trimmed honorific are joined by an ideographic space, so a null name still gives
    // the space and the honorific.
    return (name.isNull() ? QString() : name.toString()) + u"\u3000"_s + h;
}

void FillTackSheet(int startPos) {
    const Database work = DataEnv.WorkDB;
    Transaction t(DataEnv.Ws);
    work.execute(u"delete from wタックシール印刷"_s);
    // startPos blank rows come first so the labels begin at that cell: with startPos 3, the first
    // marked customer lands on the fourth row. A startPos of 0 or less adds no blank rows.
    for (int i = 0; i < startPos; ++i) work.execute(u"insert into wタックシール印刷 default values"_s);
    for (Cursor c = work.openCursor(
             u"select 郵便番号, 名称, 敬称, 住所1, 住所2 from w顧客一覧 where チェック <> 0 order by rowid"_s);
         !c.eof(); c.moveNext())
        work.execute(u"insert into wタックシール印刷 (郵便番号, 名称, 住所1, 住所2) values (?, ?, ?, ?)"_s,
                     {TackPostal(c.value(0)), TackName(c.value(1), c.value(2)), c.value(3), c.value(4)});
    t.commit();
}
