#pragma once

#include "controls/meters/MeterBar.h"
#include "link/MeterBank.h"
#include "model/node/Node.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The fader column of a channel strip (type 0) and of channel pages (types 1-3): a vertical
    slider bound to a level parameter, for type 0 an optional automix slider (three values, only
    the middle one moves) with a gain-reduction bar, one or two level bars and a drawn scale.

    Types: 0 strip fader, 1 page fader with a 0 to -80 dB scale, 2 with 0 to -60 dB, 3 with the
    marks of the fader law. The main slider is named "main" for type 0 and "knob" otherwise; the
    look and feel draws the two differently. Drags are relative; a strip fader needs H - 36
    pixels of travel for its whole range, or 2 H with "fdrfine" on. Moving a strip fader selects
    its channel while the second "autosel" preference is on.

    Level bars rise at once and fall 3 dB per value; offline they stay empty. Message thread
    only; slider moves post through the queue like every parameter change. */
class mFader : public juce::Component,
               public juce::Slider::Listener
{
public:
    explicit mFader (int type);
    ~mFader() override;

    /** Binds the main slider: range 0 to step count - 1, the index as value (no notification),
        and the block becomes visible. Null only unbinds. */
    void setParam (Cparam* p);

    /** Binds the automix slider's middle thumb likewise. Null only unbinds. */
    void setAutoParam (Cparam* p);

    Cparam* getParam() const noexcept { return mainParam; }
    Cparam* getAutoParam() const noexcept { return autoParam; }

    /** Show the bound index again, without notification. */
    void refresh();
    void refreshAuto();

    /** Show a value of the owner's own, without notification. */
    void showValue (int value);
    void showAutoValue (int value);

    void setThumbColour (juce::Colour colour);

    /** Owners' settings: one or two level bars, the light scale colour (type 0), and the automix
        slider with its gain-reduction bar shown (type 0); each lays the block out again. */
    void setBarCount (int count);
    void setScaleLit (bool lit);
    void setAutoShown (bool shown);

    int getFaderType() const noexcept { return faderType; }
    int getBarCount() const noexcept { return barCount; }
    bool isAutoShown() const noexcept { return autoShown; }

    /** A MeterValue (1/256 dB) for level bar 0 or 1, through the ballistics and display law. */
    void setLevel (int bar, MeterValue value);

    /** A MeterValue of gain reduction: 0 shows nothing, 20 dB or more fills the bar. */
    void setGainReduction (int ignored, MeterValue value);

    /** Empties both level bars. */
    void resetMeters();

    /** The dB each level bar shows (after ballistics, before the display law), and the gain
        reduction shown. */
    float getLevel (int bar) const noexcept { return levels[(size_t) (bar & 1)]; }
    float getGainReductionShown() const noexcept { return grValue; }

    juce::Slider& getMainSlider() noexcept { return *mainSlider; }
    juce::Slider& getAutoSlider() noexcept { return *autoSlider; }
    xMeter& getLevelBar (int bar) noexcept { return *levelBars[(size_t) (bar & 1)]; }
    xMeter& getGainReductionBar() noexcept { return *grBar; }

    /** The display law of a level in dB for this block's type. */
    float displayLaw (float db) const noexcept;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void sliderValueChanged (juce::Slider* s) override;

private:
    void paintStripScale (juce::Graphics& g) const;
    void paintDbScale (juce::Graphics& g) const;
    void paintLawScale (juce::Graphics& g) const;

    void applyWheelPreference();
    float levelFloor() const noexcept { return faderType == 1 ? -80.0f : -60.0f; }
    float restingLevel() const noexcept { return faderType == 1 ? -80.0f : -70.0f; }

    const int faderType;
    Cparam* mainParam = nullptr;
    Cparam* autoParam = nullptr;
    int barCount = 1;
    std::array<float, 2> levels {};
    float grValue = -80.0f;
    bool scaleLit;
    bool autoShown = false;

    std::unique_ptr<juce::Slider> mainSlider;
    std::unique_ptr<juce::Slider> autoSlider;
    FrameRepaint levelRepaint { *this };    // the level bars' changed rows, one repaint per frame
    std::array<std::unique_ptr<xMeter>, 2> levelBars;
    std::unique_ptr<xMeter> grBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mFader)
};
