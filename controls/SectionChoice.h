#pragma once

#include "controls/tButton.h"
#include "controls/xButton.h"

#include <functional>
#include <memory>
#include <vector>

class Cparam;

/** The part of a call-out panel that chooses sections: one tick box per section, bound to the
    section's local flag so that the choice outlives the panel, and "Select All", which ticks or
    clears every flag. It adds its buttons to the panel given; the panel places them. */
class SectionChoice : private juce::Button::Listener
{
public:
    /** flagOf gives section k's flag (null while the trees are missing). */
    SectionChoice (juce::Component& panel, const std::vector<const char*>& captions,
                   std::function<Cparam* (int)> flagOf, juce::Colour onColour);
    ~SectionChoice() override;

    /** The tick boxes from top, one every 22 pixels, and "Select All" at the panel's bottom. */
    void place (int top, int panelWidth, int panelHeight);

    /** True when at least one section's flag is set. */
    bool anyTicked() const;

    tButton& getBox (int section) { return *boxes[(size_t) section]; }
    xButton& getSelectAllButton() noexcept { return selectAllButton; }

private:
    void buttonClicked (juce::Button*) override;

    std::function<Cparam* (int)> flagOf;
    xButton selectAllButton;
    std::vector<std::unique_ptr<tButton>> boxes;

    JUCE_DECLARE_NON_COPYABLE (SectionChoice)
};
