#pragma once
// The single company row 自社情報 as the rest of the program reads it, and
// the stationery chosen per document.

#include "platform/db/Value.h"

#include <QString>
#include <optional>

struct 自社情報Rec {
    // company data
    QString 自社名, 自社名2, 郵便番号, 住所1, 電話番号, fax, 取引銀行1, 取引銀行2, 取引銀行3;
    // tax
    QString 税区分, 税端数, 税処理;
    double 税率 = 0;
    std::optional<Date> 税実施;
    double 税率2 = 0;
    QString 仕入税区分, 仕入税端数, 仕入税処理, 売上内税消費税表示, 仕入内税消費税表示;
    bool 見積税計算 = false;
    // rounding, decimals and display
    QString 売伝行金額端数, 仕伝行金額端数, 売上小数, 仕入小数, 年号;
    short メモインデント数 = 0, 商品インデント数 = 0;
    bool メモ太字 = false, 単価数量ゼロ表示 = false, 売伝粗利表示 = false, 完了メッセージ表示 = false;
    QString 最適化;
    // automatic registration
    bool 顧客登録 = false, 顧客区分 = false, 商品登録 = false, 商品区分 = false, 単位登録 = false,
         担当登録 = false, 敬称登録 = false, 入金金種 = false, 但書自動登録 = false, 仕入先登録 = false,
         仕入先区分 = false, 仕入担当登録 = false, 出金金種 = false;
    // sales side
    QString 売上区分, 顧客情報読込順, 顧客クイック, 売上一覧読込順, 売上商品参照リスト;
    bool 売上実績 = false;
    QString 商品実績読込順;
    bool 売上単価入力スキップ = false, 売上商品単価固定 = false, 複数商品参照 = false;
    double 商品検索入力数量 = 0;
    short 最大入金数 = 0;
    bool 入金予定管理 = false, 売上伝票空白行印刷 = false;
    // purchase side and stock
    QString 仕入区分, 仕入先クイック, 仕入商品参照リスト;
    bool 仕入実績 = false;
    QString 仕入商品実績読込順;
    bool 仕入単価入力スキップ = false, 仕入商品単価固定 = false;
    short 最大出金数 = 0;
    bool 支払予定管理 = false, 仕入伝票空白行印刷 = false, 在庫管理 = false;
    QString 在庫単価計算;
    bool 在庫管理表示 = false;
    // company items printed on slips and invoices
    bool 売伝顧客名 = false, 売伝名称2 = false, 売伝郵便番号 = false, 売伝住所1 = false, 売伝電話番号 = false,
         売伝FAX = false, 売伝取引銀行1 = false, 売伝取引銀行2 = false, 売伝取引銀行3 = false;
    bool 請求書顧客名 = false, 請求書名称2 = false, 請求書郵便番号 = false, 請求書住所1 = false,
         請求書電話番号 = false, 請求書FAX = false, 請求書取引銀行1 = false, 請求書取引銀行2 = false,
         請求書取引銀行3 = false;
};
inline 自社情報Rec 自社情報Settings;

struct 用紙Rec {
    QString 請求書用紙, 売上一覧用紙, 売上伝票用紙, 仕入一覧用紙, 見積書用紙;
};
inline 用紙Rec 用紙Settings;

// What a reload does when 自社情報 cannot be read at all.
enum class OnUnreadable {
    // The start-up and the screens go on with what they have: Load自社情報
    // takes every column as missing (switches of rule "equals True" on),
    // Read用紙設定 changes nothing.
    CarryOn,
    // The DbError is passed on and the settings in use are left as they were,
    // for a caller that must not go on with the old settings (a conversion
    // that has just written the row).
    Raise,
};

// Reads the first row of 自社情報 into 自社情報Settings; an empty table
// changes nothing.
void Load自社情報(OnUnreadable onUnreadable = OnUnreadable::CarryOn);
// Reads the five stationery columns into 用紙Settings, with their defaults
// for Null; an empty table changes nothing.
void Read用紙設定(OnUnreadable onUnreadable = OnUnreadable::CarryOn);

// The stationery choices of the first 自社情報 row as stored (Null kept), as
// the stationery screen shows and stores them.
struct 伝票設定Rec {
    Value 売上伝票用紙, 請求書用紙, 見積書用紙, 売上一覧用紙, 仕入一覧用紙, 仕入伝票空白行印刷;
};
// No value when 自社情報 has no row. Throws DbError.
std::optional<伝票設定Rec> Read伝票設定Row();
// Adds the first row or edits it, writing the six columns and nothing else,
// in one transaction. Throws DbError; nothing is written then.
void Write伝票設定(const 伝票設定Rec& r);
