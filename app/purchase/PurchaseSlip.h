#pragma once
// A purchase slip as the screen holds it, and the routines that save, load,
// delete and print it. The screen gathers its boxes and lines into 仕入伝票
// and calls one routine here; each write runs in one transaction over both
// files and raises DbError after rolling back.
//
// Null rules: a box left empty is Null (number, date and amount boxes) or an
// empty text (text boxes); Null stays apart from 0 everywhere. Names are
// bound parameters and compare without regard to letter case.
#include "app/core/counters.h"
#include "platform/db/Database.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One line of the slip (a row of w仕伝明細). A line whose 商品名 is Null is no
// line: every routine passes it over, also between two lines.
struct 仕入明細 {
    Value 商品名, 数量, 単位, 単価, 金額, 売単価, 商品区分, ふりがな;
    bool 仕入非課税 = false, メモ = false, Bold = false, 実績取得 = false;
    bool named() const { return !商品名.isNull(); }
};

struct 仕入伝票 {
    QString 伝票番号;  // as typed in the number box
    // True only when the screen read this slip from the file under the
    // number the box shows: its save replaces its stored self. Every other
    // slip is new and never replaces a stored one.
    bool 読込済 = false;
    Value 日付;        // the slip date (a date), Null when the box is empty
    QString 時刻;      // "hh:mm:ss" of the first save; empty on a new slip
    QString 仕入先名, 担当者, 敬称, ふりがな, 仕入先区分, 郵便番号, 住所1, 住所2, 電話番号, fax;
    QString 締日, 支払日, 支払月, 仕入区分;  // as the boxes show them; empty when none
    QString 税区分, 税処理, 税端数;
    Value 出金, 出金日付, 出金予定日, 登録日;  // amount and dates, Null when empty
    Value 税計, 税抜計, 合計;                // the totals shown, Null when empty
    QString メモ;
    std::vector<仕入明細> 明細;  // the rows of w仕伝明細 in line order
};

// Progress of a save or load, 10 to 100.
using SlipProgress = std::function<void(int)>;

// The save: one transaction over both files. The supplier and the products
// registered by their switches; the stored slip of the number (its stored
// lines refilled into w仕入伝票商品修正 first) taken back out of stock and
// the lines put in (by 在庫管理); the stored rows and header replaced by the
// named lines (行番号 from 0), the tax row, the payment row and the header;
// the purchase history (by 仕入実績); the period tax and balances of the
// slip's supplier and date and of the stored ones when they differ; the
// counter raised. 時刻 is stamped (now) when empty. A number outside 1 to
// 9,999,998 or a missing date or supplier raises DbError before anything.
// The transaction takes the write lock first; then a new slip (not 読込済)
// whose number is stored by then takes 空き伝票番号 instead, and 伝票番号
// tells the number stored.
void Entry仕入伝票(仕入伝票& slip, const SlipProgress& progress = {});

// Removes a stored slip in one transaction: its stored lines taken back out
// of stock (by 在庫管理), its rows and header deleted, the period tax and
// balances of the stored supplier recomputed from the stored date (without
// its time). A number with nothing stored changes nothing.
void Delete仕入伝票(std::int64_t 伝票番号);

// Deletes every ledger row of the number, and its header row.
void Del仕入伝票(std::int64_t 伝票番号);
void Del仕入元帳ヘッダ(std::int64_t 伝票番号);

// Reads a stored slip: the header columns as stored (Null as empty texts;
// the tax words the company's purchase defaults where empty), the supplier,
// date and time of its first ledger row, the payment, the tax, the lines in
// stored order (every line, also past 100). In one transaction fills
// w仕伝明細 with the lines (then empty lines up to 100) and
// w仕入伝票商品修正 from the stored kind 3 rows. No value (and both tables
// left alone) when the number has no header row.
std::optional<仕入伝票> Read仕入伝票(std::int64_t 伝票番号, const SlipProgress& progress = {});

// The lines of w仕伝明細 in line order, every row.
std::vector<仕入明細> Read仕伝明細();

// Refills w仕入伝票商品修正 with the stored kind 3 rows of the number, in
// line order.
void Fill仕入伝票商品修正(std::int64_t 伝票番号);

// Registration of the slip's supplier (by 仕入先登録) and of the products of
// its lines (by 商品登録), in the caller's transaction.
void AutoEntry仕入先マスタ(const 仕入伝票& slip);
void AutoEntry仕入商品(const std::vector<仕入明細>& lines);

// Stock of stock-kept products by 在庫単価計算 ("平均単価", also when empty,
// or "最終仕入単価"): the rows of w仕入伝票商品修正 taken back, the lines
// added. Quantities and costs are doubles; 在庫金額 = 在庫数 × 在庫単価.
void Entry仕入修正在庫();
void Entry仕入在庫(const std::vector<仕入明細>& lines);

// The purchase history of one line for the supplier: added with 回数 1 or
// counted up (a Null 回数 stays Null), unit, class, price, tax flag and the
// master's reading written.
void Entry仕入実績(const QString& 仕入先名, const 仕入明細& line);

// The A4 print: w仕入伝票明細印刷A4 filled from w仕伝明細 (every row with
// 仕入伝票空白行印刷, else the named ones, in line order) and the count of
// printed lines up to the last named one.
int Fill仕入伝票明細印刷A4();
// Rows of w仕入伝票明細印刷A4 in line order up to and including the last
// with a 商品名.
int GetLineNum仕入伝票明細();
