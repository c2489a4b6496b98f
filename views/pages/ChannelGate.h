#pragma once

#include "DynamicsPage.h"

#include "controls/rButton.h"

/** The "Gate" page of the channel area: the noise gate of an input channel (its "gate" node
    and side-chain filter): threshold, range, attack, hold, release, key filter, mode, key
    source and four presets, with the transfer, envelope and key-filter curves. Other channels
    hide the page. Message thread only. */
class ChannelGate : public DynamicsPage
{
public:
    /** The faders, left to right. */
    enum Fader { range, attack, hold, release, filterType, filterFrequency };

    explicit ChannelGate (juce::Component* owner);
    ~ChannelGate() override;

    void setChannel (int channel) override;

    void paint (juce::Graphics& g) override;

    rButton modeSelector;

protected:
    bool hasNode() const override;
    void computeCurve() override;
    void placeOwn() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelGate)
};
