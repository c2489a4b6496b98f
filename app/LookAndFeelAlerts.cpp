#include "DefaultLookAndFeel.h"

// Alert windows: the framework's box with the program's colours, icons and fonts.

using namespace juce;

AlertWindow* DefaultLookAndFeel::createAlertWindow (const String& title, const String& message,
                                                    const String& button1, const String& button2, const String& button3,
                                                    MessageBoxIconType iconType, int numButtons,
                                                    Component* associatedComponent)
{
    // The framework's box already has the standard buttons and their shortcut keys.
    auto* window = LookAndFeel_V3::createAlertWindow (title, message, button1, button2, button3,
                                                      iconType, numButtons, associatedComponent);
    window->setColour (AlertWindow::textColourId, Colour (0xffaaaaaa));
    return window;
}

void DefaultLookAndFeel::drawAlertBox (Graphics& g, AlertWindow& alert, const Rectangle<int>& textArea, TextLayout& textLayout)
{
    g.fillAll (Colour (0xff212121));

    // The text leaves the icon this much of its area's left side.
    constexpr int iconTextSpace = 80;
    constexpr int gapBeforeText = 4;

    auto iconSize = jmin (95, alert.getHeight());

    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = jmin (iconSize, textArea.getHeight() + 50);

    // The icon lies wholly inside the box, in its top left corner: drawn across the edge, as
    // the framework's own box draws it, its top and left would be cut off. It ends before the
    // text begins, so its sign never covers the first letter.
    iconSize = jmin (iconSize, textArea.getX() + iconTextSpace - gapBeforeText);
    const Rectangle<int> iconArea (0, 0, iconSize, iconSize);
    auto iconSpace = 0;

    if (alert.getAlertType() != MessageBoxIconType::NoIcon)
    {
        Path icon;
        Colour colour (0xff42f2e8);
        auto sign = "?";

        if (alert.getAlertType() == MessageBoxIconType::WarningIcon)
        {
            colour = Colour (0xfffed641);
            sign = "!";
            const auto area = iconArea.toFloat();
            icon.addTriangle (area.getCentreX(), area.getY(), area.getRight(), area.getBottom(), area.getX(), area.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            if (alert.getAlertType() == MessageBoxIconType::InfoIcon)
                sign = "i";

            icon.addEllipse (iconArea.toFloat());
        }

        // The sign is a hole in the shape: its outline joins the shape's path under even-odd filling.
        GlyphArrangement glyphs;
        glyphs.addFittedText (arial ((float) iconSize * 0.9f, Font::bold), sign,
                              (float) iconArea.getX(), (float) iconArea.getY(),
                              (float) iconArea.getWidth(), (float) iconArea.getHeight(),
                              Justification::centredBottom, 1);
        glyphs.createPath (icon);
        icon.setUsingNonZeroWinding (false);

        g.setColour (colour.withAlpha (0.8f));
        g.fillPath (icon);
        iconSpace = iconTextSpace;
    }

    g.setColour (Colour (0xffaaaaaa));
    textLayout.draw (g, textArea.withTrimmedLeft (iconSpace).toFloat());

    g.setColour (Colour (0xcc606060));
    g.drawRect (alert.getLocalBounds());
}

int DefaultLookAndFeel::getAlertBoxWindowFlags()
{
    return ComponentPeer::windowAppearsOnTaskbar | ComponentPeer::windowHasDropShadow;
}

int DefaultLookAndFeel::getAlertWindowButtonHeight()
{
    return 28;
}

Font DefaultLookAndFeel::getAlertWindowMessageFont()
{
    return arial (15.0f);
}

Font DefaultLookAndFeel::getAlertWindowFont()
{
    return arial (12.0f);
}
