/*
 * Both compaction entry points return at once without touching either file.
 */
#include "app/shell/Compaction.h"

void WorkFile最適化() {}
void DataFile最適化() {}
