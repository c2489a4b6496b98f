/*
 * Builds the Xtec equaliser editor on the layout its type maps to, and draws the corner sprite at
 * its half's cell or the stereo cell.
 */
#include "XtecEqEditor.h"

#include "effects/layouts/EditorLayouts.h"
#include "model/effects/EffectTable.h"

XtecEqEditor::XtecEqEditor (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
}

int XtecEqEditor::getSpriteCell() const noexcept
{
    if (! effectHasHalves (getBuiltType()))
        return stereoCell;

    return juce::jlimit (0, 1, getPage());
}

int XtecEqEditor::pictureFrame (int row) const
{
    // The corner sprite is the editor's one fixed picture.
    juce::ignoreUnused (row);
    return getSpriteCell();
}

std::unique_ptr<EffectContent> makeXtecEqEditor (int internalType)
{
    // A type without a layout gets no editor, so the constructor never dereferences a null layout.
    if (EditorLayouts::forType (internalType) == nullptr)
        return nullptr;

    return std::make_unique<XtecEqEditor> (internalType);
}
