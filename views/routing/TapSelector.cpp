/*
 * Shows a call-out list of the eleven signal taps and writes the chosen one to the tap parameter.
 * The rows are painted by the panel itself, with a transparent tapButton laid over each row to
 * catch clicks. Button i stands for tap i, so the click handler finds the index by position, sets
 * the parameter and closes the holding panel.
 */
#include "TapSelector.h"

#include "controls/SelectorPanel.h"
#include "controls/SignalTapMarker.h"
#include "model/node/Node.h"

tapButton::tapButton()
    : juce::Button ("tapBtn")
{
}

//==============================================================================
TapSelector::TapSelector (Cparam& tapToChoose)
    : tap (tapToChoose)
{
    for (int i = 0; i < tapCount; ++i)
    {
        buttons.push_back (std::make_unique<tapButton>());
        buttons.back()->addListener (this);
        addAndMakeVisible (*buttons.back());
    }

    // The parameter is read here for the first frame, and paint reads it again each time it draws.
    currentTap = tap.getIndex();
    setSize (panelWidth, panelHeight);
}

TapSelector::~TapSelector() = default;

void TapSelector::open (Cparam& tap, juce::Rectangle<int> screenArea)
{
    juce::CallOutBox::launchAsynchronously (std::make_unique<TapSelector> (tap), screenArea, nullptr);
}

void TapSelector::paint (juce::Graphics& g)
{
    const int h = rowHeight;
    g.fillAll (selectorPanel::fill);
    g.setFont (juce::Font ("Arial", 14.0f, juce::Font::bold));

    for (int t = 0; t < tapCount; ++t)
    {
        // Row t sits at y = 21·t + 4; tap 3, for example, starts at y 67. Its marker is a square
        // of side h - 7 on the left, and the tap name starts just past it at x = h + 6.
        drawSignalTapMarker (g, 4.0f, (float) (h * t + 4), (float) (h - 7), t);
        g.setColour (juce::Colour (0xfffffaf8));
        g.drawText (SignalTapNames[t], h + 6, h * t + 4, 120, h - 7, juce::Justification::centredLeft, true);
    }

    // The frame follows the parameter, which a change elsewhere may have moved since opening.
    currentTap = tap.getIndex();
    g.setColour (juce::Colour (0xff42f2e8));
    g.drawRect (1, h * currentTap + 1, 134, h, 2);
}

void TapSelector::resized()
{
    // The row height is fixed at 21, matching the 21 that paint uses for its rows.
    rowHeight = 21;

    for (int i = 0; i < tapCount; ++i)
        buttons[(size_t) i]->setBounds (4, rowHeight * i + 4, 130, rowHeight);
}

void TapSelector::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < tapCount; ++i)
    {
        if (buttons[(size_t) i].get() == button)
        {
            // The parameter is written before the holder closes, so the choice stands even though
            // the panel goes away.
            currentTap = i;
            tap.setIndex (i);
            selectorPanel::closeHolder (*this);
            return;
        }
    }
}
