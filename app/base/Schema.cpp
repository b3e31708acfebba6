/*
 * Reads the chosen file's SQL script from the program's compiled-in resources.
 */
#include "app/base/Schema.h"

#include <QFile>

QString SchemaSql(SchemaFile which) {
    // Indexed by SchemaFile's order: Data, Work, Yubin.
    static const char* names[] = {":/schema/data.sql", ":/schema/work.sql", ":/schema/yubin.sql"};
    QFile f(QString::fromLatin1(names[int(which)]));
    // A resource that cannot be opened yields an empty string.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
