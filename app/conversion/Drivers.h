#pragma once
// The six conversion drivers: one table row per earlier product, with its
// steps in order and the progress value set before each. A run checks the
// path, opens the source, checks that it holds what the steps read, runs
// every step in one transaction over the workspace and reports the end.
#include "app/conversion/Engine.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class Workspace;
class Database;

namespace conversion {

struct DriverStep {
    int progress;      // set before the step; -1 leaves the bar where it is
    const char* step;  // the step's name
};

struct DriverDesc {
    QString entry;         // "ZOH Pro", as the product list shows it
    QString name;          // "ConvertZOH"
    QString fileName;      // joined to a browsed folder: "ZohData2K.mdb"
    QString proposed;      // put in the path box on leaving the list; empty: the box is emptied
    bool recalculates;     // the balance recalculation is offered after a run
    bool opensFirst;       // opens the source before showing the bar (ZOH)
    bool hundredFirst;     // sets 100 before hiding the bar (ZOH)
    int beforeClose;       // progress set after the last step, before closing; -1 none (TIG: 80)
    std::vector<DriverStep> steps;
};

// The six, in the order of the product list.
const std::vector<DriverDesc>& Drivers();
const DriverDesc* FindDriver(const QString& entry);

// What a run shows while it goes: the progress bar and the label.
struct DriverUi {
    std::function<void(bool)> showBar;
    std::function<void(int)> setBar;
    std::function<void(const QString&)> label;
};

struct DriverResult {
    bool ran = false;                 // went through to its completion message
    std::vector<StepCounts> counts;   // one per step run
};

// Runs the driver over the source file into `data` on `ws`. Messages go
// through the message dispatcher (ShowMsg); a database failure rolls the whole
// run back and is reported through ReportDbFailure.
DriverResult RunDriver(const DriverDesc& driver, const QString& path, Workspace& ws, const Database& data,
                       const DriverUi& ui);

// What a source lacks of what the driver's steps read: "表" names of tables,
// "表.列" of columns; empty when it holds everything.
QStringList MissingSourceParts(const DriverDesc& driver, const SrcDB& src);

// Opens a source file: a Jet database, or an SQLite file with the earlier
// product's tables. Throws JetError (or DbError) with the reason.
std::unique_ptr<SrcDB> OpenSrcDB(const QString& path);

}  // namespace conversion
