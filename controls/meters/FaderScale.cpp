/*
 * Draws a strip of scale ticks and labels. Built-in types come from a table of looks indexed by
 * type; type 9 draws the caller's labels. setType and setLabels fix the step count, and resized
 * recomputes the step spacing from the height, so spacing computed before the strip is sized is
 * replaced once it gets bounds. paint looks the type up and hands type 9 to paintCallersLabels.
 */
#include "controls/meters/FaderScale.h"

#include <array>

namespace
{
    const juce::Colour litLabel { 0xffaaaaaa };
    const juce::Colour darkLabel { 0xff111111 };
    const juce::Colour tickColour { 0xff848688 };

    constexpr int labelHeight = 11;
    // No loop index is negative, so a look with this long position never draws a long tick.
    constexpr int noPosition = -1;

    /** A horizontal span: from x, to the width minus an inset. */
    struct Span
    {
        int fromX;
        int rightInset;
    };

    /** One built-in label set: its steps, its labels top to bottom (" " or "" marks a position
        without a number), where the label boxes sit, how far its ticks run, and the one long
        tick that reaches further. */
    struct ScaleLook
    {
        int divisions;
        std::array<const char*, 9> labels;
        bool labelsOnRight;
        int labelWidth;
        Span ticks;
        int longPosition;
        Span longTick;
        bool shifted;   // type 1 moves its labels and ticks up by one pixel per step
    };

    // Rows are indexed by type and must match the step counts that setType assigns. Label entries
    // past those given are null, and paint skips them. The type 9 row exists so that findLook
    // accepts the type.
    const ScaleLook scaleLooks[faderScaleTypeCount] = {
        { 6, { "60", "48", "36", "24", "12", " ", "-12" }, false, 15, { 16, 0 }, 5, { 4, 0 }, false },
        { 5, { "18", "12", "6", " ", "-6 ", "-12" }, false, 15, { 16, 0 }, 3, { 4, 0 }, true },
        { 6, { "18", "12", "+6", " ", "-6", "-12", "-18" }, true, 15, { 0, 15 }, 3, { 0, 0 }, false },
        { 6, { "", "230 Hz", "140 Hz", "90 Hz", "60 Hz", "40 Hz", "20 Hz" }, true, 30, { 0, 30 }, 0, { 0, 15 }, false },
        { 6, { "60", "50", "40", "30", "20", "10", " 0" }, true, 15, { 0, 15 }, noPosition, {}, false },
        { 5, { "5", "4", "3", "2", "1", "0" }, true, 6, { 0, 8 }, noPosition, {}, false },
        { 8, { "10", "5", "", "-5", "-10", "-20", "-30", "-50", "-oo" }, false, 15, { 16, 0 }, 2, { 4, 0 }, false },
        { 6, { "18", "12", "+6", " ", "-6", "-12", "-18" }, false, 15, { 16, 0 }, 3, { 4, 0 }, false },
        { 6, { "+12", "+8", "+4", "0", "-4", "-8", "-12" }, true, 15, { 0, 15 }, noPosition, {}, false },
        { 6, {}, true, 20, { 0, 21 }, noPosition, {}, false },   // the caller's labels: drawn apart
        { 6, {}, false, 0, { 0, 0 }, noPosition, {}, false },
    };

    const ScaleLook* findLook (int type) noexcept
    {
        // An out-of-range type gives nullptr, so paint draws nothing.
        return type >= 0 && type < faderScaleTypeCount ? &scaleLooks[type] : nullptr;
    }

    juce::Font labelFont()
    {
        return juce::Font ("Arial", 10.0f, juce::Font::plain);
    }

    void drawTick (juce::Graphics& g, int width, Span span, int y)
    {
        // Width 40 with span {16, 0} draws x 16 to 39; with {0, 15} it draws x 0 to 24. A strip
        // narrower than the insets draws no tick.
        const auto length = width - span.rightInset - span.fromX;

        if (length > 0)
            g.fillRect (span.fromX, y, length, 1);
    }
}

Cfaderscale::Cfaderscale (int type)
{
    setType (type);
}

void Cfaderscale::setType (int type)
{
    scaleType = type;
    divisions = (type == 1 || type == 5) ? 5 : (type == 6 ? 8 : 6);
    // The 5 px taken off the height is the offset of the first tick: height 65 with 6 steps gives
    // 10 px per step.
    spacing = (float) (getHeight() - 5) / (float) divisions;
}

void Cfaderscale::setLabels (int count, const char* const* callersLabels)
{
    scaleType = 9;
    divisions = count;
    labels = callersLabels;
    labelWidth = 20;
    spacing = count > 0 ? (float) (getHeight() - 10) / (float) count : 0.0f;
}

void Cfaderscale::setLabelsLit (bool lit)
{
    labelsLit = lit;
}

void Cfaderscale::resized()
{
    // Zero steps give zero spacing instead of a division by zero.
    spacing = divisions > 0 ? (float) (getHeight() - 5) / (float) divisions : 0.0f;
}

void Cfaderscale::paintCallersLabels (juce::Graphics& g) const
{
    const auto w = getWidth();

    g.setColour (tickColour);

    // Ticks run only for positions before the last step. A full-width closing line follows when
    // the strip is wider than 15 px.
    for (int p = 0; p < divisions; ++p)
        drawTick (g, w, { 0, 21 }, (int) ((float) p * spacing) + 5);

    if (w > 15)
        g.fillRect (0, (int) ((float) divisions * spacing) + 5, w, 1);

    if (labels == nullptr)
        return;

    g.setColour (labelsLit ? litLabel : darkLabel);
    g.setFont (labelFont());

    // labels must hold at least count entries; null entries leave a position unlabelled.
    for (int p = 0; p < divisions; ++p)
        if (labels[p] != nullptr)
            g.drawText (labels[p], w - labelWidth, (int) ((float) p * spacing), labelWidth, labelHeight,
                        juce::Justification::centredLeft, false);
}

void Cfaderscale::paint (juce::Graphics& g)
{
    const auto* look = findLook (scaleType);

    if (look == nullptr)
        return;

    if (scaleType == 9)
    {
        paintCallersLabels (g);
        return;
    }

    const auto w = getWidth();
    // For type 1, p = 0 moves down 5 px and p = 5 not at all. With spacing 10, p = 2 puts the
    // label at y 23 and its tick at 28.
    const auto shift = [look] (int p) { return look->shifted ? 5 - p : 0; };
    const auto labelY = [this, &shift] (int p) { return (int) ((float) p * spacing) + shift (p); };

    g.setColour (tickColour);

    // This covers divisions + 1 positions, the bottom tick included. At the long position the
    // other span applies: type 0 at p = 5 draws from x 4 instead of 16.
    for (int p = 0; p <= divisions; ++p)
        drawTick (g, w, p == look->longPosition ? look->longTick : look->ticks, labelY (p) + 5);

    g.setColour (labelsLit ? litLabel : darkLabel);
    g.setFont (labelFont());

    const auto boxX = look->labelsOnRight ? w - look->labelWidth : 0;

    // The 9-entry array bounds the loop; type 6, with 8 steps, uses all 9 entries. Empty strings
    // and nulls are skipped, while " " still takes a box.
    for (int p = 0; p <= divisions && p < (int) look->labels.size(); ++p)
        if (const auto* text = look->labels[(size_t) p]; text != nullptr && *text != 0)
            g.drawText (text, boxX, labelY (p), look->labelWidth, labelHeight, juce::Justification::centredRight, false);
}
