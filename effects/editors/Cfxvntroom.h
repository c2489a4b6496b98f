#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <array>

class Cvntroommtr;

/** The vintage room: twelve value knobs (seven-segment values dragged like knobs) in three
    columns, and the slot's two level pairs as four lamp meters, on a panel it draws itself.
    "Freeze" has no control. */
class Cfxvntroom : public TableEffectEditor
{
public:
    explicit Cfxvntroom (int internalType);

    /** Meter 0-3: the first pair (values 0, 1), then the second (values 12, 13). */
    Cvntroommtr* getMeter (int index) const;

    void paint (juce::Graphics& g) override;

protected:
    bool metersChanged (const ChangeEntry& entry) override;

private:
    std::array<Cvntroommtr*, 4> meters {};
    std::array<int, 4> meterValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxvntroom)
};
