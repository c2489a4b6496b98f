#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <memory>

/** The graphic equalisers' editor: 31 band faders and a level fader on a panel drawn from
    primitives and a few small pictures. The dual types show one half at a time, chosen by the A/B
    toggle on the slot's "fxlayer"; the editor keeps "fxlayer" at the page it was attached on. */
class Cfxgeq : public TableEffectEditor
{
public:
    explicit Cfxgeq (int internalType);

    void attach (int slot, int page, int internalType) override;
    void paint (juce::Graphics& g) override;

    bool isDual() const noexcept { return dual; }
    bool isFlat() const noexcept { return flat; }

    /** The drawn panel's size and colours. */
    static constexpr int panelWidth = 753;
    static constexpr int panelHeight = 209;
    static constexpr juce::uint32 rimColour = 0xffaaaaaa;
    static constexpr juce::uint32 faceColour = 0xff161718;

private:
    const bool dual;
    const bool flat;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxgeq)
};

/** The editor of a graphic equaliser type (23-26). */
std::unique_ptr<EffectContent> makeGraphicEqEditor (int internalType);
