#include "VuNeedleEditor.h"

#include "controls/FxRotary.h"
#include "effects/EffectPages.h"
#include "effects/editors/EffectMeterValues.h"
#include "model/local/LocalNodes.h"
#include "model/local/LocalTree.h"

#include <cmath>

VuNeedleEditor::VuNeedleEditor (const EffectLayout& editorLayout, int internalType, Needle needleToUse)
    : TableEffectEditor (editorLayout, internalType), needle (needleToUse)
{
    for (size_t i = 0; i < layout.rows.size(); ++i)
        if (layout.rows[i].local == needle.local && layout.rows[i].kind == EffectRow::Kind::knob)
            needleRow = (int) i;
}

int VuNeedleEditor::needlePosition (int16_t value, double factor, int highest) noexcept
{
    // The level in single precision, as the meters scale it; the rest in double.
    const float level = (float) value * 0.000488f;
    const double position = 1.0 + std::trunc ((double) level * factor);
    return (int) juce::jlimit (1.0, (double) juce::jmax (1, highest), position);
}

FxRotary* VuNeedleEditor::getNeedle() const
{
    return dynamic_cast<FxRotary*> (getRowComponent (needleRow));
}

bool VuNeedleEditor::metersChanged (const ChangeEntry&)
{
    const int shownSlot = getSlot();
    auto* knob = getNeedle();

    if (shownSlot < 0 || shownSlot > 3 || knob == nullptr || localTree == nullptr || localTree->effects[shownSlot] == nullptr)
        return false;

    auto* vu = needle.local == EffectRow::fxulticompVu ? localTree->effects[shownSlot]->fxulticompVu
                                                       : localTree->effects[shownSlot]->fxfaircompVu;

    // Half B (or the S side) has a meter value of its own; a one-page type has only the first.
    const int half = effectPageCount (getBuiltType()) > 1 ? getPage() : 0;
    const auto value = EffectMeterValues::of (shownSlot, 2 + juce::jlimit (0, 1, half));

    // The needle's value is local: it changes at the meter rate but is never sent.
    vu->setIndex (needlePosition (value, needle.factor, needle.highest));
    knob->refresh();
    return true;
}
