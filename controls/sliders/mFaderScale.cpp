#include "mFader.h"

/*  The scales drawn beside the fader block's slider: tick lines 1 px high and labels in
    "Arial" 10 px bold, right-justified and centred in their boxes. */

namespace
{
    const juce::Colour mFaderScaleTickColour { 0xff848688 };
    const juce::Colour labelColour { 0xffaaaaaa };

    // Strip scale: 16 ticks 10.375 px apart, a label at every second one.
    constexpr float stripTickSpacing = 10.375f;
    constexpr int stripTickCount = 16;
    constexpr int stripZeroTick = 4;
    constexpr int stripScaleHeight = 166;
    const char* const stripLabels[] = { "10", "5", "0", "5", "10", "20", "30", "50" };

    // Page scales of types 1 (eight steps) and 2 (the first six).
    const char* const dbLabels[] = { "-10", "-20", "-30", "-40", "-50", "-60", "-70", "-80" };

    // Type 3: the fader law's marks at the quarters of the travel.
    const char* const lawLabels[] = { "10", "0 ", "-10", "-30", "-oo" };

    juce::Font mFaderScaleLabelFont()
    {
        return juce::Font ("Arial", 10.0f, juce::Font::bold);
    }

    // A meter frame repaints a few rows of the level bars drawn over the strip scale, so most
    // of its ticks and labels lie outside the area being painted: they are passed by before
    // the renderer is asked for anything.
    void tick (juce::Graphics& g, int y, int x0, int x1)
    {
        if (x1 > x0 && g.clipRegionIntersects ({ x0, y, x1 - x0, 1 }))
            g.fillRect (x0, y, x1 - x0, 1);
    }

    void label (juce::Graphics& g, const char* text, juce::Rectangle<int> box)
    {
        if (g.clipRegionIntersects (box))
            g.drawText (text, box, juce::Justification::centredRight, true);
    }
}

void mFader::paint (juce::Graphics& g)
{
    g.setFont (mFaderScaleLabelFont());

    if (faderType == 0)
        paintStripScale (g);
    else if (faderType == 1 || faderType == 2)
        paintDbScale (g);
    else if (faderType == 3)
        paintLawScale (g);
}

void mFader::paintStripScale (juce::Graphics& g) const
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto h0 = (h - stripScaleHeight) / 2;
    const auto barX = (int) (0.8f * (float) w);

    // The black ground behind the level bars (and the automix thumb when shown).
    g.setColour (juce::Colours::black);

    if (autoShown)
        g.fillRect (barX, h0 - 6, barCount == 2 ? 3 : 2, h - 2 * h0 + 5);
    else
        g.fillRect (barX, h0 + 41, barCount == 2 ? 3 : 2, h - 2 * h0 - 40);

    g.setColour (juce::Colour (scaleLit ? 0xffaaaaaau : 0xff848688u));

    for (int i = 0; i < stripTickCount; ++i)
        tick (g, (int) ((float) h0 + stripTickSpacing * (float) i), 10, i == stripZeroTick ? w - 3 : w - 11);

    tick (g, h0 + stripScaleHeight, 0, w - 3);

    for (int j = 0; j < (int) std::size (stripLabels); ++j)
        label (g, stripLabels[j], { 0, h0 + (int) (20.75f * (float) j) - 5, 9, 11 });

    // The fader slot.
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle ((float) (w / 2 - 2), 8.0f, 3.0f, (float) (h - 16), 2.0f);

    if (h - 9 > 9)
    {
        g.setColour (juce::Colour (0xff032a26));
        g.fillRect (w / 2 - 3, 9, 1, h - 18);
        g.setColour (juce::Colour (0xff3b3b3b));
        g.fillRect (w / 2 + 1, 9, 1, h - 18);
    }
}

void mFader::paintDbScale (juce::Graphics& g) const
{
    const auto w = getWidth();
    const int n = faderType == 1 ? 8 : 6;
    const auto s = (float) (getHeight() - 18) / (float) n;

    for (int m = 1; m <= n; ++m)
    {
        g.setColour (mFaderScaleTickColour);
        tick (g, (int) ((float) m * s + 9.0f), 13, w - 2);
        g.setColour (labelColour);
        label (g, dbLabels[m - 1], { 0, (int) ((float) m * s) + 4, 12, 11 });
    }

    g.setColour (mFaderScaleTickColour);
    tick (g, 9, 0, w);
}

void mFader::paintLawScale (juce::Graphics& g) const
{
    const auto w = getWidth();
    const auto s = (float) (getHeight() - 18) / 8.0f;

    g.setColour (mFaderScaleTickColour);

    for (int i = 0; i <= 4; ++i)
        tick (g, (int) (2.0f * (float) i * s + 9.0f), 14, w - 2);

    for (int i = 1; i <= 4; ++i)
        tick (g, (int) ((float) (2 * i - 1) * s + 9.0f), 16, w - 4);

    g.setColour (labelColour);

    for (int i = 0; i <= 4; ++i)
        label (g, lawLabels[i], { 0, 4 + (int) (2.0f * (float) i * s), i == 4 ? 13 : 12, 11 });
}
