#pragma once
// Another program on the same data file, probing a save from within: at the
// first statement of each transaction the save begins, a second connection
// asks for the write lock without waiting. A save that took the lock with the
// begin of its transaction refuses it there, so that nothing another user
// writes can slip in between what the save reads and what it writes.
#include "app/base/DataEnv.h"
#include "platform/db/Database.h"

#include <functional>
#include <gtest/gtest.h>

// Runs `save` and tells whether the other connection was refused the write
// lock at the first statement of one of the save's transactions (a backup
// of the work file alone holds no lock on the data file).
inline bool OtherWriterLockedOutDuring(const std::function<void()>& save) {
    Workspace other;
    if (!other.open(OpenDataFilePath(), QString()).dataError.isEmpty()) {
        ADD_FAILURE() << "the data file does not open a second time";
        return false;
    }
    other.data().execute(QStringLiteral("pragma busy_timeout = 0"));
    StatementSeam& seam = TestStatementSeam();
    seam = {};
    bool begun = false, probed = false, probing = false, refused = false;
    seam.seen = [&](const QString& sql) {
        if (probing) return;
        if (!begun) {
            begun = sql.startsWith(QStringLiteral("begin"));
            return;
        }
        begun = false;
        probing = true;
        try {
            other.data().execute(QStringLiteral("begin immediate"));
            other.data().execute(QStringLiteral("rollback"));
        } catch (const DbError&) {
            refused = true;
        }
        probing = false;
        probed = true;
    };
    save();
    seam = {};
    EXPECT_TRUE(probed) << "the save began no transaction";
    return refused;
}
