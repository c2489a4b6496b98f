/*
 * Builds the meter page's 66 meters from one static group table, places them, draws their titles
 * and labels, and feeds them from meter entries. The constructor, resized and handleMessage each
 * walk groups() in the same order and keep a running count of group sizes, and that count is the
 * index of each group's first entry in meters. So adding, removing or resizing a row shifts every
 * later group's meters in all three places together. handleMessage updates only the groups whose
 * bank equals the entry's index, reading each meter's bars from the entry's value array.
 */
#include "MeterIO.h"

#include "PageLook.h"

namespace
{
    using R = juce::Rectangle<int>;

    // A page title drawn at a fixed position, in a box 200 px wide and 18 px high.
    struct Title
    {
        const char* text;
        int x, y;
    };

    const Title titles[] =
    {
        { "Analog Inputs", 184, 14 }, { "Effects Sends", 460, 14 }, { "Effects Returns", 572, 14 },
        { "Bus Outputs", 716, 14 }, { "Mon/Solo", 846, 14 }, { "Main", 920, 14 },
        { "USB Returns", 184, 169 }, { "Vesta BRAIDLINK Sends", 576, 169 },
    };
}

// The table is built on the first call and shared by every instance. Row order is meter order: the
// first eight groups give meters 0-63, and main and monitor/solo take 64 and 65, matching
// mainMeter and monitorMeter.
const std::vector<MeterIO::Group>& MeterIO::groups()
{
    // count, type, bars, bank, first value, first meter, origin, x step, width, labels
    static const std::vector<Group> table
    {
        { 16, 1, 1, 2,  0, R (8, 30, 36, 100),    20, 24, 24, "", nullptr,       R (20, 130, 24, 18),  24, true },   // analog inputs
        {  1, 1, 2, 2, 16, R (408, 30, 25, 100), 408,  0, 25, "", "17/18",       R (404, 130, 34, 18),  0, false },
        { 16, 1, 1, 2, 18, R (8, 185, 36, 100),   20, 24, 24, "", nullptr,       R (20, 285, 24, 18),  24, true },   // USB returns
        {  1, 1, 2, 2, 34, R (408, 185, 25, 100), 408, 0, 25, "", "17/18",       R (404, 285, 34, 18),  0, false },
        {  4, 1, 2, 1, 18, R (560, 30, 25, 100), 560, 28, 25, "FX", nullptr,     R (560, 130, 24, 18), 28, true },   // effect returns
        {  6, 1, 1, 1, 26, R (690, 30, 24, 100), 690, 24, 24, "", nullptr,       R (690, 130, 24, 18), 24, true },   // buses
        {  4, 1, 1, 1, 32, R (450, 30, 24, 100), 450, 24, 24, "", nullptr,       R (450, 130, 24, 18), 24, true },   // effect sends
        { 16, 1, 1, 5,  8, R (450, 185, 24, 100), 450, 24, 24, "", nullptr,      R (450, 285, 24, 18), 24, true },   // monitor network sends
        {  1, 0, 2, 1, 36, R (910, 30, 47, 255), 910,  0, 47, "", "L R",         R (911, 285, 47, 18),  0, true },   // main
        {  1, 0, 2, 1, 38, R (850, 30, 47, 255), 850,  0, 47, "", "L R",         R (851, 285, 47, 18),  0, true },   // monitor/solo
    };

    return table;
}

MeterIO::MeterIO (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    for (const auto& group : groups())
    {
        // Only a group's first meter can get labels, and only when its rectangle is wider than the
        // later meters. The analog inputs' 36 px against 24 px qualifies; the single 17/18 meter,
        // 25 px against 25 px, does not.
        for (int i = 0; i < group.count; ++i)
        {
            auto meter = std::make_unique<gMeter> (group.type);
            meter->barCount = group.bars;

            // Level meters of type 0 show their scale lit; the wide first meter of a group has
            // room for its labels.
            if (group.type == 0)
                meter->scaleLit = true;
            else
                meter->showLabels = (i == 0 && group.first.getWidth() > group.width);

            addAndMakeVisible (*meter);
            meters.push_back (std::move (meter));
        }
    }

    // The table's counts must add up to meterCount (66), because every handler indexes meters by
    // the same running count.
    jassert ((int) meters.size() == meterCount);
    setSize (pageWidth, pageHeight);
}

MeterIO::~MeterIO() = default;

bool MeterIO::handleMessage (const ChangeEntry& entry)
{
    // Only meter entries of group 1 that carry a value array are read; the bank number travels in
    // entry.index.
    if (entry.kind != changeMeter || entry.group != 1 || entry.data == nullptr)
        return false;

    const auto* values = static_cast<const MeterValue*> (entry.data);
    size_t m = 0;

    // m grows by every group's count, matched or not, so it always points at the current group's
    // first meter.
    for (const auto& group : groups())
    {
        if (group.bank == (int) entry.index)
            for (int i = 0; i < group.count; ++i)
                for (int bar = 0; bar < group.bars; ++bar)
                    meters[m + (size_t) i]->setLevel (bar, values[group.firstValue + group.bars * i + bar]);

        m += (size_t) group.count;
    }

    return false;
}

void MeterIO::reset()
{
    for (auto& meter : meters)
        meter->reset();
}

void MeterIO::resized()
{
    size_t m = 0;

    for (const auto& group : groups())
    {
        for (int i = 0; i < group.count; ++i)
        {
            // The first meter takes its own rectangle. Meter i after it sits at origin + xStep *
            // i, with the group's width and the first meter's y and height. For the analog inputs,
            // meter 1 lands at x 44, right where the first meter (8 + 36) ends.
            meters[m++]->setBounds (i == 0 ? group.first
                                           : R (group.origin + group.xStep * i, group.first.getY(), group.width, group.first.getHeight()));
        }
    }
}

void MeterIO::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (pagelook::pageColour));
    g.setColour (juce::Colour (pagelook::wellColour));
    // Leaves a 3 px border of page colour around the dark well.
    g.fillRect (3, 3, getWidth() - 6, getHeight() - 6);

    g.setColour (juce::Colour (pagelook::textColour));
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));

    for (const auto& t : titles)
        g.drawText (t.text, t.x, t.y, 200, 18, juce::Justification::centredLeft, false);

    for (const auto& group : groups())
    {
        for (int i = 0; i < group.count; ++i)
        {
            // A fixed label repeats under every meter of the group. Otherwise the prefix takes the
            // 1-based number, so effect return 2 reads "FX2", drawn at firstLabel shifted right by
            // labelStep * i.
            const auto text = group.fixedLabel != nullptr ? juce::String (group.fixedLabel)
                                                          : group.labelPrefix + juce::String (i + 1);
            g.drawText (text, group.firstLabel.translated (group.labelStep * i, 0),
                        group.centred ? juce::Justification::centred : juce::Justification::centredLeft, false);
        }
    }
}
