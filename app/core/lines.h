#pragma once
// The lines of a slip (sales, purchase, quotation): line amounts, the slip's
// totals and tax, and the passes that rebuild a slip's line work table.
//
// A line table holds one row per line, numbered by 行番号 from 1 in the order
// the rows were written; the slip has a frame of lines (100) written empty
// when the lines are cleared. Every rebuild (insert, move, copy) snapshots the
// lines into the slip's sort table, empties the line table and writes the rows
// back in their new order, numbered afresh, all in one transaction: a failure
// rolls back to the lines as they were and reaches the caller as DbError.
//
// Money: amounts, costs, sums and the tax are whole yen (Money); products of
// quantity and price, and of sum and rate, are doubles rounded by Calc端数.
// Empty cells are Null and count as nothing.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The line drag of a slip's grid, one record for the whole run: set when a
// line is dropped, all 0 again once the move or copy has run.
struct 明細DragDataRec {
    bool DragFlag = false;
    std::int16_t DragFromRow = 0;  // line number (行番号) of the dragged line
    std::int16_t DragToRow = 0;    // line number of the line dropped on
};
inline 明細DragDataRec 明細DragData;

// Set by the product lookup after it filled lines itself: the next accepted
// product-name cell reads no product, once, and clears it.
inline std::int16_t 商品参照済Flag = 0;

// Money from a double rounded half to even at four decimals (Money::fromDouble
// rounds half away from zero); the net part of a tax-included sum is held so.
Money MoneyHalfEven(double v);

// A cell as a number: numbers as they are, texts that read as numbers ("1,234"
// included); nullopt for Null, empty text and anything else.
std::optional<double> CellNumber(const Value& v);

// The line amount: Calc端数(単価 × 数量, mode); Null when either does not read
// as a number.
Value 明細行金額(const Value& 数量, const Value& 単価, const QString& mode);
// The gross profit: 金額 − Calc端数(数量 × 仕入単価, mode); Null when 数量 or
// 仕入単価 does not read as a number, 仕入単価 is 0, or 金額 is Null.
Value 明細行粗利(const Value& 数量, const Value& 仕入単価, const Value& 金額, const QString& mode);

// Why line `line` (counted from 1) cannot stand: its quantity × price lies
// beyond kCalc端数Limit, where its amount would round to 0. Empty when it lies
// within, or when either does not read as a number.
QString 明細行金額範囲外(int line, const Value& 数量, const Value& 単価);
// Why a slip cannot be saved for its amounts: the first line of `table` (by
// 行番号, named by it) whose quantity × price lies beyond the limit, else a
// total (each of `totals` that reads as a number) beyond it. Empty when none.
// Throws DbError.
QString 伝票金額範囲外(const Database& db, const QString& table, std::initializer_list<Value> totals);

// The slip's three tax words as the header shows them.
struct SlipTaxWords {
    QString 税区分;  // "外税", "内税", "非課税"
    QString 税端数;  // "切り捨て", "四捨五入", "切り上げ"
    QString 税処理;  // "伝票", "請求書"
};

// The four header figures. 税計 and 合計 are Null when not shown (a zero total,
// no tax on the slip); green: the included tax shown for information only.
struct SlipTotals {
    Money 税抜計;
    Value 税計;
    Value 合計;
    Money 粗利;
    bool green = false;
};

// Where the two slips tax apart. A sales slip taxed on the invoice ("請求書")
// with tax added ("外税") shows no tax, and a zero total shows no tax. A
// purchase slip shows its tax whatever the timing, and shows none only when
// the total and the taxable sum are both 0 (+1,000 taxable and −1,000 exempt
// still bear the tax of the 1,000).
enum class TotalsRule { Sales, Purchase };

// The figures from the sums: T all amounts, H the amounts of taxable lines,
// G the gross profits; rate a fraction (0.1 for 10 %).
SlipTotals Calc伝票合計(Money T, Money H, Money G, const SlipTaxWords& words, double rate,
                       TotalsRule rule = TotalsRule::Sales);
// Sums the line table (金額, the exempt flag false, the profit column when
// one is named) and computes the figures; the rate is Get消費税率 of the slip
// date. Throws DbError.
SlipTotals Calc明細(const Database& db, const QString& table, const QString& exemptField,
                    const SlipTaxWords& words, const Value& 日付, TotalsRule rule = TotalsRule::Sales,
                    const QString& profitField = QStringLiteral("粗利"));

// The decimals settings (売上小数, 仕入小数: "使用しない", "数量", "単価" or
// "数量＋単価"): whether prices, or quantities, take two decimals.
bool DecimalPrice(const QString& setting);
bool DecimalQuantity(const QString& setting);

// Number formats, whole or with two decimals: of a line cell and of a box of
// the product-detail panel.
struct NumberFormats {
    QString whole, decimals;
    const QString& operator()(bool twoDecimals) const { return twoDecimals ? decimals : whole; }
};
inline const NumberFormats kLineFormat{QStringLiteral("#,###"), QStringLiteral("standard")};
inline const NumberFormats kPanelFormat{QStringLiteral("##,###,##0"), QStringLiteral("##,###,##0.00")};

// A product name as typed on a line: whole when 商品マスタ holds its key
// (compared as Load商品マスタ compares, without regard to letter case), since
// a registered product is never booked under a cut name; any other name cut
// to `bytes` CP932 bytes on a character boundary. The master is read only
// for a name beyond the limit. Throws DbError.
QString Cut商品名(const QString& text, int bytes);
// A name as a product key: without leading and trailing half-width blanks.
QString 商品Key(const QString& text);

// Number cell limits of a slip line, by column (both ends allowed).
struct CellLimit {
    QStringView field;
    double low, high;
};
inline constexpr CellLimit kCellLimits[] = {
    {u"数量", -999999.99, 999999.99},
    {u"単価", -99999999.99, 99999999.99},
    {u"金額", -9999999999.0, 9999999999.0},
};
// True when the value lies within its column's limit (columns without one: true).
bool WithinLimit(QStringView field, double v);

// A slip's line table and the snapshot table it is rebuilt through.
struct LineTable {
    QString table;         // "w売伝明細"
    QString sortTable;     // "w売伝明細ソート", defined as the line table
    QStringList carried;   // the data columns a move or copy carries, in order
    int frame = 100;       // lines after a clear; the cap of an insert
    QString lineField = QStringLiteral("行番号");
    QString nameField = QStringLiteral("商品名");
};

// Empties the table and writes `frame` empty lines numbered 1..frame (check
// columns false, every other column Null); empties `alsoEmpty` too. One
// transaction on the workspace. Throws DbError.
void ClearLines(Workspace& ws, const Database& db, const LineTable& t, const QStringList& alsoEmpty = {});
// The lines, from line 1 in number order, before the first without a name
// (Null); an empty text counts as a name.
int CountFilledLines(const Database& db, const LineTable& t);
// Puts an empty line at number n (before the line numbered n and every line
// below it), numbers all lines afresh from 1 and cuts empty lines beyond the
// frame. Refuses, changing nothing, when a line holding a name would be pushed
// beyond the frame: returns false. Throws DbError (rolled back).
bool InsertLine(Workspace& ws, const Database& db, const LineTable& t, int n);
// Moves line F directly above line T (F == T changes nothing), numbering afresh.
void MoveLine(Workspace& ws, const Database& db, const LineTable& t, int F, int T);
// Puts a copy of line F directly above line T (F == T changes nothing),
// numbering afresh; F without a line copies nothing but still renumbers.
void CopyLine(Workspace& ws, const Database& db, const LineTable& t, int F, int T);
