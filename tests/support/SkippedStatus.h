#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The status a test program ends with. ctest counts a process that ends with 0 as passed, though
// its tests were skipped; a run asked with "--skipped-status=<n>" that skipped a test and failed
// none ends with <n> instead, which the test's SKIP_RETURN_CODE shows as skipped. A failure (or
// the leak check at exit) keeps its own status, so a skip beside it never hides it.
inline int skippedStatus (int result, int argc, char** argv)
{
    if (result != 0 || ::testing::UnitTest::GetInstance()->skipped_test_count() == 0)
        return result;

    static constexpr const char* option = "--skipped-status=";

    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], option, std::strlen (option)) == 0)
            return std::atoi (argv[i] + std::strlen (option));

    return result;
}
