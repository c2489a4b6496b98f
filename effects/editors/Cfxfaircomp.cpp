#include "Cfxfaircomp.h"

#include "effects/editors/DynamicsEditors.h"
#include "effects/layouts/EditorLayouts.h"
#include "resources/Images.h"

namespace
{
    constexpr int stereoType = 48, midSideType = 49, dualType = 50;
}

Cfxfaircomp::Cfxfaircomp (int internalType)
    : VuNeedleEditor (*EditorLayouts::forType (internalType), internalType, vuNeedle)
{
}

void Cfxfaircomp::paint (juce::Graphics& g)
{
    TableEffectEditor::paint (g);

    switch (getBuiltType())
    {
        case stereoType:  g.drawImageAt (Images::get ("fx.fair.plate.stereo"), 22, 164); break;
        case midSideType: g.drawImageAt (Images::get ("fx.fair.plate.ms"), 22, 173); break;
        case dualType:    g.drawImageAt (Images::get ("fx.fair.plate.dual"), 22, 173); break;
        default:          break;
    }
}

std::unique_ptr<EffectContent> makeFairCompressorEditor (int internalType)
{
    if (internalType < stereoType || internalType > dualType)
        return nullptr;

    return std::make_unique<Cfxfaircomp> (internalType);
}
