/*
 * Builds the paste panel: two caption lines naming the copied strip and the selected one, a Paste
 * button, and a SectionChoice whose six tick boxes read and write the local tree's pastescope
 * switches through sectionSwitch. A Paste click runs pasteChannel and then ends the modal state of
 * the call-out box that holds the panel.
 */
#include "Cpasteselect.h"

#include "ChannelClipboard.h"
#include "controls/StripCaptions.h"
#include "model/local/LocalTree.h"

namespace
{
    const char* const sectionCaptions[Cpasteselect::sectionCount] =
    {
        "Config", "Input", "Gate", "EQ", "Comp", "Sends/Out"
    };

    const juce::Colour onColour (0xff42f2e8);

    // Null while the local tree or its channel node is absent, so the section boxes then have no
    // switch to show.
    Cparam* sectionSwitch (int section)
    {
        if (localTree == nullptr || localTree->chan == nullptr)
            return nullptr;

        return localTree->chan->pastescope[section];
    }

    const char* shortName (int channel)
    {
        // Any index outside 0-31, such as the -1 for no copied strip, gives an empty name, so the
        // caption reads just "FROM: ".
        return channel >= 0 && channel < 32 ? stripShortNames[channel] : "";
    }
}

Cpasteselect::Cpasteselect (int sourceChannel)
    : source (sourceChannel),
      pasteButton ("xButton", onColour),
      sections (*this, { std::begin (sectionCaptions), std::end (sectionCaptions) }, sectionSwitch, onColour)
{
    pasteButton.setButtonText ("Paste");
    pasteButton.addListener (this);
    addAndMakeVisible (pasteButton);

    setSize (panelWidth, panelHeight);
}

Cpasteselect::~Cpasteselect() = default;

void Cpasteselect::open (int source, juce::Rectangle<int> screenArea)
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<Cpasteselect> (source), screenArea, nullptr);
}

juce::String Cpasteselect::getFromText() const
{
    return juce::String ("FROM: ") + shortName (source);
}

juce::String Cpasteselect::getToText() const
{
    // Read at each paint, so the caption follows the channel area's current selection rather than
    // the one when the panel opened.
    const int target = localTree != nullptr && localTree->chan != nullptr ? localTree->chan->selidx->getIndex() : -1;
    return juce::String ("TO: ") + shortName (target);
}

void Cpasteselect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.setColour (juce::Colour (0xffaaaaaa));
    g.drawText (getFromText(), 2, 2, getWidth() - 4, 18, juce::Justification::centred, true);
    g.drawText (getToText(), 2, 20, getWidth() - 4, 18, juce::Justification::centred, true);
}

void Cpasteselect::resized()
{
    const int w = getWidth();
    pasteButton.setBounds (2, 40, w - 4, 26);
    // The section boxes start at y 66, right under the Paste button (40 + 26).
    sections.place (66, w, getHeight());
}

void Cpasteselect::buttonClicked (juce::Button* button)
{
    if (button == &pasteButton)
    {
        // Pasting comes first; exitModalState then lets the call-out box close and delete this
        // panel.
        pasteChannel();

        if (auto* parent = getParentComponent())
            parent->exitModalState (0);
    }
}
