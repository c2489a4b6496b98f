#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Channel" page of the channel area: an overview of the selected channel.

    Its controls are not built yet: it has its place and its entry points, remembers the channel
    it was bound to, and draws only its name. */
class ChannelDetails : public juce::Component
{
public:
    explicit ChannelDetails (juce::Component* owner);
    ~ChannelDetails() override;

    /** Binds the page to a strip (any ChannelIndex). */
    void setChannel (int channel);
    int getChannel() const noexcept { return channel; }

    /** Takes one change entry; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    int channel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelDetails)
};
