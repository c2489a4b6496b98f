#pragma once

#include "DynamicsPage.h"

#include "controls/rButton.h"

/** The "Comp" page of the channel area: the compressor of an input, bus or the main strip (its
    "dyn" node and side-chain filter): threshold, ratio, mix, gain, attack, hold, release, key
    filter, knee, mode, envelope, detector, key source (the main strip has none) and four
    presets. "Auto Time" on hides the time controls. Other channels hide the page. Message
    thread only. */
class ChannelCompressor : public DynamicsPage
{
public:
    /** The faders, left to right. */
    enum Fader { ratio, mix, gain, attack, hold, release, filterType, filterFrequency };

    explicit ChannelCompressor (juce::Component* owner);
    ~ChannelCompressor() override;

    void setChannel (int channel) override;

    void paint (juce::Graphics& g) override;

    bool isAutoTime() const noexcept { return autoTime; }

    rButton kneeSelector, modeSelector, envelopeSelector, detectorSelector;
    xButton autoSwitch;

protected:
    bool hasNode() const override;
    void reactToChange (const Cparam* p) override;
    void computeCurve() override;
    void placeOwn() override;

private:
    bool autoTime = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelCompressor)
};
