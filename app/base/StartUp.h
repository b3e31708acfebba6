#pragma once
// Start-up of the program: paths, files, databases, schema, settings,
// scheduled compaction and stationery, in that order.
#include <QString>
#include <QStringList>

// Runs the whole start-up for a program folder; every step runs even when an
// earlier one failed. Returns what went wrong, one sentence per problem, each
// naming its file; the caller shows them.
QStringList RunStartUp(const QString& programFolder);
// Fills DataEnv.DataPath and DataEnv.YubinPath from the first row of 管理.
void ReadDataEnv();
