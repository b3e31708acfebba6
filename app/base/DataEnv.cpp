#include "app/base/DataEnv.h"

OpenResult OpenDatabases(const QString& dataFile, const QString& workFile) {
    const OpenResult r = DataEnv.Ws.open(dataFile, workFile);
    DataEnv.DataDB = DataEnv.Ws.data();
    DataEnv.WorkDB = DataEnv.Ws.work();
    return r;
}

OpenResult ReopenDatabases() { return OpenDatabases(DataEnv.DataFilePath, DataEnv.WorkFilePath); }

void CloseDatabases() {
    DataEnv.Ws.close();
    DataEnv.DataDB = Database();
    DataEnv.WorkDB = Database();
}
