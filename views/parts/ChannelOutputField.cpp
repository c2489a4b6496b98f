/*
 * Shows one level meter and the default name for a channel. setChannel derives the bar count from
 * isStereoChannel, and setLevels uses the same rule, so a mono channel never has bar 1 set.
 */
#include "ChannelOutputField.h"

#include "ChannelNames.h"

ChannelOutputField::ChannelOutputField (juce::Component* ownerComponent, int channelIndex)
    : owner (ownerComponent),
      meter (std::make_unique<gMeter> (0)),
      channel (channelIndex)
{
    meter->scaleLit = true;
    meter->barCount = isStereoChannel (channel) ? 2 : 1;
    addAndMakeVisible (*meter);
}

ChannelOutputField::~ChannelOutputField() = default;

void ChannelOutputField::setChannel (int channelIndex)
{
    channel = channelIndex;
    meter->setStereo (isStereoChannel (channel));   // lays the bars out again
    meter->reset();
    resized();
    repaint();
}

void ChannelOutputField::setLevels (const MeterValue* values)
{
    if (values == nullptr)
        return;

    // Only values 4 and 5 of the array are read; a null array leaves the meter as it was.
    meter->setLevel (0, values[4]);

    if (isStereoChannel (channel))
        meter->setLevel (1, values[5]);
}

void ChannelOutputField::resized()
{
    meter->setBounds (15, 15, 47, 265);
}

void ChannelOutputField::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff111111));
    // The dark well spans x 14-63, around the meter at x 15-62.
    g.fillRect (14, 2, 49, 299);

    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    g.drawText (channelDefaultName (channel), 0, getHeight() - 50, getWidth(), 20, juce::Justification::centred, true);
}
