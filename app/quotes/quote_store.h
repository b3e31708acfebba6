#pragma once
// Saved quotations without the window: the header and lines as the screen
// gathers them, the save into 見積書 and 見積書ヘッダ with the automatic
// registration of the customer and the products, the load back into
// w見積明細, the delete, and the header handed to a sales slip.
//
// Every write runs in one Transaction on DataEnv.Ws and throws DbError after
// rolling back. Names, numbers and texts are bound parameters.
#include "app/base/CompanySettings.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The header of a quotation. Texts as the boxes show them; a Null total,
// 締日 or 売上伝票番号 stands for an empty box.
struct 見積書Header {
    qint64 伝票番号 = 0;
    // True only when the screen read this quotation from the file under the
    // number the box shows: its save replaces its stored self. Every other
    // quotation is new and never replaces a stored one.
    bool 読込済 = false;
    QDate 日付;
    QString 名称, ふりがな, 担当者, 郵便番号, 住所1, 住所2, 税区分, 税端数, 電話番号, 敬称, 売上区分, 印刷名;
    QString メモ, 件名, 納期, fax, 顧客区分, 支払条件, 受渡場所, 有効期限;
    Value 消費税, 税抜計, 金額, 粗利, 締日, 売上伝票番号;
    bool クイック = false;
    // Read back only: the text columns that were Null (an empty text above).
    QStringList nullColumns;
};

// Called with how far a save or load has come, in per cent.
using QuoteProgress = std::function<void(int percent)>;

// Saves the quotation: the customer registered when 顧客登録 is on (its
// 税処理 never written), the products of the named non-memo, not-from-history
// lines with a price or quantity when 商品登録 is on (an existing product
// keeps its prices under the 単価固定 switches), the stored rows of the
// number replaced by every named line of w見積明細 in 行番号 order numbered
// 0, 1, 2 … (names trimmed of half-width blanks) and the header, and the
// counter raised to the number. Empty メモ, 件名 and totals are Null. The
// transaction takes the write lock first; then a new quotation (not 読込済)
// whose number is stored by then takes 空き伝票番号 instead. Returns the
// number stored.
qint64 Entry見積書(const 見積書Header& h, const 自社情報Rec& settings, const QuoteProgress& progress = {});

// The stored header of the number; none when there is none.
std::optional<見積書Header> Read見積書ヘッダ(qint64 number);

// What the load of the lines found.
struct 見積書Lines {
    std::optional<QDate> 日付;  // of the first stored row
    Value 税;                   // 金額 of a tax row (伝票区分 5); Null without one
    int count = 0;              // lines written into w見積明細
};
// Writes the stored lines of the number into w見積明細 from line 1 in their
// order (a memo line's name after memoIndent blanks, the others after
// productIndent), the empty lines after them up to the frame of 100; a
// quotation of more lines loads whole. One transaction.
見積書Lines Read見積書Lines(qint64 number, int memoIndent, int productIndent, const QuoteProgress& progress = {});

// Deletes the lines and the header of the number, in one transaction.
void Delete見積書(qint64 number);

// Lines of w見積明細 up to the last one with a name or a non-zero amount.
int GetLineNum見積明細();

// The quotation handed to a new sales slip, as w見積転記ヘッダ's one row;
// an empty 締日, 支払日 or 支払月 is not written.
struct 見積転記Values {
    qint64 伝票番号 = 0;  // the reserved sales-slip number
    QDate 日付;
    QString 名称, 担当者, ふりがな, 郵便番号, 住所1, 住所2, 税区分, 税端数, 電話番号, 敬称, 顧客区分, fax, 売上区分;
    QString 締日, 支払日, 支払月;
    bool クイック = false;
};
// The header's values for the sales slip numbered `slip`, with the terms as
// the boxes show them (締日, 支払日, 支払月 are not stored with a quotation).
見積転記Values 見積転記Of(const 見積書Header& h, qint64 slip, const QString& 締日, const QString& 支払日,
                        const QString& 支払月);
void Write見積転記ヘッダ(const 見積転記Values& v);

// A quantity or price split for the Q-310 stationery: first rounded half away
// from zero to two decimals, then its integer part (cut toward zero) and the
// two decimal digits; no value (Null) or 0 gives the part "" (1.995 → 2, "00";
// −1.25 → −1, "25").
struct DecimalSplit {
    Value whole;
    QString digits;
};
DecimalSplit SplitDecimal(const Value& v);

// Rebuilds w見積書明細印刷 from the named lines of w見積明細 in 行番号 order:
// integer parts, the decimal digits 売上小数 asks for ("数量", "単価",
// "数量＋単価"), then with tax the two trailer rows carrying 税抜計 and 税計
// (display texts; empty gives no amount), without it the note row. One
// transaction on the workspace.
void Fill見積書明細印刷(const QString& 売上小数, bool taxOn, const QString& 税抜計, const QString& 税計);
