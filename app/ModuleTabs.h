#pragma once

#include "controls/iButton.h"

#include <vector>

/** The tab holder of the setup and In/Out modules: tabs at the top, each tab button carrying an
    icon before its caption; tab and icon both choose on mouse-down, and only the chosen tab's
    icon is lit. The pages are shown, never owned. */
class ModuleTabs : public juce::TabbedComponent,
                   public juce::Button::Listener
{
public:
    struct Tab
    {
        const char* caption;
        juce::Component* page;      // may be null while its page does not exist
        juce::String normalIcon;    // image roles
        juce::String selectedIcon;
    };

    explicit ModuleTabs (const std::vector<Tab>& tabs);
    ~ModuleTabs() override;

    /** The icon's position chooses that tab; an unknown button counts as position 0 and
        changes no tab. */
    void buttonClicked (juce::Button* button) override;

    /** Lights the icon of tab index only. */
    void lightIcon (int index);

    /** Shift+Left and Shift+Right step the current tab inside the tab count; true for exactly
        these two keys, also at the ends where nothing moves. */
    bool stepByKey (const juce::KeyPress& key);

    iButton* icon (int index) const;

    /** Told at once of every change of the current tab, by the tabs, the icons or the keys
        (not owned; null tells nobody). */
    void setTabListener (juce::ChangeListener* listener) noexcept { tabListener = listener; }

    void currentTabChanged (int newIndex, const juce::String& newName) override;

    static constexpr int barDepth = 36;

private:
    std::vector<iButton*> icons;   // owned by their tab buttons
    juce::ChangeListener* tabListener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleTabs)
};
