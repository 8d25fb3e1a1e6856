// A fixture for tests written with the separator ",": the separator is
// process-wide, so each test sets it and leaves the default "." behind.
#pragma once

#include <gtest/gtest.h>

#include "core/decimalseparator.h"

namespace kvadrik::testing {

class CommaSeparator : public ::testing::Test {
protected:
    void SetUp() override { setDecimalSeparator(","); }
    void TearDown() override { setDecimalSeparator("."); }
};

} // namespace kvadrik::testing
