// Suites that skip alone, beside a test that passes and beside one that fails, and one that only
// passes: what ctest and the run's summary must make of each process (CheckSkipped.cmake).
#include <gtest/gtest.h>

#include "tests/support/SkippedStatus.h"

TEST (SkipsAlone, Skips)
{
    GTEST_SKIP() << "skipped alone";
}

TEST (SkipsBesidePass, Skips)
{
    GTEST_SKIP() << "skipped beside a pass";
}

TEST (SkipsBesidePass, Passes)
{
}

TEST (SkipsBesideFailure, Skips)
{
    GTEST_SKIP() << "skipped beside a failure";
}

TEST (SkipsBesideFailure, Fails)
{
    ADD_FAILURE() << "the failure a skip must not hide";
}

TEST (Passes, Passes)
{
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    return skippedStatus (RUN_ALL_TESTS(), argc, argv);
}
