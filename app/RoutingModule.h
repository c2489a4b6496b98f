#pragma once

#include "ModuleTabs.h"

#include <memory>

/** The content of the In/Out window: the routing pages of the model class as icon tabs (six, or
    three on the small models), which it never owns, and the buttons that save the routing as a
    file and open the I/O presets. A change of tab marks the section in view for the presets.
    Shift+Left/Right step through the tabs. */
class RoutingModule : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ChangeListener
{
public:
    /** Takes the pages from their holders; the tabs follow the model class in use now. */
    RoutingModule();
    ~RoutingModule() override;

    /** The routing page kinds of the tabs for a model class, in tab order. */
    static std::vector<int> tabKinds (int modelClass);

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void buttonClicked (juce::Button* button) override;

    /** The tab bar changed its current tab. */
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    ModuleTabs& tabs() noexcept { return *tabbed; }
    iButton& saveButtonForTest() noexcept { return saveButton; }
    iButton& presetButtonForTest() noexcept { return presetButton; }

private:
    iButton saveButton;
    iButton presetButton;
    std::vector<int> kinds;
    std::unique_ptr<ModuleTabs> tabbed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoutingModule)
};
