#pragma once

#include "model/queue/ChangeEntry.h"
#include "views/strips/ChannelStrip.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The strip panel of the DCAs window: the four DCA strips side by side. A new one is built at
    each opening of its window. Message thread only. */
class DcaSection : public juce::Component
{
public:
    static constexpr int dcaCount = 4;
    static constexpr int panelWidth = 192;
    static constexpr int panelHeight = 374;

    explicit DcaSection (juce::Component* owner);
    ~DcaSection() override;

    /** Rebinds the strips on any strip's config change, passes DCA, solo and preference changes
        to them and feeds their meters from bank 8; always false. */
    bool handleMessage (const ChangeEntry& entry);

    ChannelStrip& getStrip (int k) const { return *strips[(size_t) k]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Component* owner;
    std::array<std::unique_ptr<ChannelStrip>, dcaCount> strips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DcaSection)
};
