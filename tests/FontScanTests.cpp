// The font reading that the program starts on a thread of its own, each test with a reading of
// its own.

#include "tests/support/BackgroundFontReading.h"

#include <gtest/gtest.h>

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
// them, and the face drawn for "Arial" is one of them.
TEST (FontScan, ConcurrentReadingGivesEveryFamilyOfTheFoldersItReads)
{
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
