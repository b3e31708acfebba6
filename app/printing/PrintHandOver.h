#pragma once
// The records through which a print routine hands a document's header values
// to its report layout. They live for the whole run: every field keeps what
// the last job wrote. Currency fields are Money; a Date that is not valid is
// the zero date (none); a Variant is a Value that starts Empty.

#include "platform/db/Value.h"

#include <QString>
#include <variant>
#include <vector>

struct 伝票印刷データRec {
    QString 伝票番号, 日付, 郵便番号, 住所1, 住所2, 電話番号, FAX, 顧客名, 自社名, 自社名2, 有効期限, 支払条件, 受渡場所, 納期, 敬称,
        担当, 税抜計, 税計, 入金, 合計;
    int 明細行数 = 0, トータルページ = 0, カレントページ = 0;
    Value 件名 = Value::empty(), 印刷タイトル = Value::empty(), メモ = Value::empty(), 備考 = Value::empty(),
          印刷名 = Value::empty(), 入金日付 = Value::empty(), 但書 = Value::empty();
};

struct 請求書印刷データRec {
    QString 郵便番号, 印刷日付, 住所1, 住所2, 電話番号, FAX, 顧客名, 敬称;
    Money 繰越, 売上計, 税計, 入金額, 残高;
    QString 開始日付, 終了日付;
    Money 入金値引;
    double 数量計 = 0;
    int 明細行数 = 0;
    Date 請求書印刷日;
    Value 但書 = Value::empty();
    Date 領収書日付;
    int TotalPage = 0, トータルページ = 0, カレントページ = 0, 印刷部数 = 0;
    int 領収書番号 = 0;
};

struct 一覧印刷データRec {
    Value 集計区分 = Value::empty();
    QString 名称, 開始日付, 終了日付, 繰越, 入金額, 合計, 税計, 残高, 伝票枚数, 顧客区分選択;
    Date 印刷日;
    Value 合計数量 = Value::empty(), 粗利合計 = Value::empty(), 売上合計 = Value::empty(), 仕入合計 = Value::empty(),
          入金合計 = Value::empty(), 出金合計 = Value::empty(), 売上平均 = Value::empty(), 仕入平均 = Value::empty();
    int 印刷開始行 = 0;
    Value 金種選択 = Value::empty();
};

inline 伝票印刷データRec 伝票印刷データ;
inline 請求書印刷データRec 請求書印刷データ;
inline 一覧印刷データRec 一覧印刷データ;
// Copy counter of the layouts printed once per copy on a sheet.
inline Value PrintPageNo = Value::empty();
// Detail lines on the sales-slip sheet being printed.
inline int 印刷明細行数 = 0;

// Empties the customer, date and amount fields of 請求書印刷データ before an
// invoice is written; the other fields keep their values.
void Clear請求書印刷データ();

// The fields of the three records by name, for the test fixtures and the
// report harness: read and written (converted from a Value).
enum class HandOverRecord { 伝票, 請求書, 一覧 };
QStringList HandOverFieldNames(HandOverRecord record);
Value GetHandOverField(HandOverRecord record, const QString& field);
// False when the record has no such field.
bool SetHandOverField(HandOverRecord record, const QString& field, const Value& value);
