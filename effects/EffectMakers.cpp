/*
 * Small factories that build each control or meter with make_unique and hand it to the caller;
 * only the image switch and the click area get setup beyond construction.
 */
#include "EffectMakers.h"

#include "effects/meters/Cdeessermtr.h"
#include "effects/meters/Climitmtr.h"

std::unique_ptr<FxButton> makeFxButton (const juce::Image& off, const juce::Image& on)
{
    auto button = std::make_unique<FxButton> (off, on);
    // The switch takes its size from the off picture alone; the on picture's size plays no part.
    button->setSize (off.getWidth(), off.getHeight());
    return button;
}

std::unique_ptr<jButton> makeJButton()
{
    auto button = std::make_unique<jButton>();
    button->setButtonText ("-");
    return button;
}

std::unique_ptr<xButton> makeXButton (const juce::String& text, juce::Colour onColour)
{
    return std::make_unique<xButton> (text, onColour);
}

std::unique_ptr<juce::Component> makeDeesserMeter (int variant)
{
    return std::make_unique<Cdeessermtr> (variant);
}

std::unique_ptr<juce::Component> makeLimiterMeter (int index)
{
    return std::make_unique<Climitmtr> (index);
}
