#pragma once
// Fresh data and work files opened into DataEnv, with the print cache and
// the hand-over records reset around each test.
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/base/DataEnv.h"
#include "app/base/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        createDatabaseFile(dir.path() + "/Vkt2Data.mdb", SchemaSql(SchemaFile::Data));
        createDatabaseFile(dir.path() + "/Vkt2Work.mdb", SchemaSql(SchemaFile::Work));
        DataEnv.DataFilePath = dir.path() + "/Vkt2Data.mdb";
        DataEnv.WorkFilePath = dir.path() + "/Vkt2Work.mdb";
        const OpenResult r = OpenDatabases(DataEnv.DataFilePath, DataEnv.WorkFilePath);
        ASSERT_TRUE(r.ok()) << r.dataError.toStdString() << r.workError.toStdString();
    }
    void TearDown() override {
        CloseDatabases();
        reset();
    }
    static void reset() {
        印刷フォームCache.assign(1, 印刷フォームRec());
        印刷フォームSlot = Value::empty();
        ResetPrintHandOver();
    }
    QTemporaryDir dir;
};
