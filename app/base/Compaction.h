#pragma once
// Scheduled compaction of the work file and the data file, run at start-up on
// the days that the compaction schedule (自社情報Settings.最適化) names, at
// most once a day (管理ワーク.最適化日付).
//
// A file is compacted into a fresh temporary file in the data folder, which is
// checked before it replaces the live file by an atomic rename; the data file
// is first copied to Vkt2DataBack.mdb, and without that copy it is not
// compacted. A failure leaves the live file as it was and is shown on the
// menu's panel.
#include <QString>
#include <functional>

void WorkFile最適化();
void DataFile最適化();

// The menu's message panel: called with the text to show before a compaction
// starts, with a failure's text when one fails, and with an empty text to hide
// the panel.
void SetCompactionPanelHook(std::function<void(const QString& text)> hook);
