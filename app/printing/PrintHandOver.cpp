/*
 * Gives the print hand-over records a by-name interface and a reset. The macro F pairs each
 * field's name, a UTF-16 literal made from the member's own token, with a pointer to that member.
 * Each record gets a function-local static table, built on its first use. The three public
 * functions switch on HandOverRecord to pick the table and the global record it reads or writes.
 * The reset object returns all three records and both page counters to their defaults.
 */
#include "app/printing/PrintHandOver.h"

#include "app/base/SharedState.h"
#include "platform/db/FieldTable.h"

#include <QStringList>

// Chained assignments give each listed field an empty string or a default Money. 入金値引, 数量計, the
// page counts, the Date fields, 但書 and the receipt fields are left alone.
void Clear請求書印刷データ() {
    auto& r = 請求書印刷データ;
    r.住所1 = r.住所2 = r.印刷日付 = r.FAX = r.敬称 = r.顧客名 = r.電話番号 = r.郵便番号 = QString();
    r.残高 = r.税計 = r.売上計 = r.繰越 = r.入金額 = Money();
    r.開始日付 = r.終了日付 = QString();
}

namespace {

#define F(R, n) Field<R>{u## #n, &R::n}

const FieldTable<伝票印刷データRec>& slipFields() {
    using R = 伝票印刷データRec;
    // Only the members listed here can be reached by name; the array order is the order the table
    // is built from.
    static const Field<R> f[] = {
        F(R, 伝票番号), F(R, 日付), F(R, 郵便番号), F(R, 住所1), F(R, 住所2), F(R, 電話番号), F(R, FAX), F(R, 顧客名), F(R, 自社名),
        F(R, 自社名2), F(R, 有効期限), F(R, 支払条件), F(R, 受渡場所), F(R, 納期), F(R, 敬称), F(R, 担当), F(R, 税抜計), F(R, 税計),
        F(R, 入金), F(R, 合計), F(R, 明細行数), F(R, トータルページ), F(R, カレントページ), F(R, 件名), F(R, 印刷タイトル), F(R, メモ),
        F(R, 備考), F(R, 印刷名), F(R, 入金日付), F(R, 但書)};
    static const FieldTable<R> table{f};
    return table;
}

const FieldTable<請求書印刷データRec>& invoiceFields() {
    using R = 請求書印刷データRec;
    static const Field<R> f[] = {
        F(R, 郵便番号), F(R, 印刷日付), F(R, 住所1), F(R, 住所2), F(R, 電話番号), F(R, FAX), F(R, 顧客名), F(R, 敬称), F(R, 繰越),
        F(R, 売上計), F(R, 税計), F(R, 入金額), F(R, 残高), F(R, 開始日付), F(R, 終了日付), F(R, 入金値引), F(R, 数量計), F(R, 明細行数),
        F(R, 請求書印刷日), F(R, 但書), F(R, 領収書日付), F(R, TotalPage), F(R, トータルページ), F(R, カレントページ), F(R, 印刷部数),
        F(R, 領収書番号)};
    static const FieldTable<R> table{f};
    return table;
}

const FieldTable<一覧印刷データRec>& listFields() {
    using R = 一覧印刷データRec;
    static const Field<R> f[] = {
        F(R, 集計区分), F(R, 名称), F(R, 開始日付), F(R, 終了日付), F(R, 繰越), F(R, 入金額), F(R, 合計), F(R, 税計), F(R, 残高),
        F(R, 伝票枚数), F(R, 顧客区分選択), F(R, 印刷日), F(R, 合計数量), F(R, 粗利合計), F(R, 売上合計), F(R, 仕入合計), F(R, 入金合計),
        F(R, 出金合計), F(R, 売上平均), F(R, 仕入平均), F(R, 印刷開始行), F(R, 金種選択)};
    static const FieldTable<R> table{f};
    return table;
}

#undef F

}  // namespace

QStringList HandOverFieldNames(HandOverRecord record) {
    switch (record) {
    case HandOverRecord::伝票: return slipFields().names();
    case HandOverRecord::請求書: return invoiceFields().names();
    case HandOverRecord::一覧: return listFields().names();
    }
    // Reached only for a value outside the three enumerators; it gives no names.
    return {};
}

Value GetHandOverField(HandOverRecord record, const QString& field) {
    switch (record) {
    // Reads the live global record, so it sees whatever the last print job left there.
    case HandOverRecord::伝票: return slipFields().Get(伝票印刷データ, field);
    case HandOverRecord::請求書: return invoiceFields().Get(請求書印刷データ, field);
    case HandOverRecord::一覧: return listFields().Get(一覧印刷データ, field);
    }
    return Value();
}

bool SetHandOverField(HandOverRecord record, const QString& field, const Value& value) {
    switch (record) {
    case HandOverRecord::伝票: return slipFields().Set(伝票印刷データ, field, value);
    case HandOverRecord::請求書: return invoiceFields().Set(請求書印刷データ, field, value);
    case HandOverRecord::一覧: return listFields().Set(一覧印刷データ, field, value);
    }
    return false;
}

namespace {
// Unlike Clear請求書印刷データ, assigning {} restores every field to its member initializer: the Value
// fields go back to empty and the ints to 0.
const SharedStateReset handOverReset([] {
    伝票印刷データ = {};
    請求書印刷データ = {};
    一覧印刷データ = {};
    PrintPageNo = Value::empty();
    印刷明細行数 = 0;
});
}  // namespace
