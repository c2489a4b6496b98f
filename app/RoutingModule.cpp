/*
 * Shows the routing pages of the current model class as icon tabs and marks, in the local tree,
 * which routing section is in view. The kinds vector maps each tab index to its row in
 * routingTabs, and changeListenerCallback uses it to set one recalscope flag per kind. The save
 * and preset buttons sit on top of the tab bar.
 */
#include "RoutingModule.h"

#include "ShellHolders.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"
#include "setup/files/SceneFiles.h"
#include "views/routing/RoutingPresetSelect.h"

namespace
{
    struct RoutingTab
    {
        const char* caption;
        const char* icon;        // role prefix of the normal and selected images
        bool onSmallModels;      // model classes 2 and 3 have no USB and link pages
    };

    const RoutingTab routingTabs[6] =
    {
        { "Input",       "routingTab.inputs",  true },
        { "USB Returns", "routingTab.inputs",  false },
        { "USB Sends",   "routingTab.outputs", false },
        { "Braidlink",   "routingTab.outputs", false },
        { "Aux Out",     "routingTab.outputs", true },
        { "Main Out",    "routingTab.mainOut", true },
    };

    std::vector<ModuleTabs::Tab> tabsOf (const std::vector<int>& kinds)
    {
        std::vector<ModuleTabs::Tab> tabs;

        for (auto kind : kinds)
        {
            // The kind indexes both routingTabs and routingPages, so tab captions, icons and pages
            // all follow the same position.
            const auto& t = routingTabs[kind];
            tabs.push_back ({ t.caption, routingPages[kind].get(),
                              juce::String (t.icon) + ".normal", juce::String (t.icon) + ".selected" });
        }

        return tabs;
    }
}

std::vector<int> RoutingModule::tabKinds (int modelClass)
{
    std::vector<int> kinds;

    for (int kind = 0; kind < 6; ++kind)
        if (modelClass < 2 || routingTabs[kind].onSmallModels)
            kinds.push_back (kind);

    return kinds;
}

RoutingModule::RoutingModule()
    : kinds (tabKinds (currentModelClass.load())),
      tabbed (std::make_unique<ModuleTabs> (tabsOf (kinds)))
{
    setOpaque (true);

    for (auto* b : { &saveButton, &presetButton })
    {
        addAndMakeVisible (*b);
        b->addListener (this);
    }

    addAndMakeVisible (*tabbed);
    tabbed->setTabListener (this);
    tabbed->setColour (juce::TabbedComponent::backgroundColourId, juce::Colour (0x00000000));
    setSize (880, 558);
}

RoutingModule::~RoutingModule()
{
    // Cleared in the body because tabbed is destroyed only after it; a tab change during that
    // teardown then tells nobody.
    tabbed->setTabListener (nullptr);
}

void RoutingModule::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
    g.drawText ("I/O patching", getWidth() - 174, 4, 100, 16, juce::Justification::centredRight, true);
    g.drawText ("Presets", getWidth() - 174, 17, 100, 16, juce::Justification::centredRight, true);
}

void RoutingModule::resized()
{
    tabbed->setBounds (getLocalBounds());

    saveButton.setImages (Images::get ("routing.save.normal"), Images::get ("routing.save.pressed"));
    saveButton.setBounds (getWidth() - 68, 2, 30, 30);
    presetButton.setImages (Images::get ("routing.presets.normal"), Images::get ("routing.presets.pressed"));
    presetButton.setBounds (getWidth() - 34, 2, 30, 30);

    // The tabbed component covers the whole bounds, so the buttons are raised above it after each
    // layout.
    saveButton.toFront (false);
    presetButton.toFront (false);
}

bool RoutingModule::keyPressed (const juce::KeyPress& key)
{
    return tabbed->stepByKey (key);
}

void RoutingModule::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        saveRoutingScene();
    else if (button == &presetButton)
        RoutingPresetSelect::open (loadRoutingScene, presetButton.getScreenBounds());
}

void RoutingModule::changeListenerCallback (juce::ChangeBroadcaster*)
{
    const auto index = tabbed->getCurrentTabIndex();
    // An index outside the tabs gives -1, which leaves every recalscope flag at 0.
    const int kindInView = juce::isPositiveAndBelow (index, (int) kinds.size()) ? kinds[(size_t) index] : -1;

    if (localTree != nullptr)
    {
        auto& routing = *localTree->routing;
        routing.routtapsel->setIndex (0);

        // With class 3 and tab 1 in view, kind 4 gets 1 and the other five kinds get 0.
        for (int kind = 0; kind < 6; ++kind)
            routing.recalscope[kind]->setIndex (kind == kindInView ? 1 : 0);
    }

    // Lit here too, since the tab may have changed by its own tab button or a key rather than by
    // an icon.
    tabbed->lightIcon (index);
}
