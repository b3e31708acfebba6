#pragma once
// A source of an earlier product made from its fixture script
// (tests/fixtures/conversion/<product>.sql), with a test's own statements run
// after the script: a SQLite file in the layout the conversion reads.
#include "platform/db/Database.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

inline QString MakeConversionSource(const QString& path, const char* product, const QStringList& extra = {}) {
    QFile script(QStringLiteral(VKT_FIXTURES_DIR "/conversion/") + QString::fromLatin1(product) + QStringLiteral(".sql"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly)) << product;
    QString sql = QString::fromUtf8(script.readAll());
    for (const QString& s : extra) sql += s + QStringLiteral(";\n");
    createDatabaseFile(path, sql);
    return path;
}
