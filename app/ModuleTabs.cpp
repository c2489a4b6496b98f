/*
 * Builds a tab bar whose tabs each carry an icon button, and keeps the icons, the current tab and
 * one outside listener in step. The constructor adds every page first, so tab button i belongs to
 * tabList entry i when the icons are attached. A click on an icon selects its tab through the bar,
 * which calls currentTabChanged, which tells the listener at once; Shift+Left/Right step the tab
 * the same way.
 */
#include "ModuleTabs.h"

#include "resources/Images.h"

ModuleTabs::ModuleTabs (const std::vector<Tab>& tabList)
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth (barDepth);

    for (const auto& tab : tabList)
        addTab (tab.caption, juce::Colour (0xff3e3e3e), tab.page, false);

    for (int i = 0; i < (int) tabList.size(); ++i)
    {
        auto icon = std::make_unique<iButton>();
        icon->setTriggeredOnMouseDown (true);
        icon->setImages (Images::get (tabList[(size_t) i].normalIcon), Images::get (tabList[(size_t) i].selectedIcon));
        icon->setSize (36, 36);
        icon->addListener (this);
        // The raw pointer is kept before release hands the icon to its tab button, which deletes
        // it with itself.
        icons.push_back (icon.get());

        auto* tabButton = getTabbedButtonBar().getTabButton (i);
        tabButton->setTriggeredOnMouseDown (true);
        tabButton->setExtraComponent (icon.release(), juce::TabBarButton::beforeText);
    }

    lightIcon (0);
}

ModuleTabs::~ModuleTabs() = default;

iButton* ModuleTabs::icon (int index) const
{
    return juce::isPositiveAndBelow (index, (int) icons.size()) ? icons[(size_t) index] : nullptr;
}

void ModuleTabs::buttonClicked (juce::Button* button)
{
    const auto found = std::find (icons.begin(), icons.end(), button);
    const int index = found == icons.end() ? 0 : (int) (found - icons.begin());

    if (found != icons.end())
        getTabbedButtonBar().setCurrentTabIndex (index);

    lightIcon (index);
}

void ModuleTabs::currentTabChanged (int, const juce::String&)
{
    // The bar's own change message comes later, on the next turn: the owner acts at once, so
    // the pages never show a tab whose preparation is still to come.
    if (tabListener != nullptr)
        tabListener->changeListenerCallback (&getTabbedButtonBar());
}

void ModuleTabs::lightIcon (int index)
{
    for (int i = 0; i < (int) icons.size(); ++i)
        icons[(size_t) i]->setToggleState (i == index, juce::dontSendNotification);
}

bool ModuleTabs::stepByKey (const juce::KeyPress& key)
{
    const auto shiftOnly = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

    // The modifiers must be exactly Shift, mouse buttons aside, so Ctrl+Shift+Left returns false
    // and is left to others.
    if (key.getModifiers().withoutMouseButtons() != shiftOnly
         || (key.getKeyCode() != juce::KeyPress::leftKey && key.getKeyCode() != juce::KeyPress::rightKey))
        return false;

    const int next = getCurrentTabIndex() + (key.getKeyCode() == juce::KeyPress::leftKey ? -1 : 1);

    // From tab 0, Left gives -1: no tab moves, yet the key still counts as handled.
    if (juce::isPositiveAndBelow (next, getNumTabs()))
        setCurrentTabIndex (next);

    return true;
}
