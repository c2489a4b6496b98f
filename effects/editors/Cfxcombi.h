#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <array>

class Ccombimtr;
class Cfxunit;

/** The five-band compressor's editor (the stereo type and its dual twin, whose second half lies
    29 parameters further). Over the table rows of its knobs and switches it shows one selected
    band's threshold, gain and lock, five band meters in one of three modes, the crossover bar
    and a solo switch that keeps the mixer's solo band on the selected band.

    The selection, the solo switch and the meter-mode switches live in the slot's local effect
    node; the meter mode itself is the shown half's "MeterSel". */
class Cfxcombi : public TableEffectEditor
{
public:
    static constexpr int bandCount = 5;
    static constexpr int halfOffset = 29;

    explicit Cfxcombi (int internalType);
    ~Cfxcombi() override;

    void attach (int slot, int page, int internalType) override;
    void paint (juce::Graphics& g) override;

    int getMeterMode() const noexcept { return meterMode; }
    int getSelectedBand() const noexcept { return band; }
    Ccombimtr* getMeter (int k) const;

    /** The right edges (pixels from the bar's left) of the four lower bands on the 166-pixel
        crossover bar for a crossover spacing of -50..50. */
    static std::array<int, 4> crossoverEdges (float spacing);

    /** The bar's place in the editor and its five band colours, lowest band first. */
    static juce::Rectangle<int> crossoverBar() { return { 519, 174, 166, 6 }; }
    static const std::array<juce::uint32, bandCount> bandColours;

protected:
    bool parameterChanged (const ChangeEntry& entry) override;
    bool metersChanged (const ChangeEntry& entry) override;
    void viewSwitched (const EffectRow& row) override;
    int parameterFor (int row, int rulePar) const override;

private:
    Cfxunit* unit() const;
    /** Parameter 1-64 of the shown half (the half's offset added), or null. */
    Cparam* par (int number) const;
    Cparam* localSwitch (int index) const;

    /** Sets a local switch as the editor shows its state, remembering the value, so that the
        entry that comes back only refreshes: an echo arriving after the mixer moved on must not
        write a stale "SoloBd" or "MeterSel" back. */
    void showSwitch (int index, int value);

    /** Whether a changed local switch holds the value the editor itself last gave it. */
    bool isOwnEcho (int index) const;

    Cparam* bandSelection() const;
    Cparam* shownLayer() const;
    /** The page "fxlayer" shows now. */
    int layerPage() const;

    void rebind (int shownPage);
    void stepMeterMode();
    void showMeterMode (int mode);
    void clearMeters();
    void resetSelectedBand();
    void paintMeterArea (juce::Graphics& g) const;
    void paintCrossover (juce::Graphics& g) const;

    int slotIndex = -1;
    int offset = 0;
    int band = 0;
    int meterMode = 0;
    std::array<Ccombimtr*, bandCount> meters {};
    int bandRows[3] = { -1, -1, -1 };   // the rows of the selected band's threshold, gain and lock
    std::array<int, 8> shownSwitches { -1, -1, -1, -1, -1, -1, -1, -1 };   // as showSwitch last set them

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxcombi)
};

/** The editor for types 59 and 60, as the editor factory builds it. */
std::unique_ptr<EffectContent> makeCombinatorEditor (int internalType);
