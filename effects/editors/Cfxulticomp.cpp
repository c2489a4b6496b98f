/*
 * Shows and edits a compressor's ratio and On setting through six local switches, since neither
 * has a control of its own. The constructor maps each switch index to its layout row. getRatio and
 * getOn pick the parameter of the half shown through base(). A click reaches viewSwitched, which
 * writes the mixer's Ratio or On and then relights the switches. attach and parameterChanged only
 * relight them, through showRatio and showOn.
 */
#include "Cfxulticomp.h"

#include "controls/FxButton.h"
#include "effects/editors/DynamicsEditors.h"
#include "effects/layouts/EditorLayouts.h"
#include "model/effects/EffectUnit.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr int ultiStereoType = 53, ultiDualType = 54;
    constexpr int halfOffset = 6;
    constexpr int ultiOnPar = 1, ratioPar = 6;
}

Cfxulticomp::Cfxulticomp (int internalType)
    : VuNeedleEditor (*EditorLayouts::forType (internalType), internalType, vuNeedle)
{
    // -1 marks a switch that no row names; getSwitch then asks for row -1, which getRowComponent
    // answers with null.
    switchRows.fill (-1);

    for (size_t i = 0; i < layout.rows.size(); ++i)
    {
        const auto& row = layout.rows[i];

        if (row.local == EffectRow::fxbtn && row.localIndex >= 0 && row.localIndex < (int) switchRows.size())
            switchRows[(size_t) row.localIndex] = (int) i;
    }
}

int Cfxulticomp::base() const
{
    // On the dual type's second page the parameters sit 6 further on, so Ratio 6 becomes 12 and On
    // 1 becomes 7; every other case uses offset 0.
    return getBuiltType() == ultiDualType && getPage() > 0 ? halfOffset : 0;
}

Cparam* Cfxulticomp::getRatio() const
{
    return slotParameter (ratioPar + base());
}

Cparam* Cfxulticomp::getOn() const
{
    return slotParameter (ultiOnPar + base());
}

Cparam* Cfxulticomp::localSwitch (int i) const
{
    return slotSwitch (i);
}

FxButton* Cfxulticomp::getSwitch (int i) const
{
    if (i < 0 || i >= (int) switchRows.size())
        return nullptr;

    return dynamic_cast<FxButton*> (getRowComponent (switchRows[(size_t) i]));
}

void Cfxulticomp::attach (int newSlot, int newPage, int internalType)
{
    VuNeedleEditor::attach (newSlot, newPage, internalType);

    // A null Ratio means there is no slot, tree or unit to read yet, so nothing is lit.
    if (internalType != getBuiltType() || getRatio() == nullptr)
        return;

    // Whatever the switches held (another editor may have left them set), they now show this
    // half's ratio and "On"; nothing of the mixer is written.
    showRatio (getRatio()->getIndex());
    showOn();
}

void Cfxulticomp::showRatio (int r)
{
    for (int i = 0; i <= switchAll; ++i)
    {
        auto* p = localSwitch (i);

        if (p == nullptr)
            continue;

        // Example: ratio 2 lights switch 2 alone, while ratio 4 ("ALL") lights all five, switches
        // 0-3 and the ALL switch.
        p->setIndex (i == switchAll ? (r == ratioAll ? 1 : 0) : (r == i || r == ratioAll ? 1 : 0));

        if (auto* button = getSwitch (i))
            button->refresh();
    }
}

void Cfxulticomp::showOn()
{
    auto* on = getOn();
    auto* off = localSwitch (switchOff);

    if (on == nullptr || off == nullptr)
        return;

    // The off switch shows On inverted: On 1 gives 0, and any other On value gives 1.
    off->setIndex (on->getIndex() != 1 ? 1 : 0);

    if (auto* button = getSwitch (switchOff))
        button->refresh();
}

bool Cfxulticomp::parameterChanged (const ChangeEntry& entry)
{
    if (entry.data == nullptr)
        return false;

    // Matches by pointer, so a change to the other half's Ratio or On is not shown.
    if (auto* ratio = getRatio(); entry.data == ratio)
    {
        showRatio (ratio->getIndex());
        return true;
    }

    if (entry.data == getOn())
    {
        showOn();
        return true;
    }

    return false;
}

void Cfxulticomp::viewSwitched (const EffectRow& row)
{
    if (row.local != EffectRow::fxbtn)
    {
        VuNeedleEditor::viewSwitched (row);
        return;
    }

    auto* ratio = getRatio();
    auto* clicked = localSwitch (row.localIndex);

    if (ratio == nullptr || clicked == nullptr)
        return;

    // The clicked switch has already toggled its own index, so clicked holds the new state.
    if (row.localIndex < switchAll)
    {
        ratioButtonClicked (row.localIndex);
    }
    else if (row.localIndex == switchAll)
    {
        // Lighting ALL selects ratio 4, and darkening it falls back to ratio 3 ("20").
        ratio->setIndex (clicked->getIndex() >= 1 ? ratioAll : ratio20);
        showRatio (ratio->getIndex());
    }
    else if (row.localIndex == switchOff)
    {
        if (auto* on = getOn())
        {
            on->setIndex (clicked->getIndex() != 1 ? 1 : 0);

            if (auto* button = getSwitch (switchOff))
                button->refresh();
        }
    }
}

void Cfxulticomp::ratioButtonClicked (int i)
{
    auto* ratio = getRatio();
    int lit = 0;

    // Counts the ratio switches lit after the click, including the clicked one's new state.
    for (int k = 0; k < switchAll; ++k)
        if (auto* p = localSwitch (k))
            lit += p->getIndex() >= 1 ? 1 : 0;

    // Example: at ratio 2, clicking switch 1 leaves two lit with switch 1 on, so the ratio becomes
    // 1 and showRatio darkens switch 2.
    if (lit == switchAll)
        ratio->setIndex (ratioAll);
    else if (lit > 0 && localSwitch (i)->getIndex() >= 1)
        ratio->setIndex (i);
    else if (lit > 0)
        return;   // one of several lit turned off (at "ALL"): the ratio stays

    // All four off (the lit ratio clicked again) lights the ratio once more, here, without
    // sending it again; a new ratio shows at once.
    showRatio (ratio->getIndex());
}

std::unique_ptr<EffectContent> makeUltimoCompressorEditor (int internalType)
{
    if (internalType != ultiStereoType && internalType != ultiDualType)
        return nullptr;

    return std::make_unique<Cfxulticomp> (internalType);
}
