/*
 * Draws the tool windows' title bars and makes their title-bar buttons. drawDocumentWindowTitleBar
 * paints a vertical gradient, then lays the icon and the window's name out inside the title space,
 * centred unless asked to draw on the left. createDocumentWindowButton builds a shape for the
 * close, minimise and maximise buttons and wraps it, with its colour, in a
 * myLookAndFeel_DocumentWindowButton.
 */
#include "DefaultLookAndFeel.h"
#include "DocumentWindowButton.h"

// The title bars and title-bar buttons of the tool windows (the main window's title bar is native).

using namespace juce;

void DefaultLookAndFeel::drawDocumentWindowTitleBar (DocumentWindow& window, Graphics& g, int w, int h,
                                                     int titleSpaceX, int titleSpaceW,
                                                     const Image* icon, bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;

    // Every title bar has the same dark base, whatever the window's own background.
    const Colour base (0xff111111);
    const auto isActive = window.isActiveWindow();

    // The gradient lightens downwards, by 0.15 on the active window and by 0.05 otherwise.
    g.setGradientFill (ColourGradient::vertical (base, 0.0f, base.contrasting (isActive ? 0.15f : 0.05f), (float) h));
    g.fillAll();

    const Font font ((float) h * 0.65f, Font::bold);
    g.setFont (font);

    auto textW = (int) std::ceil (font.getStringWidthFloat (window.getName()));
    auto iconW = 0;
    auto iconH = 0;

    if (icon != nullptr)
    {
        iconH = (int) font.getHeight();
        // The icon is scaled to the font height, keeping its proportions, plus 4 pixels: a 32 by
        // 32 icon at a height of 13 takes 17.
        iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    }

    textW = jmin (titleSpaceW, textW + iconW);
    // With a width of 300, 100 pixels of text and icon, and a title space of 0 to 300, the title
    // starts at x 100. A title that would overrun the space is pulled back so that its right edge
    // meets the space's end.
    auto textX = drawTitleTextOnLeft ? titleSpaceX : jmax (titleSpaceX, (w - textW) / 2);

    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;

    if (icon != nullptr)
    {
        // Inactive icons are drawn at 0.6 opacity, and the text then starts after the icon.
        g.setOpacity (isActive ? 1.0f : 0.6f);
        g.drawImageWithin (*icon, textX, (h - iconH) / 2, iconW, iconH, RectanglePlacement::centred, false);
        textX += iconW;
        textW -= iconW;
    }

    // A text colour set on the window or on this look and feel takes priority. Otherwise the text
    // contrasts with the window's background, more strongly on the active window.
    if (window.isColourSpecified (DocumentWindow::textColourId) || isColourSpecified (DocumentWindow::textColourId))
        g.setColour (window.findColour (DocumentWindow::textColourId));
    else
        g.setColour (window.getBackgroundColour().contrasting (isActive ? 0.7f : 0.4f));

    g.drawText (window.getName(), textX, 0, textW, h, Justification::centredLeft, true);
}

Button* DefaultLookAndFeel::createDocumentWindowButton (int buttonType)
{
    // The framework's window takes ownership of the button it is given.
    const auto make = [] (const char* name, uint32 argb, const Path& normal, const Path& toggled) -> Button*
    {
        return std::make_unique<myLookAndFeel_DocumentWindowButton> (name, Colour (argb), normal, toggled).release();
    };

    Path shape;

    if (buttonType == DocumentWindow::closeButton)
    {
        // Shapes are given in a unit square, with line thicknesses as fractions of it. Close and
        // minimise use one shape for both states.
        shape.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, 0.35f);
        shape.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, 0.35f);
        return make ("close", 0xffdd1100, shape, shape);
    }

    if (buttonType == DocumentWindow::minimiseButton)
    {
        shape.addLineSegment ({ 0.0f, 0.5f, 1.0f, 0.5f }, 0.25f);
        return make ("minimise", 0xffaa8811, shape, shape);
    }

    if (buttonType == DocumentWindow::maximiseButton)
    {
        // A pin lying on its side; toggled (the window stays on top) it is stuck in.
        shape.addLineSegment ({ 0.0f, 0.5f, 0.4f, 0.5f }, 0.12f);
        shape.addLineSegment ({ 0.4f, 0.0f, 0.4f, 1.0f }, 0.1f);
        shape.addRectangle (0.4f, 0.2f, 0.6f, 0.6f);

        Path stuck;
        stuck.addLineSegment ({ 0.5f, 0.6f, 0.5f, 1.0f }, 0.1f);
        stuck.addLineSegment ({ 0.0f, 0.6f, 1.0f, 0.6f }, 0.12f);
        stuck.addRectangle (0.25f, 0.0f, 0.5f, 0.6f);
        return make ("maximise", 0xff119911, shape, stuck);
    }

    // Any other button type gets no button.
    return nullptr;
}
