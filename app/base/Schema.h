#pragma once
// The SQL that makes a fresh data file, work file and postal dictionary,
// compiled into the program.
#include <QString>

enum class SchemaFile { Data, Work, Yubin };
QString SchemaSql(SchemaFile which);
