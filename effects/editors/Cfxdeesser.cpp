#include "Cfxdeesser.h"

#include "effects/EffectMakers.h"
#include "effects/editors/DynamicsEditors.h"
#include "effects/editors/EffectMeterValues.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Cdeessermtr.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"
#include "resources/Images.h"

namespace
{
    constexpr int stereoType = 42, dualType = 43;
    constexpr int msPar = 6;
}

Cfxdeesser::Cfxdeesser (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
    for (size_t i = 0; i < layout.rows.size(); ++i)
    {
        const auto& row = layout.rows[i];

        if (row.kind == EffectRow::Kind::meter && row.meterArgument >= 0 && row.meterArgument < 4)
            meters[(size_t) row.meterArgument] = dynamic_cast<Cdeessermtr*> (installMeter ((int) i, makeDeesserMeter (row.meterArgument)));
    }
}

Cparam* Cfxdeesser::msSwitch() const
{
    return getBuiltType() == stereoType ? slotParameter (msPar) : nullptr;
}

void Cfxdeesser::attach (int newSlot, int newPage, int internalType)
{
    linked = false;

    if (internalType == stereoType && internalType == getBuiltType() && newSlot >= 0 && newSlot <= 3
        && mixerTree != nullptr && mixerTree->fxUnits[newSlot] != nullptr)
        linked = mixerTree->fxUnits[newSlot]->params[msPar - 1]->getIndex() == 0;

    TableEffectEditor::attach (newSlot, newPage, internalType);
}

int Cfxdeesser::parameterFor (int row, int par) const
{
    if (! linked || row < 0 || row >= (int) layout.rows.size())
        return par;

    // The right-hand band knobs and their lamps follow the left-hand ones.
    const auto& r = layout.rows[(size_t) row];
    const bool band = r.kind == EffectRow::Kind::knob || r.kind == EffectRow::Kind::lamp;
    return band && (par == 3 || par == 4) ? par - 2 : par;
}

bool Cfxdeesser::parameterChanged (const ChangeEntry& entry)
{
    auto* ms = msSwitch();

    if (ms == nullptr || entry.data != ms)
        return false;

    // Linking follows "MS": bind the right-hand knobs and lamps again (as lamps, so they still
    // take no clicks) and show the other channel labels.
    attach (getSlot(), getPage(), getBuiltType());
    return true;
}

bool Cfxdeesser::metersChanged (const ChangeEntry&)
{
    const int shownSlot = getSlot();

    if (shownSlot < 0 || shownSlot > 3)
        return false;

    for (int i = 0; i < 4; ++i)
        if (meters[(size_t) i] != nullptr)
            meters[(size_t) i]->setLevel (EffectMeterValues::of (shownSlot, 2 + i));

    return true;
}

Cdeessermtr* Cfxdeesser::getMeter (int index) const
{
    return index >= 0 && index < 4 ? meters[(size_t) index] : nullptr;
}

void Cfxdeesser::paint (juce::Graphics& g)
{
    TableEffectEditor::paint (g);

    const bool stereo = getBuiltType() == stereoType;
    g.drawImageAt (Images::getFrame ("fx.deesser.title", stereo ? 0 : 1), 339, 7);
    g.drawImageAt (Images::getFrame ("fx.deesser.mode", stereo ? 1 : 0), 327, 106);

    // Channel labels: A and B on the dual type; left and right, or mid and side, on the stereo.
    auto* ms = msSwitch();
    const int first = stereo ? 2 + 2 * (ms != nullptr && ms->getIndex() > 0 ? 1 : 0) : 0;
    g.drawImageAt (Images::getFrame ("fx.deesser.labels", first), 187, 62);
    g.drawImageAt (Images::getFrame ("fx.deesser.labels", first + 1), 527, 62);

    if (stereo)
        g.drawImageAt (Images::get ("fx.deesser.ms"), 350, 67);
}

std::unique_ptr<EffectContent> makeDeesserEditor (int internalType)
{
    if (internalType != stereoType && internalType != dualType)
        return nullptr;

    return std::make_unique<Cfxdeesser> (internalType);
}
