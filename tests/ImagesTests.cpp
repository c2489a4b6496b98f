/*
 * Checks the embedded picture set and the code that draws it. Each table row must decode at its
 * stated size and frame count, match a fresh render byte for byte, and be found through a cached
 * lookup. The pictures are then judged by sampling pixels for hue, brightness and where marks lie,
 * using helpers that reduce an image to a mean colour or to a count of pixels near a colour. The
 * last tests feed the table checker and the render helpers small rows built in place, so that each
 * flaw or layout is seen on its own.
 */
#include "resources/Images.h"
#include "resources/generator/Painters.h"
#include "resources/generator/Render.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
    using namespace imagegen;

    // Copies the block's bytes into a string so that PNG data can be put in a std::set to count
    // distinct pictures; two equal strings mean two identical encodings.
    std::string bytesOf (const juce::MemoryBlock& block)
    {
        return { static_cast<const char*> (block.getData()), block.getSize() };
    }

    /** The mean colour of the visible pixels. Grey parts (bezels, reflections, shading toward
        black or white) move all channels alike, so the mean keeps the hue of the coloured parts. */
    juce::Colour meanColour (const juce::Image& image)
    {
        // Sums each channel in double, and only pixels with alpha above 128 count, so the
        // transparent surround does not pull the mean toward its own colour.
        double r = 0, g = 0, b = 0;
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 128)
                {
                    r += c.getRed();
                    g += c.getGreen();
                    b += c.getBlue();
                    ++count;
                }

        // An image with no visible pixel gives a default Colour instead of dividing by zero.
        if (count == 0)
            return {};

        // Each mean is truncated toward zero: a red sum of 1000 over 3 pixels gives 333.
        return juce::Colour ((juce::uint8) (r / count), (juce::uint8) (g / count), (juce::uint8) (b / count));
    }

    // Hues run from 0 to 1 and wrap around, so the distance is taken the shorter way: 0.95 and
    // 0.02 are 0.93 apart directly but 0.07 apart across the wrap.
    float hueDistance (float a, float b)
    {
        const auto d = std::abs (a - b);
        return juce::jmin (d, 1.0f - d);
    }

    // True when red, green and blue each lie within the tolerance, bounds included; alpha is not
    // compared.
    bool imagesNear (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    // Only pixels with alpha above 200 count, so edge pixels blended toward transparency are left
    // out.
    int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance)
    {
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 200 && imagesNear (c, colour, tolerance))
                    ++count;

        return count;
    }

    // Reference colours that the icon, knob, thumb and switch tests count or sample against.
    const juce::Colour accent (0xff42f2e8), iconGrey (0xffaaaaaa);
}

//==================================================================================================
// The embedded set

TEST (Images, EveryRowDecodesAtItsSizeAndFrameCount)
{
    // The rows and the embedded index must agree in count before they are compared row by row, so
    // the loop never indexes imageIndex past its end.
    const auto rows = allImageRows();
    ASSERT_EQ ((int) rows.size(), imageIndexSize) << "the embedded index is not the tables' current one";

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.role);

        const auto& entry = imageIndex[i];
        EXPECT_STREQ (entry.role, row.role);
        EXPECT_STREQ (entry.fileName, row.fileName);
        EXPECT_EQ (entry.layout, row.layout);

        const auto image = Images::get (row.role);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), row.width);
        EXPECT_EQ (image.getHeight(), row.height);
        EXPECT_TRUE (image.hasAlphaChannel());
        ASSERT_EQ (Images::getFrameCount (row.role), row.frames);

        // In a horizontal strip the frames sit side by side: each has the full height, and their
        // widths add up to the picture's width. Vertical is the transpose, so a 40 x 36 picture
        // with two vertical frames has frames 40 wide whose heights sum to 36.
        const auto across = row.layout == FrameLayout::horizontal;
        int covered = 0;

        for (int f = 0; f < row.frames; ++f)
        {
            const auto frame = Images::getFrame (row.role, f);
            ASSERT_TRUE (frame.isValid());
            EXPECT_EQ (across ? frame.getHeight() : frame.getWidth(), across ? row.height : row.width);
            covered += across ? frame.getWidth() : frame.getHeight();
        }

        EXPECT_EQ (covered, across ? row.width : row.height) << "frames x frame size must be the picture";
        // One index past the last frame and one below zero must both give an invalid image, not a
        // clipped or wrapped frame.
        EXPECT_FALSE (Images::getFrame (row.role, row.frames).isValid());
        EXPECT_FALSE (Images::getFrame (row.role, -1).isValid());
    }
}

TEST (Images, EmbeddedBytesEqualAFreshDrawing)
{
    // The build drew the embedded pictures in another process; drawing them again here must give
    // the same bytes, so the output depends on nothing but the tables.
    for (const auto& row : allImageRows())
    {
        SCOPED_TRACE (row.role);
        const auto embedded = Images::getPngData (row.role);
        ASSERT_GT (embedded.getSize(), 0u);
        // Compares the encoded bytes, not just the decoded pixels, so the encoder's output is held
        // fixed as well as the drawing.
        EXPECT_TRUE (encodePng (render (row)) == embedded);
    }
}

TEST (Images, LookupDecodesOnceAndKnowsOnlyTableRoles)
{
    const auto first = Images::get ("led.10");
    const auto again = Images::get ("led.10");
    // Equal pixel-data pointers show that both lookups share one decoded buffer.
    EXPECT_EQ (first.getPixelData(), again.getPixelData()) << "the second lookup must come from the cache";

    // find returns the row for a known role and null otherwise, and an unknown role has zero
    // frames.
    EXPECT_EQ (Images::find ("led.10")->frames, 2);
    EXPECT_EQ (Images::find ("no.such.role"), nullptr);
    EXPECT_EQ (Images::getFrameCount ("no.such.role"), 0);
}

//==================================================================================================
// What the pictures show

TEST (Images, LampPairsShowTheirColourLitAndDarkUnlit)
{
    // The hue is on the same 0 to 1 scale as juce::Colour::getHue.
    struct Pair { const char* on; const char* off; float hue; };

    const Pair pairs[] =
    {
        { "led.5.on", "led.5.off", 0.0f },      // light red / dark red
        { "led.6.on", "led.6.off", 0.09f },     // orange / dark brown
        { "led.7.on", "led.7.off", 0.74f },     // light violet / dark violet
        { "led.8.on", "led.8.off", 0.58f },     // light blue / dark blue-grey
        { "led.9.on", "led.9.off", 0.49f },     // cyan / dark cyan
    };

    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.on);
        const auto on = meanColour (Images::get (pair.on));
        const auto off = meanColour (Images::get (pair.off));

        // Lit and unlit must both stay within 0.05 of the pair's hue; only brightness tells them
        // apart, by more than 0.3.
        EXPECT_LT (hueDistance (on.getHue(), pair.hue), 0.05f);
        EXPECT_LT (hueDistance (off.getHue(), pair.hue), 0.05f);
        EXPECT_GT (on.getBrightness(), off.getBrightness() + 0.3f);
    }
}

TEST (Images, LampHalvesAreUnlitAboveAndLitBelow)
{
    std::vector<std::string> roles;

    // Covers the fifteen roles from led.10 to led.24, each of which has an unlit frame 0 and a lit
    // frame 1.
    for (int type = 10; type <= 24; ++type)
        roles.push_back ("led." + std::to_string (type));

    std::set<std::string> distinct;

    for (const auto& role : roles)
    {
        SCOPED_TRACE (role);
        const auto hue = role == "led.24" ? 0.16f : 0.11f;     // yellow over dark olive, else amber
        const auto unlit = meanColour (Images::getFrame (role, 0));
        const auto lit = meanColour (Images::getFrame (role, 1));

        EXPECT_LT (hueDistance (lit.getHue(), hue), 0.04f);
        EXPECT_LT (hueDistance (unlit.getHue(), hue), 0.05f);
        EXPECT_GT (lit.getBrightness(), unlit.getBrightness() + 0.3f);

        // led.24 is left out of the set, so the fourteen amber roles from led.10 to led.23 must
        // each have different PNG bytes.
        if (role != "led.24")
            distinct.insert (bytesOf (Images::getPngData (role)));
    }

    EXPECT_EQ (distinct.size(), 14u) << "the fourteen amber lamps must differ in detail";
}

TEST (Images, IconPairsAreGreyWhenNormalAndLitWhenSelected)
{
    const char* const icons[] =
    {
        "setupTab.connection", "setupTab.ap", "setupTab.wlan", "setupTab.lan", "setupTab.audioMidi",
        "setupTab.monitor", "setupTab.guiPrefs", "routingTab.inputs", "routingTab.outputs",
        "routingTab.mainOut", "routing.save", "routing.presets",
    };

    std::set<std::string> distinct;

    for (const juce::String icon : icons)
    {
        SCOPED_TRACE (icon);
        // The routing buttons have a pressed state, while the tabs have a selected one.
        const auto down = icon.startsWith ("routing.") ? ".pressed" : ".selected";
        const auto normal = Images::get (icon + ".normal");
        const auto selected = Images::get (icon + down);

        // A normal icon needs more than 60 pixels near the grey and none near the accent, and a
        // selected icon the reverse, so each state uses only its own colour.
        EXPECT_GT (countPixelsNear (normal, iconGrey, 12), 60);
        EXPECT_EQ (countPixelsNear (normal, accent, 40), 0);
        EXPECT_GT (countPixelsNear (selected, accent, 40), 60);
        EXPECT_EQ (countPixelsNear (selected, iconGrey, 12), 0);

        distinct.insert (bytesOf (Images::getPngData (icon + ".normal")));
        distinct.insert (bytesOf (Images::getPngData (icon + down)));
    }

    // Twelve icons in two states must give 24 different encodings.
    EXPECT_EQ (distinct.size(), 2 * std::size (icons)) << "every tab and button has its own pair";
}

TEST (Images, EqBandIconsAreDiscsInTheBandColours)
{
    struct Band { const char* role; juce::uint32 colour; };

    const Band bands[] =
    {
        { "eqIcon.band1", 0xff00ccc9 }, { "eqIcon.band2", 0xff23727f }, { "eqIcon.band3", 0xffec008c },
        { "eqIcon.band4", 0xffffa800 }, { "eqIcon.band5", 0xff39b54a }, { "eqIcon.band6", 0xffed1c24 },
        { "eqIcon.lowCut", 0xff9ef6f2 },
    };

    for (const auto& band : bands)
    {
        SCOPED_TRACE (band.role);
        const auto icon = Images::get (band.role);
        const juce::Colour colour (band.colour);

        // Inside the disc, left of the mark: the band colour. Corners: clear.
        EXPECT_TRUE (imagesNear (icon.getPixelAt (2, 8), colour, 10)) << icon.getPixelAt (2, 8).toDisplayString (true);
        EXPECT_EQ (icon.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (icon.getPixelAt (15, 15).getAlpha(), 0);

        // The number or symbol stands out from the disc.
        int marked = 0;

        // Scans the central 8 x 8 square. A pixel that differs from the band colour by more than
        // 90 in any channel counts as part of the mark, and more than 6 such pixels are needed.
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                if (! imagesNear (icon.getPixelAt (x, y), colour, 90))
                    ++marked;

        EXPECT_GT (marked, 6);
    }
}

TEST (Images, FaderTracksRunWhereTheirCapsTravel)
{
    // Cap centre positions from the cap sizes, offsets and travels of the image faders: the
    // track's slot must lie under the cap's centre over its whole travel.
    struct Track { const char* role; int x; int top; int bottom; };

    const Track tracks[] =
    {
        { "fxFader.3.track", 9, 13, 115 },      // cap 18 x 26 at x 0, travel 102
        { "fxFader.5.track", 23, 9, 105 },      // cap 47 x 18 at x 0, travel 96
        { "fxFader.6.track", 23, 9, 105 },
        { "fxFader.7.track", 23, 9, 105 },
        { "fxFader.8.track", 19, 20, 162 },     // cap 23 x 32 at x 8, y + 4, travel 142
        { "fxFader.9.track", 20, 20, 136 },     // cap 23 x 32 at x 9, y + 4, travel 116
        { "fxFader.11.track", 10, 18, 127 },    // cap 20 x 36 at x 0, travel 109
    };

    for (const auto& track : tracks)
    {
        SCOPED_TRACE (track.role);
        const auto image = Images::get (track.role);

        // Samples the top, the midpoint and the bottom of the travel; for example, 13 and 115 give
        // a midpoint of 64.
        for (const auto y : { track.top, (track.top + track.bottom) / 2, track.bottom })
        {
            const auto slot = image.getPixelAt (track.x, y);
            EXPECT_EQ (slot.getAlpha(), 255) << "y " << y;
            EXPECT_LT (slot.getBrightness(), 0.1f) << "y " << y;
        }

        // Six pixels beyond either end of the travel the picture must be transparent, so the slot
        // stops close to where the cap's centre stops.
        EXPECT_EQ (image.getPixelAt (track.x, track.top - 6).getAlpha(), 0) << "the slot ends imagesNear the travel";
        EXPECT_EQ (image.getPixelAt (track.x, track.bottom + 6).getAlpha(), 0);
    }
}

TEST (Images, CapsAndThumbsMarkTheirCentre)
{
    struct Mark { const char* role; int x; int y; juce::uint32 colour; };

    const Mark marks[] =
    {
        { "fxFader.3.cap", 9, 13, 0xffededed },
        { "fxFader.5.cap", 23, 9, 0xffededed },
        { "fxFader.8.cap", 11, 16, 0xffededed },
        { "fxFader.9.cap", 11, 16, 0xffededed },
        { "fxFader.11.cap", 10, 18, 0xffededed },
        { "slider.faderCap", 23, 40, 0xff111111 },     // a groove; the slider draws its colour in it
        { "slider.knobThumb", 28, 15, 0xff42f2e8 },
        { "slider.hoverThumb", 15, 24, 0xff42f2e8 },   // horizontal sliders: a line along the height
    };

    for (const auto& mark : marks)
    {
        SCOPED_TRACE (mark.role);
        const auto image = Images::get (mark.role);
        // Each mark must match its colour within 16 per channel.
        EXPECT_TRUE (imagesNear (image.getPixelAt (mark.x, mark.y), juce::Colour (mark.colour), 16))
            << image.getPixelAt (mark.x, mark.y).toDisplayString (true);
    }

    const auto hover = Images::get ("slider.hoverThumb");
    // At the same x, ten pixels higher, the colour is still the accent, while seven pixels to the
    // left at the centre height it is far from it, so the line runs vertically.
    EXPECT_TRUE (imagesNear (hover.getPixelAt (15, 14), accent, 16)) << "the hover thumb's line runs along its height";
    EXPECT_FALSE (imagesNear (hover.getPixelAt (8, 24), accent, 60));
}

//==================================================================================================
// The tables and the helpers

TEST (ImageTables, AreSoundAndFlawsAreFound)
{
    // The real tables must report no problems; when they do, the message lists each one on its own
    // line.
    EXPECT_TRUE (findTableProblems (allImageRows()).isEmpty())
        << findTableProblems (allImageRows()).joinIntoString ("\n");

    const auto lampStyle = ledBar (0xffff0000, 0xff400000);
    const ImageRow good { "a.role", "a_file.png", 13, 10, 2, FrameLayout::vertical, lampStyle };

    struct Case { const char* flaw; std::vector<ImageRow> rows; };
    // Copies the sound row and applies one change to it, so each case differs from a sound table
    // by a single edit.
    auto with = [&good] (auto change) { auto row = good; change (row); return row; };

    const Case cases[] =
    {
        { "role used twice", { good, with ([] (ImageRow& r) { r.fileName = "other.png"; }) } },
        { "file used twice", { good, with ([] (ImageRow& r) { r.role = "other"; }) } },
        { "empty role", { with ([] (ImageRow& r) { r.role = ""; }) } },
        { "upper-case file name", { with ([] (ImageRow& r) { r.fileName = "A_file.png"; }) } },
        { "not a png", { with ([] (ImageRow& r) { r.fileName = "a_file.jpg"; }) } },
        { "frames do not split the height", { with ([] (ImageRow& r) { r.frames = 3; }) } },
        { "frames do not split the width", { with ([] (ImageRow& r) { r.layout = FrameLayout::horizontal; r.frames = 2; }) } },
        { "no frames", { with ([] (ImageRow& r) { r.frames = 0; }) } },
        { "no painter", { with ([] (ImageRow& r) { r.style.paint = nullptr; }) } },
    };

    // The unchanged row on its own is sound, so each case below must report exactly the one flaw
    // it introduces.
    EXPECT_TRUE (findTableProblems ({ good }).isEmpty());

    for (const auto& c : cases)
        EXPECT_EQ (findTableProblems (c.rows).size(), 1) << c.flaw;
}

TEST (ImageHelpers, FramesAreDrawnIntoTheirOwnAreas)
{
    // A painter that fills its frame with a colour of its own shows where each frame went.
    const Style byIndex { [] (juce::Graphics& g, const Frame& frame)
    {
        // Colours each frame by its position in the strip: with 4 frames the hues are 0, 0.25, 0.5
        // and 0.75.
        g.setColour (juce::Colour::fromHSV ((float) frame.index / (float) frame.count, 1.0f, 1.0f, 1.0f));
        g.fillRect (frame.area);
    } };

    for (const auto layout : { FrameLayout::vertical, FrameLayout::horizontal })
    {
        const ImageRow row { "t", "t.png", 40, 40, 4, layout, byIndex };
        const auto image = render (row);

        for (int i = 0; i < 4; ++i)
        {
            const auto bounds = getFrameBounds (40, 40, 4, layout, i);
            const auto expected = juce::Colour::fromHSV ((float) i / 4.0f, 1.0f, 1.0f, 1.0f);

            // Checks the top-left pixel and the last pixel inside the frame, since getBottomRight
            // lies one past the area.
            for (const auto corner : { bounds.getTopLeft(), bounds.getBottomRight() - juce::Point<int> (1, 1) })
                EXPECT_TRUE (imagesNear (image.getPixelAt (corner.x, corner.y), expected, 2))
                    << "frame " << i << (layout == FrameLayout::vertical ? " down" : " across");
        }
    }
}

TEST (ImageHelpers, KnobStripSweepsFromStartToEnd)
{
    // A 65-frame strip of 40 x 40 knobs, as the effect editors use.
    const ImageRow row { "k", "k.png", 40 * 65, 40, 65, FrameLayout::horizontal, knobStrip ({}) };
    // The strip is 2600 pixels wide, and frame i is cut from it at x = i * 40.
    const auto strip = render (row);
    auto frame = [&strip] (int i) { return strip.getClippedImage ({ i * 40, 0, 40, 40 }); };

    // The value arc is empty at the start and reaches the top of the ring half way.
    EXPECT_EQ (countPixelsNear (frame (0), accent, 40), 0);
    // Frame 0 shows no arc pixels, and the count must grow from the middle frame to the last.
    EXPECT_GT (countPixelsNear (frame (64), accent, 40), countPixelsNear (frame (32), accent, 40));
    // Near the top of the ring, frame 32 has the accent at x 18, frame 31 does not yet have it at
    // x 21, and frame 64 does, so the arc passes the top centre at about the middle frame.
    EXPECT_TRUE (imagesNear (frame (32).getPixelAt (18, 2), accent, 40));
    EXPECT_FALSE (imagesNear (frame (31).getPixelAt (21, 2), accent, 60));
    EXPECT_TRUE (imagesNear (frame (64).getPixelAt (21, 2), accent, 40));

    // The pointer points up in the middle frame.
    EXPECT_GT (frame (32).getPixelAt (20, 12).getBrightness(), 0.8f);
    // The pointer's pixel at the top centre is bright in the middle frame and dark in frame 0,
    // where the pointer sits elsewhere.
    EXPECT_LT (frame (0).getPixelAt (20, 12).getBrightness(), 0.5f);

    std::set<std::string> distinct;

    for (int i = 0; i < 65; ++i)
        distinct.insert (bytesOf (encodePng (frame (i).createCopy())));

    // All 65 frames must encode differently, so no step of the sweep repeats an earlier picture.
    EXPECT_EQ (distinct.size(), 65u);
}

TEST (ImageHelpers, SwitchPairLightsItsLampAndCaption)
{
    const juce::Colour red (0xffff3030);
    const ImageRow row { "s", "s.png", 40, 36, 2, FrameLayout::vertical, switchPair ("48V", red.getARGB()) };
    const auto image = render (row);
    // The two vertical frames of the 36-pixel-high picture are 18 rows each: off on top, on below.
    const auto off = image.getClippedImage ({ 0, 0, 40, 18 });
    const auto on = image.getClippedImage ({ 0, 18, 40, 18 });

    EXPECT_EQ (countPixelsNear (off, red, 30), 0);
    // The off frame must have no pixel near the lamp's red, while the on frame must have more than
    // 15.
    EXPECT_GT (countPixelsNear (on, red, 30), 15);
    EXPECT_GT (countPixelsNear (off, iconGrey, 30), 5) << "the caption is grey when off";
}
