/*
 * A call-out menu built from one table of labels and openers. The button at index i runs entry i's
 * opener with the owner component, and any click then closes the holder. Labels, order and actions
 * stay matched only through the table's order.
 */
#include "Cutilityselect.h"

#include "SelectorPanel.h"
#include "WindowFunctions.h"
#include "model/queue/LinkState.h"
#include "model/services/Dialogs.h"

namespace
{
    struct UtilityEntry
    {
        const char* text;
        void (*open) (juce::Component* owner);
    };

    void openRta (juce::Component*)
    {
        // The analyser window opens only while the mixer link is connected; otherwise a warning
        // dialog is shown.
        if (osc::LinkState::isConnected())
            windowFunctions().openRtaWindow();
        else
            dialogs().tell ({ "RTA not available!", "Go online...", {}, DialogRequest::Icon::warning });
    }

    const UtilityEntry utilityEntries[] =
    {
        { "Meter",     [] (juce::Component*) { windowFunctions().openMeterWindow(); } },
        { "RTA",       openRta },
        { "Buses",     [] (juce::Component* o) { windowFunctions().openBusesWindow (o); } },
        { "DCAs",      [] (juce::Component* o) { windowFunctions().openDcasWindow (o); } },
        { "User 1",    [] (juce::Component* o) { windowFunctions().openUserWindow (o, 0); } },
        { "User 2",    [] (juce::Component* o) { windowFunctions().openUserWindow (o, 1); } },
        { "DCA Spill", [] (juce::Component* o) { windowFunctions().openDcaSpillWindow (o); } },
    };
}

Cutilityselect::Cutilityselect (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    // There is one button per entry, in table order, so a button's index is its entry's index.
    for (const auto& entry : utilityEntries)
        selectorPanel::addButton (*this, *this, buttons, entry.text);

    setSize (72, 224);
}

Cutilityselect::~Cutilityselect() = default;

void Cutilityselect::paint (juce::Graphics& g)
{
    g.fillAll (selectorPanel::fill);
}

void Cutilityselect::resized()
{
    for (size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setBounds (2, 3 + 32 * (int) i, juce::jmax (0, getWidth() - 4), 26);
}

void Cutilityselect::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == button)
            utilityEntries[i].open (owner);

    // The holder closes after every click, even one that matched no button.
    selectorPanel::closeHolder (*this);
}
