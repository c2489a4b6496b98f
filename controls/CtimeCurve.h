#pragma once

#include "controls/CurveFill.h"

/** The attack, hold and release of a channel's gate or compressor as a trapezoid: each phase
    takes at most a third of the width, the hold centred, with a vertical line at each end of the
    hold. Read from the mixer tree at every paint; it never writes. Message thread only. */
class CtimeCurve : public juce::Component
{
public:
    /** Where the trapezoid's corners fall on a graph of the given size. */
    struct Shape
    {
        int attackStart;
        int holdStart;
        int holdEnd;
        int releaseEnd;
        int plateau;    // the y of the hold
    };

    /** kind 0 shows the channel's gate, 1 its compressor. */
    explicit CtimeCurve (int kind);

    /** The channel shown (a strip number 0-31); the owner repaints. */
    void setChannel (int channel) noexcept { channelIndex = channel; }
    int getChannel() const noexcept { return channelIndex; }

    /** The colours and fill mode; owners may replace the line and fill colours. */
    CurveStyle& getStyle() noexcept { return style; }

    /** The corners for the attack, hold and release indexes on a width x height graph. */
    static Shape shapeFor (int width, int height, int attackIndex, int holdIndex, int releaseIndex) noexcept;

    void paint (juce::Graphics& g) override;

private:
    int kind;
    int channelIndex = 0;
    CurveStyle style { juce::Colour (0xff000000), juce::Colour (0xff555555), juce::Colour (0xff42f2e8), juce::Colour (0x8042f2e8) };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtimeCurve)
};
