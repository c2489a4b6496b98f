#include "CenvCurve.h"

#include <cmath>

namespace
{
    struct KeyFilterDesign
    {
        int code;
        float gain;
        float q;
    };

    const KeyFilterDesign keyFilters[] =
    {
        { 22, 0.0f, 0.0f },     // first-order high-pass
        { 16, 0.0f, 0.0f },     // high-pass
        { 26, 0.0f, 0.0f },     // first-order low-pass
        { 21, 0.0f, 0.0f },     // low-pass
        { 29, 1.0f, 1.0f },     // band-passes
        { 29, 1.0f, 2.0f },
        { 29, 1.0f, 3.0f },
        { 29, 1.0f, 5.0f },
        { 29, 1.0f, 10.0f },
    };

    constexpr int unityCode = 28;
}

CenvCurve::CenvCurve (int curveKind)
    : kind (curveKind)
{
}

void CenvCurve::setKeyFilter (float frequencyHz, int type)
{
    if (type >= 0 && type < (int) std::size (keyFilters))
    {
        const auto& design = keyFilters[type];
        computeBiquad (section, design.code, frequencyHz, design.gain, design.q, 2);
    }
    else
    {
        computeBiquad (section, unityCode, frequencyHz, 0.0f, 0.0f, 2);
    }

    markerFrequency = frequencyHz;
    repaint();
}

int CenvCurve::markerColumn (int width, float frequencyHz) noexcept
{
    return (int) ((double) width * std::log (juce::jmax (frequencyHz, 0.00001f) / 20.0f) / std::log (1000.0));
}

float CenvCurve::levelToY (double levelDb, int height) const noexcept
{
    const auto h = (double) height;
    return (float) (h - (levelDb / rangeDb + 1.0) * h * zeroFraction);
}

void CenvCurve::paint (juce::Graphics& g)
{
    g.fillAll (style.background);

    const auto w = getWidth();
    const auto h = getHeight();

    if (w <= 0 || h <= 0)
        return;

    juce::Path outline;
    outline.startNewSubPath (0.0f, (float) h);

    for (int x = 0; x < w; ++x)
    {
        const auto f = 20.0 * std::pow (1000.0, juce::jmin (1.0, (double) x / (double) w));

        if (f > 48000.0)
            continue;

        // The graph's scale: twenty times the decimal log of the squared magnitude, i.e. twice
        // the level, which makes the key filter's slopes read steeper.
        // A zero of the section on the axis would be minus infinity; keep the path finite.
        const auto level = juce::jmax (-1000.0, 2.0 * biquadLevelDb (section, f));
        outline.lineTo ((float) x, levelToY (level, h));
    }

    auto area = outline;
    area.lineTo ((float) w, (float) h);
    area.lineTo (0.0f, (float) h);
    area.closeSubPath();
    drawCurve (g, outline, area, style);

    g.setColour (style.lineColour);
    g.drawVerticalLine (markerColumn (w, markerFrequency), 0.0f, (float) h);
}
