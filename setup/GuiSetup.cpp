/*
 * Shows the GUI preferences as tick boxes, each bound to one local preference parameter and
 * refreshed through the binding set, plus two command buttons for the shortcut editor and the
 * window reset. Positions come from a placement table applied on resize, labels are painted from a
 * fixed text table, and handleMessage keeps the boxes in step with preference changes.
 */
#include "GuiSetup.h"

#include "KeymapEditor.h"
#include "SetupPageLook.h"

#include "link/OscSub.h"
#include "model/local/LocalSetup.h"
#include "model/local/LocalTree.h"
#include "model/mixer/LocalPrefs.h"
#include "model/mixer/MixerTree.h"
#include "model/services/Dialogs.h"

namespace
{
    using setuplook::Text;

    // Label rows are 30 pixels apart, each about 2 pixels above the boxes of its row, e.g. "Fader
    // Mode" at y 138 beside the boxes at y 140.
    const Text guiSetupTexts[] = {
        { "GUI / Display Preferences:", { 30, 15, 220, 30 }, true },
        { "Sends Taps", { 50, 48, 160, 30 } },
        { "Auto Select", { 50, 78, 160, 30 } },
        { "Solo Mode", { 50, 108, 160, 30 } },
        { "Fader Mode", { 50, 138, 160, 30 } },
        { "Update Rate", { 50, 168, 160, 30 } },
        { "Window Mode", { 50, 198, 160, 30 } },
        { "Bus Buttons", { 50, 228, 160, 30 } },
        { "Confirm Pop-Ups", { 50, 258, 160, 30 } },
        { "Always on Top", { 50, 288, 160, 30 } },
    };

    // With toggling off, the buttons stay momentary and only report their clicks to buttonClicked.
    void setUpCommandButton (xButton& b, const char* text)
    {
        b.setButtonText (text);
        b.setClickingTogglesState (false);
    }
}

GuiSetup::GuiSetup()
{
    // The mixer tree must already exist when the page is built.
    auto& prefs = *mixerTree->localPrefs;

    setUpCommandButton (shortcutKeys, "Shortcut Keys");
    setUpCommandButton (initialize, "Initialize");
    shortcutKeys.addListener (this);
    initialize.addListener (this);

    // Adding the box to the bindings is what lets refreshFor update it when its parameter changes.
    const auto bind = [this] (tButton& box, Cparam* param)
    {
        addAndMakeVisible (box);
        box.setParam (param);
        bindings.add (&box);
    };

    bind (sendsLink, prefs.sendslink);
    bind (fineFader, prefs.fdrfine);
    bind (windowRestore, prefs.winrestore);

    // Box i is bound to element i of the matching preference array.
    for (size_t i = 0; i < onTopBoxes.size(); ++i)
        bind (onTopBoxes[i], prefs.winontop[i]);

    for (size_t i = 0; i < autoSelectBoxes.size(); ++i)
        bind (autoSelectBoxes[i], prefs.autosel[i]);

    for (size_t i = 0; i < confirmBoxes.size(); ++i)
        bind (confirmBoxes[i], prefs.confirm[i]);

    for (size_t i = 0; i < updateRateBoxes.size(); ++i)
        bind (updateRateBoxes[i], prefs.updrate[i]);

    bind (busNames, prefs.busnames);
    bind (mouseWheel, prefs.mousewheeloff);

    // The command buttons have no parameter, so they stay out of the bindings.
    addAndMakeVisible (shortcutKeys);
    addAndMakeVisible (initialize);

    placements = {
        { &sendsLink, 150, 50, 320, 26 },
        { &autoSelectBoxes[0], 150, 80, 160, 26 },
        { &autoSelectBoxes[1], 318, 80, 160, 26 },
        { &autoSelectBoxes[2], 150, 110, 160, 26 },
        { &fineFader, 150, 140, 160, 26 },
        { &mouseWheel, 318, 140, 160, 26 },
        { &updateRateBoxes[0], 150, 170, 160, 26 },
        { &updateRateBoxes[1], 318, 170, 160, 26 },
        { &windowRestore, 150, 200, 320, 26 },
        { &busNames, 150, 230, 160, 26 },
        { &confirmBoxes[0], 150, 260, 100, 26 },
        { &confirmBoxes[1], 234, 260, 150, 26 },
        { &confirmBoxes[2], 402, 260, 150, 26 },
        { &shortcutKeys, 480, 12, 100, 26 },
        { &initialize, 480, 200, 100, 26 },
    };

    // Ten on-top boxes in two rows of five, 84 pixels apart: box 7 (i = 2) sits at x 318, y 310.
    for (int i = 0; i < 5; ++i)
    {
        placements.add (&onTopBoxes[(size_t) i], 150 + 84 * i, 290, 90, 26);
        placements.add (&onTopBoxes[(size_t) i + 5], 150 + 84 * i, 310, 90, 26);
    }

    setSize (pageWidth, pageHeight);
}

GuiSetup::~GuiSetup() = default;

void GuiSetup::buttonClicked (juce::Button* button)
{
    if (button == &initialize)
        askToInitializeWindows();
    else if (button == &shortcutKeys)
        openKeymapEditor();
}

void GuiSetup::askToInitializeWindows()
{
    DialogRequest request;
    request.title = "Initialize windows?";
    request.text = "Utility windows will be closed.";
    // Index 0 is the first button, Ok; Cancel leaves the windows alone.
    request.buttons = { "Ok", "Cancel" };
    request.icon = DialogRequest::Icon::question;

    // The main section answers the switch by laying the windows out afresh.
    if (dialogs().ask (request) == 0 && localTree != nullptr)
        localTree->setup->closewindows->setIndex (1);
}

void GuiSetup::openKeymapEditor()
{
    auto* mappings = keyMappingsInUse();

    if (mappings == nullptr)
        return;

    auto editor = std::make_unique<KeymapEditor> (*mappings);
    editor->setSize (KeymapEditor::editorWidth, KeymapEditor::editorHeight);
    // The call-out box takes ownership of the editor and, with no parent given, shows on the
    // desktop beside the button.
    juce::CallOutBox::launchAsynchronously (std::move (editor), shortcutKeys.getScreenBounds(), nullptr);
}

bool GuiSetup::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind != changeLocal || entry.group != kindLocalPrefs)
        return false;

    bindings.refreshFor (entry);

    const auto& rates = mixerTree->localPrefs->updrate;

    // A change of either update rate renews the active bank subscriptions; with no link present
    // nothing is renewed.
    if ((entry.data == rates[0] || entry.data == rates[1]) && oscSub != nullptr)
        oscSub->resubscribeActiveBanks();

    return false;
}

void GuiSetup::resized()
{
    placements.apply();
}

void GuiSetup::paint (juce::Graphics& g)
{
    setuplook::fillWell (g, *this);
    setuplook::drawTexts (g, guiSetupTexts);
}
