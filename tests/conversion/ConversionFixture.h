#pragma once
// A started program with an empty data file, and sources of the earlier
// products made from the fixture scripts (tests/fixtures/conversion), with a
// test's own statements run after the script.
#include "app/base/DataEnv.h"
#include "app/conversion/Drivers.h"
#include "app/conversion/Steps.h"
#include "support/AppFixture.h"

#include <QFile>

using namespace Qt::StringLiterals;

class ConversionFixture : public AppFixture {
protected:
    // A SQLite source in the product's layout ("vkt", "tig", ...).
    QString source(const char* product, const QStringList& extra = {}, const QString& fileName = QString()) {
        QFile script(QStringLiteral(VKT_FIXTURES_DIR "/conversion/") + QString::fromLatin1(product) + u".sql"_s);
        EXPECT_TRUE(script.open(QIODevice::ReadOnly));
        QString sql = QString::fromUtf8(script.readAll());
        for (const QString& s : extra) sql += s + u";\n"_s;
        const QString path = folder.path() + u"/"_s +
                             (fileName.isEmpty() ? QString::fromLatin1(product) + QString::number(++made_) + u".mdb"_s : fileName);
        createDatabaseFile(path, sql);
        return path;
    }
    conversion::StepCounts run(const char* step, const QString& sourcePath) {
        const conversion::StepDesc* s = conversion::FindStep(QString::fromLatin1(step));
        EXPECT_TRUE(s) << step;
        SqliteSrcDB src(sourcePath);
        return conversion::RunStep(*s, src, DataEnv.DataDB, {[this](const QString& t) { label = t; }});
    }
    Value cell(const QString& sql, const Params& p = {}) { return DataEnv.DataDB.scalar(sql, p); }
    int count(const QString& table) { return int(cell(u"select count(*) from "_s + table).toInt()); }

    QString label = QStringLiteral("(untouched)");

private:
    int made_ = 0;
};

