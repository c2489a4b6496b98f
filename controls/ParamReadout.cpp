/*
 * Shows the bound parameter's display text, read again on each refresh; it repaints only when that
 * text changed and lets mouse clicks pass through.
 */
#include "ParamReadout.h"

#include "DisplayText.h"

ParamReadout::ParamReadout()
{
    setInterceptsMouseClicks (false, false);
}

void ParamReadout::setParam (Cparam* p)
{
    bind (p, showValue | makeVisible);
}

void ParamReadout::refresh()
{
    if (boundParam == nullptr)
        return;

    auto shown = displayValueText (*boundParam, true);

    if (shown != text)
    {
        text = shown;
        repaint();
    }
}

void ParamReadout::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (textColour));
    g.setFont (12.0f);
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
