#include "app/DefaultLookAndFeel.h"
#include "controls/ColourOf.h"
#include "tests/support/BackgroundFontReading.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramLookAndFeel.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace PixelProbe;

namespace
{
    const auto lookAndFeelAccent = ProgramLookAndFeel::accent;
    const auto transparent = juce::Colours::transparentBlack;

    juce::Image renderLabel (const juce::String& faceName)
    {
        juce::Label label ("caption", "Sonder 0123");
        label.setFont (juce::Font (faceName, 24.0f, juce::Font::plain));
        label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setBounds (0, 0, 200, 40);
        return render (label);
    }

    /** The fill of a standard button that is neither focused, pressed nor under the mouse. */
    juce::Colour standardFill (bool on)
    {
        return juce::Colour (0xff515050).withMultipliedSaturation (0.9f)
                                        .withMultipliedAlpha (on ? 0.5f : 1.0f)
                                        .contrasting (0.05f);
    }
}

// The program draws every text in "Arial", which machines here may not have. Without the
// substitution JUCE would find no glyphs and labels would render empty. The look and feel is the
// desktop's default, as in the program: the glyphs drawn stay cached by font for the process.
TEST (LookAndFeel, ArialTextDrawsPixels)
{
    ProgramLookAndFeel scope;
    juce::Label label ("caption", "Sonder 0123");
    label.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setBounds (0, 0, 200, 40);

    const auto image = label.createComponentSnapshot (label.getLocalBounds());
    int bright = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                ++bright;

    EXPECT_GT (bright, 100);
}

// A face that is missing still draws through the framework's fallback face, with other widths;
// "Arial" must be drawn in its metric twin, glyph for glyph.
TEST (LookAndFeel, ArialIsDrawnInItsMetricTwin)
{
    ASSERT_TRUE (juce::Font::findAllTypefaceNames().contains ("Liberation Sans")) << "fonts-liberation is needed";
    ProgramLookAndFeel scope;

    const juce::Font arial ("Arial", 24.0f, juce::Font::plain);
    const juce::Font twin ("Liberation Sans", 24.0f, juce::Font::plain);

    EXPECT_EQ (arial.getTypefacePtr()->getName(), "Liberation Sans");
    EXPECT_FLOAT_EQ (arial.getStringWidthFloat ("Sonder 0123"), twin.getStringWidthFloat ("Sonder 0123"));
    EXPECT_EQ (DefaultLookAndFeel::arial (13.0f, juce::Font::bold).getTypefacePtr()->getName(), "Liberation Sans");

    const auto drawnAsArial = renderLabel ("Arial");
    const auto drawnAsTwin = renderLabel ("Liberation Sans");
    int differing = 0;

    for (int y = 0; y < drawnAsTwin.getHeight(); ++y)
        for (int x = 0; x < drawnAsTwin.getWidth(); ++x)
            if (drawnAsArial.getPixelAt (x, y) != drawnAsTwin.getPixelAt (x, y))
                ++differing;

    EXPECT_EQ (differing, 0);
    EXPECT_GT (countNear (drawnAsTwin, juce::Colours::white, {}, 30), 50);
}

// The look and feel draws the faces that the reading started in the background loaded, for the
// face named or as the default face, and makes any other style as before; its stand-in for
// "Arial" is the reading's. A reading of its own, whatever was read before in the process.
TEST (FontFacesLoadedAtStart, AreTheFacesDrawn)
{
    const BackgroundFontReading reading;
    const auto face = DefaultLookAndFeel::substituteFaceName ("Arial");
    EXPECT_EQ (face, fontScan::faceStandingInFor ("Arial", fontScan::installedFamilies()));
    DefaultLookAndFeel lookAndFeel;

    for (int style : { juce::Font::plain, juce::Font::bold })
    {
        const auto loaded = fontScan::loadedFace (juce::Font (face, 14.0f, style));
        ASSERT_NE (loaded, nullptr) << style;
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font ("Arial", 14.0f, style)), loaded);
        EXPECT_EQ (lookAndFeel.getTypefaceForFont (juce::Font (14.0f, style)), loaded);
    }

    const auto italic = lookAndFeel.getTypefaceForFont (juce::Font ("Arial", 14.0f, juce::Font::italic));
    ASSERT_NE (italic, nullptr);
    EXPECT_EQ (italic->getName(), face);
}

// The folders come from fontconfig: each holds a file of the family asked for. For a family
// nobody installed, the framework reads every folder fontconfig reads, each once: none inside
// another, the folder of the program's face among or inside them.
TEST (LookAndFeel, FontFoldersAreThoseHoldingTheFamily)
{
    const auto folders = fontScan::foldersToRead ({ "Liberation Sans" });
    ASSERT_FALSE (folders.isEmpty());
    EXPECT_EQ (folders, fontScan::foldersOfFamilies ({ "Liberation Sans" }));

    for (const auto& folder : folders)
        EXPECT_FALSE (juce::File (folder).findChildFiles (juce::File::findFiles, false, "LiberationSans*").isEmpty()) << folder;

    EXPECT_TRUE (fontScan::foldersOfFamilies ({ "No Family By This Name" }).isEmpty());
    const auto all = fontScan::foldersToRead ({ "No Family By This Name" });
    ASSERT_FALSE (all.isEmpty());

    for (const auto& outer : all)
        for (const auto& folder : all)
            EXPECT_FALSE (folder != outer && juce::File (folder).isAChildOf (juce::File (outer))) << folder << " in " << outer;

    const juce::File faceFolder (folders[0]);
    EXPECT_TRUE (std::any_of (all.begin(), all.end(), [&faceFolder] (const juce::String& folder)
    {
        return faceFolder == juce::File (folder) || faceFolder.isAChildOf (juce::File (folder));
    }));
}

// The buttons' colours are read past the framework's own lookup: each read gives what the
// framework gives, for a colour the button holds, one only its look and feel holds, one it held
// and gave up, and a transparent one.
TEST (LookAndFeel, ColourReadsGiveTheFrameworksColours)
{
    DefaultLookAndFeel lookAndFeel;
    lookAndFeel.applyColourScheme();
    juce::TextButton button;
    button.setLookAndFeel (&lookAndFeel);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff123456));
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::red);
    button.removeColour (juce::TextButton::textColourOnId);

    for (const int id : { (int) juce::TextButton::buttonColourId, (int) juce::TextButton::buttonOnColourId,
                          (int) juce::TextButton::textColourOffId, (int) juce::TextButton::textColourOnId,
                          (int) juce::Slider::thumbColourId })
        EXPECT_EQ (colourOf (button, id), button.findColour (id)) << std::hex << id;

    button.setLookAndFeel (nullptr);
}

// The background style is chosen by the button's text colours. Probes: the left edge (outline),
// a point inside the top-right corner flag, one inside the bottom-left flag, and the lower middle.
TEST (LookAndFeelButtons, StylesFollowTheMarkerColours)
{
    ProgramLookAndFeel scope;
    const juce::Colour grey (0xff8a8a8a);
    const juce::Colour flagColour (0xff803020);

    struct Case
    {
        const char* name;
        std::optional<juce::uint32> textOn, textOff, background;
        bool on;
        juce::Colour outline;
        juce::Colour topRightFlag, bottomLeftFlag, middle;
    };

    const Case cases[] {
        { "standard", {}, {}, {}, false, grey, standardFill (false).overlaidWith (juce::Colours::white.withAlpha (0.03f)),
          standardFill (false), standardFill (false) },
        { "standard on", {}, {}, {}, true, juce::Colour (0xffededed),
          standardFill (true).overlaidWith (juce::Colours::white.withAlpha (0.03f)), standardFill (true), standardFill (true) },
        { "standard without off colour", {}, 0x00000000, {}, false, juce::Colour (0xff464646),
          standardFill (false).overlaidWith (juce::Colours::white.withAlpha (0.03f)), standardFill (false), standardFill (false) },
        { "standard on a transparent colour", {}, {}, 0x00000000, false, grey,
          juce::Colours::white.withAlpha (0.03f), transparent, transparent },
        { "red flag", {}, 0xffff4242, flagColour.getARGB(), false, juce::Colour (0xffff4242), flagColour, transparent, transparent },
        { "red flag on", {}, 0xffff4242, flagColour.getARGB(), true, grey, transparent, transparent, transparent },
        { "yellow flag on", 0xfffed641, {}, flagColour.getARGB(), true, flagColour, transparent, flagColour, transparent },
        { "green flag on", 0xff22ff22, {}, flagColour.getARGB(), true, flagColour, transparent, flagColour, transparent },
        { "green flag", 0xff22ff22, {}, flagColour.getARGB(), false, grey, transparent, transparent, transparent },
        { "plain", 0x00000000, {}, flagColour.getARGB(), false, grey, flagColour, flagColour, flagColour },
        { "plain on", 0x00000000, {}, flagColour.getARGB(), true, transparent, transparent, transparent, transparent },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::TextButton button;
        button.setBounds (0, 0, 80, 26);
        button.setToggleState (c.on, juce::dontSendNotification);

        if (c.textOn)      button.setColour (juce::TextButton::textColourOnId, juce::Colour (*c.textOn));
        if (c.textOff)     button.setColour (juce::TextButton::textColourOffId, juce::Colour (*c.textOff));
        if (c.background)
        {
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (*c.background));
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (*c.background));
        }

        const auto image = render (button);
        EXPECT_TRUE (pixelNear (image, 0, 13, c.outline));
        EXPECT_TRUE (pixelNear (image, 76, 3, c.topRightFlag));
        EXPECT_TRUE (pixelNear (image, 3, 22, c.bottomLeftFlag));
        EXPECT_TRUE (pixelNear (image, 40, 20, c.middle));
    }
}

// Small standard buttons (the strips' tiny switches) get only an outline, one pixel short.
TEST (LookAndFeelButtons, StandardButtonAtOrUnderTwelvePixelsDrawsOnlyItsOutline)
{
    ProgramLookAndFeel scope;
    const juce::Colour background (0xff8a8a8a);

    for (const auto height : { 5, 12, 13 })
    {
        SCOPED_TRACE (height);
        juce::TextButton button;
        button.setBounds (0, 0, 40, height);
        const auto image = render (button);
        const auto interior = juce::Rectangle<int> (1, 1, 38, height - 3);

        if (height <= 12)
        {
            EXPECT_TRUE (pixelNear (image, 20, 0, background));
            EXPECT_TRUE (pixelNear (image, 20, height - 2, background));
            EXPECT_TRUE (pixelNear (image, 20, height - 1, transparent));
            EXPECT_EQ (countDrawn (image, interior), 0);
        }
        else
        {
            EXPECT_TRUE (pixelNear (image, 20, height - 1, background));
            EXPECT_EQ (countDrawn (image, interior), interior.getWidth() * interior.getHeight());
        }
    }
}

TEST (LookAndFeelButtons, FontIsBoldArialAtMostFourteenPointsButTwentyForFiftyFivePixels)
{
    ProgramLookAndFeel scope;
    juce::TextButton button;

    const struct { int buttonHeight; float fontHeight; } cases[] {
        { 55, 20.0f }, { 54, 14.0f }, { 56, 14.0f }, { 26, 14.0f }, { 15, 13.5f }, { 10, 9.0f },
    };

    for (const auto& c : cases)
    {
        const auto font = scope.get().getTextButtonFont (button, c.buttonHeight);
        EXPECT_FLOAT_EQ (font.getHeight(), c.fontHeight) << c.buttonHeight;
        EXPECT_TRUE (font.isBold());
        EXPECT_EQ (font.getTypefacePtr()->getName(), "Liberation Sans");
    }
}

TEST (LookAndFeelButtons, CaptionIsDrawnInTheTextColourOfTheState)
{
    ProgramLookAndFeel scope;

    for (const auto on : { false, true })
    {
        juce::TextButton button ("Mute");
        button.setBounds (0, 0, 80, 26);
        button.setToggleState (on, juce::dontSendNotification);
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::yellow);
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::magenta);
        const auto image = render (button);
        const auto text = juce::Rectangle<int> (5, 3, 70, 20);

        EXPECT_GT (countNear (image, on ? juce::Colours::magenta : juce::Colours::yellow, text, 10), 20) << on;
        EXPECT_EQ (countNear (image, on ? juce::Colours::yellow : juce::Colours::magenta, text, 10), 0) << on;
    }
}

// A radio button's mark is a circle, any other toggle's a square; probes at the mark's top-left
// corner (inside a square's outline, outside a circle) and near its middle (the dot, or the tick).
TEST (LookAndFeelToggles, RadioButtonsDrawACircleOthersASquareWithATick)
{
    ProgramLookAndFeel scope;

    const struct { bool radio, ticked, cornerDrawn; } cases[] {
        { true, true, false }, { true, false, false }, { false, true, true }, { false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.radio ? "radio" : "tick") + (c.ticked ? " ticked" : ""));
        juce::ToggleButton toggle;
        toggle.setBounds (0, 0, 120, 20);
        toggle.setColour (juce::ToggleButton::textColourId, juce::Colours::white);
        toggle.setRadioGroupId (c.radio ? 7 : 0);
        toggle.setToggleState (c.ticked, juce::dontSendNotification);
        const auto image = render (toggle);

        EXPECT_EQ (image.getPixelAt (1, 4).getAlpha() > 100, c.cornerDrawn);

        EXPECT_TRUE (pixelNear (image, 7, 11, c.ticked ? lookAndFeelAccent : transparent));

        if (! c.ticked && ! c.radio)
        {
            EXPECT_TRUE (pixelNear (image, 1, 4, juce::Colours::white.withAlpha (0.8f)));
        }
    }
}

TEST (LookAndFeelTabs, FrontTabIsCyanBackTabsAreDarkAndGrey)
{
    ProgramLookAndFeel scope;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setBounds (0, 0, 300, 30);
    bar.addTab ("Input", juce::Colour (0xff3e3e3e), -1);
    bar.addTab ("Output", juce::Colour (0xff3e3e3e), -1);
    bar.setCurrentTabIndex (0, false);
    const auto image = render (bar);

    const auto front = bar.getTabButton (0)->getBounds();
    const auto back = bar.getTabButton (1)->getBounds();

    EXPECT_GT (countNear (image, lookAndFeelAccent, front, 10), 10);
    EXPECT_EQ (countNear (image, lookAndFeelAccent, back, 10), 0);
    EXPECT_GT (countNear (image, juce::Colour (0xffaaaaaa), back, 10), 10);
    EXPECT_GT (countNear (image, juce::Colour (0xff2d2d2d), back), back.getWidth() * back.getHeight() / 2);
}

TEST (LookAndFeelTableHeader, IsPlainBlackWithoutSeparators)
{
    ProgramLookAndFeel scope;
    juce::TableHeaderComponent header;
    header.setBounds (0, 0, 240, 22);

    for (int i = 1; i <= 3; ++i)
        header.addColumn ("Column " + juce::String (i), i, 80);

    const auto image = render (header);
    EXPECT_EQ (countNear (image, juce::Colours::black), 240 * 22);
}

// The thumb is indented by 15 % of the bar's thickness; along its length a horizontal thumb
// keeps 2 pixels from its ends.
TEST (LookAndFeelScrollBars, ThumbIsIndentedByFifteenPercent)
{
    ProgramLookAndFeel scope;

    // Thumb over the first half; probes just outside and just inside its edges.
    const struct { bool vertical; juce::Point<int> empty[2], drawn[2]; } cases[] {
        { true, { { 1, 25 }, { 18, 25 } }, { { 3, 25 }, { 16, 25 } } },
        { false, { { 0, 10 }, { 25, 1 } }, { { 3, 10 }, { 25, 3 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.vertical ? "vertical" : "horizontal");
        juce::ScrollBar bar (c.vertical);
        bar.setBounds (0, 0, c.vertical ? 20 : 100, c.vertical ? 100 : 20);
        bar.setRangeLimits (0.0, 100.0);
        bar.setCurrentRange (0.0, 50.0);
        const auto image = render (bar);

        for (const auto& p : c.empty)
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getAlpha(), 0) << p.toString();

        for (const auto& p : c.drawn)
            EXPECT_GT (image.getPixelAt (p.x, p.y).getAlpha(), 0) << p.toString();
    }
}

// The file chooser for scenes and presets: its title, its "file:" label and its file names are
// the scheme's light grey or cyan on its dark grounds, not the framework's black.
TEST (LookAndFeel, TheFileChooserDrawsItsTextsReadably)
{
    DefaultLookAndFeel lookAndFeel;
    lookAndFeel.applyColourScheme();
    TemporaryFolder folder { "chooser" };
    ASSERT_TRUE (folder.get().getChildFile ("scene.scn").replaceWithText ("/ch/01/mix/on ON\n"));

    juce::FileBrowserComponent browser (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                        folder.get(), nullptr, nullptr);
    juce::FileChooserDialogBox box ("Load scene", {}, browser, false, juce::Colours::black);
    box.setLookAndFeel (&lookAndFeel);
    box.setSize (600, 400);
    browser.setSize (560, 300);

    juce::Label* fileLabel = nullptr;

    for (auto* child : browser.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            fileLabel = label;

    ASSERT_NE (fileLabel, nullptr);

    const auto readableOn = [] (juce::Colour text, juce::Colour ground)
    {
        return std::abs (text.getPerceivedBrightness() - ground.getPerceivedBrightness()) > 0.4f;
    };

    const auto dialogGround = lookAndFeel.findColour (juce::FileChooserDialogBox::backgroundColourId);
    EXPECT_TRUE (readableOn (lookAndFeel.findColour (juce::FileChooserDialogBox::titleTextColourId), dialogGround));
    EXPECT_TRUE (readableOn (fileLabel->findColour (juce::Label::textColourId), dialogGround));
    EXPECT_TRUE (readableOn (lookAndFeel.findColour (juce::DirectoryContentsDisplayComponent::textColourId),
                             lookAndFeel.findColour (juce::ListBox::backgroundColourId)));
    EXPECT_TRUE (readableOn (lookAndFeel.findColour (juce::FileBrowserComponent::filenameBoxTextColourId),
                             lookAndFeel.findColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId)));
    EXPECT_TRUE (readableOn (lookAndFeel.findColour (juce::FileBrowserComponent::currentPathBoxTextColourId),
                             lookAndFeel.findColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId)));

    box.setLookAndFeel (nullptr);
}

// A file's size and date stand in their own columns of a wide row: drawn in a colour the framework
// fixes, they were dark grey on the list's dark ground (1.9 to 1).
TEST (LookAndFeel, TheFileChooserDrawsAFilesSizeAndDateReadably)
{
    DefaultLookAndFeel lookAndFeel;
    lookAndFeel.applyColourScheme();
    juce::TimeSliceThread unstarted ("file list");
    juce::DirectoryContentsList contents (nullptr, unstarted);
    juce::FileListComponent list (contents);
    list.setLookAndFeel (&lookAndFeel);

    /** The contrast ratio of two colours, by their relative luminance. */
    const auto contrast = [] (juce::Colour a, juce::Colour b)
    {
        const auto luminance = [] (juce::Colour c)
        {
            const auto linear = [] (juce::uint8 v)
            {
                const auto x = (double) v / 255.0;
                return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
            };

            return 0.2126 * linear (c.getRed()) + 0.7152 * linear (c.getGreen()) + 0.0722 * linear (c.getBlue());
        };

        const auto la = luminance (a), lb = luminance (b);
        return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
    };

    constexpr int width = 600, height = 22;

    for (const bool selected : { false, true })
    {
        SCOPED_TRACE (selected ? "selected" : "not selected");
        const auto ground = selected ? lookAndFeel.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId)
                                     : lookAndFeel.findColour (juce::ListBox::backgroundColourId);
        juce::Image row (juce::Image::RGB, width, height, true);

        {
            juce::Graphics g (row);
            g.fillAll (ground);
            lookAndFeel.drawFileBrowserRow (g, width, height, {}, "scene.scn", nullptr, "21.3 KB", "15 Dec 2026 08:00",
                                            false, selected, 0, list);
        }

        // The columns the framework gives them: the size from 70 % of the width, the date from 80 %.
        const struct { const char* what; int from, to; } columns[] = { { "size", 420, 472 }, { "date", 480, 592 } };

        for (const auto& column : columns)
        {
            double best = 1.0;

            for (int x = column.from; x < column.to; ++x)
                for (int y = 0; y < height; ++y)
                    best = std::max (best, contrast (row.getPixelAt (x, y), ground));

            EXPECT_GE (best, 4.5) << column.what;
        }
    }

    list.setLookAndFeel (nullptr);
}
