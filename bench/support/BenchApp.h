#pragma once
// What the benchmarks share: fresh data and work files opened the way the
// program opens them, and a main that runs on Qt's offscreen platform.
#include "app/base/DataEnv.h"
#include "app/base/Schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Makes the data and work files from the schema in `dir` and opens them as
// DataEnv's; false when they cannot be opened.
inline bool OpenFreshFiles(const QTemporaryDir& dir) {
    DataEnv.DataFilePath = dir.filePath(QStringLiteral("Vkt2Data.mdb"));
    DataEnv.WorkFilePath = dir.filePath(QStringLiteral("Vkt2Work.mdb"));
    createDatabaseFile(DataEnv.DataFilePath, SchemaSql(SchemaFile::Data));
    createDatabaseFile(DataEnv.WorkFilePath, SchemaSql(SchemaFile::Work));
    return OpenDatabases(DataEnv.DataFilePath, DataEnv.WorkFilePath).ok();
}

#define VKT_BENCHMARK_MAIN()                                                                     \
    int main(int argc, char** argv) {                                                            \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QApplication app(argc, argv);                                                            \
        benchmark::Initialize(&argc, argv);                                                      \
        benchmark::RunSpecifiedBenchmarks();                                                     \
        benchmark::Shutdown();                                                                   \
        return 0;                                                                                \
    }
