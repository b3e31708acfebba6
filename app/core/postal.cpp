/*
 * Looks up an address for a postal code in a separate dictionary database. It checks that the file
 * exists and shows a message when it does not. It then normalizes the code, opens the file in a
 * local Workspace and reads the first matching row. An open failure or DbError gives no value,
 * with no message.
 */
#include "app/core/postal.h"

#include "app/base/DataEnv.h"
#include "app/base/Messages.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

std::optional<QString> Get住所from郵便番号(QString code) {
    const QString path = DataEnv.YubinFilePath;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        ShowMsg(Msg::その他ファイルなし, u"郵便番号辞書"_s);
        return std::nullopt;
    }
    // 番号 holds the seven digits without the hyphen.
    code = code.trimmed();
    // Surrounding spaces and every hyphen go, so " 123-4567 " is searched as "1234567".
    code.remove(u'-');
    Workspace ws;
    // ws.open reports failure through a non-empty dataError rather than by throwing.
    if (!ws.open(path, QString(), true).dataError.isEmpty()) return std::nullopt;
    try {
        const Recordset rs = ws.data().openRecordset(
            u"select 県漢字, 市町村漢字, 町名漢字 from 郵便番号 where 番号 = ? order by _rowid_ limit 1"_s, {code});
        if (rs.eof()) return std::nullopt;
        // A Null part reads as "" and adds nothing.
        return rs[0].toString() + rs[1].toString() + rs[2].toString();
    } catch (const DbError&) {
        return std::nullopt;
    }
}
