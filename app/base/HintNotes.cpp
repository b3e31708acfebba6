/*
 * Reads, writes and deletes the hint note of one screen control, kept in ZohHint of the work file
 * under FormName and CtlName. An incomplete key reads nothing and writes nothing.
 */
#include "app/base/HintNotes.h"

#include "app/base/DataEnv.h"

namespace {
const QString kWhere = QStringLiteral(" from ZohHint where FormName = ? and CtlName = ?");
}

std::optional<QString> ReadHintNote(const HintKey& key) {
    if (!key.isComplete()) return std::nullopt;
    Recordset rs = DataEnv.WorkDB.openRecordset(QStringLiteral("select Contents") + kWhere, {key.formName, key.ctlName});
    if (rs.eof()) return std::nullopt;
    return rs.value(QStringLiteral("Contents")).toString();
}

bool WriteHintNote(const HintKey& key, const QString& formTitle, const QString& contents) {
    if (!key.isComplete()) return false;
    // The delete and the insert share one transaction, committed only after both, so a key holds
    // at most one note.
    Transaction t(DataEnv.Ws);
    DataEnv.WorkDB.execute(QStringLiteral("delete") + kWhere, {key.formName, key.ctlName});
    DataEnv.WorkDB.execute(QStringLiteral("insert into ZohHint (FormName, CtlName, FormTitle, Contents) values (?, ?, ?, ?)"),
                           {key.formName, key.ctlName, formTitle, contents});
    t.commit();
    return true;
}

bool DeleteHintNote(const HintKey& key) {
    if (!key.isComplete()) return false;
    // True only when execute reports at least one row removed.
    return DataEnv.WorkDB.execute(QStringLiteral("delete") + kWhere, {key.formName, key.ctlName}) > 0;
}
