/*
 * Reads, writes and checks the two file locations kept in the work file's 管理 table, one row
 * holding DataPath and YubinPath.
 */
#include "app/settings/Locations.h"

#include "app/base/DataEnv.h"

EnvPaths ReadEnvPaths() {
    EnvPaths p;
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from 管理 order by rowid"));
    // An empty 管理 gives two empty paths, which stand for the default locations.
    if (rs.eof()) return p;
    rs.moveFirst();
    p.DataPath = rs.value(QStringLiteral("DataPath")).toString();
    p.YubinPath = rs.value(QStringLiteral("YubinPath")).toString();
    return p;
}

void WriteEnvPaths(const EnvPaths& p) {
    Transaction tx(DataEnv.Ws);
    // Deleting every row before adding one keeps 管理 to a single row, so ReadEnvPaths reads back
    // what was written here.
    DataEnv.WorkDB.execute(QStringLiteral("delete from 管理"));
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select * from 管理"));
    rs.addNew();
    rs.set(QStringLiteral("DataPath"), p.DataPath.isEmpty() ? Value() : Value(p.DataPath));
    rs.set(QStringLiteral("YubinPath"), p.YubinPath.isEmpty() ? Value() : Value(p.YubinPath));
    rs.update();
    tx.commit();
}

QString BadLocation(const EnvPaths& p) {
    // The data path is checked first, so when both paths are bad only the data path is returned.
    if (!p.DataPath.isEmpty() && !checkDatabaseFile(p.DataPath, QStringLiteral("自社情報")).isEmpty())
        return p.DataPath;
    if (!p.YubinPath.isEmpty() && !checkDatabaseFile(p.YubinPath).isEmpty()) return p.YubinPath;
    return QString();
}
