/*
 * Sets the "guiscale" preference from the scale call-out's buttons. The four factor buttons store
 * a fixed factor and give the main content the standard size, which the preference's change
 * handler then scales. The two fit buttons store the content's current physical width or height
 * over the standard one. Any click closes the call-out.
 */
#include "GuiScaleSelect.h"

#include "controls/SelectorPanel.h"
#include "model/mixer/MixerTree.h"

namespace
{
    const char* const buttonTexts[] = { "Standard", "Medium", "High", "Ultra", "Window Width", "Window Height" };

    Cparam& scalePreference()
    {
        return *mixerTree->localPrefs->guiscale;
    }

    /** The step a factor is stored as: the preference keeps 25001 positions, so a factor such as
        Medium never reads back exactly and only the steps can tell whether it is chosen. */
    int32_t stepOf (float factor)
    {
        float low = 0.0f, high = 0.0f;
        scalePreference().getRange (low, high);
        // A throwaway parameter with the preference's range and step count, so the factor rounds
        // to the very step the preference would store it at.
        Cparam law ("guiscale", 0, low, high, scalePreference().getStepCount(), "%5.3f");
        law.setDisplayValue (factor);
        return law.getIndex();
    }
}

GuiScaleSelect::GuiScaleSelect (juce::Component* ownerComponent)
    : owner (ownerComponent)
{
    for (auto* text : buttonTexts)
        selectorPanel::addButton (*this, *this, buttons, text);

    setSize (72, 204);
}

GuiScaleSelect::~GuiScaleSelect() = default;

void GuiScaleSelect::paint (juce::Graphics& g)
{
    g.fillAll (selectorPanel::fill);
    g.setColour (juce::Colour (0xffaaaaaa));
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
    g.drawText ("Fit current:", 2, 118, getWidth() - 4, 18, juce::Justification::centred, false);
}

void GuiScaleSelect::resized()
{
    const auto width = juce::jmax (0, getWidth() - 4);

    // The four factor buttons sit 30 pixels apart from the top; the fit buttons go below the "Fit
    // current:" label drawn from 118 to 136.
    for (int i = 0; i < 4; ++i)
        buttons[(size_t) i]->setBounds (2, 3 + 30 * i, width, 26);

    buttons[4]->setBounds (2, 134, width, 32);
    buttons[5]->setBounds (2, 170, width, 32);
}

void GuiScaleSelect::buttonClicked (juce::Button* button)
{
    // The owner's size is logical, so times this factor it gives the physical pixels that
    // contentSize works in.
    const auto globalScale = juce::Desktop::getInstance().getGlobalScaleFactor();

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        if (buttons[i].get() != button)
            continue;

        // Without an owner, the fit buttons only close the call-out.
        if (i < 4)
            chooseFactor (factors[i]);
        else if (owner != nullptr && i == 4)
            fitTo ((float) owner->getWidth() * globalScale, standardWidth);
        else if (owner != nullptr)
            fitTo ((float) owner->getHeight() * globalScale, standardHeight);
    }

    selectorPanel::closeHolder (*this);
}

void GuiScaleSelect::chooseFactor (float factor)
{
    auto& scale = scalePreference();

    if (scale.getIndex() == stepOf (factor))
        scale.notifyChanged();   // chosen already: apply it anew
    else
        scale.setDisplayValue (factor);

    // The change handler scales this standard size when the preference's change arrives.
    if (owner != nullptr)
        guiScale::resizeMainWindow (*owner, standardWidth, standardHeight);
}

void GuiScaleSelect::fitTo (float pixels, int standardPixels)
{
    // For example, a width of 1731 physical pixels gives 1731 / 1154 = 1.5; any size up to half
    // the standard one, zero included, gives the lowest scale, 0.5.
    scalePreference().setDisplayValue (pixels > (float) standardPixels * 0.5f ? pixels / (float) standardPixels : 0.5f);
}
