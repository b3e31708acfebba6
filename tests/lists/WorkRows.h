#pragma once
// Every column of every row of a work table, in declared and stored order,
// one "a|b|c" text a row: Null as "-", a date as displayed.
#include "app/base/DataEnv.h"

inline QStringList WorkRows(const QString& table) {
    QStringList out;
    for (Cursor c = DataEnv.WorkDB.openCursor(QStringLiteral("select * from %1 order by rowid").arg(table)); !c.eof(); c.moveNext()) {
        QStringList cells;
        for (int i = 0; i < c.fieldCount(); ++i) {
            const Value v = c.value(i);
            cells << (v.isNull() ? QStringLiteral("-") : v.kind() == Value::Kind::Date ? v.toDate().toText() : v.toString());
        }
        out << cells.join(u'|');
    }
    return out;
}
