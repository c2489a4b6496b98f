#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The small bubble that shows a slider's value text beside it while the mouse is over it, drags
    it or turns its wheel. Its owner puts it on the desktop on entry and takes it off on exit; in
    between it follows the owner with every new text, never over the pointer (BubblePlacement.h).

    Font and allowed placement are the look and feel's choice for slider popups of the owner;
    the text colour is the tooltip text colour looked up from the owner. Message thread only. */
class ValueBubble : public juce::BubbleComponent
{
public:
    explicit ValueBubble (juce::Slider& ownerSlider);

    /** Takes a new text, moves next to the owner but off the pointer (a screen position) and
        repaints. */
    void updatePosition (const juce::String& newText, juce::Point<int> pointer);

    const juce::String& getText() const noexcept { return text; }

    /** The area of the screen the bubble points at since its last updatePosition: a bubble of
        the same size pointed there lands on the same pixels. */
    juce::Rectangle<int> getPointedArea() const noexcept { return pointedArea; }

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

private:
    juce::Slider& owner;
    juce::Font font;
    juce::String text;
    juce::Rectangle<int> pointedArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBubble)
};

/** The bubble of a linear fader (xFader). */
class FaderPopupDisplayComponent : public ValueBubble
{
public:
    using ValueBubble::ValueBubble;
};

/** The bubble of a knob (xRotary). */
class PopupDisplayComponent : public ValueBubble
{
public:
    using ValueBubble::ValueBubble;
};
