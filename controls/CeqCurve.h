#pragma once

#include "model/maths/FilterMaths.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class CeqCurve;

/** One draggable band handle of an EQ graph: a ring in the band's colour. Sideways drags move
    the band's frequency, vertical ones its gain (Q with Ctrl or the right button), the wheel
    steps its Q. The edits go through the owning curve to the selected channel. */
class FilterDrag : public juce::Component
{
public:
    static constexpr int size = 40;

    FilterDrag (CeqCurve& owner, int bandIndex);

    int getBand() const noexcept { return band; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

private:
    CeqCurve& curve;
    const int band;
    int lastX = 0;     // screen pixels
    int lastY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterDrag)
};

/** The frequency response of a strip's parametric EQ (and of an input's low cut) on a
    logarithmic 20 Hz - 20 kHz axis, from six second-order sections, with one handle per band.

    The owner feeds it: after binding a channel and on each change of the channel's EQ or
    preamp it calls setBand for every band (setLowCut for inputs), sets the flags and repaints.
    Handle edits go to the EQ of the selected channel (local "chan" "selidx") and select the
    band in local "chan" "eqband". Message thread only. */
class CeqCurve : public juce::Component
{
public:
    static constexpr int sectionCount = 6;
    static constexpr int handleCount = 6;

    /** What dragBand changes. */
    enum DragWhat { dragFrequency = 1, dragGain = 2, dragQ = 3 };

    /** Flag bits of curveFlags. */
    enum CurveFlag { eqOn = 1, lowCutOn = 2 };

    /** mode 0 spans 40 dB and draws both curves; other modes span 30 dB. owner is not used
        for drawing; it is the page the graph belongs to. */
    CeqCurve (int mode, juce::Component* owner);
    ~CeqCurve() override;

    /** Designs the section of band 0-5 from an EQ type ("LCut".."HCut" = 0-5) or, on buses and
        the main strip, a slope type (6 + slope) for band 0 (low cut) or band 5 (high cut), which
        takes two sections. */
    void setBand (int channel, int band, int type, float frequency, float gain, float q);

    /** Section `band` becomes flat and its handle sits at 0 dB: a band the strip does not have. */
    void clearBand (int band);

    /** Sections 4 and 5 become an input's low cut: a 4th-order Butterworth high-pass. */
    void setLowCut (float frequency);

    /** Shows handles 0..n-1 (n at most 6; larger values are ignored). */
    void setBandCount (int n);

    /** Selects the band here and in local "eqband". */
    void selectBand (int band);

    /** Applies a handle gesture to band `band` of the selected channel: what 1 moves the
        frequency by amount pixels, 2 the gain by amount half-dB steps downwards, 3 the Q index
        by amount. On inputs bands 4 and 5 stand for the preamp low cut. */
    void dragBand (int band, int what, int amount);

    /** Sets local "eqband" (clamped) without changing the curve's own selection. */
    static void setSelectedBandParam (int band);

    void setLineColour (int curve, juce::Colour colour);
    void setFillColour (int curve, juce::Colour colour);
    void setBandColour (int band, juce::Colour colour);
    void setFillOnly();
    void setEqBandCount (int count) noexcept { eqBandCount = count; }
    void setHandleFrequency (int band, float frequency);
    void setHandleGain (int band, float gain);

    juce::Colour getBandColour (int band) const noexcept { return bandColours[band]; }
    int getSelectedBand() const noexcept { return selectedBand; }
    int getRange() const noexcept { return range; }
    int getHandleEnd() const noexcept { return handleEnd; }
    FilterDrag& getHandle (int band) noexcept { return *handles[band]; }

    /** Bit 0: the EQ is on; bit 1: the input's low cut is on. Set by the owner. */
    int curveFlags = 0;

    /** How many curves paint draws (curve 0: the low cut alone, curve 1: the EQ). */
    int curveCount = 0;

    /** The horizontal position (0-1) of a frequency on the 20 Hz - 20 kHz axis. */
    static double axisPosition (double frequency) noexcept;

    /** The frequency at x on a graph of width w. */
    static double axisFrequency (double x, double width) noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void paintGrid (juce::Graphics& g, int w, int h);
    void paintCurve (juce::Graphics& g, int w, int h, int first, int end, juce::Colour line, juce::Colour fill);
    void paintHandles (juce::Graphics& g, int w, int h);
    float levelToY (double level, int h) const noexcept;
    bool isInputLowCutHandle (int band) const noexcept;

    BiquadSection sections[sectionCount];
    int selectedBand = 0;
    const int mode;
    const int range;
    int channel = 0;
    float zeroFraction = 0.5f;
    float frequencyScale = 1.0f;
    int eqBandCount = 4;
    int handleFirst = 0;
    int handleEnd = 0;
    float bandFrequency[8] = {};
    float bandGain[8] = {};

    const juce::Colour background { 0x00000000 };
    const juce::Colour gridColour { 0xff555555 };
    juce::Colour lineColours[2] { juce::Colour (0xff2e79ff), juce::Colour() };
    juce::Colour fillColours[2] { juce::Colour (0x802e79ff), juce::Colour() };
    juce::Colour bandColours[handleCount];

    std::unique_ptr<FilterDrag> handles[handleCount];
    int fillMode = 2;              // 0 stroke only, 1 fill only, 2 both
    const float strokeWidth = 1.8f;

    juce::Image lowCutIcon;
    juce::Image bandIcons[handleCount];

    /** The fractions of a frequency step left over by sideways drags, per band; shared by every
        EQ graph so a gesture continues smoothly across the pages that show one channel. */
    static float frequencyCarry[8];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CeqCurve)
};
