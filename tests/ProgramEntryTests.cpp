// Runs the program itself, with no display and its own home folder. Nothing here opens a socket.

#include "TestPaths.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ProgramRun.h"

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace
{
    std::string programEntryUsageText()
    {
        std::ostringstream out;
        printUsage (out);
        return out.str();
    }

    const std::string noDisplay = "Sonder-Edit: no display: the DISPLAY environment variable is not set\n";

    class ProgramEntryTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_NE (home, juce::File());
        }


        TemporaryFolder temporary { "entry" };
        const juce::File home = temporary.get();
    };
}

TEST_F (ProgramEntryTest, PrintsItsTextsAndEndsWithItsStatusBeforeAnyDisplayOrFile)
{
    const struct
    {
        std::vector<const char*> arguments;
        std::vector<const char*> environment;   // besides a home folder of the test's own
        int status;
        std::string out;                        // "usage" stands for the usage text
        std::string err;
    } cases[] =
    {
        { { "-h" }, { "DISPLAY" }, 0, "usage", "" },
        { { "-i", "127.0.0.2", "-x", "-?" }, { "DISPLAY" }, 0, "usage", "" },
        { { "-s", "65" }, { "DISPLAY" }, 1, "Invalide snapshot number: 65\n", "" },
        { { "-s" }, { "DISPLAY" }, 1, "Invalide snapshot number: \n", "" },
        { { "-z", "0.4" }, { "DISPLAY" }, 1, "Invalide size parameter: 0.4\n", "" },
        { { "--bogus", "-h" }, { "DISPLAY" }, 1, "Unrecognised command: --bogus\n", "" },
        { {}, { "DISPLAY" }, 1, "", noDisplay },
        { { "-s", "64", "-z", "3" }, { "DISPLAY" }, 1, "", noDisplay },
        { {}, { "DISPLAY=:4711" }, 1, "", "Sonder-Edit: cannot open display \":4711\"\n" },
    };

    for (auto& c : cases)
    {
        juce::StringArray arguments, environment;

        for (auto* a : c.arguments)
            arguments.add (a);

        SCOPED_TRACE (arguments.joinIntoString (" "));
        environment.add ("HOME=" + home.getFullPathName());
        environment.add ("XDG_CONFIG_HOME=" + home.getChildFile ("config").getFullPathName());

        for (auto* e : c.environment)
            environment.add (e);

        const auto run = runProgram (juce::String::fromUTF8 (SONDER_EDIT_PROGRAM), arguments, environment);

        ASSERT_TRUE (run.exited) << "ended by signal " << run.signal << "\n" << run.err;
        EXPECT_EQ (run.status, c.status);
        EXPECT_EQ (run.out, c.out == "usage" ? programEntryUsageText() : c.out);

        // A debug build of the framework announces its version on the error stream as it loads.
        auto err = run.err;

        if (err.rfind ("JUCE v", 0) == 0)
            err.erase (0, err.find ('\n') + 1);

        EXPECT_EQ (err, c.err);

        // Nothing was read or written: the program's folder was never made.
        EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }
}
