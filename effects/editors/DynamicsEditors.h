#pragma once

#include "effects/EffectContent.h"

#include <memory>

/** The makers of the dynamics editors, as the editor factory's rows name them; each builds the
    editor over its type's layout, or null for a type it does not serve. */
std::unique_ptr<EffectContent> makeDeesserEditor (int internalType);
std::unique_ptr<EffectContent> makeFairCompressorEditor (int internalType);
std::unique_ptr<EffectContent> makeLeisureCompressorEditor (int internalType);
std::unique_ptr<EffectContent> makeUltimoCompressorEditor (int internalType);
std::unique_ptr<EffectContent> makeLimiterEditor (int internalType);
