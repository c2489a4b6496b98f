/*
 * Builds one toggling tButton per caption, each bound to its section's flag from flagOf, plus a
 * toggling Select All button that sets every flag and box at once; place lays them out and
 * anyTicked reads the flags.
 */
#include "SectionChoice.h"

#include "model/node/Node.h"

SectionChoice::SectionChoice (juce::Component& panel, const std::vector<const char*>& captions,
                              std::function<Cparam* (int)> flags, juce::Colour onColour)
    : flagOf (std::move (flags)),
      selectAllButton ("xButton", onColour)
{
    selectAllButton.setButtonText ("Select All");
    selectAllButton.setClickingTogglesState (true);
    selectAllButton.addListener (this);
    panel.addAndMakeVisible (selectAllButton);

    for (int section = 0; section < (int) captions.size(); ++section)
    {
        boxes.push_back (std::make_unique<tButton> (captions[(size_t) section], 0));
        auto& box = *boxes.back();
        box.setClickingTogglesState (true);
        box.setParam (flagOf (section));
        panel.addAndMakeVisible (box);
    }
}

SectionChoice::~SectionChoice() = default;

void SectionChoice::place (int top, int panelWidth, int panelHeight)
{
    for (size_t section = 0; section < boxes.size(); ++section)
        boxes[section]->setBounds (6, top + 22 * (int) section, panelWidth - 4, 26);

    selectAllButton.setBounds (2, panelHeight - 24, panelWidth - 4, 22);
}

bool SectionChoice::anyTicked() const
{
    // A null flag counts as unticked.
    for (int section = 0; section < (int) boxes.size(); ++section)
        if (auto* flag = flagOf (section); flag != nullptr && flag->getIndex() != 0)
            return true;

    return false;
}

void SectionChoice::buttonClicked (juce::Button*)
{
    // Only Select All has this object as listener, so every call comes from it; its new toggle
    // state chooses 1 or 0 for all flags.
    const bool all = selectAllButton.getToggleState();

    for (int section = 0; section < (int) boxes.size(); ++section)
    {
        if (auto* flag = flagOf (section))
            flag->setIndex (all ? 1 : 0);

        // The box follows even when its flag is null, without notification.
        boxes[(size_t) section]->setToggleState (all, juce::dontSendNotification);
    }
}
