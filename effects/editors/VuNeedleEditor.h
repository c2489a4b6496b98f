#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <cstdint>

class FxRotary;

/** A table editor with a VU needle: a knob on a local value of the slot that the editor sets
    from the slot's meter value 2 + page at every meter entry, and that takes no input. The
    needle's row is the layout's knob on that local value. */
class VuNeedleEditor : public TableEffectEditor
{
public:
    /** How a meter value becomes a needle frame: 1 + trunc (level x factor), limited to
        1..highest (the local value's own range may limit it further). */
    struct Needle
    {
        EffectRow::Local local;
        double factor;
        int highest;
    };

    VuNeedleEditor (const EffectLayout& layout, int internalType, Needle needle);

    /** The needle position for a meter value: never below 1, even for silence or below. */
    static int needlePosition (int16_t value, double factor, int highest) noexcept;

    FxRotary* getNeedle() const;

protected:
    bool metersChanged (const ChangeEntry& entry) override;

private:
    const Needle needle;
    int needleRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VuNeedleEditor)
};
