#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The translucent layer over a user layer's strips while its move button is on: a drag from
    one strip to another moves that strip there, the strips between stepping aside. The start
    column is tinted and a red bar marks where the strip will land. */
class mousePad : public juce::Component
{
public:
    explicit mousePad (int layer);
    ~mousePad() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    int getStartSlot() const noexcept { return startSlot; }
    int getTargetSlot() const noexcept { return targetSlot; }

private:
    const int layer;
    int startSlot = -1;
    int targetSlot = -1;
    int pressX = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (mousePad)
};
