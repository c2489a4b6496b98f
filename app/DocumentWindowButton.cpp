/*
 * Paints a title-bar button as a disc in its window's background colour, ringed in a colour
 * contrasting with the button's own colour, with the normal or the toggled shape scaled inside.
 */
#include "DocumentWindowButton.h"

using namespace juce;

myLookAndFeel_DocumentWindowButton::myLookAndFeel_DocumentWindowButton (const String& name, Colour c,
                                                                        const Path& normal, const Path& toggled)
    : Button (name), colour (c), normalShape (normal), toggledShape (toggled)
{
}

void myLookAndFeel_DocumentWindowButton::paintButton (Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // This grey is used only when the button sits in no resizable window.
    auto background = Colour (0xff808080);

    if (auto* window = findParentComponentOfClass<ResizableWindow>())
        background = window->getBackgroundColour();

    const auto cx = (float) getWidth() * 0.5f;
    const auto cy = (float) getHeight() * 0.5f;
    // The radius is the smaller half-side times 0.65, shrinking to 0.6 while pressed; a 20 by 16
    // button gives d = 8 × 0.65 = 5.2.
    const auto d = jmin (cx, cy) * (shouldDrawButtonAsDown ? 0.6f : 0.65f);

    g.setColour (background);
    g.fillEllipse (cx - d, cy - d, 2.0f * d, 2.0f * d);

    auto ring = background.contrasting (colour, 0.6f);

    if (! isEnabled())
        ring = ring.withAlpha (0.6f);
    else if (shouldDrawButtonAsHighlighted)
        ring = ring.brighter (0.4f);

    g.setColour (ring);
    g.drawEllipse (cx - d, cy - d, 2.0f * d, 2.0f * d, 0.2f * d);

    const auto& shape = getToggleState() ? toggledShape : normalShape;
    // The shape keeps its proportions in a square 1.1·d wide centred on the button, inside the
    // inner edge of the ring's stroke at 0.9·d.
    g.fillPath (shape, shape.getTransformToScaleToFit (cx - 0.55f * d, cy - 0.55f * d, 1.1f * d, 1.1f * d, true));
}
