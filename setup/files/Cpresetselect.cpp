/*
 * Builds the preset menu shown in a call-out: two buttons whose texts and actions depend on the
 * mode (0 save, 1 load) and the channel area page given at construction. showTexts sets the texts
 * on every layout. buttonClicked runs the matching saver or loader, or the preset store's channel
 * preset saver, then closes the call-out if the panel still exists. In save mode the page picks a
 * ChannelPresetRow, whose kind decides which section of the selected strip is written.
 */
#include "Cpresetselect.h"

#include "PresetStore.h"
#include "SceneFiles.h"

namespace
{
    constexpr int saveMode = 0;
    constexpr int loadMode = 1;

    // Shared by pages 0, 1, 8 and 9, and returned by rowForTab for any page outside 0-9.
    const Cpresetselect::ChannelPresetRow completeChannel { "Save channel preset", "Save complete channel preset...", 1 };

    /** By channel area page: "Mixer", "Channel", "Input", "Gate", "EQ", "Comp", "Sends", "Main",
        "FX", "Meter". The pages without a section of their own save the complete channel. */
    const Cpresetselect::ChannelPresetRow channelPresetRows[10] =
    {
        completeChannel,
        completeChannel,
        { "Save input/src preset",  "Save input/source preset...", 2 },
        { "Save gate preset",       "Save gate preset...",         3 },
        { "Save EQ preset",         "Save EQ preset...",           4 },
        { "Save compressor preset", "Save compressor preset...",   5 },
        { "Save sends preset",      "Save sends preset...",        6 },
        { "Save output preset",     "Save output preset...",       7 },
        completeChannel,
        completeChannel,
    };

    // Sets and repaints only on a change, so the repeated calls from resized leave a button with
    // the right text alone.
    void setTextIfOther (juce::Button& button, const juce::String& text)
    {
        if (button.getButtonText() != text)
        {
            button.setButtonText (text);
            button.repaint();
        }
    }
}

const Cpresetselect::ChannelPresetRow& Cpresetselect::rowForTab (int tab) noexcept
{
    // Example: tab 4 gives the EQ row, kind 4; tab 12 or -1 gives the complete channel, kind 1.
    return tab >= 0 && tab < 10 ? channelPresetRows[tab] : completeChannel;
}

Cpresetselect::Cpresetselect (int modeToUse, int tabShown)
    : mode (modeToUse), tab (tabShown)
{
    for (auto* button : { &sceneButton, &channelPresetButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    setSize (panelWidth, panelHeight);
}

Cpresetselect::~Cpresetselect() = default;

void Cpresetselect::open (int mode, int tab, juce::Rectangle<int> screenArea)
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<Cpresetselect> (mode, tab), screenArea, nullptr);
}

void Cpresetselect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}

void Cpresetselect::resized()
{
    sceneButton.setBounds (2, 3, getWidth() - 4, 26);
    channelPresetButton.setBounds (2, 35, getWidth() - 4, 26);
    // Texts are set here rather than in the constructor; a mode other than 0 or 1 leaves them as
    // the buttons were made.
    showTexts();
}

void Cpresetselect::showTexts()
{
    if (mode == saveMode)
    {
        setTextIfOther (sceneButton, "Save as scene");
        setTextIfOther (channelPresetButton, rowForTab (tab).saveText);
    }
    else if (mode == loadMode)
    {
        setTextIfOther (sceneButton, "Load scene");
        setTextIfOther (channelPresetButton, "Load channel preset");
    }
}

void Cpresetselect::buttonClicked (juce::Button* button)
{
    // The savers and loaders run modal file dialogs and boxes; while one is open the call-out
    // may be dismissed (a click elsewhere, the program closing), which deletes this panel.
    juce::Component::SafePointer<Cpresetselect> self (this);

    if (button == &sceneButton)
    {
        if (mode == saveMode)
            saveScene();
        else if (mode == loadMode)
            loadScene();
    }
    else if (button == &channelPresetButton)
    {
        if (mode == saveMode)
        {
            const auto& row = rowForTab (tab);

            // Without a store nothing is saved, but the menu still closes below.
            if (presetStore != nullptr)
                presetStore->saveChannelPreset (row.kind, row.dialogTitle);
        }
        else if (mode == loadMode)
        {
            loadChannelPreset();
        }
    }
    else
    {
        // A click from any other button returns before the close, leaving the menu open.
        return;
    }

    // The SafePointer turns null when the call-out was dismissed during a dialog and deleted this
    // panel; touching members then would use freed memory.
    if (self == nullptr)
        return;

    // Any mode, even one that ran nothing, reaches this close once a known button was clicked.
    if (auto* parent = self->getParentComponent())
        parent->exitModalState (0);
}
