#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** A radio group of up to 16 tick boxes that selects an option index: the box at the index's
    position is lit, and clicking a box sets the index to its position.

    A click on an unlit box makes the framework report two clicks, first for the box that goes
    off, then for the clicked one; the group passes over the first, so one click sets the index
    once. Clicking the lit box sets its own position again. Boxes lie in rows of cellSize pitch
    (vertical, 18 pixels high each) or in columns cellSize wide. A group asked for more than 16
    labels is built empty.
*/
class rButton : public juce::Component,
                public juce::Button::Listener,
                public BoundControl
{
public:
    static constexpr int32_t maxButtons = 16;

    rButton (bool vertical, const char* const* labels, int32_t count, int32_t cellSize, juce::Colour textColour);

    /** Binds, lights the box of the current index (when there is one) and becomes visible. */
    void setParam (Cparam* p);

    /** Lights the box of the current index; an index beyond the boxes leaves the lit box as it was. */
    void refresh() override;

    /** on: lights the current box and shows the group; off: turns every box off. Then enables or
        disables the whole group. */
    void setActive (bool on);

    void resized() override;
    void buttonClicked (juce::Button* b) override;

    int32_t getCount() const noexcept { return count; }
    juce::ToggleButton* getButton (int32_t position) const;

private:
    std::array<std::unique_ptr<juce::ToggleButton>, maxButtons> buttons;
    bool vertical;
    int32_t count;
    int32_t cellSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (rButton)
};
