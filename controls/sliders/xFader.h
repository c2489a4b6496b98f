#pragma once

#include "BoundSlider.h"
#include "controls/ControlClock.h"

/** A bound linear fader: vertical, or horizontal for style 1; style 2 is vertical with a
    transparent thumb, the invisible mouse layer of the image fader.

    Drags are relative (a click away from the thumb does not jump the value); holding Ctrl or Alt
    while dragging switches to velocity dragging (sensitivity 0.2, threshold 1 pixel, offset 0).
    Besides its own bubble the fader opens the framework's value popup while dragged and while
    hovered; a hovered popup closes after 2 s without a move, timed on the control clock. */
class xFader : public BoundSlider
{
public:
    explicit xFader (int style = 0, ControlClock& clock = ControlClock::framework());

    /** The component name every fader starts with. It names the control, not what it edits, so
        the look and feel never shows it as a caption. */
    static constexpr const char* componentName = "xFader";
    ~xFader() override;

    /** Binds: range 0 to step count - 1, the index as value (no notification), visible. Null
        only unbinds; range and value stay. */
    void setParam (Cparam* p);

    int getStyle() const noexcept { return style; }

    static constexpr int hoverTimeoutMs = 2000;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;

protected:
    /** Closes the framework's popup too. */
    void pointerLeft() override;

private:
    struct HoverTimeout : juce::Timer
    {
        explicit HoverTimeout (xFader& f) : fader (f) {}
        void timerCallback() override;
        xFader& fader;
    };

    /** Restarts the hover time-out while the framework's popup is open. */
    void restartHoverTimeout();

    /** Closes the framework's popup, if one is open. */
    void closeFrameworkPopup();

    const int style;
    ControlClock& clock;
    HoverTimeout hoverTimeout { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xFader)
};
