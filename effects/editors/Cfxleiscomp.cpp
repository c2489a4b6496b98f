/*
 * Makes the leisure compressor editor, a VU needle editor on the type's layout, only for type 51
 * or 52; any other type gets null.
 */
#include "Cfxleiscomp.h"

#include "effects/editors/DynamicsEditors.h"
#include "effects/layouts/EditorLayouts.h"

namespace
{
    constexpr int leisStereoType = 51, leisDualType = 52;
}

Cfxleiscomp::Cfxleiscomp (int internalType)
    : VuNeedleEditor (*EditorLayouts::forType (internalType), internalType, vuNeedle)
{
}

std::unique_ptr<EffectContent> makeLeisureCompressorEditor (int internalType)
{
    if (internalType != leisStereoType && internalType != leisDualType)
        return nullptr;

    return std::make_unique<Cfxleiscomp> (internalType);
}
