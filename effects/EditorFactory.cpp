/*
 * Maps each internal effect type to the editor that builds its panel, through a table of 61 rows
 * indexed by type. Both public calls go through rowOf, which checks the range first, so a type
 * outside 0-60 yields a null editor or an empty class name, never an out-of-range read. Rows
 * naming tableEditor share one generic editor driven by the type's EditorLayouts entry; the others
 * call a maker of their own. Several types share one class and maker, and each maker receives the
 * internal type it is building for.
 */
#include "EditorFactory.h"

#include "effects/editors/Cfxcombi.h"
#include "effects/editors/Cfxdimc.h"
#include "effects/editors/Cfxedison.h"
#include "effects/editors/Cfxgeq.h"
#include "effects/editors/Cfxhallrev.h"
#include "effects/editors/Cfxmood.h"
#include "effects/editors/DynamicsEditors.h"
#include "effects/editors/ReadoutEditors.h"
#include "effects/editors/TableEffectEditor.h"
#include "effects/editors/XtecEqEditor.h"
#include "effects/layouts/EditorLayouts.h"

namespace
{
    using Maker = std::unique_ptr<EffectContent> (*) (int internalType);

    /** The table editor over the type's layout (every type that names this maker has one). */
    std::unique_ptr<EffectContent> tableEditor (int internalType)
    {
        // In release builds a type listed here without a layout yields a null editor instead of a
        // null dereference; debug builds stop at the assertion first.
        auto* layout = EditorLayouts::forType (internalType);
        jassert (layout != nullptr);
        return layout != nullptr ? std::make_unique<TableEffectEditor> (*layout, internalType) : nullptr;
    }

    // type repeats the row's own position for checking, editorClass is what editorClassOf returns,
    // and make builds the editor.
    struct EditorRow
    {
        int type;
        const char* editorClass;
        Maker make;
    };

    // One row per internal type, in type order.
    const EditorRow editorRows[] = {
        { 0, "Cfxhallrev", makeHallReverbEditor },
        { 1, "Cfxhallrev", makeHallReverbEditor },
        { 2, "Cfxhallrev", makeHallReverbEditor },
        { 3, "Cfxhallrev", makeHallReverbEditor },
        { 4, "Cfxrevplate", tableEditor },
        { 5, "Cfxhallrev", makeHallReverbEditor },
        { 6, "Cfxrevgated", tableEditor },
        { 7, "Cfxrevrevers", tableEditor },
        { 8, "Cfxvntroom", makeVintageRoomEditor },
        { 9, "Cfxvntrev", makeVintageReverbEditor },
        { 10, "Cfxchorus", tableEditor },
        { 11, "Cfxchorus", tableEditor },
        { 12, "Cfxstpitch", tableEditor },
        { 13, "Cfxdpitch", tableEditor },
        { 14, "Cfxchamber", tableEditor },
        { 15, "Cfxchamber", tableEditor },
        { 16, "Cfxchamber", tableEditor },
        { 17, "Cfxdualfx", tableEditor },
        { 18, "Cfxdualfx", tableEditor },
        { 19, "Cfxmoddelay", makeModulationDelayEditor },
        { 20, "Cfxstdelay", tableEditor },
        { 21, "Cfx3tapdelay", tableEditor },
        { 22, "Cfx4tapdelay", tableEditor },
        { 23, "Cfxgeq", makeGraphicEqEditor },
        { 24, "Cfxgeq", makeGraphicEqEditor },
        { 25, "Cfxgeq", makeGraphicEqEditor },
        { 26, "Cfxgeq", makeGraphicEqEditor },
        { 27, "Cfxchorus", tableEditor },
        { 28, "Cfxrotary", tableEditor },
        { 29, "Cfxwavdesign", tableEditor },
        { 30, "Cfxlimiter", makeLimiterEditor },
        { 31, "Cfxenhancer", tableEditor },
        { 32, "Cfxdenhancer", tableEditor },
        { 33, "Cfxexciter", tableEditor },
        { 34, "Cfxexciter", tableEditor },
        { 35, "Cfxrackamp", tableEditor },
        { 36, "Cfxrackamp", tableEditor },
        { 37, "Cfxtubestage", tableEditor },
        { 38, "Cfxtubestage", tableEditor },
        { 39, "Cfximager", tableEditor },
        { 40, "Cfxpan", tableEditor },
        { 41, "Cfxmood", makeMoodFilterEditor },
        { 42, "Cfxdeesser", makeDeesserEditor },
        { 43, "Cfxdeesser", makeDeesserEditor },
        { 44, "Cfxeq1xtec", makeXtecEqEditor },
        { 45, "Cfxeq1xtec", makeXtecEqEditor },
        { 46, "Cfxeq5xtec", makeXtecEqEditor },
        { 47, "Cfxeq5xtec", makeXtecEqEditor },
        { 48, "Cfxfaircomp", makeFairCompressorEditor },
        { 49, "Cfxfaircomp", makeFairCompressorEditor },
        { 50, "Cfxfaircomp", makeFairCompressorEditor },
        { 51, "Cfxleiscomp", makeLeisureCompressorEditor },
        { 52, "Cfxleiscomp", makeLeisureCompressorEditor },
        { 53, "Cfxulticomp", makeUltimoCompressorEditor },
        { 54, "Cfxulticomp", makeUltimoCompressorEditor },
        { 55, "Cfxsonmax", tableEditor },
        { 56, "Cfxedison", makeEdisonEditor },
        { 57, "Cfxsuboct", tableEditor },
        { 58, "Cfxdimc", makeDimensionalChorusEditor },
        { 59, "Cfxcombi", makeCombinatorEditor },
        { 60, "Cfxcombi", makeCombinatorEditor },
    };

    // The table is read by position, so a missing or extra row would shift every later type onto
    // the wrong editor; the count is checked at compile time.
    static_assert (std::size (editorRows) == 61, "one row per internal type");

    const EditorRow* rowOf (int internalType)
    {
        if (internalType < 0 || internalType >= (int) std::size (editorRows))
            return nullptr;

        // Catches a row out of order in debug builds; release builds go by position and return
        // that row regardless.
        jassert (editorRows[internalType].type == internalType);
        return &editorRows[internalType];
    }
}

std::unique_ptr<EffectContent> EditorFactory::makeEditor (int internalType)
{
    auto* row = rowOf (internalType);
    // For example, type 4 finds row 4, whose maker is tableEditor, so the editor comes from
    // EditorLayouts::forType (4); type 61 fails the range check and gives null.
    return row != nullptr ? row->make (internalType) : nullptr;
}

const char* EditorFactory::editorClassOf (int internalType)
{
    auto* row = rowOf (internalType);
    // Outside 0-60 the result is an empty literal, not null, so callers can use it as a string
    // without a check.
    return row != nullptr ? row->editorClass : "";
}
