/*
 * Turns mouse drags on an image control into step-index edits of one parameter: the constructor
 * sets fader or knob behaviour, bindParam fits the range to the parameter's steps, showIndex
 * mirrors the index silently, and valueChanged writes user changes back.
 */
#include "FxMouseLayer.h"

#include "controls/sliders/xFader.h"

FxMouseLayer::FxMouseLayer (Shape shape)
{
    if (shape == Shape::fader)
    {
        setName (xFader::componentName);
        setSliderStyle (LinearVertical);
        // Replaced by the parameter's step range once bindParam gets a parameter.
        setRange (0.0, 4096.0, 1.0);
        setSliderSnapsToMousePosition (false);
        setVelocityBasedMode (false);
        setVelocityModeParameters (0.2, 1, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    }
    else
    {
        setName ("xRotary");
        setSliderStyle (RotaryHorizontalVerticalDrag);
    }

    setTextBoxStyle (NoTextBox, true, 0, 0);
    setColour (thumbColourId, juce::Colour (0x00000000));
}

void FxMouseLayer::bindParam (Cparam* p)
{
    param = p;

    if (p == nullptr)
        return;

    // A single-step parameter has nothing to edit; the framework's range needs two ends.
    const auto maximum = p->getStepCount() - 1;
    // Example: 5 steps give a range of 0 to 4 and an enabled layer; 1 step gives 0 to 1 and a
    // disabled one.
    setRange (0.0, (double) juce::jmax (1, maximum), 1.0);
    setEnabled (maximum >= 1);
    showIndex();
}

void FxMouseLayer::showIndex()
{
    if (param != nullptr)
        setValue ((double) param->getIndex(), juce::dontSendNotification);
}

void FxMouseLayer::valueChanged()
{
    if (param != nullptr)
        param->setIndex ((int32_t) getValue());
}
