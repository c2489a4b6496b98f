#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <array>

class Climitmtr;

/** The precision limiter: six faders, the "STLink" and "AutoGain" switches and two gain-reduction
    columns fed from the slot's meter values 2 (left) and 3 (right). */
class Cfxlimiter : public TableEffectEditor
{
public:
    explicit Cfxlimiter (int internalType);

    /** Column 0 (left) or 1 (right). */
    Climitmtr* getMeter (int index) const;

protected:
    bool metersChanged (const ChangeEntry& entry) override;

private:
    std::array<Climitmtr*, 2> meters {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxlimiter)
};
