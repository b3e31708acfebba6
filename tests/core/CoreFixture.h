#pragma once
// The started program for the business rules, with helpers for SQL on the
// data file.

#include "app/core/ledger.h"
#include "app/core/masters.h"
#include "app/base/Clock.h"
#include "app/base/CompanySettings.h"
#include "app/base/DataEnv.h"
#include "app/base/Messages.h"
#include "app/base/StartUp.h"
#include "support/AppFixture.h"

#include <ostream>

class CoreTest : public AppFixture {
protected:
    static void exec(const QString& sql, const Params& params = {}) { DataEnv.DataDB.execute(sql, params); }
    static Value scalar(const QString& sql, const Params& params = {}) { return DataEnv.DataDB.scalar(sql, params); }
};

#include "support/QtPrinters.h"
