#pragma once
// Scheduled compaction of the work file and the data file, run at start-up on
// the days that the compaction schedule (自社情報Settings.最適化) names, at
// most once a day (管理ワーク.最適化日付).
//
// A file is compacted only under an exclusive lock: while another program
// (another user of a shared data folder) has it open in a transaction, the
// compaction is skipped, the panel says so and the day stays unrecorded. Under
// the lock the data file is first copied to Vkt2DataBack.mdb (without that
// copy it is not compacted), compacted into a fresh temporary file in the data
// folder, which is checked, and written back into the live file in one
// transaction: the live file keeps its permission bits, owner and group. A
// failure leaves the live file as it was and is shown on the menu's panel.
#include <QString>
#include <functional>

// What became of the compaction of one file: done, skipped because another
// program had the file open in a transaction, or failed for the reason given
// (the file is then as it was).
struct CompactionOutcome {
    bool busy = false;
    QString failure;
    bool ok() const { return !busy && failure.isEmpty(); }
};

// Compacts the database file at `path`, which no connection of this program
// may hold open: it is first copied to Vkt2DataBack.mdb in the data folder
// (an older copy replaced; without the copy nothing is compacted), then
// compacted through Vkt2DataCompct.mdb in the data folder, a leftover of
// which is removed first. The file is replaced only by a finished compaction
// that passes the integrity check; no temporary remains afterwards.
CompactionOutcome CompactDataFileAt(const QString& path);

void WorkFile最適化();
void DataFile最適化();

// The menu's message panel: called with the text to show before a compaction
// starts, with a failure's text when one fails, and with an empty text to hide
// the panel.
void SetCompactionPanelHook(std::function<void(const QString& text)> hook);
