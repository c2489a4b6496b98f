/*
 * Makes the fair compressor editor, a VU needle editor on the type's layout using the class's
 * needle settings.
 */
#include "Cfxfaircomp.h"

#include "effects/editors/DynamicsEditors.h"
#include "effects/layouts/EditorLayouts.h"

namespace
{
    constexpr int fairStereoType = 48, fairDualType = 50;
}

Cfxfaircomp::Cfxfaircomp (int internalType)
    : VuNeedleEditor (*EditorLayouts::forType (internalType), internalType, vuNeedle)
{
}

std::unique_ptr<EffectContent> makeFairCompressorEditor (int internalType)
{
    // Types 48, 49 and 50 get an editor; any other type gets null.
    if (internalType < fairStereoType || internalType > fairDualType)
        return nullptr;

    return std::make_unique<Cfxfaircomp> (internalType);
}
