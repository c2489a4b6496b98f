#include "controls/meters/Meter.h"

#include "link/OscCom.h"

namespace
{
    const juce::Colour levelGreen = juce::Colour (0xff00ec27).withAlpha (0.5f);
    const juce::Colour reductionRed { 0xffff0000 };

    const MeterTypeInfo meterTypes[meterTypeCount] = {
        { -70.0f, true, 2, levelGreen },
        { -70.0f, true, 2, levelGreen },
        { -60.0f, false, 3, reductionRed },
        { -18.0f, false, 3, reductionRed },
        { -12.0f, false, 1, juce::Colour (0xff2070ff) },
        { -9.0f, false, 3, reductionRed },
        { -30.0f, false, 3, reductionRed },
    };

    const juce::Colour meterLitLabel { 0xffaaaaaa };
    const juce::Colour litTick { 0xff848688 };
    const juce::Colour darkScale { 0xff111111 };

    // Labels of the level scale from 0 dB down, one per pair of scale steps.
    const char* const levelLabels[] = { " 0", " -5", "-10", "-20", "-30", "-40", "-50" };

    // Labels of the gain-reduction scales, steps 1 to 6 (types 2, 3 and 4).
    const char* const reductionLabels[3][6] = {
        { " 10", " 20", " 30", " 40", " 50", " 60" },
        { "  3", "  6", "  9", " 12", " 15", " 18" },
        { "  2", "  4", "  6", "  8", " 10", " 12" },
    };

    /** Where the bars of a meter go: x and width of each, for one and two bars. */
    struct BarColumns
    {
        int x0, x1, width;
    };

    /** The columns of a level meter's bars; a width of 0 places no second bar. */
    BarColumns levelColumns (int type, bool labels, int count)
    {
        if (type == 0)
            return count == 2 ? BarColumns { 15, 25, 8 } : BarColumns { 18, 0, 12 };

        // The labelled stereo type 1 keeps the 2 px gap of the unlabelled one, so its second
        // bar ends where the ticks end (x 14 to 32).
        if (labels)
            return count == 2 ? BarColumns { 14, 24, 8 } : BarColumns { 17, 0, 12 };

        return count == 2 ? BarColumns { 3, 13, 8 } : BarColumns { 5, 0, 12 };
    }
}

const MeterTypeInfo* findMeterType (int type) noexcept
{
    return type >= 0 && type < meterTypeCount ? &meterTypes[type] : nullptr;
}

gMeter::gMeter (int type)
    : scaleLit (type == 1),
      showLabels (type != 1),
      meterType (type),
      info (findMeterType (type)),
      topMargin (type < 5 ? 5 : 0),
      divisions (type == 0 || type == 1 ? 7 : 6)
{
    if (info == nullptr)
        return;

    for (auto& bar : bars)
    {
        bar = std::make_unique<xMeter> (info->barKind);
        bar->setFloor (info->floorDb);
        bar->setBarColour (info->barColour);
        bar->setLevel (info->floorDb);
        bar->setEnabled (false);
        bar->repaintWithParent (barsRepaint);
        addAndMakeVisible (*bar);
    }

    levels.fill (info->floorDb);
}

gMeter::~gMeter() = default;

void gMeter::setLevel (int bar, MeterValue value)
{
    // A meter of an unknown type has no bars; a caller feeding one is wrong, but must not crash.
    if (info == nullptr || bar < 0 || bar > 1)
    {
        jassert (bar == 0 || bar == 1);
        return;
    }

    // Offline every value empties the meter, also one that would leave the shown value as it is
    // (a bar at 0 dB fed the zeroed banks of a disconnect would otherwise stay lit).
    if (! osc::OscCom::isConnected())
    {
        reset();
        return;
    }

    const auto v = (float) value / 256.0f;
    const auto floor = info->floorDb;
    const auto shown = levels[(size_t) bar];
    float x;

    if (info->isLevel)
    {
        if (v > shown)
            x = v;
        else if (shown <= floor)
            return;
        else if (v < shown - 3.0f)
            x = shown - 3.0f;
        else if (v < shown - 1.0f)
            x = shown - 1.0f;
        else
            return;
    }
    else
    {
        x = juce::jlimit (floor, 0.0f, floor - v);

        if (x == shown)
            return;
    }

    levels[(size_t) bar] = x;
    showLevel (bar);
}

void gMeter::showLevel (int bar)
{
    const auto x = levels[(size_t) bar];
    const auto d = info->isLevel ? (x > -10.0f ? 2.0f * x : x - 10.0f) : x;
    auto& meterBar = *bars[(size_t) bar];
    meterBar.setUnlitHeight (xMeter::unlitHeightFor (d, info->floorDb, (float) meterBar.getHeight()));
}

void gMeter::reset()
{
    if (info == nullptr)
        return;

    for (int bar = 0; bar < 2; ++bar)
    {
        levels[(size_t) bar] = info->floorDb;
        bars[(size_t) bar]->setLevel (info->floorDb);
    }
}

void gMeter::setStereo (bool stereo)
{
    barCount = stereo ? 2 : 1;
    resized();
}

void gMeter::resized()
{
    if (info == nullptr)
        return;

    const auto h = getHeight();
    const auto d = topMargin + 1;
    const auto e = h - topMargin - 2;
    juce::Rectangle<int> first, second;

    if (info->isLevel)
    {
        const auto columns = levelColumns (meterType, showLabels, barCount);
        first = { columns.x0, d, columns.width, e };

        if (barCount == 2)
            second = { columns.x1, d, columns.width, e };

        spacing = (float) (h - topMargin) / (float) (2 * divisions);
    }
    else if (meterType <= 4)
    {
        // A two-bar gain-reduction meter of these types has no layout: it shows nothing.
        if (barCount != 2)
            first = { 14, 1, 8, e };

        spacing = (float) (h - topMargin) / (float) divisions;
    }
    else
    {
        first = { 1, d, 3, e };
    }

    // A bar that this layout does not place is hidden by empty bounds, so a meter switched from
    // two bars to one does not keep drawing the second.
    bars[0]->setBounds (first);
    bars[1]->setBounds (second);
    reset();
}

void gMeter::drawLabel (juce::Graphics& g, const char* text, int x, int y) const
{
    const juce::Rectangle<int> box (x, y, 12, 11);

    // Bars change far more often than labels; a repaint of a bar's rows skips the text.
    if (g.clipRegionIntersects (box))
        g.drawText (text, box, juce::Justification::centredRight, false);
}

namespace
{
    /** Draws the one-pixel lines of a scale that reach into the area being painted; a bar's
        repaint covers a few rows, and most lines of the scale lie outside them. */
    class ScaleLines
    {
    public:
        explicit ScaleLines (juce::Graphics& graphics)
            : g (graphics),
              clip (graphics.getClipBounds())
        {
        }

        void line (int x, int y, int width)
        {
            if (width > 0 && y >= clip.getY() && y < clip.getBottom())
                g.fillRect (x, y, width, 1);
        }

    private:
        juce::Graphics& g;
        juce::Rectangle<int> clip;
    };
}

void gMeter::paintLevelScale (juce::Graphics& g) const
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto tick = scaleLit ? litTick : darkScale;
    const auto label = scaleLit ? meterLitLabel : darkScale;
    const auto stepY = [this] (int step) { return (int) ((float) step * spacing + (float) topMargin); };
    ScaleLines lines (g);

    g.setColour (tick);

    if (meterType == 0)
    {
        for (int i = 0; i < divisions; ++i)
        {
            if (w - 10 > 13)
                lines.line (13, stepY (2 * i), w - 23);

            if (w - 12 > 13)
                lines.line (13, stepY (2 * i + 1), w - 25);
        }

        if (w - 4 > 4)
        {
            lines.line (4, topMargin, w - 8);
            lines.line (4, h - 1, w - 8);
        }
    }
    else if (showLabels)
    {
        for (int i = 0; i < divisions; ++i)
            lines.line (14, stepY (2 * i), 18);

        lines.line (14, topMargin, w - 14);
        lines.line (8, h - 1, w - 8);
    }
    else
    {
        const auto tickWidth = barCount == 2 ? 20 : 18;

        for (int i = 0; i < divisions; ++i)
            lines.line (2, stepY (2 * i), tickWidth);

        lines.line (0, topMargin, w);
        lines.line (0, h - 1, w);
    }

    if (! showLabels)
        return;

    g.setColour (label);
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));

    for (int i = meterType == 0 ? 1 : 0; i <= 6; ++i)
        drawLabel (g, levelLabels[i], 0, topMargin + (int) (2.0f * (float) i * spacing) - 5);
}

void gMeter::paintReductionScale (juce::Graphics& g) const
{
    const auto w = getWidth();
    ScaleLines lines (g);

    g.setColour (scaleLit ? litTick : darkScale);

    for (int i = 1; i <= 6; ++i)
        if (w - 14 > 6)
            lines.line (6, (int) ((float) i * spacing), w - 20);

    lines.line (0, 0, w);

    if (! showLabels)
        return;

    g.setColour (scaleLit ? meterLitLabel : darkScale);
    g.setFont (juce::Font ("Arial", 10.0f, juce::Font::plain));

    for (int i = 1; i <= 6; ++i)
        drawLabel (g, reductionLabels[meterType - 2][i - 1], w - 12, (int) ((float) i * spacing) - 6);
}

void gMeter::paint (juce::Graphics& g)
{
    if (info == nullptr)
        return;

    if (meterType >= 5)
        g.fillAll (juce::Colour (0xff000000));
    else if (info->isLevel)
        paintLevelScale (g);
    else
        paintReductionScale (g);
}
