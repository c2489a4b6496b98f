/*
 * Feeds two stereo meters from the main and monitor values of meter bank 1 and paints the panel's
 * frame and captions around them. handleMessage is the only path that sets levels, and reset sets
 * both meters back.
 */
#include "MainSoloMeter.h"

#include "views/pages/PageLook.h"

namespace
{
    // Bank 1 carries main left/right at 36/37 and monitor/solo left/right at 38/39.
    constexpr int mainValue = 36;
    constexpr int monitorValue = 38;
}

MainSoloMeter::MainSoloMeter()
{
    // Both meters get two bars each, left and right, and a lit scale before they are added.
    for (auto* meter : { &monitorMeter, &mainMeter })
    {
        meter->barCount = 2;
        meter->scaleLit = true;
        addAndMakeVisible (*meter);
    }

    setSize (panelWidth, panelHeight);
}

MainSoloMeter::~MainSoloMeter() = default;

bool MainSoloMeter::handleMessage (const ChangeEntry& entry)
{
    // Only meter entries of group 1, index 1 that carry data get through; anything else returns at
    // once and leaves the levels as they were.
    if (entry.kind != changeMeter || entry.group != 1 || entry.index != 1 || entry.data == nullptr)
        return false;

    const auto* values = static_cast<const MeterValue*> (entry.data);

    // Bar 0 and bar 1 read values 36 and 37 for the main meter and 38 and 39 for the monitor
    // meter, so the data must hold at least 40 values.
    for (int bar = 0; bar < 2; ++bar)
    {
        mainMeter.setLevel (bar, values[mainValue + bar]);
        monitorMeter.setLevel (bar, values[monitorValue + bar]);
    }

    return false;
}

void MainSoloMeter::reset()
{
    monitorMeter.reset();
    mainMeter.reset();
}

void MainSoloMeter::resized()
{
    monitorMeter.setBounds (14, 20, 47, 200);
    mainMeter.setBounds (68, 20, 47, 200);
}

void MainSoloMeter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pagelook::wellColour));
    g.setColour (juce::Colour (0xff606060));
    g.drawRect (getLocalBounds(), 2);

    g.setColour (juce::Colour (pagelook::textColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    const auto centred = juce::Justification::centred;
    g.drawText ("Mon/Solo", 4, 6, 67, 20, centred, false);
    g.drawText ("Main", 68, 6, 47, 20, centred, false);
    // The "L R" captions start at y 220, which is the meters' bottom edge (20 + 200).
    g.drawText ("L R", 15, 220, 47, 20, centred, false);
    g.drawText ("L R", 69, 220, 47, 20, centred, false);
}
