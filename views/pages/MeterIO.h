#pragma once

#include "controls/meters/Meter.h"
#include "model/queue/ChangeEntry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** The "Meter" page of the channel area: level meters of the analog inputs, the USB returns, the
    effect returns and sends, the buses, the monitor network sends, main and monitor/solo, fed
    from meter banks 1, 2 and 5. The channel area subscribes banks 2 and 5 while the page is
    shown and resets its meters when it shows it. It reads no parameter and writes nothing.
    Message thread only. */
class MeterIO : public juce::Component
{
public:
    static constexpr int pageWidth = 987;      // as wide as the 21 strips under it
    static constexpr int pageHeight = 333;

    /** The 64 meters of the groups, then main and monitor/solo. */
    static constexpr int groupMeterCount = 64;
    static constexpr int meterCount = groupMeterCount + 2;
    static constexpr int mainMeter = groupMeterCount;
    static constexpr int monitorMeter = groupMeterCount + 1;

    /** One group of meters: where its values lie in which bank, and where it sits. The first
        meter of a group may be wider, with room for its scale's labels. */
    struct Group
    {
        int count;
        int type;
        int bars;
        int bank;
        int firstValue;                    // meter i reads firstValue + bars x i (+1 for its right bar)
        juce::Rectangle<int> first;        // the first meter
        int origin;                        // meter i after the first at origin + xStep x i
        int xStep;
        int width;
        const char* labelPrefix;           // labels: prefix + number, or the fixed text
        const char* fixedLabel;
        juce::Rectangle<int> firstLabel;
        int labelStep;
        bool centred;
    };

    /** The groups, in the order of the meters. */
    static const std::vector<Group>& groups();

    explicit MeterIO (juce::Component* owner);
    ~MeterIO() override;

    /** Feeds the meters from the 'M' entries of banks 1, 2 and 5; everything else is ignored.
        Always false. */
    bool handleMessage (const ChangeEntry& entry);

    /** Every meter to its floor. */
    void reset();

    gMeter& getMeter (int i) noexcept { return *meters[(size_t) i]; }
    juce::Component* getOwner() const noexcept { return owner; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::Component* owner;
    std::vector<std::unique_ptr<gMeter>> meters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterIO)
};
