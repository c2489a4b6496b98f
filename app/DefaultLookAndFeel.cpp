/*
 * Gives the program its dark look: a table-driven colour scheme, a substitute face standing in for
 * Arial, and its own drawing of file browser rows, scrollbars, tabs and table headers. The colour
 * tables reach the look-and-feel only when applyColourScheme runs; the constructor sets just the
 * default face. Font requests pass through substituteFaceName, which maps Arial to a face chosen
 * once from the installed families, and getTypefaceForFont asks fontScan for a face loaded at
 * startup before falling back to the system or to LookAndFeel_V3. Several drawing overrides let
 * the LookAndFeel_V3 code do most of the work and then draw over or around what it drew.
 */
#include "DefaultLookAndFeel.h"
#include "FocusCaret.h"
#include "FontScan.h"

#include <array>

using namespace juce;

namespace
{
    // A colour id with a packed ARGB value, so each scheme is applied by one loop of setColour
    // calls.
    struct SchemeColour
    {
        int colourId;
        uint32 argb;
    };

    // The entry count is part of the type: an entry added without raising 25 does not compile.
    const std::array<SchemeColour, 25> colourScheme { {
        { Slider::thumbColourId, 0xfffffaf8 },
        { Slider::trackColourId, 0xff000000 },
        { Slider::rotarySliderFillColourId, 0xff42f2e8 },
        { Slider::rotarySliderOutlineColourId, 0xff8a8a8a },
        { Slider::backgroundColourId, 0xff303234 },
        { Slider::textBoxOutlineColourId, 0x00ffffff },
        { TextButton::buttonColourId, 0xff8a8a8a },
        { TextButton::buttonOnColourId, 0xff42f2e8 },
        { TextButton::textColourOffId, 0xff42f2e8 },
        { TextButton::textColourOnId, 0xffededed },
        { TextEditor::backgroundColourId, 0xff303234 },
        { TextEditor::textColourId, 0xffaaaaaa },
        { TextEditor::highlightColourId, 0xff42f2e8 },
        { TextEditor::highlightedTextColourId, 0xffaaaaaa },
        { TextEditor::outlineColourId, 0xff464646 },
        { TextEditor::focusedOutlineColourId, 0xff42f2e8 },
        { CaretComponent::caretColourId, 0xff42f2e8 },
        { TabbedComponent::backgroundColourId, 0x00000000 },
        { TabbedComponent::outlineColourId, 0xff2d2d2d },
        { ListBox::backgroundColourId, 0xff2a2a2a },
        { ListBox::outlineColourId, 0xff464646 },
        { ListBox::textColourId, 0xffaaaaaa },
        { AlertWindow::backgroundColourId, 0xff111111 },
        { AlertWindow::textColourId, 0xffaaaaaa },
        { AlertWindow::outlineColourId, 0xff42f2e8 },
    } };

    // The file chooser for scenes and presets in the scheme's colours: the framework draws its
    // title, its "file:" label and its file names black, unreadable on the program's dark grounds.
    const std::array<SchemeColour, 10> fileChooserColours { {
        { FileChooserDialogBox::titleTextColourId, 0xff42f2e8 },
        { FileChooserDialogBox::backgroundColourId, 0xff111111 },
        { DirectoryContentsDisplayComponent::textColourId, 0xffaaaaaa },
        { DirectoryContentsDisplayComponent::highlightColourId, 0xff42f2e8 },
        { DirectoryContentsDisplayComponent::highlightedTextColourId, 0xff111111 },
        { FileBrowserComponent::currentPathBoxBackgroundColourId, 0xff303234 },
        { FileBrowserComponent::currentPathBoxTextColourId, 0xffaaaaaa },
        { FileBrowserComponent::currentPathBoxArrowColourId, 0xffaaaaaa },
        { FileBrowserComponent::filenameBoxBackgroundColourId, 0xff303234 },
        { FileBrowserComponent::filenameBoxTextColourId, 0xffaaaaaa },
    } };

    // Separate literals used directly by the file-row recolouring and the tab drawing; they repeat
    // scheme values and do not follow a change to the tables.
    const Colour accent (0xff42f2e8);
    const Colour greyText (0xffaaaaaa);
}

DefaultLookAndFeel::DefaultLookAndFeel()
{
    // The default sans-serif face becomes the Arial substitute, so text without a named face also
    // draws in it.
    setDefaultSansSerifTypefaceName (substituteFaceName ("Arial"));
}

void DefaultLookAndFeel::applyColourScheme()
{
    // Scheme first, then the file-chooser colours; no id appears in both tables, so their order
    // does not change the result. The constructor does not call this, so the colours hold only
    // once it has run.
    for (const auto& entry : colourScheme)
        setColour (entry.colourId, Colour (entry.argb));

    for (const auto& entry : fileChooserColours)
        setColour (entry.colourId, Colour (entry.argb));
}

void DefaultLookAndFeel::layoutFileBrowserComponent (FileBrowserComponent& browser, DirectoryContentsDisplayComponent* list,
                                                     FilePreviewComponent* preview, ComboBox* currentPathBox,
                                                     TextEditor* filenameBox, Button* goUpButton)
{
    // The base places the browser's children first; only then are the labels among them found and
    // recoloured.
    LookAndFeel_V3::layoutFileBrowserComponent (browser, list, preview, currentPathBox, filenameBox, goUpButton);

    // The browser's one label, "file:", in the scheme's text colour; the program's other labels
    // keep the colours they set.
    for (auto* child : browser.getChildren())
        if (auto* label = dynamic_cast<Label*> (child))
            label->setColour (Label::textColourId, greyText);
}

void DefaultLookAndFeel::drawFileBrowserRow (Graphics& g, int width, int height, const File& file, const String& filename,
                                             Image* icon, const String& fileSizeDescription,
                                             const String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                                             int itemIndex, DirectoryContentsDisplayComponent& list)
{
    // The framework draws a file's size and date in a fixed dark grey, unreadable on the list's
    // dark ground: it draws the rest of the row, and they are drawn here where it puts them, in
    // the colour of the row's name.
    LookAndFeel_V3::drawFileBrowserRow (g, width, height, file, filename, icon, {}, {}, isDirectory, isItemSelected,
                                        itemIndex, list);

    // Narrow lists and directories draw neither value: at a width of 400 a row shows only what the
    // base drew, without size or date.
    if (width <= 450 || isDirectory)
        return;

    // Selected rows take the highlighted text colour, so size and date stay readable on the
    // highlight.
    const auto id = isItemSelected ? DirectoryContentsDisplayComponent::highlightedTextColourId
                                   : DirectoryContentsDisplayComponent::textColourId;
    // The colour is looked up on the list when it is a component, so colours set on it win;
    // otherwise the look-and-feel's own value is used.
    auto* listComponent = dynamic_cast<Component*> (&list);
    g.setColour (listComponent != nullptr ? listComponent->findColour (id) : findColour (id));
    // Half the row height: a 20-pixel row draws at 10.
    g.setFont ((float) height * 0.5f);

    // The columns start at 70% and 80% of the width, each with an 8-pixel right margin: at width
    // 600 the size fills 420 to 472 and the date 480 to 592, both right-aligned.
    const auto sizeX = roundToInt ((float) width * 0.7f);
    const auto dateX = roundToInt ((float) width * 0.8f);
    g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, Justification::centredRight, 1);
    g.drawFittedText (fileTimeDescription, dateX, 0, width - 8 - dateX, height, Justification::centredRight, 1);
}

String DefaultLookAndFeel::substituteFaceName (const String& faceName)
{
    // Only the exact name "Arial" is replaced; any other face name comes back unchanged.
    if (faceName != "Arial")
        return faceName;

    // Asked for by every text drawn, so it is worked out once: the families do not change.
    static const String arialFace = fontScan::faceStandingInFor ("Arial", fontScan::installedFamilies());

    return arialFace;
}

Font DefaultLookAndFeel::arial (float height, int styleFlags)
{
    // Every font made through this helper goes through the substitution, with the given height and
    // style flags.
    return Font (substituteFaceName ("Arial"), height, styleFlags);
}

Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont (const Font& font)
{
    // The face loaded while the program started serves the program's face in its two weights,
    // named or as the default face.
    Font drawn (font);
    // The default sans-serif name and "Arial" both end at the substitute face; other names pass
    // through unchanged.
    drawn.setTypefaceName (font.getTypefaceName() == Font::getDefaultSansSerifFontName() ? substituteFaceName ("Arial")
                                                                                         : substituteFaceName (font.getTypefaceName()));

    // A face loaded at startup wins whenever fontScan has one matching the substituted font.
    if (auto loaded = fontScan::loadedFace (drawn))
        return loaded;

    // When the substitution renamed an explicitly named font, the system is asked for the
    // substitute: a font named "Arial" with no loaded match gets the system typeface of the face
    // standing in for it. Default-named fonts and unchanged names go to the base class.
    if (drawn.getTypefaceName() != font.getTypefaceName() && font.getTypefaceName() != Font::getDefaultSansSerifFontName())
        return Typeface::createSystemTypefaceFor (drawn);

    return LookAndFeel_V3::getTypefaceForFont (font);
}

CaretComponent* DefaultLookAndFeel::createCaretComponent (Component* keyFocusOwner)
{
    // The field takes ownership.
    return std::make_unique<FocusCaret> (keyFocusOwner).release();
}

void DefaultLookAndFeel::drawScrollbar (Graphics& g, ScrollBar& scrollbar, int x, int y, int width, int height,
                                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                        bool isMouseOver, bool isMouseDown)
{
    Path thumb;

    // A zero thumb size leaves the path empty, so the fill and stroke below draw nothing.
    if (thumbSize > 0)
    {
        // The inset is 15% of the bar's thickness: a 10-pixel vertical bar gets 1.5 on each side,
        // a 7-pixel-wide thumb and a 3.5 corner radius, so its ends are fully round.
        const auto indent = (float) (isScrollbarVertical ? width : height) * 0.15f;

        if (isScrollbarVertical)
        {
            const auto w = (float) width - 2.0f * indent;
            thumb.addRoundedRectangle ((float) x + indent, (float) thumbStartPosition + indent,
                                       w, (float) thumbSize - 2.0f * indent, w * 0.5f);
        }
        else
        {
            const auto h = (float) height - 2.0f * indent;
            // Along a horizontal bar the thumb is inset by a fixed 2 pixels at each end instead of
            // the proportional inset.
            thumb.addRoundedRectangle ((float) thumbStartPosition + 2.0f, (float) y + indent,
                                       (float) thumbSize - 4.0f, h, h * 0.5f);
        }
    }

    const auto active = isMouseOver || isMouseDown;
    auto colour = scrollbar.findColour (ScrollBar::thumbColourId, true);

    // Hover or press doubles the thumb's alpha, and its outline contrasts more strongly, 0.2
    // against 0.1.
    if (active)
        colour = colour.withMultipliedAlpha (2.0f);

    g.setColour (colour);
    g.fillPath (thumb);
    g.setColour (colour.contrasting (active ? 0.2f : 0.1f));
    g.strokePath (thumb, PathStrokeType (1.0f));
}

void DefaultLookAndFeel::drawTabButton (TabBarButton& button, Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto activeArea = button.getActiveArea();

    Path shape;
    createTabButtonShape (button, shape, isMouseOver, isMouseDown);
    // The shape is built at the origin and moved onto the button's active area before anything is
    // drawn.
    shape.applyTransform (AffineTransform::translation ((float) activeArea.getX(), (float) activeArea.getY()));

    // Shadow before fill, so only the part around the tab's edge stays visible.
    DropShadow (Colours::black.withAlpha (0.5f), 2, { 0, 1 }).drawForPath (g, shape);
    fillTabButtonShape (button, g, shape, isMouseOver, isMouseDown);

    // The back tabs sit under a dark overlay, so the front tab stands out.
    if (! button.isFrontTab())
    {
        g.setColour (Colour (0xff2d2d2d));
        g.fillRect (activeArea);
    }

    // The text goes last so it sits above the back tabs' overlay.
    drawTabButtonText (button, g, isMouseOver, isMouseDown);
}

void DefaultLookAndFeel::drawTabButtonText (TabBarButton& button, Graphics& g, bool, bool)
{
    const auto area = button.getTextArea().toFloat();
    auto length = area.getWidth();
    auto depth = area.getHeight();

    // On a vertical bar the text runs along the bar, so length and depth swap and the font stays
    // sized by the bar's thickness.
    if (button.getTabbedButtonBar().isVertical())
        std::swap (length, depth);

    // Capped at 14: a depth of 20 gives 14, a depth of 12 gives 10.8.
    auto font = arial (jmin (0.9f * depth, 14.0f), Font::bold);
    font.setUnderline (button.hasKeyboardFocus (false));

    AffineTransform t;
    const auto orientation = button.getTabbedButtonBar().getOrientation();

    switch (orientation)
    {
        // Left tabs turn a quarter back and move to the area's bottom left so the text reads
        // upward; right tabs turn forward from the top right so it reads downward. After the
        // transform the text is drawn from the origin within the swapped length and depth.
        case TabbedButtonBar::TabsAtLeft:   t = t.rotated (MathConstants<float>::pi * -0.5f).translated (area.getX(), area.getBottom()); break;
        case TabbedButtonBar::TabsAtRight:  t = t.rotated (MathConstants<float>::pi * 0.5f).translated (area.getRight(), area.getY()); break;
        case TabbedButtonBar::TabsAtTop:
        case TabbedButtonBar::TabsAtBottom: t = t.translated (area.getX(), area.getY()); break;
        default:                            break;
    }

    g.setColour (button.isFrontTab() ? accent : greyText);
    g.setFont (font);
    g.addTransform (t);
    // One line per 12 pixels of depth, at least one: a depth of 30 allows two lines. Tabs on top
    // align left, all others centre.
    g.drawFittedText (button.getButtonText().trim(), 0, 0, (int) length, (int) depth,
                      orientation == TabbedButtonBar::TabsAtTop ? Justification::centredLeft : Justification::centred,
                      jmax (1, (int) depth / 12));
}

void DefaultLookAndFeel::drawTableHeaderBackground (Graphics& g, TableHeaderComponent&)
{
    // The whole header ground is filled black; the columns are drawn over it by the header's other
    // drawing.
    g.fillAll (Colour (0xff000000));
}
