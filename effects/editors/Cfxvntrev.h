#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <array>

class Cledrnd;
class FxButton;

/** The vintage reverb: four faders that show "Decay", "LoMult", "HiMult", "Mod" on page 0 and
    "PreDelay", "LoCut", "HiCut", "Level" on page 1; beside them a lamp column per parameter
    that shows its value on a fixed scale whichever page is shown; the "Vintage" switch, the
    "Output" pair ("FRONT" and "REAR" of one parameter) and three lamps of the slot's level. */
class Cfxvntrev : public TableEffectEditor
{
public:
    explicit Cfxvntrev (int internalType);

    void attach (int newSlot, int newPage, int internalType) override;

    /** The lamp column of a parameter (1-10), or null for one without. */
    Cledrnd* getColumn (int par) const;

    /** Level lamp 0 (above -1 dB), 1 (-6 dB) or 2 (-12 dB). */
    FxButton* getLevelLamp (int index) const;

    /** The lamp a column lights for a value as the parameter shows it (its text read back):
        the first threshold the value reaches, or the column's length for none. */
    static int positionFor (int par, double shownValue);

protected:
    bool parameterChanged (const ChangeEntry& entry) override;
    bool metersChanged (const ChangeEntry& entry) override;

private:
    void updateLed (int par);
    Cparam* parameter (int par) const;

    static constexpr int columnCount = 8;
    std::array<Cledrnd*, columnCount> columns {};
    std::array<int, columnCount> columnPars {};
    std::array<FxButton*, 3> levelLamps {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxvntrev)
};
