#pragma once
// The import of customers and products, without widgets: the checks of the
// read parameters, the source table TextInp in the work file, the mapping
// table of the chosen master, and the write of TextInp's rows into the master.
//
// TextInp holds one text column per source column, Field0 … Field<n-1>, each
// TEXT(250); a source value longer than 250 characters keeps its first 250.
// The mapping table (wk顧客マスタ / wk商品マスタ) has one TEXT(250) column per
// master column, named and ordered as the master's, and two rows: row 1 a
// sample value, row 2 the number k of the source column Field<k> that feeds
// the master column (Null or empty: the column is not written).
#include "platform/db/Database.h"
#include "platform/xls/Workbook.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The state of the import from one read to the next; nothing of it is stored.
struct ImportParamsRec {
    QString InpFormat;       // "テキスト形式" or "Excel"
    QString InpFilePath;
    QString InpFolder;       // without the closing separator
    QString InpFileName;
    QString InpKind;         // "顧客情報", "商品情報", or whatever was typed
    QString InpSheet;        // empty for a text file
    qint32 InpStartRow = 0, InpEndRow = 0;  // worksheet rows from 1; 0 for a text file
    qint32 InpStartCol = 0, InpEndCol = 0;  // worksheet columns from 1 (A = 1); 0 for a text file
    bool InpOverwrite = false;  // 上書き: a row of the same 名称 is written over
    QString InpSourceTable;  // always "TextInp" once a reader ran
    QString InpMapTable;     // "wk顧客マスタ" / "wk商品マスタ"; empty for another kind
    qint32 InpRowTotal = 0;  // rows copied into TextInp; the base of the meter's percentage
};
inline ImportParamsRec ImportParams;

inline constexpr char16_t kTextFormat[] = u"テキスト形式";
inline constexpr char16_t kExcelFormat[] = u"Excel";
inline constexpr char16_t kTextInp[] = u"TextInp";
// Characters a TextInp value keeps.
inline constexpr int kTextInpWidth = 250;

// The kinds of data, each with its master and mapping table.
struct ImportKindDesc {
    const char16_t* kind;
    const char16_t* master;
    const char16_t* mapTable;
};
inline constexpr ImportKindDesc kImportKinds[] = {
    {u"顧客情報", u"顧客マスタ", u"wk顧客マスタ"},
    {u"商品情報", u"商品マスタ", u"wk商品マスタ"},
};
// The kind of that name; nullptr for any other text.
const ImportKindDesc* FindImportKind(const QString& kind);

// The texts of the parameter panel as the user left them.
struct ImportForm {
    QString format, filePath, kind, sheet;
    QString startRow, endRow, startCol, endCol;
    bool overwrite = true;
};
// The control a refused read sends the focus to.
enum class ImportField { データ形式, ファイル名, 情報種別, 開始行, 終了行, 開始列, 終了列 };
struct ImportRefusal {
    QString text;  // shown as その他 / メッセージ
    ImportField focus;
};
// The checks of the read, in their order. The checks of the form come first;
// when they pass, the parameters go into `params` (a row text that is no
// whole number leaves that row as the previous read left it), then the
// numbers of an Excel range are checked. Nothing when the read may go on.
std::optional<ImportRefusal> CheckImportForm(const ImportForm& form, ImportParamsRec& params);

// A value as TextInp keeps it: its first 250 characters (a surrogate pair
// counts as one). A null text stays null.
QString CutToTextInp(const QString& value);

// Fills TextInp from a source in one transaction of the workspace with one
// prepared insert. `source` reads the file: it calls columns(n) once the
// number of source columns is known, then row(fields) for each row in order
// (exactly n fields; a null text is stored as Null), and returns false when
// the read failed. TextInp is dropped first and made at the first row, so a
// source without rows leaves it dropped. Returns the number of rows copied;
// nothing when the source failed, and then TextInp is as it was before.
// Throws DbError (rolled back likewise).
using TextInpColumns = std::function<void(int n)>;
using TextInpRow = std::function<bool(const QStringList& fields)>;
std::optional<int> FillTextInp(Workspace& ws, const Database& work,
                               const std::function<bool(const TextInpColumns&, const TextInpRow&)>& source);

// Reads the text file InpFilePath into TextInp (comma-separated, the first
// line the column names): InpFolder, InpFileName and InpSourceTable set,
// InpRowTotal the rows read (0, TextInp dropped, for a file without rows).
// A file the reader refuses leaves TextInp and InpRowTotal as they were and
// gives the reason, naming the line; an empty text when read. Throws DbError.
QString ReadTxtIntoTextInp(ImportParamsRec& params);

// Reads the range InpStartRow..InpEndRow × InpStartCol..InpEndCol of the
// sheet InpSheet (named without regard to case) of the workbook InpFilePath
// into TextInp, one column per worksheet column: InpFolder, InpFileName and
// InpSourceTable set, InpRowTotal the rows of the range. Refused, with the
// reason, when the workbook or the sheet cannot be read (no workbook,
// damaged, encrypted, no such sheet, a range outside the worksheet): TextInp
// and InpRowTotal are then as they were. Throws DbError.
XlsReadResult ReadExcelIntoTextInp(ImportParamsRec& params);

// Drops and makes the mapping table of the kind on the work file, with the
// master's columns read from the data file, and adds its two empty rows.
// Returns its name; an empty text for a kind that has none (nothing is done).
// Throws DbError.
QString ReadTableVKT2(const QString& kind);

// The outcome of writing the master.
struct ImportOutcome {
    enum Kind { Written, Nothing, Refused } kind = Nothing;
    QString text;  // Refused: why, for the user (その他 / 注意)
    int rows = 0;  // Written: rows written
};
// What the loop shows after each row: the meter's percentage (100 × rows
// counted / InpRowTotal, rounded) and the value last written into the master.
using ImportProgress = std::function<void(int percent, const Value& shown)>;
// Writes every row of InpSourceTable into the master of `kind` through the
// mapping table, in one transaction. The mapping is checked first: every
// row-2 cell that is not Null or empty must be a whole number naming a
// column of TextInp. The key is the source column mapped to the master's
// column 名称, Field0 when 名称 is not mapped. In 上書き a row whose key names
// a master row (without regard to case) is written over, any other is added;
// in 追加 every row is added. Each value is converted to its master column's
// type and width (empty text is Null outside text columns); at the first row
// the master refuses (a value that does not convert or fit, an empty key, a
// 名称 already there in 追加) everything is rolled back and Refused names the
// source row, the column, the value and the reason. Columns not mapped are
// not written. Nothing when the mapping table has no rows. Throws DbError,
// rolled back.
ImportOutcome ExecInpMaster(const ImportKindDesc& kind, const ImportParamsRec& params, const ImportProgress& progress);
