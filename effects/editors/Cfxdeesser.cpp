#include "Cfxdeesser.h"

#include "effects/EffectMakers.h"
#include "effects/editors/DynamicsEditors.h"
#include "effects/editors/EffectMeterValues.h"
#include "effects/layouts/EditorLayouts.h"
#include "effects/meters/Cdeessermtr.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"

namespace
{
    constexpr int stereoType = 42, dualType = 43;
    constexpr int msPar = 6;
    constexpr const char* labelsRole = "fx.deesser.labels";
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

int Cfxdeesser::pictureFrame (int row) const
{
    const int frame = TableEffectEditor::pictureFrame (row);

    // The stereo type's channel labels read left and right, or with "MS" on mid and side: the
    // two rows after them in the label picture.
    if (auto* ms = msSwitch(); ms != nullptr && ms->getIndex() > 0
                               && juce::String (layout.rows[(size_t) row].role) == labelsRole)
        return frame + 2;

    return frame;
}

std::unique_ptr<EffectContent> makeDeesserEditor (int internalType)
{
    if (internalType != stereoType && internalType != dualType)
        return nullptr;

    return std::make_unique<Cfxdeesser> (internalType);
}
