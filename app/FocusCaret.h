#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The text caret of every text field: it blinks while its field has the keyboard focus and
    sleeps otherwise.

    The framework's own caret restarts its blink timer each time its field places it, focused or
    not, and never stops it: with the program's hundred-odd fields that woke the idle program a
    few hundred times a second to hide carets that were already hidden. Message thread only. */
class FocusCaret : public juce::CaretComponent
{
public:
    static constexpr int blinkMs = 380;

    explicit FocusCaret (juce::Component* keyFocusOwner);
    ~FocusCaret() override;

    /** Placed where the field says; shown and blinking only while the field has the focus. */
    void setCaretPosition (const juce::Rectangle<int>& characterArea) override;

    /** Whether the blink timer runs (for tests). */
    bool isBlinking() const noexcept { return blinker.isTimerRunning(); }

private:
    struct Blinker : juce::Timer
    {
        explicit Blinker (FocusCaret& c) : caret (c) {}
        void timerCallback() override { caret.blink(); }
        FocusCaret& caret;
    };

    bool ownerHasFocus() const;
    bool shouldShow() const;
    void blink();

    juce::Component* owner;
    Blinker blinker { *this };

    JUCE_DECLARE_NON_COPYABLE (FocusCaret)
};
