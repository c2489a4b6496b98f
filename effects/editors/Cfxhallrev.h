#pragma once

#include "effects/editors/TableEffectEditor.h"

#include <memory>

/** The editor of the hall reverb family (Hall, Chamber, Room, Rich Plate, Ambience): six faders
    that page through the type's parameters six at a time, a caption strip whose row follows the
    page, and the loaded type's name lit among the five printed on the panel.

    The type whose captions and name it shows is the one of its last attach; a panel painted
    before its first attach shows those of the Hall type. */
class Cfxhallrev : public TableEffectEditor
{
public:
    explicit Cfxhallrev (int internalType);

    void attach (int slot, int page, int internalType) override;
    void paint (juce::Graphics& g) override;

    /** The type whose captions and lit name are drawn. */
    int getShownType() const noexcept { return shownType; }

    /** Where a type's lit name is drawn: (x, 175) on the panel; x is -1 for a type outside the family. */
    static int litNameX (int internalType) noexcept;

    /** The rectangle the caption strip is drawn into, and the row of the strip drawn there. */
    static juce::Rectangle<int> captionArea() noexcept { return { 9, 28, 735, 13 }; }
    static juce::Rectangle<int> captionRowOf (int page) noexcept { return { 0, 13 * page, 735, 13 }; }

private:
    int shownType = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Cfxhallrev)
};

/** The factory's maker of the family's editor. */
std::unique_ptr<EffectContent> makeHallReverbEditor (int internalType);
