#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class Cparam;

/** An invisible click area over one painted row of a chooser: it draws nothing itself. (The
    framework's button already is a settable tooltip client.) */
class tapButton : public juce::Button
{
public:
    tapButton();

    void paintButton (juce::Graphics&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tapButton)
};

/** The signal-tap chooser of one routing output, shown in a call-out: the eleven taps with
    their markers, the current one framed. A click sets the output's tap and closes the call-out. */
class TapSelector : public juce::Component,
                    public juce::Button::Listener
{
public:
    static constexpr int panelWidth = 136;
    static constexpr int panelHeight = 236;
    static constexpr int tapCount = 11;

    /** tap is the output's tap parameter; it outlives the chooser. */
    explicit TapSelector (Cparam& tap);
    ~TapSelector() override;

    /** Opens a chooser for tap in an asynchronous call-out pointing at screenArea, on the
        desktop; the call-out owns it. */
    static void open (Cparam& tap, juce::Rectangle<int> screenArea);

    int getCurrentTap() const noexcept { return currentTap; }
    Cparam& getTap() const noexcept { return tap; }
    juce::Button& getTapButton (int index) { return *buttons[(size_t) index]; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

private:
    std::vector<std::unique_ptr<tapButton>> buttons;
    Cparam& tap;
    int currentTap = 0;
    int rowHeight = 21;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TapSelector)
};
