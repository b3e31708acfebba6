#pragma once
// The started program for the print layout store and the hand-over records.
#include "app/printing/PrintForm.h"
#include "app/printing/PrintHandOver.h"
#include "app/base/DataEnv.h"
#include "support/AppFixture.h"

using PrintingTest = AppFixture;
