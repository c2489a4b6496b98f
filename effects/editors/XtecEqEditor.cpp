#include "XtecEqEditor.h"

#include "effects/layouts/EditorLayouts.h"
#include "model/effects/EffectTable.h"
#include "resources/Images.h"

namespace
{
    constexpr const char* spriteRole = "fx.xtec.page";
}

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

void XtecEqEditor::paint (juce::Graphics& g)
{
    TableEffectEditor::paint (g);
    g.drawImageAt (Images::getFrame (spriteRole, getSpriteCell()), 0, 0);
}

std::unique_ptr<EffectContent> makeXtecEqEditor (int internalType)
{
    if (EditorLayouts::forType (internalType) == nullptr)
        return nullptr;

    return std::make_unique<XtecEqEditor> (internalType);
}
