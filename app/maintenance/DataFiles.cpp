#include "app/maintenance/DataFiles.h"

#include "app/base/Compaction.h"
#include "app/base/DbFailure.h"

bool ExecDataFile最適化(const QString& path, QString* why) {
    const CompactionOutcome done = CompactDataFileAt(path);
    if (why)
        *why = done.busy ? QStringLiteral("%1は他のプログラムが使用中です。").arg(FileLabel(path)) : done.failure;
    return done.ok();
}
