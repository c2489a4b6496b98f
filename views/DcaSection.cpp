/*
 * Shows the four DCA strips, channels firstDca to firstDca + 3, side by side at the strip-panel
 * positions. handleMessage feeds their faders from meter group 1, bank 8, with value k going to
 * strip k. It rebinds all four on any strip config change and passes DCA, solo and preference
 * changes straight to them.
 */
#include "DcaSection.h"

#include "link/MeterBank.h"
#include "model/mixer/MixerTree.h"
#include "views/strips/StripPanelFrame.h"

namespace
{
    constexpr int dcaMeterGroup = 1;
    constexpr int dcaBank = 8;
}

DcaSection::DcaSection (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    setName ("DCA Section");

    for (int k = 0; k < dcaCount; ++k)
    {
        auto& strip = strips[(size_t) k];
        strip = std::make_unique<ChannelStrip> (owner, ChannelIndex::firstDca + k);
        strip->setChannel (ChannelIndex::firstDca + k);
        addAndMakeVisible (*strip);
    }

    setSize (panelWidth, panelHeight);
}

DcaSection::~DcaSection() = default;

bool DcaSection::handleMessage (const ChangeEntry& entry)
{
    if (entry.kind == changeMeter)
    {
        // A meter entry with no data, or from any other group or bank, is ignored.
        if (entry.group == dcaMeterGroup && entry.index == dcaBank && entry.data != nullptr)
        {
            const auto* values = static_cast<const MeterValue*> (entry.data);

            for (int k = 0; k < dcaCount; ++k)
                strips[(size_t) k]->fader.setLevel (0, values[k]);
        }

        return false;
    }

    if (entry.kind != changeLocal)
        return false;

    switch (entry.group)
    {
        case kindStripConfig:
            // Names, colours and the DCA buttons' looks are read again from the tree.
            for (int k = 0; k < dcaCount; ++k)
                strips[(size_t) k]->setChannel (ChannelIndex::firstDca + k);
            break;

        case kindDca:
        case kindSoloSwitches:
        case kindLocalPrefs:
            for (auto& strip : strips)
                strip->handleMessage (entry);
            break;

        default:
            break;
    }

    return false;
}

void DcaSection::paint (juce::Graphics& g)
{
    paintStripPanelFrame (g, *this);
}

void DcaSection::resized()
{
    // The panel keeps its fixed size, and each strip sits 2 px down at its strip-panel x.
    setSize (panelWidth, panelHeight);

    for (int k = 0; k < dcaCount; ++k)
        strips[(size_t) k]->setBounds (stripPanelX (k), 2, ChannelStrip::stripWidth, ChannelStrip::stripHeight);
}
