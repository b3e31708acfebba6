#include "app/maintenance/Renames.h"

#include "app/base/DataEnv.h"
#include "app/base/DbFailure.h"
#include "app/base/Messages.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One UPDATE of a rename. Values are bound in the order of the text's "?";
// `when` false leaves the statement out. A step with a `workTable` runs on the
// work file, where that table exists: whether it does is asked as the
// statements run, inside the rename's transaction, so that a work file that
// is not open is reported as the rename's failure.
struct Step {
    QString sql;
    Params params;
    bool when = true;
    QString workTable;
};

// The texts of one frame: the messages and the master to look names up in.
struct Frame {
    QString master;
    QString oldEmpty, newEmpty, readingEmpty, oldMissing, newTaken, newFree, completed, action;
};

const Frame kCustomer{u"顧客マスタ"_s,
                      u"「旧顧客名」を指定してください"_s,
                      u"「新顧客名」を指定してください"_s,
                      u"「新ふりがな」を指定してください"_s,
                      u"指定された旧顧客名は存在しませんでした。"_s,
                      u"指定された新顧客名はすでに使用されています。このまま変更しても"_s,
                      u"顧客名を変更します"_s,
                      u"顧客名を変更しました。"_s,
                      u"顧客名の変更"_s};
const Frame kSupplier{u"仕入先マスタ"_s,
                      u"「旧仕入先名」を指定してください"_s,
                      u"「新仕入先名」を指定してください"_s,
                      u"「新ふりがな」を指定してください"_s,
                      u"指定された旧仕入先名は存在しませんでした。"_s,
                      u"指定された新仕入先名はすでに使用されています。このまま変更しても"_s,
                      u"仕入先名を変更します"_s,
                      u"仕入先名を変更しました。"_s,
                      u"仕入先名の変更"_s};
const Frame kProduct{u"商品マスタ"_s,
                     u"「旧品名」を指定してください"_s,
                     u"「新品名」を指定してください"_s,
                     u"「新ふりがな」を指定してください"_s,
                     u"指定された旧品名は存在しませんでした。"_s,
                     u"指定された新品名はすでに使用されています。このまま変更しても"_s,
                     u"品名を変更します"_s,
                     u"品名を変更しました。"_s,
                     u"品名の変更"_s};

// A name lookup in a master, without regard to case.
bool inMaster(const QString& master, const QString& name) {
    return !DataEnv.DataDB
                .scalar(u"select 1 from %1 where 名称 = ? collate nocase"_s.arg(quoteIdent(master)), {Value(name)})
                .isNull();
}

// Moves a product-history table's rows from one name to another in the
// column `col`, unless the row's new pair (col, other) already exists: that
// row keeps its old name, so each pair stays one row.
Step historyRename(const QString& table, const QString& col, const QString& other, const QString& neu,
                   const QString& old) {
    return {u"update %1 set %2 = ? where %2 = ? collate nocase and not exists "
            "(select 1 from %1 t where t.%2 = ? collate nocase and t.%3 = %1.%3 collate nocase and t.rowid <> %1.rowid)"_s
                .arg(table, col, other),
            {Value(neu), Value(old), Value(neu)}};
}

// Moves the recovery copy of an interrupted save (which the recovery window
// saves again as it stands) from the old name to the new one in `col`, so
// that a slip brought back does not register the old name anew.
Step recoveryCopy(const QString& table, const QString& col, const QString& neu, const QString& old) {
    return {u"update %1 set %2 = ? where %2 = ? collate nocase"_s.arg(table, col), {Value(neu), Value(old)}, true, table};
}

// The common course: required texts, old name present, the question, then
// the statements in one transaction.
RenameOutcome runRename(const Frame& f, const QString& old, const QString& neu, const QString& reading,
                        const std::vector<Step>& steps) {
    if (old.isEmpty()) {
        ShowMsg(Msg::その他メッセージ, f.oldEmpty);
        return {false, RenameField::Old};
    }
    if (neu.isEmpty()) {
        ShowMsg(Msg::その他メッセージ, f.newEmpty);
        return {false, RenameField::New};
    }
    if (reading.isEmpty()) {
        ShowMsg(Msg::その他メッセージ, f.readingEmpty);
        return {false, RenameField::Reading};
    }
    bool taken = false;
    try {
        if (!inMaster(f.master, old)) {
            ShowMsg(Msg::その他メッセージ, f.oldMissing);
            return {};
        }
        taken = inMaster(f.master, neu);
    } catch (const DbError& e) {
        ReportDbFailure(e, f.action);
        return {};
    }
    if (!ShowMsg(Msg::その他確認, taken ? f.newTaken : f.newFree)) return {};
    try {
        Transaction t(DataEnv.Ws);
        for (const Step& s : steps) {
            if (!s.when) continue;
            if (s.workTable.isEmpty()) DataEnv.DataDB.execute(s.sql, s.params);
            else if (DataEnv.WorkDB.hasTable(s.workTable)) DataEnv.WorkDB.execute(s.sql, s.params);
        }
        t.commit();
    } catch (const DbError& e) {
        ReportDbFailure(e, f.action);
        return {};
    }
    ShowMsg(Msg::その他メッセージ, f.completed);
    return {true, RenameField::None};
}

}  // namespace

RenameOutcome Chg顧客名(const 顧客名変更Input& in) {
    const Value old(in.旧顧客名), neu(in.新顧客名), reading(in.新ふりがな), print(in.新印刷名), cls(in.新顧客区分);
    const Value billTo(in.新請求先名.isEmpty() ? in.新顧客名 : in.新請求先名);
    const bool hasPrint = !in.新印刷名.isEmpty(), hasClass = !in.新顧客区分.isEmpty();
    // The master rename is skipped where the new name is another row's key.
    const std::vector<Step> steps{
        {u"update or ignore 顧客マスタ set 名称 = ?, ふりがな = ? where 名称 = ? collate nocase"_s, {neu, reading, old}},
        {u"update 顧客マスタ set 印刷名 = ? where 名称 = ? collate nocase"_s, {print, neu}, hasPrint},
        {u"update 顧客マスタ set 顧客区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        {u"update 顧客マスタ set 請求先名 = ? where 名称 = ? collate nocase"_s, {billTo, neu}},
        // Customers billed to the old name bill where its ledger rows now go
        // (statement on 顧客元帳 below), in their masters and headers too:
        // no slip of theirs is left billing a name that no longer exists.
        {u"update 顧客マスタ set 請求先名 = ? where 請求先名 = ? collate nocase"_s, {billTo, old}},
        {u"update 顧客元帳ヘッダ set 名称 = ?, ふりがな = ? where 名称 = ? collate nocase"_s, {neu, reading, old}},
        {u"update 顧客元帳ヘッダ set 印刷名 = ? where 名称 = ? collate nocase"_s, {print, neu}, hasPrint},
        {u"update 顧客元帳ヘッダ set 請求先名 = ? where 名称 = ? collate nocase"_s, {billTo, neu}},
        {u"update 顧客元帳ヘッダ set 請求先名 = ? where 請求先名 = ? collate nocase"_s, {billTo, old}},
        {u"update 顧客元帳ヘッダ set 顧客区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        {u"update 顧客元帳 set 請求先名 = ? where 請求先名 = ? collate nocase"_s, {billTo, old}},
        {u"update 顧客元帳 set 顧客名 = ? where 顧客名 = ? collate nocase"_s, {neu, old}},
        {u"update 見積書ヘッダ set 名称 = ?, ふりがな = ? where 名称 = ? collate nocase"_s, {neu, reading, old}},
        {u"update 見積書ヘッダ set 請求先名 = ? where 名称 = ? collate nocase"_s, {billTo, neu}},
        {u"update 見積書ヘッダ set 請求先名 = ? where 請求先名 = ? collate nocase"_s, {billTo, old}},
        {u"update 見積書ヘッダ set 顧客区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        {u"update 見積書 set 顧客名 = ? where 顧客名 = ? collate nocase"_s, {neu, old}},
        historyRename(u"商品売上実績"_s, u"顧客名"_s, u"名称"_s, in.新顧客名, in.旧顧客名),
        recoveryCopy(u"w顧客元帳ヘッダバック"_s, u"名称"_s, in.新顧客名, in.旧顧客名),
        recoveryCopy(u"w顧客元帳ヘッダバック"_s, u"請求先"_s, billTo.toString(), in.旧顧客名),
        recoveryCopy(u"w入金伝票バック"_s, u"名称"_s, in.新顧客名, in.旧顧客名),
    };
    return runRename(kCustomer, in.旧顧客名, in.新顧客名, in.新ふりがな, steps);
}

RenameOutcome Chg仕入先名(const 仕入先名変更Input& in) {
    const Value old(in.旧仕入先名), neu(in.新仕入先名), reading(in.新ふりがな), cls(in.新仕入先区分);
    const bool hasClass = !in.新仕入先区分.isEmpty();
    const std::vector<Step> steps{
        {u"update or ignore 仕入先マスタ set 名称 = ?, ふりがな = ? where 名称 = ? collate nocase"_s, {neu, reading, old}},
        {u"update 仕入先マスタ set 仕入先区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        // The header holds the supplier twice: the slip screen, the lists and
        // the supplier's deletion go by 仕入先名, the totals by 名称. It is the
        // supplier's by either, as the deletion finds it (one converted from a
        // source without 名称 holds it in 仕入先名 alone), and both are set.
        {u"update 仕入元帳ヘッダ set 名称 = ?1, 仕入先名 = ?1, ふりがな = ?2 "
         "where 名称 = ?3 collate nocase or 仕入先名 = ?3 collate nocase"_s,
         {neu, reading, old}},
        {u"update 仕入元帳ヘッダ set 仕入先区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        {u"update 仕入元帳 set 仕入先名 = ? where 仕入先名 = ? collate nocase"_s, {neu, old}},
        historyRename(u"商品仕入実績"_s, u"仕入先名"_s, u"名称"_s, in.新仕入先名, in.旧仕入先名),
    };
    return runRename(kSupplier, in.旧仕入先名, in.新仕入先名, in.新ふりがな, steps);
}

RenameOutcome Chg品名(const 品名変更Input& in) {
    const Value old(in.旧品名), neu(in.新品名), reading(in.新ふりがな), cls(in.新商品区分);
    const bool hasClass = !in.新商品区分.isEmpty();
    const bool sales = in.売上伝票品名, purchase = in.仕入伝票品名, quote = in.見積書品名;
    const std::vector<Step> steps{
        {u"update or ignore 商品マスタ set 名称 = ? where 名称 = ? collate nocase"_s, {neu, old}},
        {u"update 商品マスタ set ふりがな = ? where 名称 = ? collate nocase"_s, {reading, neu}},
        {u"update 商品マスタ set 商品区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        {u"update 顧客元帳 set 商品名 = ? where 商品名 = ? collate nocase"_s, {neu, old}, sales},
        {u"update 顧客元帳 set 商品区分 = ? where 商品名 = ? collate nocase"_s, {cls, neu}, sales && hasClass},
        {u"update 仕入元帳 set 商品名 = ? where 商品名 = ? collate nocase"_s, {neu, old}, purchase},
        {u"update 仕入元帳 set ふりがな = ? where 商品名 = ? collate nocase"_s, {reading, neu}, purchase},
        {u"update 仕入元帳 set 商品区分 = ? where 商品名 = ? collate nocase"_s, {cls, neu}, purchase && hasClass},
        {u"update 見積書 set 商品名 = ? where 商品名 = ? collate nocase"_s, {neu, old}, quote},
        {u"update 見積書 set 商品区分 = ? where 商品名 = ? collate nocase"_s, {cls, neu}, quote && hasClass},
        historyRename(u"商品売上実績"_s, u"名称"_s, u"顧客名"_s, in.新品名, in.旧品名),
        {u"update 商品売上実績 set 商品区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        historyRename(u"商品仕入実績"_s, u"名称"_s, u"仕入先名"_s, in.新品名, in.旧品名),
        {u"update 商品仕入実績 set 商品区分 = ? where 名称 = ? collate nocase"_s, {cls, neu}, hasClass},
        // An unsaved slip is no issued document: its lines follow always.
        recoveryCopy(u"w売伝明細バック"_s, u"商品名"_s, in.新品名, in.旧品名),
    };
    return runRename(kProduct, in.旧品名, in.新品名, in.新ふりがな, steps);
}

QStringList Read区分(const QString& kcode) {
    QStringList out;
    Recordset rs = DataEnv.DataDB.openRecordset(
        u"select sname from コードマスタ where kcode = ? and sname is not null order by code"_s, {Value(kcode)});
    for (; !rs.eof(); rs.moveNext()) out << rs.value(0).toString();
    return out;
}
