#pragma once
// A started program with an empty data file, and sources of the earlier
// products made from the fixture scripts (tests/fixtures/conversion), with a
// test's own statements run after the script.
#include "app/base/DataEnv.h"
#include "app/conversion/Drivers.h"
#include "app/conversion/Steps.h"
#include "ConversionSource.h"
#include "ValuePrinter.h"
#include "support/AppFixture.h"

#include <QFile>

using namespace Qt::StringLiterals;

class ConversionFixture : public AppFixture {
protected:
    // A SQLite source in the product's layout ("vkt", "tig", ...).
    QString source(const char* product, const QStringList& extra = {}) {
        return MakeConversionSource(folder.path() + u"/"_s + QString::fromLatin1(product) + QString::number(++made_) + u".mdb"_s,
                                    product, extra);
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

