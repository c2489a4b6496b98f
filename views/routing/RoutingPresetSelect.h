#pragma once

#include "controls/SectionChoice.h"

#include <functional>

/** The "I/O Preset" panel of the In/Out window, shown in a call-out: six tick boxes choose the
    sections of a routing scene to take (input sources, USB return sources, USB sends, monitor
    network, aux outputs, main outputs), "Select All" ticks or clears them all, and "Load" runs
    the routing-scene loader when at least one is ticked. The ticks are the local routing node's
    "recalscope" flags, so they outlive the panel. */
class RoutingPresetSelect : public juce::Component,
                            public juce::Button::Listener
{
public:
    static constexpr int panelWidth = 100;
    static constexpr int panelHeight = 204;
    static constexpr int sectionCount = 6;

    /** loadRoutingScene asks for the file and loads the ticked sections of it; the shell gives
        its loader, which sits above this layer. */
    explicit RoutingPresetSelect (std::function<void()> loadRoutingScene);
    ~RoutingPresetSelect() override;

    /** Opens a panel in an asynchronous call-out pointing at screenArea, on the desktop; the
        call-out owns it. */
    static void open (std::function<void()> loadRoutingScene, juce::Rectangle<int> screenArea);

    xButton& getLoadButton() noexcept { return loadButton; }
    xButton& getSelectAllButton() noexcept { return sections.getSelectAllButton(); }
    tButton& getSectionBox (int section) { return sections.getBox (section); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    xButton loadButton;
    SectionChoice sections;
    std::function<void()> loader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingPresetSelect)
};
