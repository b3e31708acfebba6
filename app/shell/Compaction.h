#pragma once
// Scheduled compaction of the work file and the data file.
void WorkFile最適化();
void DataFile最適化();
