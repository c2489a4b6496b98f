#include "Cfxleiscomp.h"

#include "effects/editors/DynamicsEditors.h"
#include "effects/layouts/EditorLayouts.h"
#include "resources/Images.h"

namespace
{
    constexpr int stereoType = 51, dualType = 52;
}

Cfxleiscomp::Cfxleiscomp (int internalType)
    : VuNeedleEditor (*EditorLayouts::forType (internalType), internalType, vuNeedle)
{
}

void Cfxleiscomp::paint (juce::Graphics& g)
{
    TableEffectEditor::paint (g);

    if (getBuiltType() == stereoType)
        g.drawImageAt (Images::get ("fx.leisure.plate"), 74, 10);
}

std::unique_ptr<EffectContent> makeLeisureCompressorEditor (int internalType)
{
    if (internalType != stereoType && internalType != dualType)
        return nullptr;

    return std::make_unique<Cfxleiscomp> (internalType);
}
