#pragma once

#include "model/queue/ChangeEntry.h"
#include "views/strips/MixerStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The "Mixer" tab of the channel area: the 21 mixer strips of the inputs and returns side by
    side. The channel area builds the strips with its own owner; the page shows them and hands
    each the entries it needs. Message thread only. */
class ChannelMixer : public juce::Component
{
public:
    static constexpr int stripCount = 21;

    explicit ChannelMixer (juce::Component* owner);
    ~ChannelMixer() override;

    /** Config, stereo-link and headamp entries go to every strip (a strip's gain may follow
        another strip's headamp, and its send bars every bus's link and colour); any other 'N'
        entry to the strip of its index; meter bank 6 to the inputs. Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** Rebinds every strip and reloads its EQ thumbnail. */
    void refresh();

    MixerStrip& getStrip (int i) noexcept { return *strips[(size_t) i]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Component* owner;
    std::array<std::unique_ptr<MixerStrip>, stripCount> strips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelMixer)
};
