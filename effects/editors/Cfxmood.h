#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <memory>

/** The mood filter's editor: twelve knobs, the "4-Pole" and "SideChain" switches, and three lamps
    beside them that show the pole count (one lamp each for two and four poles) and whether the
    side chain is on. The lamps have no parameter of their own; a click on one changes nothing. */
class Cfxmood : public TableEffectEditor
{
public:
    explicit Cfxmood (int internalType);

    void attach (int slot, int page, int internalType) override;

    // The layout's rows of the switches and lamps.
    static constexpr int polesRow = 12, sideChainRow = 13;
    static constexpr int fourPoleLampRow = 14, sideChainLampRow = 15, twoPoleLampRow = 16;

protected:
    bool parameterChanged (const ChangeEntry& entry) override;

private:
    void showLamps();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxmood)
};

std::unique_ptr<EffectContent> makeMoodFilterEditor (int internalType);
