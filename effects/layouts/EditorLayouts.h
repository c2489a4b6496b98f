#pragma once

#include "effects/EffectLayout.h"

/** The layouts of the effect editors that are rows of a table: their controls with pictures,
    positions and captions, and their background per type. The editors build from them, and the
    image generator draws each background's captions from the same rows. */
namespace EditorLayouts
{
    /** The layout of the editor that serves an internal type, or null where the type's editor
        draws itself (or is not a table yet). */
    const EffectLayout* forType (int internalType);

    /** The layout of an editor that paints its own panel but places its controls from rows (the
        graphic equalisers, the vintage room), or null. Kept apart from forType, whose layouts each name a
        background picture that carries their captions. */
    const EffectLayout* forDrawnPanel (int internalType);

    /** Background picture of every internal type on a page: its role and size, or an empty role
        for a type whose editor draws its own panel. The pages of a type share one size. */
    struct BackgroundPicture
    {
        const char* role;
        int width;
        int height;
    };

    BackgroundPicture backgroundOf (int internalType, int page = 0);
}
