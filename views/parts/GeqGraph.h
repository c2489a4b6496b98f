#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** A small picture of a bus's or the main mix's 31-band graphic EQ: one pixel column per band,
    one pixel per dB up or down from a grey middle line, centred in the component. Graphs of
    43 px or less get a grey frame. The gains are read from the mixer tree at every paint. */
class GeqGraph : public juce::Component
{
public:
    static constexpr juce::uint32 onColour = 0xfffc8000;
    static constexpr juce::uint32 offColour = 0xff808080;

    GeqGraph();
    ~GeqGraph() override;

    /** Takes only the buses (21-26) and the main mix (31); any other channel is ignored. */
    void setChannel (int channel);
    int getChannel() const noexcept { return channel; }

    void setBackgroundColour (juce::Colour colour);
    void setBarColour (juce::Colour colour);

    void paint (juce::Graphics& g) override;

private:
    int channel = 21;
    juce::Colour background { 0xff000000 };
    juce::Colour bars { 0xff2e79ff };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeqGraph)
};

/** The graph as the strips and sections build it: black ground, blue bars, bus 1. */
std::unique_ptr<GeqGraph> makeGeqGraph();
