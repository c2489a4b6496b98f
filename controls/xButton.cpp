/*
 * Wires an xButton to its Cparam. refresh copies the parameter into the toggle state. A click
 * reaches the parameter in one of two ways: through buttonClicked, once startListeningToSelf has
 * added the button as its own listener, or through the owner calling toggleParam. paintButton
 * draws the background in the colour picked by the toggle state.
 */
#include "xButton.h"

#include "controls/ColourOf.h"

xButton::xButton (const juce::String& name, juce::Colour onColour)
    : juce::TextButton (name)
{
    setColourOf (*this, juce::TextButton::buttonColourId, juce::Colour (0xff8a8a8a));
    setColourOf (*this, juce::TextButton::buttonOnColourId, onColour);
    setColourOf (*this, juce::TextButton::textColourOnId, onColour);
    setColourOf (*this, juce::TextButton::textColourOffId, juce::Colour (0xffededed));
    setTriggeredOnMouseDown (true);
}

xButton::xButton()
    : xButton ("xButton", juce::Colour (0xff42f2e8))
{
}

void xButton::setParam (Cparam* p)
{
    bind (p, conventionSteps);
}

void xButton::attachParam (Cparam* p)
{
    bind (p, showValue | makeVisible);
}

void xButton::refresh()
{
    // The state is set without notification, so showing a value never sends a click that would
    // toggle the parameter back.
    if (boundParam != nullptr)
        setToggleState (boundParam->getIndex() == 1, juce::dontSendNotification);
}

void xButton::toggleParam()
{
    if (boundParam == nullptr)
        return;

    boundParam->toggle();
    refresh();
}

void xButton::buttonClicked (juce::Button*)
{
    if (boundParam != nullptr && boundParam->getStepCount() <= 2)
        boundParam->toggle();
}

void xButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto& lf = getLookAndFeel();
    const auto background = colourOf (*this, getToggleState() ? juce::TextButton::buttonOnColourId
                                                               : juce::TextButton::buttonColourId);
    lf.drawButtonBackground (g, *this, background, highlighted, down);
    lf.drawButtonText (g, *this, highlighted, down);
}

void xButton::colourChanged()
{
    // Redraws so that a colour changed after construction shows at once.
    repaint();
}

void xButton::startListeningToSelf()
{
    addListener (this);
}
