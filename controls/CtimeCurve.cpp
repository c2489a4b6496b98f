/*
 * Draws a channel's gate or compressor envelope as a trapezoid, read from the mixer tree at each
 * paint. shapeFor turns the attack, hold and release indexes into corner x positions and a plateau
 * y. paint builds an open outline from these corners and a closed copy of it, and drawCurve fills
 * and strokes them by the style.
 */
#include "CtimeCurve.h"

#include "model/mixer/MixerTree.h"

CtimeCurve::CtimeCurve (int curveKind)
    : kind (curveKind)
{
}

CtimeCurve::Shape CtimeCurve::shapeFor (int width, int height, int attackIndex, int holdIndex, int releaseIndex) noexcept
{
    // Attack has 121 steps, hold and release 101: each at its longest fills a third.
    const auto third = (float) width / 3.0f;
    // Worked example: width 300 gives a third of 100; hold index 101 gives 100 px, so halfHold is
    // 50 and the hold spans 100 to 200 around a middle of 150.
    const auto halfHold = (int) ((float) holdIndex / 101.0f * third + 0.5f) / 2;
    const auto middle = width / 2;

    Shape shape;
    shape.holdStart = middle - halfHold;
    shape.holdEnd = middle + halfHold;
    // The plateau rises a third of the width above the bottom, so it depends on the width, not on
    // the height.
    shape.plateau = height - (int) third;
    // With all three indexes at their longest, the corners span exactly 0 to the width: on a 300
    // px graph, 100 - 100 = 0 and 200 + 100 = 300.
    shape.attackStart = shape.holdStart - (int) ((float) attackIndex / 121.0f * third + 0.5f);
    shape.releaseEnd = shape.holdEnd + (int) ((float) releaseIndex / 101.0f * third + 0.5f);
    return shape;
}

void CtimeCurve::paint (juce::Graphics& g)
{
    g.fillAll (style.background);

    // Without a tree or a valid strip, only the background is drawn.
    if (mixerTree == nullptr || channelIndex < 0 || channelIndex >= ChannelIndex::stripCount)
        return;

    const auto* strip = mixerTree->channels[channelIndex];
    Cparam* attack = nullptr;
    Cparam* hold = nullptr;
    Cparam* release = nullptr;

    if (kind == 0 && strip->gate != nullptr)
    {
        attack = strip->gate->attack;
        hold = strip->gate->hold;
        release = strip->gate->release;
    }
    else if (kind != 0 && strip->dyn != nullptr)
    {
        attack = strip->dyn->attack;
        hold = strip->dyn->hold;
        release = strip->dyn->release;
    }

    // A strip that lacks the chosen section leaves attack null, so the graph stays empty.
    if (attack == nullptr)
        return;

    const auto w = getWidth();
    const auto h = (float) getHeight();
    const auto shape = shapeFor (w, getHeight(), attack->getIndex(), hold->getIndex(), release->getIndex());

    juce::Path outline;
    outline.startNewSubPath ((float) shape.attackStart, h);
    outline.lineTo ((float) shape.holdStart, (float) shape.plateau);
    outline.lineTo ((float) shape.holdEnd, (float) shape.plateau);
    outline.lineTo ((float) shape.releaseEnd, h);

    // The copy is closed back along the bottom, so the fill covers the area under the trapezoid
    // while the stroke leaves out the baseline.
    auto area = outline;
    area.closeSubPath();
    drawCurve (g, outline, area, style);

    g.setColour (style.lineColour);
    g.drawVerticalLine (shape.holdStart, 0.0f, h);
    g.drawVerticalLine (shape.holdEnd - 1, 0.0f, h);
}
