/*
 * Builds the names for the supplier list with one query; the where clause is added only for the
 * quick filter.
 */
#include "app/purchase/PurchaseHeader.h"

#include "app/base/DataEnv.h"
#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

std::optional<QStringList> Read仕入先名List(const QString& quick) {
    QString sql = u"select 名称 from 仕入先マスタ"_s;
    if (quick == u"クイック") sql += u" where クイック = 1"_s;
    QStringList names;
    // Counts rows read, not names kept: names that are all Null give an empty list, not nullopt.
    bool any = false;
    for (Cursor c = DataEnv.DataDB.openCursor(sql + u" order by ふりがな"_s, {}); !c.eof(); c.moveNext()) {
        any = true;
        if (!c[0].isNull()) names << c[0].toString();
    }
    if (!any) return std::nullopt;
    return names;
}
