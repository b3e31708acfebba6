#pragma once
// The conversion engine: one procedure that takes one kind of record of an
// earlier product's database over into the data file, driven by a constant
// description per step (Steps.cpp). No widgets; the screen passes callbacks.
//
// Per source row, in the step's order: the target row is looked up by its
// key with bound parameters (names compare without regard to ASCII case, as
// the master tables declare them), the first one in rowid order is edited or
// a row is added, each write is converted and checked on its own (a refused
// value leaves its column as it was, or at its default on a new row), and the
// row is stored. Nothing is deleted. The caller holds the transaction.
#include "app/conversion/SrcDB.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace conversion {

// Where a written value comes from.
enum class From {
    Column,     // the source column `source`, unchanged
    EmptyText,  // ""
    True,
    Zero,       // the number 0
    Null,
    Today,      // today's date (no time of day), from the program's clock
    Derived,    // `derive` of the source row
    DerivedIfAny,  // `deriveIf` of the source row; nullopt leaves the column alone
};

// When a write lands on a row that is already stored.
enum class Guard {
    Always,
    Raises,     // only above the stored value, or where it is Null (counters)
    IntoNull,   // only where the stored value is Null
};

struct Write {
    QString target;
    From from = From::Column;
    QString source;
    Value (*derive)(const SrcRow& row, const SrcDB& src) = nullptr;
    std::optional<Value> (*deriveIf)(const SrcRow& row, const SrcDB& src) = nullptr;
    Guard guard = Guard::Always;
};

struct StepDesc {
    QString name;            // "CnvVktKokyaku"
    QString sourceTable;
    QStringList order;       // source columns the rows are read in the order of
    QString targetTable;
    QStringList keys;        // target columns that find the row; a row with a Null key is skipped
    // A settings row: the first source row in stored order goes into the
    // first target row in rowid order, edited, or added to an empty table;
    // order and keys are not used.
    bool settingsRow = false;
    std::vector<Write> writes;
    // The label shows the value written to this target column; a Null leaves
    // it as it was, unless nullShowsEmpty.
    QString labelColumn;
    bool nullShowsEmpty = false;
    // The label made of the source row, in place of labelColumn.
    QString (*labelOf)(const SrcRow& row, const SrcDB& src) = nullptr;
    // A reason to count the row under (it is still written), or empty.
    QString (*noteOf)(const SrcRow& row, const SrcDB& src) = nullptr;
    // Source columns the step cannot do without, beyond `order` (the ones
    // behind the keys); the driver checks them before anything is written.
    QStringList required;
    // Other source tables the step looks rows up in, with the columns it reads.
    std::vector<std::pair<QString, QStringList>> alsoReads;
};

// What one step did.
struct StepCounts {
    QString step, table;
    int read = 0, added = 0, overwritten = 0, skipped = 0;
    std::map<QString, int> skippedBy;                       // reason -> rows
    std::map<QString, int> notedBy;                         // reason -> rows written all the same
    std::map<std::pair<QString, QString>, int> refused;      // (target column, reason) -> values
    std::map<QString, int> missing;                          // source column -> rows without it
    int refusedValues() const;
    bool clean() const { return skipped == 0 && refused.empty() && missing.empty(); }
};

struct StepCallbacks {
    std::function<void(const QString&)> label;   // lblコンバート2
};

// Runs one step over the source into `data`. Raises DbError for a failure of
// the data file (full disk, read-only file, I/O); a row the table refuses
// (a constraint) is skipped and counted.
StepCounts RunStep(const StepDesc& step, const SrcDB& src, const Database& data, const StepCallbacks& cb);

// The statement that finds a step's target row by its key (bound values);
// every step's goes through an index of its key.
QString LookupSql(const StepDesc& step);

// Lines of the summary of what was not taken over, at most `limit`:
// "<table>：<n> 行（<reason>）" for skipped rows, "<table>.<column>：<n> 件（<reason>）"
// for refused values and missing source columns.
QStringList SummaryLines(const std::vector<StepCounts>& counts, int limit = 20);

}  // namespace conversion
