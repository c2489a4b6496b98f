#pragma once

#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The graphic EQ page of the "EQ" tab, for the buses and the main strip.

    Its controls are not built yet: it has its place and its entry points, remembers the channel
    it was bound to, and draws only its name. */
class ChannelGeq : public juce::Component
{
public:
    explicit ChannelGeq (juce::Component* owner);
    ~ChannelGeq() override;

    /** Binds the page to a strip (any ChannelIndex). */
    void setChannel (int channel);
    int getChannel() const noexcept { return channel; }

    /** Takes one change entry; always false. */
    bool handleMessage (const ChangeEntry& entry);

    void paint (juce::Graphics& g) override;

private:
    int channel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelGeq)
};
