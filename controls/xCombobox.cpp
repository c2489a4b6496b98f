/*
 * Binds a ComboBox to a Cparam. refresh selects the item that matches the parameter's index, and
 * comboBoxChanged writes the chosen position back once startListeningToSelf has added the box as
 * its own listener.
 */
#include "xCombobox.h"

xCombobox::xCombobox()
    : juce::ComboBox ("xCombobox")
{
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff464646));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff111111));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xffaaaaaa));
    setColour (juce::ComboBox::arrowColourId, juce::Colour (0xfffc8000));
}

void xCombobox::setParam (Cparam* p)
{
    bind (p, conventionSteps);
}

void xCombobox::attachParam (Cparam* p)
{
    bind (p, showValue | makeVisible);
}

void xCombobox::refresh()
{
    if (boundParam == nullptr)
        return;

    const auto position = boundParam->getIndex();

    // An index with no item, e.g. 5 in a list of 5, clears the selection instead.
    if (position >= 0 && position < getNumItems())
        setSelectedItemIndex (position, juce::dontSendNotification);
    else
        setSelectedId (0, juce::dontSendNotification);
}

void xCombobox::comboBoxChanged (juce::ComboBox*)
{
    if (boundParam != nullptr)
        boundParam->setIndex (getSelectedItemIndex());
}

void xCombobox::startListeningToSelf()
{
    addListener (this);
}
