#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The program's tooltip window, made only while the pointer is over a component that has a tip
    (or a tip still shows).

    The framework's tooltip window, for as long as it exists, asks the display where the pointer
    is some 18 times a second (its own timer and the desktop's mouse timer that its global mouse
    listener starts), wherever the pointer is and whatever it does. The program has few tips, so
    the windows report their pointer movements here instead and the tooltip window is made where
    a tip can show; it behaves as ever while it exists. One instance is shared by every window
    that holds a Watch. Message thread only. */
class HoverTooltips : private juce::MouseListener,
                      private juce::Timer
{
public:
    /** How long the tooltip window stays after the pointer left the last component with a tip. */
    static constexpr int lingerMs = 1000;

    HoverTooltips() = default;
    ~HoverTooltips() override;

    /** Serves tips in one window (the component and everything in it) for the Watch's lifetime. */
    class Watch
    {
    public:
        explicit Watch (juce::Component& window);
        ~Watch();

    private:
        juce::SharedResourcePointer<HoverTooltips> tooltips;
        juce::Component& window;

        JUCE_DECLARE_NON_COPYABLE (Watch)
    };

    /** Whether the tooltip window exists now. */
    bool hasTooltipWindow() const noexcept { return tooltipWindow != nullptr; }

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void timerCallback() override;

    void follow (juce::Component* underPointer);

    std::unique_ptr<juce::TooltipWindow> tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE (HoverTooltips)
};
