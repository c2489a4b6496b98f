/*
 * Checks two shell modules and the GUI scale picker against the shared preference trees. Each test
 * builds the panel or module inside a ControlHarness, drives it with clicks, key presses or tab
 * changes, and then reads the result back from the trees: the guiscale parameter, the routing
 * scope parameters, or the setup module's copy of the mixer preferences. The routing and setup
 * tests also check which tabs exist for a model class, which tab icon is toggled, and how
 * Shift+arrow keys move between tabs.
 */
#include "app/GuiScaleSelect.h"
#include "app/RoutingModule.h"
#include "app/SetupModule.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "tests/support/ControlHarness.h"
#include "tests/support/Gestures.h"
#include "tests/support/Scopes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
    // Goes through the global mixerTree, so it needs a harness that has built the tree first.
    Cparam& scalePreference() { return *mixerTree->localPrefs->guiscale; }

    // Compares pointers only, so an entry counts when it refers to that exact parameter object,
    // whatever value it carries.
    bool shellModulesPosted (const std::vector<ChangeEntry>& entries, const void* what)
    {
        return std::any_of (entries.begin(), entries.end(), [what] (const ChangeEntry& e) { return e.data == what; });
    }

    // Finds the button by its visible text among the panel's direct children; nested children are
    // not searched.
    juce::Button& scaleButton (GuiScaleSelect& panel, const juce::String& text)
    {
        for (auto* child : panel.getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (child); b != nullptr && b->getButtonText() == text)
                return *b;

        // ADD_FAILURE is non-fatal, so the test goes on after a missing button is reported.
        ADD_FAILURE() << "no button " << text;
        return *dynamic_cast<juce::Button*> (panel.getChildren()[0]);
    }

    juce::StringArray tabNames (juce::TabbedComponent& tabs)
    {
        return tabs.getTabNames();
    }

}

TEST (GuiScaleSelectTest, AFactorChosenAgainIsPostedAgainAndKeepsTheStandardSize)
{
    ControlHarness bench (1400, 900);
    juce::Component owner;
    owner.setSize (1300, 800);
    auto& panel = bench.add<GuiScaleSelect> ({ 0, 0, 72, 204 }, &owner);

    gestures::click (scaleButton (panel, "Medium"));
    const auto mediumStep = scalePreference().getIndex();
    EXPECT_NEAR (scalePreference().getDisplayValue(), GuiScaleSelect::factors[1], 1.0e-4);
    EXPECT_TRUE (shellModulesPosted (bench.takePosted(), &scalePreference()));
    // 1154 x 712 is the standard content size; the owner is set to it even though it started at
    // 1300 x 800.
    EXPECT_EQ (owner.getBounds().getWidth(), 1154);
    EXPECT_EQ (owner.getBounds().getHeight(), 712);

    // Medium is stored quantised, so only the step says it is chosen already: the change is
    // posted again, and the handler scales the standard-size content anew.
    for (const auto* text : { "Medium", "High", "High", "Standard", "Standard", "Ultra", "Ultra" })
    {
        SCOPED_TRACE (text);
        // Shrinking the owner before each click shows that every click, repeated or not, sets the
        // owner back to the standard size.
        owner.setSize (900, 600);
        gestures::click (scaleButton (panel, text));
        EXPECT_TRUE (shellModulesPosted (bench.takePosted(), &scalePreference()));
        EXPECT_EQ (owner.getWidth(), 1154);
        EXPECT_EQ (owner.getHeight(), 712);
    }

    // The last button clicked is "Ultra", so its factor is the one left in the preference.
    EXPECT_FLOAT_EQ (scalePreference().getDisplayValue(), 2.0f);
    EXPECT_NE (mediumStep, scalePreference().getIndex());
}

TEST (GuiScaleSelectTest, FittingNeverGoesBelowHalfSize)
{
    ControlHarness bench;
    juce::Component owner;
    auto& panel = bench.add<GuiScaleSelect> ({ 0, 0, 72, 204 }, &owner);
    // The expected factors are the window size divided by the standard size, which holds only
    // while the desktop scale is 1.
    ASSERT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), 1.0f);

    // Width cases divide by 1154 and height cases by 712: 500 / 1154 is about 0.43 and is raised
    // to 0.5; 577 / 1154 is exactly 0.5; 1068 / 712 is 1.5.
    const struct { const char* button; int width, height; float expected; } cases[] =
    {
        { "Window Width",  500, 900, 0.5f },
        { "Window Width",  577, 900, 0.5f },
        { "Window Width",  1500, 300, 1500.0f / 1154.0f },
        { "Window Height", 2000, 356, 0.5f },
        { "Window Height", 100, 1068, 1.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.button) + " " + juce::String (c.width) + " x " + juce::String (c.height));
        owner.setSize (c.width, c.height);
        gestures::click (scaleButton (panel, c.button));
        EXPECT_NEAR (scalePreference().getDisplayValue(), c.expected, 1.0e-4);
        EXPECT_EQ (owner.getWidth(), c.width);
    }
}

TEST (ShellModulesTest, RoutingTabsFollowTheModelClass)
{
    // Model classes 0 and 1 get all six route kinds; classes 2 and 3 keep only kinds 0, 4 and 5.
    EXPECT_EQ (RoutingModule::tabKinds (0), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (RoutingModule::tabKinds (1), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (RoutingModule::tabKinds (2), (std::vector<int> { 0, 4, 5 }));
    EXPECT_EQ (RoutingModule::tabKinds (3), (std::vector<int> { 0, 4, 5 }));

    ControlHarness bench (900, 600);

    {
        // The inner block ends this scope before the class-3 scope below is opened.
        const ModelClassScope big (1);
        RoutingModule module;
        EXPECT_EQ (tabNames (module.tabs()),
                   juce::StringArray ({ "Input", "USB Returns", "USB Sends", "Braidlink", "Aux Out", "Main Out" }));
    }

    // Under class 3, tab index 1 is "Aux Out" (kind 4) and index 2 is "Main Out" (kind 5).
    const ModelClassScope small (3);
    RoutingModule module;
    bench.place (module, { 0, 0, 880, 558 });
    EXPECT_EQ (tabNames (module.tabs()), juce::StringArray ({ "Input", "Aux Out", "Main Out" }));

    auto& routing = *bench.local().routing;
    // Sets a non-zero value first, so the later check shows that the tab click reset it to 0.
    routing.routtapsel->setIndex (4);

    // Choosing "Aux Out" marks its section for the presets and clears the five others.
    gestures::click (*module.tabs().icon (1));
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 1);
    EXPECT_EQ (routing.routtapsel->getIndex(), 0);

    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ (routing.recalscope[kind]->getIndex(), kind == 4 ? 1 : 0) << "kind " << kind;

    EXPECT_TRUE (module.tabs().icon (1)->getToggleState());
    EXPECT_FALSE (module.tabs().icon (0)->getToggleState());

    // Shift+Right on the last tab and Shift+Left on the first are consumed and move nothing.
    const juce::KeyPress right (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
    const juce::KeyPress left (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE (module.keyPressed (right));
    // Moving to the last tab by key marks its kind, 5, in recalscope in the same way a click does.
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 2);
    EXPECT_EQ (routing.recalscope[5]->getIndex(), 1);
    EXPECT_TRUE (module.keyPressed (right));
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 2);
    // Only Shift alone triggers tab moves: a plain Right, or Right with Ctrl+Shift, is left
    // unhandled.
    EXPECT_FALSE (module.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_FALSE (module.keyPressed (juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 2);

    // The save button is tied to the module's right edge: with width 880 its x is 812.
    EXPECT_EQ (module.saveButtonForTest().getBounds(), juce::Rectangle<int> (880 - 68, 2, 30, 30));
}

TEST (ShellModulesTest, EveryTabChangeOfTheSetupModuleTakesTheMixerPreferencesAfresh)
{
    ControlHarness bench (700, 500);
    SetupModule module;
    bench.place (module, { 0, 0, 600, 416 });

    EXPECT_EQ (tabNames (module.tabs()),
               juce::StringArray ({ "Connection", "AP", "WLAN", "LAN", "Audio/Midi", "Monitor", "GUI Prefs" }));
    EXPECT_TRUE (module.tabs().icon (0)->getToggleState());
    // The tab component is inset 2 pixels on every side, so 600 x 416 gives 596 x 412.
    EXPECT_EQ (module.tabs().getBounds(), juce::Rectangle<int> (2, 2, 596, 412));

    // The setup module keeps its own copy of the preferences; clockrate is compared between that
    // copy and the mixer's original.
    auto& copy = *dynamic_cast<Cprefs*> (bench.local().setup->prefs);
    auto& mixerPrefs = *bench.mixer().prefs;
    auto* mixerClock = mixerPrefs.clockrate;
    auto* copyClock = copy.clockrate;

    // Flips the copy away from the mixer's value, so each later inStep() can only pass if the tab
    // change copied the value again.
    const auto changeCopy = [&] { copyClock->setIndex (mixerClock->getIndex() == 0 ? 1 : 0); };
    const auto inStep = [&] { return copyClock->getIndex() == mixerClock->getIndex(); };

    changeCopy();
    ASSERT_FALSE (inStep());
    gestures::click (*module.tabs().icon (3));                 // by the icon
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 3);
    EXPECT_TRUE (inStep());

    changeCopy();
    const juce::KeyPress right (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE (module.keyPressed (right));                   // by the keys
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 4);
    EXPECT_TRUE (inStep());

    // Exactly one icon, the one for the current tab, shows as toggled.
    for (int i = 0; i < SetupModule::tabCount; ++i)
        EXPECT_EQ (module.tabs().icon (i)->getToggleState(), i == 4) << "icon " << i;

    changeCopy();
    module.tabs().setCurrentTabIndex (0);                      // by the tab button
    EXPECT_TRUE (inStep());
    EXPECT_TRUE (module.tabs().icon (0)->getToggleState());

    const juce::KeyPress left (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0);
    // The module is already on tab 0, so this key press is consumed and nothing moves.
    EXPECT_TRUE (module.keyPressed (left));
    EXPECT_EQ (module.tabs().getCurrentTabIndex(), 0);
}
