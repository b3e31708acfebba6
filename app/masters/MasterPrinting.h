#pragma once
// Runs a master list layout by name: a new instance per printout, previewed
// (the preview stays open on its own) or printed after the printer dialog.
// A layout that is not built into the program is told to the user. Returns
// whether the pages were shown or printed.
#include <QString>

bool RunMasterLayout(const QString& layoutName, bool preview, bool printOnly = false);
