/*
 * Provides factories for the setup pages' common controls; each returns a newly built control
 * owned by the caller, with the drop-down already named and coloured and the toggle only named.
 */
#include "ControlMakers.h"

std::unique_ptr<xCombobox> makeXCombobox()
{
    auto box = std::make_unique<xCombobox>();
    box->setName ("xCombobox");
    box->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff464646));
    box->setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff111111));
    box->setColour (juce::ComboBox::textColourId, juce::Colour (0xffaaaaaa));
    box->setColour (juce::ComboBox::arrowColourId, juce::Colour (0xfffc8000));
    return box;
}

std::unique_ptr<juce::ToggleButton> makeToggleButton (const juce::String& name)
{
    auto button = std::make_unique<juce::ToggleButton>();
    button->setName (name);
    return button;
}
