#pragma once

#include "effects/EffectContent.h"

#include <memory>

/** The editor of every internal effect type: one row per type (0-60) naming the editor class that
    serves it and how to build it. Types whose editor is a plain layout of the table editor build
    from EditorLayouts; the others have a maker of their own. */
namespace EditorFactory
{
    /** A new, unattached editor for the internal type; null above 60 or below 0. */
    std::unique_ptr<EffectContent> makeEditor (int internalType);

    /** The name of the editor class that serves the type (for the window title and the
        tests' coverage lists); empty outside 0-60. */
    const char* editorClassOf (int internalType);
}
