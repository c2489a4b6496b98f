#include "xFader.h"

#include "controls/ColourOf.h"

xFader::xFader (int faderStyle, ControlClock& clockToUse)
    : style (faderStyle), clock (clockToUse)
{
    setName (componentName);
    setSliderStyle (style == 1 ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    setRange (0.0, 4096.0, 1.0);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    setColourOf (*this, juce::Slider::thumbColourId, juce::Colour (style == 2 ? 0x00000000u : 0xff212121u));
    setColourOf (*this, juce::Slider::trackColourId, juce::Colour (0xff212121));
    setColourOf (*this, juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff464646));
    setColourOf (*this, juce::Slider::backgroundColourId, juce::Colour (0xff303234));

    setSliderSnapsToMousePosition (false);
    setVelocityBasedMode (false);
    setVelocityModeParameters (0.2, 1, 0.0, true, juce::ModifierKeys::ctrlAltCommandModifiers);

    setBubble (std::make_unique<FaderPopupDisplayComponent> (*this));

    // The time-out runs on the control clock, so the framework's own is off (-1).
    setPopupDisplayEnabled (true, true, nullptr, -1);
}

xFader::~xFader()
{
    clock.stopTimer (hoverTimeout);
}

void xFader::setParam (Cparam* p)
{
    if (bindSteps (p))
        setVisible (true);
}

void xFader::mouseEnter (const juce::MouseEvent& e)
{
    // The pointer is noted before the framework's hover handling opens its popup beside it.
    notePointer (e);
    juce::Slider::mouseEnter (e);
    BoundSlider::mouseEnter (e);
    restartHoverTimeout();
}

void xFader::mouseMove (const juce::MouseEvent& e)
{
    BoundSlider::mouseMove (e);
    restartHoverTimeout();
}

void xFader::pointerLeft()
{
    clock.stopTimer (hoverTimeout);
    closeFrameworkPopup();
    BoundSlider::pointerLeft();
}

void xFader::mouseDown (const juce::MouseEvent& e)
{
    // While pressed the popup follows the drag and the framework closes it on release.
    clock.stopTimer (hoverTimeout);
    BoundSlider::mouseDown (e);
}

void xFader::restartHoverTimeout()
{
    if (getCurrentPopupDisplay() != nullptr)
        clock.startTimer (hoverTimeout, hoverTimeoutMs);
}

void xFader::closeFrameworkPopup()
{
    if (getCurrentPopupDisplay() == nullptr)
        return;

    // The framework's exit handling is what deletes its popup; its event is not read.
    const auto now = juce::Time::getCurrentTime();
    juce::Slider::mouseExit (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                                               juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                               this, this, now, {}, now, 0, false));
}

void xFader::HoverTimeout::timerCallback()
{
    fader.clock.stopTimer (*this);
    fader.closeFrameworkPopup();
}
