#include "controls/meters/FaderScale.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/ProgramLookAndFeel.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    const juce::Colour tickColour { 0xff848688 };
    const juce::Colour labelColour { 0xffaaaaaa };

    bool near (juce::Colour a, juce::Colour b)
    {
        return PixelProbe::near (a, b, 2);
    }

    /** One tick line expected at row y from x0 to x1 inclusive. */
    struct Tick
    {
        int y, x0, x1;
    };

    /** A label box whose text is (or is not) drawn. */
    struct Label
    {
        juce::Rectangle<int> box;
        bool drawn;
    };

    /** Pixels in a box that are bright grey text (anti-aliased edges included). */
    int textPixels (const juce::Image& image, juce::Rectangle<int> box)
    {
        int count = 0;

        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x40 && ! near (image.getPixelAt (x, y), tickColour))
                    ++count;

        return count;
    }

    void expectTicks (const juce::Image& image, const std::vector<Tick>& ticks)
    {
        for (const auto& t : ticks)
        {
            SCOPED_TRACE (testing::Message() << "tick at y " << t.y << " from " << t.x0 << " to " << t.x1);
            EXPECT_TRUE (near (image.getPixelAt (t.x0, t.y), tickColour));
            EXPECT_TRUE (near (image.getPixelAt (t.x1, t.y), tickColour));
            EXPECT_TRUE (near (image.getPixelAt ((t.x0 + t.x1) / 2, t.y), tickColour));

            // Nothing of the tick left of its start, right of its end, or on the rows beside it.
            if (t.x0 > 0)
            {
                EXPECT_FALSE (near (image.getPixelAt (t.x0 - 1, t.y), tickColour));
            }

            if (t.x1 < image.getWidth() - 1)
            {
                EXPECT_FALSE (near (image.getPixelAt (t.x1 + 1, t.y), tickColour));
            }

            EXPECT_FALSE (near (image.getPixelAt (t.x1, t.y - 1), tickColour));
            EXPECT_FALSE (near (image.getPixelAt (t.x1, t.y + 1), tickColour));
        }
    }
}

// Tick rows and spans and label boxes of the built-in label sets, probed in the drawing. The
// steps are (height - 5) / divisions apart, so the line 5 px below the last step falls on the
// component's lower edge and is clipped.
TEST (FaderScale, TicksAndLabelsOfTheBuiltInSets)
{
    ProgramLookAndFeel lookAndFeel;

    struct Case
    {
        int type;
        int width, height;
        std::vector<Tick> ticks;
        std::vector<Label> labels;
    };

    const Case cases[] = {
        // Spacing 10: short ticks from x 16, the long one at position 2 from x 4, no number there.
        { 6, 20, 85,
          { { 5, 16, 19 }, { 15, 16, 19 }, { 25, 4, 19 }, { 35, 16, 19 }, { 75, 16, 19 } },
          { { { 0, 10, 15, 11 }, true }, { { 0, 20, 15, 11 }, false }, { { 0, 70, 15, 11 }, true } } },
        // Spacing 10: the long tick at position 5 from x 4.
        { 0, 30, 65,
          { { 5, 16, 29 }, { 45, 16, 29 }, { 55, 4, 29 } },
          { { { 0, 0, 15, 11 }, true }, { { 0, 50, 15, 11 }, false } } },
        // Spacing 20, five steps, moved up one pixel per step; the long tick at position 3.
        { 1, 30, 105,
          { { 10, 16, 29 }, { 29, 16, 29 }, { 48, 16, 29 }, { 67, 4, 29 }, { 86, 16, 29 } },
          { { { 0, 24, 15, 11 }, true }, { { 0, 62, 15, 11 }, false } } },
        // Labels on the right; ticks up to width - 15, the one at position 3 across.
        { 2, 40, 65,
          { { 5, 0, 24 }, { 25, 0, 24 }, { 35, 0, 39 }, { 55, 0, 24 } },
          { { { 25, 0, 15, 11 }, true }, { { 25, 30, 15, 11 }, false } } },
        // Frequencies in 30 px boxes; position 0 has no label and a longer line.
        { 3, 60, 65,
          { { 5, 0, 44 }, { 15, 0, 29 }, { 55, 0, 29 } },
          { { { 30, 0, 30, 11 }, false }, { { 30, 10, 30, 11 }, true }, { { 30, 50, 30, 11 }, true } } },
        { 5, 20, 55,
          { { 5, 0, 11 }, { 45, 0, 11 } },
          { { { 14, 0, 6, 11 }, true } } },
        { 7, 30, 65,
          { { 25, 16, 29 }, { 35, 4, 29 } },
          { { { 0, 30, 15, 11 }, false }, { { 0, 40, 15, 11 }, true } } },
        { 8, 40, 65,
          { { 5, 0, 24 }, { 35, 0, 24 } },
          { { { 25, 30, 15, 11 }, true } } },
        // No labels: every tick across the whole width.
        { 10, 12, 65,
          { { 5, 0, 11 }, { 35, 0, 11 }, { 55, 0, 11 } },
          { { { 0, 0, 12, 65 }, false } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "type " << c.type);
        Cfaderscale scale (c.type);
        scale.setBounds (0, 0, c.width, c.height);
        const auto image = scale.createComponentSnapshot (scale.getLocalBounds());

        expectTicks (image, c.ticks);

        for (const auto& label : c.labels)
            EXPECT_EQ (textPixels (image, label.box) > 0, label.drawn) << label.box.toString();
    }
}

// Switching the set at run time takes effect at the next paint, with its own step count.
TEST (FaderScale, SwitchingTheSetChangesStepsAndLabels)
{
    ProgramLookAndFeel lookAndFeel;
    Cfaderscale scale (0);
    scale.setBounds (0, 0, 30, 105);
    ASSERT_FLOAT_EQ (scale.getSpacing(), 100.0f / 6.0f);

    scale.setType (1);
    EXPECT_EQ (scale.getDivisions(), 5);
    EXPECT_FLOAT_EQ (scale.getSpacing(), 20.0f);
    expectTicks (scale.createComponentSnapshot (scale.getLocalBounds()), { { 67, 4, 29 } });

    scale.setType (6);
    EXPECT_EQ (scale.getDivisions(), 8);
}

// The caller's labels: left-justified in 20 px boxes on the right, ticks to width - 21, and a
// line across below the last label.
TEST (FaderScale, CallersLabelsWithTheirTicksAndClosingLine)
{
    ProgramLookAndFeel lookAndFeel;
    static const char* const labels[] = { "16s", "8s", "4s", "2s" };

    Cfaderscale scale (10);
    scale.setBounds (0, 0, 50, 85);
    scale.setLabels (4, labels);
    EXPECT_EQ (scale.getScaleType(), 9);
    EXPECT_FLOAT_EQ (scale.getSpacing(), 75.0f / 4.0f);

    const auto image = scale.createComponentSnapshot (scale.getLocalBounds());
    expectTicks (image, { { 5, 0, 28 }, { 23, 0, 28 }, { 42, 0, 28 }, { 61, 0, 28 }, { 80, 0, 49 } });

    for (const int top : { 0, 18, 37, 56 })
    {
        SCOPED_TRACE (top);
        EXPECT_GT (textPixels (image, { 30, top, 6, 11 }), 0);   // starts at the box's left edge
        EXPECT_EQ (textPixels (image, { 20, top, 10, 11 }), 0);
    }

    // Laid out again, the steps follow the general rule.
    scale.setSize (50, 105);
    EXPECT_FLOAT_EQ (scale.getSpacing(), 25.0f);
    expectTicks (scale.createComponentSnapshot (scale.getLocalBounds()), { { 30, 0, 28 } });
}

TEST (FaderScale, UnknownSetsDrawNothing)
{
    for (const int type : { 11, 40, -1 })
    {
        SCOPED_TRACE (type);
        Cfaderscale scale (type);
        scale.setBounds (0, 0, 30, 65);
        EXPECT_EQ (PixelProbe::countDrawn (PixelProbe::render (scale)), 0);
    }
}
