/*
 * Builds the "I/O Preset" call-out panel: a title, a Load button and a SectionChoice whose six
 * tick boxes read and write the local routing node's recalscope flags through sectionFlag. Load
 * only calls the loader passed in when at least one section is ticked.
 */
#include "RoutingPresetSelect.h"

#include "model/local/LocalTree.h"

namespace
{
    const char* const sectionCaptions[RoutingPresetSelect::sectionCount] =
    {
        "Input", "USB Returns", "USB Sends", "Braidlink", "Aux Out", "Main Out"
    };

    // Gives the flag behind tick box section, or null while the local tree or its routing node
    // does not exist yet.
    Cparam* sectionFlag (int section)
    {
        if (localTree == nullptr || localTree->routing == nullptr)
            return nullptr;

        return localTree->routing->recalscope[section];
    }

    const juce::Colour onColour (0xff42f2e8);
}

RoutingPresetSelect::RoutingPresetSelect (std::function<void()> loadRoutingScene)
    : loadButton ("xButton", onColour),
      sections (*this, { std::begin (sectionCaptions), std::end (sectionCaptions) }, sectionFlag, onColour),
      loader (std::move (loadRoutingScene))
{
    loadButton.setButtonText ("Load");
    loadButton.addListener (this);
    addAndMakeVisible (loadButton);

    // The size is set here so the call-out can fit the panel before it is shown.
    setSize (panelWidth, panelHeight);
}

RoutingPresetSelect::~RoutingPresetSelect() = default;

void RoutingPresetSelect::open (std::function<void()> loadRoutingScene, juce::Rectangle<int> screenArea)
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<RoutingPresetSelect> (std::move (loadRoutingScene)),
                                            screenArea, nullptr);
}

void RoutingPresetSelect::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));
    g.setColour (juce::Colour (0xffaaaaaa));
    g.drawText ("I/O Preset", 2, 2, getWidth() - 4, 18, juce::Justification::centred, true);
}

void RoutingPresetSelect::resized()
{
    const int w = getWidth();
    // The title occupies 0-20 pixels, the Load button 20-46, and the section boxes everything from
    // 46 to the bottom.
    loadButton.setBounds (2, 20, w - 4, 26);
    sections.place (46, w, getHeight());
}

void RoutingPresetSelect::buttonClicked (juce::Button* button)
{
    // With no section ticked there is nothing to take from a file, so none is asked for.
    if (button == &loadButton && sections.anyTicked() && loader != nullptr)
        loader();
}
