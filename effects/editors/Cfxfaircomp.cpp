#include "Cfxfaircomp.h"

#include "effects/editors/DynamicsEditors.h"
#include "effects/layouts/EditorLayouts.h"

namespace
{
    constexpr int stereoType = 48, dualType = 50;
}

Cfxfaircomp::Cfxfaircomp (int internalType)
    : VuNeedleEditor (*EditorLayouts::forType (internalType), internalType, vuNeedle)
{
}

std::unique_ptr<EffectContent> makeFairCompressorEditor (int internalType)
{
    if (internalType < stereoType || internalType > dualType)
        return nullptr;

    return std::make_unique<Cfxfaircomp> (internalType);
}
