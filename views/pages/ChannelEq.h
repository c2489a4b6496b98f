#pragma once

#include "model/queue/ChangeEntry.h"
#include "views/pages/ChannelGeq.h"
#include "views/pages/ChannelPeq.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class Cparam;

/** The "EQ" tab of the channel area: the parametric and graphic EQ pages under sub-tabs on the
    right. Inputs and returns have only "PEQ"; buses and the main strip have "PEQ", "GEQ" and
    "FEQ", which choose the strip's EQ mode (0, 1, 2) and show the matching page; the effect sends
    have no EQ and no sub-tab. The sub-tabs are rebuilt as the shown strip changes kind.
    Message thread only. */
class ChannelEq : public juce::Component,
                  public juce::ChangeListener
{
public:
    explicit ChannelEq (juce::Component* owner);
    ~ChannelEq() override;

    void setChannel (int channel);

    /** The parametric page first; for buses and main a mode change selects its sub-tab, then the
        graphic page. Always false. */
    bool handleMessage (const ChangeEntry& entry);

    int getChannel() const noexcept { return channel; }
    juce::TabbedComponent& getTabs() noexcept { return *tabs; }
    ChannelPeq& getParametricPage() noexcept { return *parametric; }
    ChannelGeq& getGraphicPage() noexcept { return *graphic; }

    /** A sub-tab chosen on a bus or the main strip writes the strip's EQ mode. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool hasModes() const noexcept;
    Cparam* modeParam() const;
    void addPage (const char* name, juce::Component& page);

    juce::Component* owner;
    std::unique_ptr<ChannelPeq> parametric;
    std::unique_ptr<ChannelGeq> graphic;
    std::unique_ptr<juce::TabbedComponent> tabs;
    int channel = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelEq)
};
