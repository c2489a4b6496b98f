#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** Every effect type's editor on its first page, side by side at a third of its size with its
    type number and name, so the whole set can be looked over in one picture (the screenshots'
    "fx-sheet"). Each editor is built, bound to slot 1 and drawn once; the sheet keeps only the
    pictures. Message thread only; needs the mixer tree. */
class EffectEditorSheet : public juce::Component
{
public:
    EffectEditorSheet();

    void paint (juce::Graphics& g) override;

private:
    static constexpr int columns = 6;
    static constexpr int cellWidth = 256;
    static constexpr int cellHeight = 96;
    static constexpr int labelHeight = 14;

    std::vector<juce::Image> pictures;   // one per internal type, at full size
};
