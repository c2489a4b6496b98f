#pragma once

#include "model/node/Node.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The invisible slider that takes all mouse input of an image control (the image fader and the
    film-strip knob). It edits one parameter in step indexes: a user change goes through
    Cparam::setIndex, and showing the parameter's index never writes it. It paints nothing, and
    its thumb is transparent black, the look and feel's mark of a slider drawn by its owner.
    Message thread only. */
class FxMouseLayer : public juce::Slider
{
public:
    enum class Shape
    {
        fader,  // vertical, relative drags; Ctrl or Alt held drags in velocity mode
        knob    // rotary, dragged horizontally or vertically
    };

    explicit FxMouseLayer (Shape shape);

    /** Stores p; for a parameter the range becomes 0 .. step count - 1 in steps of 1 and the
        value its index, without notification. A single-step parameter disables the layer.
        Null leaves range and value as they were. */
    void bindParam (Cparam* p);

    Cparam* getParam() const noexcept { return param; }

    /** Shows the parameter's index without notification; unbound, nothing. */
    void showIndex();

    void valueChanged() override;

    /** Draws nothing under any look and feel: the owner's pictures are the control. */
    void paint (juce::Graphics&) override {}

private:
    Cparam* param = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxMouseLayer)
};
