/*
 * Draws a 31-column picture of one channel's graphic EQ gains, read from the mixer tree at each
 * paint. setChannel and the colour setters only store their value and repaint.
 */
#include "GeqGraph.h"

#include "model/mixer/MixerTree.h"

GeqGraph::GeqGraph() = default;
GeqGraph::~GeqGraph() = default;

void GeqGraph::setChannel (int channelIndex)
{
    const bool bus = channelIndex >= ChannelIndex::firstBus && channelIndex < ChannelIndex::firstBus + ChannelIndex::busCount;

    // A rejected index keeps the previous channel, so only bus or main indices are ever stored.
    if (! bus && channelIndex != ChannelIndex::mainStrip)
        return;

    channel = channelIndex;
    repaint();
}

void GeqGraph::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    repaint();
}

void GeqGraph::setBarColour (juce::Colour colour)
{
    bars = colour;
    repaint();
}

void GeqGraph::paint (juce::Graphics& g)
{
    const int w = getWidth();
    const int h = getHeight();
    const int middle = h / 2;

    g.fillAll (background);

    if (w > 0)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.fillRect (0, middle, w, 1);
    }

    const auto* strip = mixerTree != nullptr ? mixerTree->channels[channel] : nullptr;

    if (strip != nullptr && strip->geq != nullptr)
    {
        g.setColour (bars);
        // The 31 columns are centred: in a 43 px graph they start at x 6 and end at x 36.
        int x = (w - 31) / 2;

        for (auto* band : strip->geq->bands)
        {
            // A band at +5.7 dB draws 5 px up from the middle line, one at -3.2 dB draws 3 px
            // down, and any gain between -1 and 1 draws nothing.
            const int gain = band != nullptr ? (int) band->getDisplayValue() : 0;   // truncated toward zero

            if (gain > 0)
                g.fillRect (x, middle - gain, 1, gain);
            else if (gain < 0)
                g.fillRect (x, middle, 1, -gain);

            ++x;
        }
    }

    if (w <= 43)
    {
        g.setColour (juce::Colour (0xff464646));
        g.drawRect (0, 0, w, h, 1);
    }
}

std::unique_ptr<GeqGraph> makeGeqGraph()
{
    auto graph = std::make_unique<GeqGraph>();
    graph->setBackgroundColour (juce::Colour (0xff000000));
    graph->setBarColour (juce::Colour (0xff2e79ff));
    graph->setChannel (ChannelIndex::firstBus);
    return graph;
}
