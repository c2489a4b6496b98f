// The font reading that the program starts on a thread of its own, each test with a reading of
// its own.

#include "tests/support/BackgroundFontReading.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    /** The families of the font files in these folders as FreeType names them, read from each
        file's own bytes, not from the framework's list. */
    juce::StringArray familiesOfFilesIn (const juce::StringArray& folders)
    {
        juce::StringArray families;

        for (const auto& folder : folders)
        {
            for (const auto& file : juce::File (folder).findChildFiles (juce::File::findFiles, true, "*.ttf;*.otf"))
            {
                juce::MemoryBlock bytes;

                if (file.loadFileAsData (bytes))
                    if (auto face = juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize()))
                        families.addIfNotAlreadyThere (face->getName());
            }
        }

        return families;
    }
}

// The families come from the reading started in the background, which hands the framework the
// folders holding the program's face and its stand-in: every family of those folders is among
// them, and the face drawn for "Arial" is one of them. The framework builds its font list once
// in a process, from what the first reading hands it, and keeps it: a later reading would find
// the families there whether it handed over its folders or not. So the reading is checked as the
// program starts it, as the first font user of a run of this test program of its own, whatever
// this run has read before. That run has no font path of the user's, so the reading hands the
// framework its folders.
TEST (FontScan, ConcurrentReadingGivesEveryFamilyOfTheFoldersItReads)
{
    constexpr const char* firstFontUser = "SONDER_TEST_FIRST_FONT_USER";

    if (std::getenv (firstFontUser) == nullptr)
    {
        const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        juce::ChildProcess run;
        ASSERT_TRUE (run.start (juce::StringArray { "env", "-u", "JUCE_FONT_PATH", juce::String (firstFontUser) + "=1", self,
                                                    juce::String ("--gtest_filter=") + test->test_suite_name() + "." + test->name() }));
        const auto output = run.readAllProcessOutput();
        ASSERT_TRUE (run.waitForProcessToFinish (60000)) << output;
        EXPECT_EQ (run.getExitCode(), 0u) << output;
        EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test.")) << output;
        return;
    }

    const BackgroundFontReading reading;
    const auto families = fontScan::installedFamilies();
    const auto ofTheFolders = familiesOfFilesIn (fontScan::foldersToRead ({ "Arial", "Liberation Sans" }));
    ASSERT_TRUE (ofTheFolders.contains ("Liberation Sans")) << "fonts-liberation is needed";

    for (const auto& family : ofTheFolders)
        EXPECT_TRUE (families.contains (family)) << family;

    const auto face = fontScan::faceStandingInFor ("Arial", families);
    EXPECT_EQ (face, families.contains ("Arial") ? "Arial" : "Liberation Sans");
    EXPECT_TRUE (families.contains (face));
}

// The same reading makes the program's face in its two weights with the printable ASCII glyphs
// loaded, which this thread then measures with; any other style is not made, and nothing is
// held once the reading is let go of.
TEST (FontScan, ConcurrentReadingLoadsTheProgramsFaceInBothWeights)
{
    const BackgroundFontReading reading;
    const auto face = fontScan::faceStandingInFor ("Arial", fontScan::installedFamilies());

    for (int style : { juce::Font::plain, juce::Font::bold })
    {
        const juce::Font font (face, 14.0f, style);
        const auto loaded = fontScan::loadedFace (font);
        ASSERT_NE (loaded, nullptr) << style;
        EXPECT_EQ (loaded->getName(), face);
        EXPECT_EQ (loaded->getStyle(), font.getTypefaceStyle());
        EXPECT_GT (loaded->getStringWidth ("Sonder 0123"), 0.0f);
    }

    EXPECT_EQ (fontScan::loadedFace (juce::Font (face, 14.0f, juce::Font::italic)), nullptr);

    // As the program does before the framework shuts down.
    fontScan::finishBackground();
    EXPECT_EQ (fontScan::loadedFace (juce::Font (face, 14.0f, juce::Font::plain)), nullptr);
}
