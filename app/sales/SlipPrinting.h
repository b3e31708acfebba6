#pragma once
// Printing the sales slip being edited: the stationery the user picks, the
// print state handed to the layouts (伝票印刷データ, PrintPageNo, 印刷明細行数,
// 印刷フォームSlot), the sheets of a pre-printed stationery cut from the
// slip's lines (w売伝明細 into w売伝明細印刷), and the job that runs the
// stationery's layout once per sheet, previewed or printed.

#include "platform/db/Value.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// One stationery of the sales slip.
struct 売上伝票用紙Desc {
    QString combo;      // the text of cmb売上伝票用紙 that picks it; empty: plain A4
    int linesPerSheet;  // line rows of one sheet; 0: the layout pages the slip itself
    QString 型番;       // its print layout row
    QString layout;
    bool resetPageNo;   // PrintPageNo 0 before every sheet's run
    bool receipt;       // hands over the payment date and the proviso
    bool noFax;         // prints no customer fax
};
// N-410, N-420, N-430, N-440, N-450 in that order, then plain A4.
const std::vector<売上伝票用紙Desc>& 売上伝票用紙List();
// The stationery of a combo text, compared exactly and in case; any other
// text ("A4白紙", the empty one) is plain A4.
const 売上伝票用紙Desc& Find売上伝票用紙(const QString& comboText);

// The slip as the screen shows it: the texts of its boxes, and the date of
// the money received (none when the box is empty).
struct 納品書印刷Header {
    QString 伝票番号, 日付, 印刷名, 郵便番号, 住所1, 住所2, 電話番号, FAX, 顧客名, 敬称, 担当, 入金, 税抜計, 税計, 合計, 但書;
    std::optional<QDate> 入金日付;
};

// A figure split for the stationery: the whole part, truncated toward zero,
// and the first two decimals of the fraction's absolute value, truncated
// ("5" for 2.5, "05" for 0.05, "25" for -2.25, two blanks for a whole value;
// taken from the value's shortest decimal text, so 1234.56 gives "56").
// Null stays Null in both; decimals is Null where the setting gives none.
struct SplitFigure {
    Value whole, decimals;
};
SplitFigure SplitDecimal(const Value& value, bool withDecimals);

// One row of w売伝明細印刷.
struct 売伝印刷行 {
    Value 行番号, 商品名, 単位, 数量, 数量小数部, 単価, 単価小数部, 金額, メモ;
};

// The slip's printable lines (a 商品名 that is not Null; an empty text
// prints) in 行番号 order, cut into sheets of linesPerSheet, the figures
// split by 売上小数. No sheet for a slip without lines. Throws DbError.
std::vector<std::vector<売伝印刷行>> Read売伝Sheets(int linesPerSheet);
// Empties w売伝明細印刷 and writes the sheet's rows through one prepared
// insert in one transaction. Throws DbError; nothing is written then.
void Write売伝明細印刷(const std::vector<売伝印刷行>& rows);

// The lines the A4 slip covers: the rows of w売伝明細 in 行番号 order up to
// and including the last one with a 商品名, empty rows between included.
int A4明細行数();

// The job's print state before its first sheet: the header values (the date
// "" without the date), and what the stationery adds: the page total, the
// money received, the receipt's payment date ("yyyy/mm/dd" or Null) and
// proviso; on A4 the company names by their switches and the line count.
// Fields the stationery does not set keep their values.
void Set納品書印刷データ(const 売上伝票用紙Desc& paper, const 納品書印刷Header& header, bool withDate, int sheets);
// Readies sheet n (from 1): its page number, the print table, PrintPageNo
// where the stationery resets it, 印刷フォームSlot read afresh, 印刷明細行数.
void Prepare納品書Sheet(const 売上伝票用紙Desc& paper, const std::vector<売伝印刷行>& rows, int sheet);

// The whole job on a stationery: the sheets are run on
// one layout object and previewed (a window each) or printed (the print
// dialog before the first sheet only). A slip without lines prints and
// shows nothing. A failure ends the job and is reported to the user. True
// when every sheet was shown or printed.
bool Print納品書(const 売上伝票用紙Desc& paper, const 納品書印刷Header& header, bool withDate, bool preview);
