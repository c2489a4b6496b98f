#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The static transfer curve (output level over input level) of a channel's gate or compressor,
    read from the mixer tree; it never writes. One y pixel per column is kept, for at most
    maxPoints columns: a wider graph draws only its first maxPoints columns.
    Message thread only. */
class Cdyngraph : public juce::Component
{
public:
    static constexpr int maxPoints = 120;

    /** kind 0 gate, 1 compressor (kept for the owner). pointCount (at most maxPoints) sets the
        initial points to a falling line; the third argument has no effect. */
    Cdyngraph (int kind, int pointCount, int unused = 0);

    /** Computes the curve from the "gate" node of the channel (mode, thr, range), repaints. */
    void setGateCurve (int channel);

    /** Computes the curve from the "dyn" node of the channel (mode, thr, ratio, knee), repaints. */
    void setCompressorCurve (int channel);

    /** The gate curve for a graph of the given height, into points[0 .. columns - 1]. */
    static void computeGatePoints (float* points, int columns, int height, int mode, float thresholdDb, float rangeDb);

    /** The compressor curve; ratioIndex 0-11 picks 1.1 .. 100, expander when expander is true. */
    static void computeCompressorPoints (float* points, int columns, int height, bool expander,
                                         float thresholdDb, int ratioIndex, float knee);

    int getKind() const noexcept { return kind; }

    /** The colour the curve is drawn in (owners grey it while the dynamics are off); repaints. */
    void setCurveColour (juce::Colour colour);
    juce::Colour getCurveColour() const noexcept { return curveColour; }

    /** The curve's line width (owners draw a switched-off section thinner); repaints. */
    void setLineWidth (float width);
    float getLineWidth() const noexcept { return strokeWidth; }
    float getPoint (int column) const noexcept;

    void paint (juce::Graphics& g) override;

private:
    int columnCount() const noexcept;

    int kind;
    float strokeWidth = 1.8f;
    juce::Colour background { 0xff000000 };
    juce::Colour secondColour { 0xff555555 };
    juce::Colour curveColour { 0xff2e79ff };
    float points[maxPoints] = {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cdyngraph)
};
