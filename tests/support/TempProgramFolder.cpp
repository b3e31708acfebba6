/*
 * Checks that a new temporary program folder was created successfully.
 */
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

TempProgramFolder::TempProgramFolder() { EXPECT_TRUE(dir_.isValid()); }
