#pragma once

#include "controls/meters/MeterBar.h"
#include "link/MeterBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The meter types: level meters (0, 1) and gain-reduction meters (2-6), each with the value it
    shows as an empty bar, its bar kind and bar colour. */
struct MeterTypeInfo
{
    float floorDb;
    bool isLevel;
    int barKind;
    juce::Colour barColour;
};

constexpr int meterTypeCount = 7;

/** The row of a type, or nullptr for a type outside 0-6 (such a meter has no bars). */
const MeterTypeInfo* findMeterType (int type) noexcept;

/** A level or gain-reduction meter of one or two bars with its own drawn scale, fed MeterValues
    by the view that owns it. Level meters rise at once and fall in 3 dB, then 1 dB steps per
    value; gain-reduction meters show the floor minus the value. While the link is offline every
    value empties the meter instead, and laying the meter out empties it until the next value. */
class gMeter : public juce::Component
{
public:
    /** type is a MeterType 0-6; any other builds a meter without bars, which ignores values. */
    explicit gMeter (int type);
    ~gMeter() override;

    /** Feeds bar 0 or 1 one MeterValue (1/256 dB). */
    void setLevel (int bar, MeterValue value);

    /** Both bars to the floor of the type (empty). Owners call it when their page is shown. */
    void reset();

    /** Two bars (stereo) or one, then lays the meter out again. */
    void setStereo (bool stereo);

    /** The dB value bar 0 or 1 shows now (after the fall steps, before the display law). */
    float getShownLevel (int bar) const noexcept { return levels[(size_t) (bar & 1)]; }

    /** Bar 0 or 1, null for a meter without bars. */
    xMeter* getBar (int bar) const noexcept { return bars[(size_t) (bar & 1)].get(); }

    int getMeterType() const noexcept { return meterType; }
    float getSpacing() const noexcept { return spacing; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Owners set these before giving the meter its bounds: the scale in the light colours
        (default for type 1 only), the dB labels (default for every type but 1) and the number of
        bars, 1 or 2. */
    bool scaleLit;
    bool showLabels;
    int barCount = 1;

private:
    /** Shows levels[bar] through the display law: level meters give the upper 2/7 of the bar to
        0 to -10 dB (d = 2x) and the rest to -10 to -60 dB (d = x - 10). */
    void showLevel (int bar);

    void paintLevelScale (juce::Graphics& g) const;
    void paintReductionScale (juce::Graphics& g) const;
    void drawLabel (juce::Graphics& g, const char* text, int x, int y) const;

    int meterType;
    const MeterTypeInfo* info;
    std::array<float, 2> levels {};
    int topMargin;
    int divisions;
    float spacing = 0.0f;
    FrameRepaint barsRepaint { *this };     // both bars' changed rows, one repaint per frame
    std::array<std::unique_ptr<xMeter>, 2> bars;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (gMeter)
};
