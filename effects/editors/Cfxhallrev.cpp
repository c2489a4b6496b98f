#include "Cfxhallrev.h"

#include "effects/layouts/EditorLayouts.h"
#include "resources/Images.h"

namespace
{
    /** The family's types in the order their names stand on the panel, left to right. */
    constexpr int nameOrder[] = { 0, 5, 3, 2, 1 };

    /** A picture by role when the program has it; an invalid image otherwise. */
    juce::Image pictureOf (const juce::String& role)
    {
        return Images::find (role) != nullptr ? Images::get (role) : juce::Image();
    }
}

Cfxhallrev::Cfxhallrev (int internalType)
    : TableEffectEditor (*EditorLayouts::forType (internalType), internalType)
{
}

int Cfxhallrev::litNameX (int internalType) noexcept
{
    for (int k = 0; k < (int) std::size (nameOrder); ++k)
        if (nameOrder[k] == internalType)
            return 8 + 131 * k;

    return -1;
}

void Cfxhallrev::attach (int newSlot, int newPage, int internalType)
{
    // The base binds only for the type the editor was built for; the captions follow suit.
    if (internalType == getBuiltType() && newSlot >= 0 && newSlot <= 3)
        shownType = internalType;

    TableEffectEditor::attach (newSlot, newPage, internalType);
}

void Cfxhallrev::paint (juce::Graphics& g)
{
    TableEffectEditor::paint (g);

    const int nameX = litNameX (shownType);

    if (nameX < 0)
        return;

    const auto strip = pictureOf ("fx.hall.captions." + juce::String (shownType));
    const auto row = captionRowOf (getPage());

    if (strip.isValid() && row.getY() >= 0 && row.getBottom() <= strip.getHeight())
        g.drawImageAt (strip.getClippedImage (row), captionArea().getX(), captionArea().getY());

    const auto name = pictureOf ("fx.hall.name." + juce::String (shownType));

    if (name.isValid())
        g.drawImageAt (name, nameX, 175);
}

std::unique_ptr<EffectContent> makeHallReverbEditor (int internalType)
{
    if (EditorLayouts::forType (internalType) == nullptr)
        return nullptr;

    return std::make_unique<Cfxhallrev> (internalType);
}
