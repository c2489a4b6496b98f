/*
 * Binds a radio group of tick boxes to a parameter's index: the constructor builds the boxes in
 * radio group 1 with this group as their listener, refresh and setActive copy the index into the
 * boxes without notification, and buttonClicked writes a lit box's position back through setIndex.
 */
#include "rButton.h"

// A label count above maxButtons or below zero leaves count at 0, so no label is read and no box
// is made.
rButton::rButton (bool isVertical, const char* const* labels, int32_t labelCount, int32_t pitch, juce::Colour textColour)
    : vertical (isVertical),
      count (labelCount > maxButtons || labelCount < 0 ? 0 : labelCount),
      cellSize (pitch)
{
    for (int32_t i = 0; i < count; ++i)
    {
        auto& b = buttons[(size_t) i];
        b = std::make_unique<juce::ToggleButton> (juce::String::fromUTF8 (labels[i]));
        b->setRadioGroupId (1);
        b->addListener (this);
        b->setColour (juce::ToggleButton::textColourId, textColour);
        addAndMakeVisible (*b);
    }
}

juce::ToggleButton* rButton::getButton (int32_t position) const
{
    return position >= 0 && position < count ? buttons[(size_t) position].get() : nullptr;
}

void rButton::setParam (Cparam* p)
{
    bind (p, showValue | makeVisible);
}

void rButton::refresh()
{
    if (boundParam == nullptr)
        return;

    // The framework's radio group turns the other boxes off, without notification either.
    if (auto* b = getButton (boundParam->getIndex()))
        b->setToggleState (true, juce::dontSendNotification);
}

void rButton::setActive (bool on)
{
    if (on)
    {
        refresh();

        if (boundParam != nullptr)
            setVisible (true);
    }
    else
    {
        // Every box is switched off, so none stays lit while disabled, and without notification
        // the index is left as it was.
        for (int32_t i = 0; i < count; ++i)
            buttons[(size_t) i]->setToggleState (false, juce::dontSendNotification);
    }

    setEnabled (on);
}

void rButton::resized()
{
    for (int32_t i = 0; i < count; ++i)
    {
        // Vertical boxes are cellSize apart but always 18 pixels tall: with cellSize 20, box 2
        // spans y 40 to 58.
        if (vertical)
            buttons[(size_t) i]->setBounds (0, cellSize * i, getWidth(), 18);
        else
            buttons[(size_t) i]->setBounds (cellSize * i, 0, cellSize, getHeight());
    }
}

void rButton::buttonClicked (juce::Button* b)
{
    // The box the radio group turns off reports its click first; only the box now lit counts.
    if (! b->getToggleState())
        return;

    int32_t position = 0;

    while (position < count && buttons[(size_t) position].get() != b)
        ++position;

    if (boundParam != nullptr)
        boundParam->setIndex (position);
}
