#include "RoutingPresetSelect.h"

#include "model/local/LocalTree.h"

namespace
{
    const char* const sectionCaptions[RoutingPresetSelect::sectionCount] =
    {
        "Input", "USB Returns", "USB Sends", "Braidlink", "Aux Out", "Main Out"
    };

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
      selectAllButton ("xButton", onColour),
      loader (std::move (loadRoutingScene))
{
    loadButton.setButtonText ("Load");
    loadButton.addListener (this);
    addAndMakeVisible (loadButton);

    selectAllButton.setButtonText ("Select All");
    selectAllButton.setClickingTogglesState (true);
    selectAllButton.addListener (this);
    addAndMakeVisible (selectAllButton);

    for (int section = 0; section < sectionCount; ++section)
    {
        sectionBoxes.push_back (std::make_unique<tButton> (sectionCaptions[section], 0));
        auto& box = *sectionBoxes.back();
        box.setClickingTogglesState (true);
        box.setParam (sectionFlag (section));
        addAndMakeVisible (box);
    }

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
    loadButton.setBounds (2, 20, w - 4, 26);

    for (int section = 0; section < sectionCount; ++section)
        sectionBoxes[(size_t) section]->setBounds (6, 46 + 22 * section, w - 4, 26);

    selectAllButton.setBounds (2, getHeight() - 24, w - 4, 22);
}

void RoutingPresetSelect::buttonClicked (juce::Button* button)
{
    if (button == &loadButton)
    {
        bool anyTaken = false;

        for (int section = 0; section < sectionCount; ++section)
            if (auto* flag = sectionFlag (section))
                anyTaken = anyTaken || flag->getIndex() != 0;

        // With no section ticked there is nothing to take from a file, so none is asked for.
        if (anyTaken && loader != nullptr)
            loader();

        return;
    }

    if (button == &selectAllButton)
    {
        const bool all = selectAllButton.getToggleState();

        for (int section = 0; section < sectionCount; ++section)
        {
            if (auto* flag = sectionFlag (section))
                flag->setIndex (all ? 1 : 0);

            sectionBoxes[(size_t) section]->setToggleState (all, juce::dontSendNotification);
        }
    }
}
