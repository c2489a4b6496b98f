#pragma once

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

/** Compares actual byte for byte with the reviewed file tests/data/<fileName>. A difference fails
    the test with the first line that differs and leaves this build's text in the temporary
    folder for a full diff. With SONDER_UPDATE_GOLDEN=1 the file is written anew instead and the
    test is skipped; review the difference before committing it. */
inline void expectMatchesGolden (const std::string& actual, const char* fileName)
{
    const std::string goldenPath = std::string (SONDER_TEST_DATA_DIR) + "/" + fileName;
    const char* update = std::getenv ("SONDER_UPDATE_GOLDEN");

    if (update != nullptr && std::strcmp (update, "1") == 0)
    {
        std::ofstream (goldenPath, std::ios::binary) << actual;
        GTEST_SKIP() << "wrote " << goldenPath;
    }

    std::ifstream file (goldenPath, std::ios::binary);
    ASSERT_TRUE (file.good()) << "missing " << goldenPath;
    std::stringstream golden;
    golden << file.rdbuf();
    const auto expected = golden.str();

    if (expected == actual)
        return;

    size_t lineStart = 0;
    int line = 1;

    for (size_t i = 0; i < expected.size() && i < actual.size() && expected[i] == actual[i]; ++i)
    {
        if (expected[i] == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
    }

    auto lineOf = [lineStart] (const std::string& text)
    {
        return lineStart < text.size() ? text.substr (lineStart, text.find ('\n', lineStart) - lineStart)
                                       : std::string ("<end of text>");
    };

    // Named for this process: two test processes may compare with the same golden at once.
    const auto actualPath = ::testing::TempDir() + fileName + "." + std::to_string (::getpid()) + ".actual";
    std::ofstream (actualPath, std::ios::binary) << actual;

    ADD_FAILURE() << fileName << " differs first at line " << line
                  << "\n  golden: " << lineOf (expected)
                  << "\n  actual: " << lineOf (actual)
                  << "\nthis build's text is in " << actualPath;
}
