/*
 * Draws a dynamics transfer curve as one y coordinate per pixel column. setGateCurve and
 * setCompressorCurve read a channel's gate or dyn parameters from the mixer tree and pass them to
 * the static compute functions. Those functions fill points, and the component then repaints.
 * paint strokes a polyline through the stored points. A channel outside the strip range, or one
 * lacking the node, leaves points unchanged but still triggers a repaint.
 */
#include "Cdyngraph.h"

#include "model/mixer/MixerTree.h"

#include <cmath>

namespace
{
    // Ratio table indexed by the dyn ratio parameter; computeCompressorPoints clamps the index to
    // 0-11 before reading it.
    const float ratios[12] = { 1.1f, 1.3f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 7.0f, 10.0f, 20.0f, 100.0f };

    // A level whose linear gain rounds to 0 (90 dB or more below) is drawn at -127 dB.
    float levelOfGainDb (float db)
    {
        const auto gain = std::pow (10.0f, db / 20.0f);
        return (db <= -90.0f || gain <= 0.0f) ? -127.0f : 20.0f * std::log10 (gain);
    }

    Cchannel* channelAt (int channel)
    {
        // Guards against a missing tree and an out-of-range channel, so callers may pass any
        // index.
        if (mixerTree == nullptr || channel < 0 || channel >= ChannelIndex::stripCount)
            return nullptr;

        return mixerTree->channels[channel];
    }
}

Cdyngraph::Cdyngraph (int graphKind, int pointCount, int)
    : kind (graphKind)
{
    // Only the first maxPoints entries are filled; pointCount 5 gives 5, 4, 3, 2, 1, and 200 gives
    // 200 down to 81.
    const auto count = juce::jlimit (0, maxPoints, pointCount);

    for (int i = 0; i < count; ++i)
        points[i] = (float) (pointCount - i);
}

int Cdyngraph::columnCount() const noexcept
{
    // A graph wider than maxPoints is computed for maxPoints columns; a width of 0 gives none.
    return juce::jlimit (0, maxPoints, getWidth());
}

float Cdyngraph::getPoint (int column) const noexcept
{
    return column >= 0 && column < maxPoints ? points[column] : 0.0f;
}

void Cdyngraph::computeGatePoints (float* out, int columns, int height, int mode, float thresholdDb, float rangeDb)
{
    if (height <= 0)
        return;

    // The threshold is kept as the reciprocal of a gain, which is 0 from +90 dB on.
    const auto o = thresholdDb >= 90.0f ? -127.0f : -levelOfGainDb (-thresholdDb);
    const auto rangeLevel = levelOfGainDb (-rangeDb);
    const auto ducker = mode == 4;
    // For the ducker (mode 4) the roles swap: levels above the threshold get the range gain, and
    // levels below pass unchanged.
    const auto floor = ducker ? 0.0f : rangeLevel;
    const auto above = ducker ? rangeLevel : 0.0f;
    // Modes 0-2 expand below the threshold with slopes 1, 2 and 3, limited by the floor; other
    // modes drop straight to the floor.
    const auto slope = (mode >= 0 && mode <= 2) ? (float) (mode + 1) : 0.0f;
    const auto h = (float) height;

    for (int i = 0; i < columns; ++i)
    {
        // Maps a column to an input level at 80 dB per graph height: column 0 is -80 dB and column
        // h is 0 dB; for h = 40, column 20 is -40 dB.
        const auto x = ((float) i / h - 1.0f) * 80.0f;
        auto gain = above;

        if (x < o)
            gain = slope == 0.0f ? floor : juce::jmax (floor, (x - o) * slope);

        // The output level x + gain goes back to a y pixel on the same 80 dB scale, negated
        // because y grows downward.
        out[i] = -(x + gain) * h / 80.0f + 0.4f;
    }
}

void Cdyngraph::computeCompressorPoints (float* out, int columns, int height, bool expander,
                                         float thresholdDb, int ratioIndex, float knee)
{
    if (height <= 0)
        return;

    const auto s = expander ? -1.0f : 1.0f;
    const auto ratio = ratios[juce::jlimit (0, 11, ratioIndex)];
    const auto t = thresholdDb * -0.16666667f * s;
    const auto k = -0.1660964f * s;
    const auto kneeHalfWidth = 0.6f * knee;
    const auto kneeOffset = -0.3f * knee;
    const auto curvature = knee > 0.1f ? -1.0f / (1.2f * knee) : 1.0f;
    const auto slope = expander ? 1.0f - ratio : 1.0f / ratio - 1.0f;
    const auto h = (float) height;

    for (int i = 0; i < columns; ++i)
    {
        // The compressor axis spans 60 dB per height, so column 0 is -60 dB.
        const auto x = ((float) i / h - 1.0f) * 60.0f;
        const auto r = k * x - t;
        auto v = 0.0f;

        // For the compressor, r falls as x rises. The full slope applies once r is below the
        // knee's lower edge, and a quadratic applies within the knee. Elsewhere v stays 0, so the
        // output equals the input.
        if (r < -kneeHalfWidth)
            v = slope * r;
        else if (r < kneeHalfWidth)
            v = slope * 0.5f * (curvature * r * r + r + kneeOffset);

        out[i] = (6.0206f * v - x) * h / 60.0f + 0.4f;
    }
}

void Cdyngraph::setGateCurve (int channel)
{
    if (auto* strip = channelAt (channel); strip != nullptr && strip->gate != nullptr)
    {
        const auto* gate = strip->gate;
        // columnCount never exceeds maxPoints, so the compute function writes only within points.
        computeGatePoints (points, columnCount(), getHeight(), gate->mode->getIndex(),
                           gate->thr->getDisplayValue(), gate->range->getDisplayValue());
    }

    // Repaints even when the node is missing, which redraws the previous points.
    repaint();
}

void Cdyngraph::setCompressorCurve (int channel)
{
    if (auto* strip = channelAt (channel); strip != nullptr && strip->dyn != nullptr)
    {
        const auto* dyn = strip->dyn;
        computeCompressorPoints (points, columnCount(), getHeight(), dyn->mode->getIndex() == 1,
                                 dyn->thr->getDisplayValue(), dyn->ratio->getIndex(), dyn->knee->getDisplayValue());
    }

    repaint();
}

void Cdyngraph::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (curveColour);

    // Once the curve reaches the top edge the following columns add nothing.
    juce::Path path;
    // Starts at x = 1. Each later column is added only while the previous point lies below y = 1,
    // and points above that are clamped to 1.
    path.startNewSubPath (1.0f, points[0]);

    for (int i = 1; i < columnCount() - 1; ++i)
        if (points[i - 1] > 1.0f)
            path.lineTo ((float) i, juce::jmax (points[i], 1.0f));

    g.strokePath (path, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void Cdyngraph::setCurveColour (juce::Colour colour)
{
    curveColour = colour;
    repaint();
}

void Cdyngraph::setLineWidth (float width)
{
    strokeWidth = width;
    repaint();
}
