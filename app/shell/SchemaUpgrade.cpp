/*
 * Holds the definition of CreateNewTable, declared in SchemaUpgrade.h.
 */
#include "app/shell/SchemaUpgrade.h"

void CreateNewTable() {}
