#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <memory>

/** The dimensional chorus's editor: "On", "Mode", "Dry" and the four chorus switches "Sw1" to
    "Sw4", plus an all-off button beside the four that is lit while all of them are off and turns
    every one off when clicked. The button keeps no parameter of its own, so opening the editor
    writes nothing. */
class Cfxdimc : public TableEffectEditor
{
public:
    explicit Cfxdimc (int internalType);

    void attach (int slot, int page, int internalType) override;

    // The layout's rows: the all-off button and the first of the four switches.
    static constexpr int allOffRow = 3, firstSwitchRow = 4, switchCount = 4;

protected:
    bool parameterChanged (const ChangeEntry& entry) override;

private:
    void switchAllOff();
    void showSwitches();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxdimc)
};

std::unique_ptr<EffectContent> makeDimensionalChorusEditor (int internalType);
