#pragma once

#include "controls/meters/Meter.h"
#include "views/parts/NameField.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The left-hand column of the channel pages: the shown channel's name field (a press opens
    the name and colour editor), a level meter of the channel and its short label under it.
    The page binds it in its own setChannel and feeds it meter bank 0. Message thread only. */
class ChannelInputField : public juce::Component
{
public:
    /** The pages pass their owner and channel 0; the first name is read from strip channel
        (0-31). */
    ChannelInputField (juce::Component* owner, int channel);
    ~ChannelInputField() override;

    /** Shows another channel (0-35): its name and colour, one bar or two, meter emptied. */
    void setChannel (int channel);

    /** The eight values of meter bank 0: bar 0 from value 0, bar 1 (stereo channels) from 1. */
    void setLevels (const MeterValue* values);

    int getChannel() const noexcept { return channel; }
    NameField& getNameField() noexcept { return *nameField; }
    gMeter& getMeter() noexcept { return *meter; }
    juce::Component* getOwner() const noexcept { return owner; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Component* owner;
    std::unique_ptr<NameField> nameField;
    std::unique_ptr<gMeter> meter;
    int channel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelInputField)
};
