#pragma once

#include "controls/meters/Meter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The right-hand column of the channel pages: a level meter of the shown channel's output
    and the channel's default name under it (a user name never shows here). The page feeds it
    the selected channel's values of meter bank 0. Message thread only. */
class ChannelOutputField : public juce::Component
{
public:
    ChannelOutputField (juce::Component* owner, int channel);
    ~ChannelOutputField() override;

    /** Shows another channel: one bar or two by the stereo rule, the meter emptied and laid
        out again. */
    void setChannel (int channel);

    /** The eight values of meter bank 0: bar 0 from value 4, bar 1 (stereo channels) from 5. */
    void setLevels (const MeterValue* values);

    int getChannel() const noexcept { return channel; }
    gMeter& getMeter() noexcept { return *meter; }
    juce::Component* getOwner() const noexcept { return owner; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Component* owner;
    std::unique_ptr<gMeter> meter;
    int channel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelOutputField)
};
