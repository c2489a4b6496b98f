#pragma once

#include "effects/EffectContent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Sets slot 1 as its window shows a type and page when nothing has been set on it: the unit
    set to the type, every parameter at the type's default (a re-typed unit waits for the mixer's
    values while connected, and a stand-alone editor never hears them), every value the slot's
    editors keep of their own (band choice, needles, switches) at its first index and "fxlayer"
    at the page, so a dual type's half B is really the one shown. */
void showEffectTypeDefaults (int internalType, int page);

/** The editor of a type on a page, attached to slot 1 as its values stand. */
std::unique_ptr<EffectContent> makeEffectEditorAsSet (int internalType, int page);

/** showEffectTypeDefaults, then the editor: the same picture whatever was shown before. */
std::unique_ptr<EffectContent> makeShownEffectEditor (int internalType, int page);

/** Every effect type's editor on each of its pages (both halves of a dual type), side by side
    at a third of its size with its type number, name and page, so the whole set can be looked
    over in one picture (the screenshots' "fx-sheet"). Each editor is built as
    makeShownEffectEditor builds it and drawn once; the sheet keeps only the pictures. Message
    thread only; needs the mixer and local trees. */
class EffectEditorSheet : public juce::Component
{
public:
    EffectEditorSheet();

    void paint (juce::Graphics& g) override;

    /** The picture of a type's page, at full size; an invalid image for a page it lacks. */
    juce::Image getPicture (int internalType, int page) const;

private:
    static constexpr int columns = 6;
    static constexpr int cellWidth = 256;
    static constexpr int cellHeight = 96;
    static constexpr int labelHeight = 14;

    struct Cell
    {
        int type;
        int page;
        juce::Image picture;
    };

    std::vector<Cell> cells;   // type by type, page by page
};
