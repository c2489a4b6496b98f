#pragma once

#include "controls/CurveFill.h"
#include "model/maths/FilterMaths.h"

/** The magnitude response of a side-chain key filter (one second-order section) from 20 Hz to
    20 kHz on a logarithmic axis, with a vertical marker at the filter frequency. The owner sets
    the filter from the channel's key filter; it never writes. Message thread only. */
class CenvCurve : public juce::Component
{
public:
    /** kind is kept for the owner. */
    explicit CenvCurve (int kind);

    /** Designs the section for a key filter type: 0-3 the first-order high-pass, the high-pass,
        the first-order low-pass and the low-pass; 4-8 band-passes of Q 1, 2, 3, 5 and 10. Another
        type gives a flat section. The marker moves to frequencyHz; repaints. */
    void setKeyFilter (float frequencyHz, int type);

    /** The colours and fill mode; owners may replace the line and fill colours. */
    CurveStyle& getStyle() noexcept { return style; }

    const BiquadSection& getSection() const noexcept { return section; }
    float getMarkerFrequency() const noexcept { return markerFrequency; }

    /** The column of the marker on a graph of the given width. */
    static int markerColumn (int width, float frequencyHz) noexcept;

    /** The y of the curve at a level (dB as drawn) on a graph of the given height. */
    float levelToY (double levelDb, int height) const noexcept;

    void paint (juce::Graphics& g) override;

private:
    BiquadSection section { 0.0, 1.0, 0.0, 0.0, 0.0 };
    float markerFrequency = 0.0f;
    float zeroFraction = 0.7f;    // the height fraction above the bottom where 0 dB lies
    int rangeDb = 40;
    [[maybe_unused]] int kind;    // stored for the owner; the drawing does not depend on it
    CurveStyle style { juce::Colour (0xff000000), juce::Colour (0xff555555), juce::Colour (0xff808080), juce::Colour (0x80808080) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CenvCurve)
};
