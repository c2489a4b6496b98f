/*
 * Builds the left column of each channel page: a name field and a level meter for one channel,
 * with the channel's default label drawn near the bottom. The constructor reads the first name
 * from the mixer tree. setChannel hands the channel to the name field, switches the meter between
 * one and two bars and empties it. setLevels feeds the bars from a meter block.
 */
#include "ChannelInputField.h"

#include "views/parts/ChannelNames.h"

#include "model/mixer/MixerTree.h"

namespace
{
    /** The name of strip channel, or a blank when it has none (the header's first text). */
    juce::String firstText (int channel)
    {
        // A missing tree or a channel outside the strips falls through to the blank.
        if (mixerTree != nullptr && channel >= 0 && channel < ChannelIndex::stripCount)
        {
            auto* strip = mixerTree->channels[channel];

            if (strip != nullptr && strip->config != nullptr && strip->config->name != nullptr)
            {
                const juce::String own (strip->config->name->getString());

                // An empty stored name also falls back to the blank, so the function never returns
                // empty text.
                if (own.isNotEmpty())
                    return own;
            }
        }

        return " ";
    }
}

ChannelInputField::ChannelInputField (juce::Component* ownerComponent, int channelIndex)
    : owner (ownerComponent),
      nameField (std::make_unique<NameField> (channelIndex, 0, true)),
      meter (std::make_unique<gMeter> (0)),
      channel (channelIndex)
{
    nameField->setText (firstText (channelIndex));
    nameField->setColourIndex (0);
    addAndMakeVisible (*nameField);

    // One bar for mono channels and two for stereo; setChannel later changes this through
    // setStereo.
    meter->barCount = isStereoChannel (channel) ? 2 : 1;
    meter->scaleLit = true;
    addAndMakeVisible (*meter);
}

ChannelInputField::~ChannelInputField() = default;

void ChannelInputField::setChannel (int channelIndex)
{
    channel = channelIndex;
    nameField->setChannel (channel);
    meter->setStereo (isStereoChannel (channel));
    // Emptied so the previous channel's levels do not stay up until the next meter block arrives.
    meter->reset();
    resized();
    repaint();
}

void ChannelInputField::setLevels (const MeterValue* values)
{
    // A null block changes nothing, and the meter keeps its last levels.
    if (values == nullptr)
        return;

    meter->setLevel (0, values[0]);

    // values[1] is read only for stereo channels, so a mono channel uses just the first value.
    if (isStereoChannel (channel))
        meter->setLevel (1, values[1]);
}

void ChannelInputField::resized()
{
    nameField->setBounds (2, 2, 75, 55);
    meter->setBounds (15, 75, 47, 205);
}

void ChannelInputField::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff111111));
    // This panel spans x 14-63 and y 63-301, which frames the meter placed at 15,75 (47 by 205)
    // with a 1 px edge on each side.
    g.fillRect (14, 63, 49, 238);

    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    // The default name is centred across the full width, 50 px above the bottom edge.
    g.drawText (channelDefaultName (channel), 0, getHeight() - 50, getWidth(), 20, juce::Justification::centred, true);
}
