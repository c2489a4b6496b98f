/*
 * Builds one toggle button per DCA, with its text coloured from that DCA's config. Each layout
 * lights the button matching the local preference activedca. A click writes that preference and
 * closes the holding panel.
 */
#include "UserDcaSelect.h"

#include "SelectorPanel.h"
#include "StripPalette.h"
#include "model/mixer/MixerTree.h"

namespace
{
    juce::Colour dcaColour (int32_t dca)
    {
        // Falls back to palette entry 0 when the DCA has no config or no colour.
        auto* config = mixerTree->dcas[dca]->config;
        return stripPaletteColour (config != nullptr && config->color != nullptr ? (int) config->color->getIndex() : 0);
    }
}

UserDcaSelect::UserDcaSelect (int32_t)
{
    for (int32_t i = 0; i < ChannelIndex::dcaCount; ++i)
    {
        auto& b = selectorPanel::addButton (*this, *this, buttons, "DCA " + juce::String (i + 1));
        b.setClickingTogglesState (true);
        b.setColour (juce::TextButton::textColourOnId, dcaColour (i));
        b.setColour (juce::TextButton::textColourOffId, dcaColour (i));
    }

    setAlwaysOnTop (true);
    setSize (182, 38);
}

UserDcaSelect::~UserDcaSelect() = default;

void UserDcaSelect::paint (juce::Graphics& g)
{
    g.fillAll (selectorPanel::fill);
}

void UserDcaSelect::resized()
{
    // The lit state is read from the preference on each layout and set without notification, so it
    // does not reach buttonClicked.
    const auto active = mixerTree->localPrefs->activedca->getIndex();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // Buttons are 43 pixels wide on a 45-pixel pitch starting at x 2.
        buttons[i]->setBounds (2 + 45 * (int) i, 3, 43, 32);
        buttons[i]->setToggleState ((int32_t) i == active, juce::dontSendNotification);
    }
}

void UserDcaSelect::buttonClicked (juce::Button* button)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].get() == button)
            mixerTree->localPrefs->activedca->setIndex ((int32_t) i);

    selectorPanel::closeHolder (*this);
}
