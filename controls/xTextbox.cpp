#include "xTextbox.h"

#include "DisplayText.h"

#include <algorithm>
#include <vector>

namespace
{
    /** The length of the longest prefix of at most maxBytes bytes that ends on a character
        boundary of the UTF-8 text. */
    int32_t cutAtCharacter (const char* utf8, int32_t length, int32_t maxBytes)
    {
        if (length <= maxBytes)
            return length;

        auto cut = std::max (0, maxBytes);

        // A continuation byte right after the cut means the cut splits a character.
        while (cut > 0 && ((unsigned char) utf8[cut] & 0xc0) == 0x80)
            --cut;

        return cut;
    }
}

xTextbox::xTextbox()
    : juce::Component ("xBox")
{
    setMouseCursor (juce::MouseCursor::IBeamCursor);
    setWantsKeyboardFocus (true);

    setColour (juce::TextEditor::textColourId, juce::Colour (0xffededed));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff303234));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff464646));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffaaaaaa));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff42f2e8));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff42f2e8));
    setSelectAllWhenFocused (true);
    setIndents (4, 0);
    textColour = findColour (juce::TextEditor::textColourId);
}

xTextbox::~xTextbox()
{
    if (editor != nullptr)
        editor->removeListener (this);
}

void xTextbox::setParam (Cparam* p)
{
    if (! bind (p, makeVisible))
        return;

    multiLine = false;
    setReadOnly (false);
    setCaretVisible (true);
    popupMenuEnabled = false;

    if (editor != nullptr)
        configureEditor (*editor);

    showValue (false);
    commitBlocked = false;
}

void xTextbox::refresh()
{
    if (boundParam != nullptr)
        showValue (false);
}

juce::String xTextbox::getValueText() const
{
    return boundParam != nullptr ? displayValueText (*boundParam, showUnit) : juce::String();
}

void xTextbox::showValue (bool notify)
{
    shownText = getValueText();
    setText (shownText, notify);
}

void xTextbox::commit()
{
    if (boundParam == nullptr || commitBlocked)
        return;

    const auto typed = getText();

    if (typed != shownText)
    {
        // Numbers are shown right-aligned (" -6.0 dB", "  -oo dB"); their readers take no
        // leading blank, so a value text edited in place must lose it. A name keeps its blanks.
        const auto edited = boundParam->kind == kindText ? typed : typed.trimStart();
        const auto* bytes = edited.toRawUTF8();
        auto length = (int32_t) edited.getNumBytesAsUTF8();

        if (boundParam->kind == kindText)
            length = cutAtCharacter (bytes, length, boundParam->maxIndex);

        boundParam->parse (bytes, length);
    }

    showValue (true);
}

void xTextbox::setDisplayOnly (int32_t)
{
    commitBlocked = true;
    setReadOnly (true);
    setCaretVisible (false);
    setSelectAllWhenFocused (false);
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xff42f2e8));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0x00000000));
}

void xTextbox::setInputRestrictions (int32_t maxLength, const char* allowed)
{
    maxTextLength = juce::jmax (0, (int) maxLength);
    allowedCharacters = juce::String::fromUTF8 (allowed != nullptr ? allowed : "");

    if (editor != nullptr)
        editor->setInputRestrictions (maxTextLength, allowedCharacters);
}

void xTextbox::setShowUnit (bool shouldShowUnit)
{
    showUnit = shouldShowUnit;
    refresh();
}

//==============================================================================
void xTextbox::setText (const juce::String& newText, bool sendTextChangeMessage)
{
    if (editor != nullptr)
    {
        editor->setText (newText, sendTextChangeMessage);
        return;
    }

    // As the framework's editor: the same text set again keeps the font and colour it was set in.
    if (newText == text)
        return;

    text = newText;
    textFont = currentFont;
    textColour = findColour (juce::TextEditor::textColourId);
    repaint();
}

juce::String xTextbox::getText() const
{
    return editor != nullptr ? editor->getText() : text;
}

int xTextbox::getTotalNumChars() const
{
    return getText().length();
}

void xTextbox::clear()
{
    if (editor != nullptr)
        editor->clear();
    else
        text.clear();

    repaint();
}

void xTextbox::setPasswordCharacter (juce::juce_wchar character)
{
    passwordCharacter = character;

    if (editor != nullptr)
        editor->setPasswordCharacter (character);

    repaint();
}

void xTextbox::setFont (const juce::Font& newFont)
{
    currentFont = newFont;

    if (editor != nullptr)
        editor->setFont (newFont);

    repaint();
}

void xTextbox::applyFontToAllText (const juce::Font& newFont, bool changeCurrentFont)
{
    textFont = newFont;

    if (changeCurrentFont)
        currentFont = newFont;

    if (editor != nullptr)
        editor->applyFontToAllText (newFont, changeCurrentFont);

    repaint();
}

void xTextbox::applyColourToAllText (juce::Colour newColour, bool changeCurrentTextColour)
{
    textColour = newColour;

    if (changeCurrentTextColour)
        setColour (juce::TextEditor::textColourId, newColour);

    if (editor != nullptr)
        editor->applyColourToAllText (newColour, changeCurrentTextColour);

    repaint();
}

void xTextbox::setJustification (juce::Justification newJustification)
{
    justification = newJustification;

    if (editor != nullptr)
        editor->setJustification (newJustification);

    repaint();
}

void xTextbox::setIndents (int newLeftIndent, int newTopIndent)
{
    leftIndent = newLeftIndent;
    topIndent = newTopIndent;

    if (editor != nullptr)
        editor->setIndents (newLeftIndent, newTopIndent);

    repaint();
}

void xTextbox::setReadOnly (bool shouldBeReadOnly)
{
    readOnly = shouldBeReadOnly;

    if (editor != nullptr)
        editor->setReadOnly (shouldBeReadOnly);

    repaint();
}

void xTextbox::setCaretVisible (bool shouldBeVisible)
{
    caretVisible = shouldBeVisible;

    if (editor != nullptr)
        editor->setCaretVisible (shouldBeVisible);
}

void xTextbox::setSelectAllWhenFocused (bool shouldSelectAll)
{
    selectAllWhenFocused = shouldSelectAll;

    if (editor != nullptr)
        editor->setSelectAllWhenFocused (shouldSelectAll);
}

void xTextbox::setHighlightedRegion (const juce::Range<int>& newSelection)
{
    if (editor != nullptr)
        editor->setHighlightedRegion (newSelection);
}

juce::Range<int> xTextbox::getHighlightedRegion() const
{
    // A selection lives only as long as the edit: the loss of focus that ends it clears it.
    return editor != nullptr ? editor->getHighlightedRegion() : juce::Range<int>();
}

void xTextbox::selectAll()
{
    if (editor != nullptr)
        editor->selectAll();
}

//==============================================================================
void xTextbox::paint (juce::Graphics& g)
{
    // While edited, the editor over the field draws all of it.
    if (editor != nullptr)
        return;

    g.fillAll (findColour (juce::TextEditor::backgroundColourId));

    if (text.isNotEmpty())
        paintText (g);

    if (isEnabled())
    {
        g.setColour (findColour (juce::TextEditor::outlineColourId));
        g.drawRect (0, 0, getWidth(), getHeight());
    }
}

void xTextbox::paintText (juce::Graphics& g) const
{
    // The framework's editor draws a line in a view inset by its border, from its indents, one
    // word or run of blanks at a time; this follows it for a single line, in the order it
    // measures and places (a long line shows its end, as the editor's caret after a setText).
    const auto view = juce::BorderSize<int> (1, 1, 1, 3).subtractedFrom (getLocalBounds());
    const auto maxTextWidth = (float) juce::jmax (1, view.getWidth() - leftIndent - rightEdgeSpace);
    const auto maxTextHeight = (float) juce::jmax (1, view.getHeight() - topIndent);

    struct Atom { juce::String text; float width; bool blank; };
    std::vector<Atom> atoms;
    float lineWidth = 0.0f;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto start = p;
        const bool blank = p.isWhitespace();

        while (! p.isEmpty() && p.isWhitespace() == blank)
            ++p;

        // A password field shows (and measures) each character as the mask, blanks included.
        const juce::String typed (start, p);
        const auto atomText = passwordCharacter != 0
                                  ? juce::String::repeatedString (juce::String::charToString (passwordCharacter), typed.length())
                                  : typed;
        const auto width = textFont.getStringWidthFloat (atomText);
        atoms.push_back ({ atomText, width, blank && passwordCharacter == 0 });
        lineWidth += width;
    }

    const auto lineHeight = currentFont.getHeight();
    const auto maxDescent = textFont.getDescent();

    auto yOffset = 0.0f;

    if (! justification.testFlags (juce::Justification::top) && maxTextHeight > 0.0f)
    {
        const auto bottom = juce::jmax (0.0f, maxTextHeight - lineHeight);
        yOffset = justification.testFlags (juce::Justification::bottom) ? bottom : bottom * 0.5f;
    }

    auto x = 0.0f;

    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = juce::jmax (0.0f, (maxTextWidth - lineWidth) * 0.5f);
    else if (justification.testFlags (juce::Justification::right))
        x = juce::jmax (0.0f, maxTextWidth - lineWidth);

    // The text holder: as wide as the view or the text, as high as the line.
    const auto holderWidth = juce::jmax (view.getWidth(), juce::roundToInt (x + lineWidth) + leftIndent + rightEdgeSpace);
    const auto holderHeight = juce::roundToInt (lineHeight + yOffset) + topIndent;
    const auto viewY = (getHeight() - holderHeight - topIndent) / -2;
    const juce::Point<int> holderAt (juce::jmin (0, view.getWidth() - holderWidth),
                                     juce::jmax (juce::jmin (0, view.getHeight() - holderHeight), juce::jmin (0, -viewY)));

    juce::Graphics::ScopedSaveState state (g);

    if (! g.reduceClipRegion (view))
        return;

    g.setOrigin (view.getPosition() + holderAt);

    if (! g.reduceClipRegion (0, 0, holderWidth, holderHeight))
        return;

    g.setOrigin (leftIndent, topIndent);
    g.setColour (textColour);
    g.setFont (textFont);

    const auto baseline = (float) juce::roundToInt (lineHeight - maxDescent);
    const auto transform = yOffset > 0.0f ? juce::AffineTransform::translation (0.0f, yOffset) : juce::AffineTransform();

    for (const auto& atom : atoms)
    {
        if (! atom.blank)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (textFont, atom.text, x, baseline);
            glyphs.draw (g, transform);
        }

        x += atom.width;
    }
}

void xTextbox::resized()
{
    if (editor != nullptr)
        editor->setBounds (getLocalBounds());
}

void xTextbox::focusGained (FocusChangeType cause)
{
    auto& e = openEditor();

    if (e.isShowing())
    {
        e.grabKeyboardFocus();
    }
    else
    {
        // Off the screen the focus cannot move; the editor is told as if it had.
        e.focusGained (cause);
    }
}

void xTextbox::focusLost (FocusChangeType cause)
{
    // The focus that moves on into the editor ends nothing.
    if (editor == nullptr || editor->hasKeyboardFocus (true))
        return;

    editor->focusLost (cause);
}

bool xTextbox::keyPressed (const juce::KeyPress& key)
{
    // A key that reaches the field itself starts an edit, as it would with the focus.
    return openEditor().keyPressed (key);
}

void xTextbox::mouseDown (const juce::MouseEvent& e)
{
    // The click goes on to the editor as the editor's own click would.
    if (editor != nullptr && ! clickOpenedEditor)
        editor->mouseDown (e.getEventRelativeTo (editor.get()));
}

void xTextbox::mouseDrag (const juce::MouseEvent& e)
{
    if (editor != nullptr && ! clickOpenedEditor)
        editor->mouseDrag (e.getEventRelativeTo (editor.get()));
}

void xTextbox::mouseUp (const juce::MouseEvent& e)
{
    if (editor != nullptr && ! clickOpenedEditor)
        editor->mouseUp (e.getEventRelativeTo (editor.get()));

    clickOpenedEditor = false;
}

void xTextbox::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (editor != nullptr)
        editor->mouseDoubleClick (e.getEventRelativeTo (editor.get()));
}

void xTextbox::colourChanged()
{
    if (editor != nullptr)
        configureEditor (*editor);

    repaint();
}

void xTextbox::enablementChanged()
{
    repaint();
}

//==============================================================================
namespace
{
    constexpr int fieldColourIds[] = {
        juce::TextEditor::backgroundColourId, juce::TextEditor::textColourId, juce::TextEditor::highlightColourId,
        juce::TextEditor::highlightedTextColourId, juce::TextEditor::outlineColourId,
        juce::TextEditor::focusedOutlineColourId, juce::TextEditor::shadowColourId, juce::CaretComponent::caretColourId
    };
}

void xTextbox::configureEditor (juce::TextEditor& e)
{
    for (const auto id : fieldColourIds)
        e.setColour (id, findColour (id));

    e.setMultiLine (multiLine, false);
    e.setReturnKeyStartsNewLine (false);
    e.setScrollbarsShown (false);
    e.setReadOnly (readOnly);
    e.setCaretVisible (caretVisible);
    e.setPopupMenuEnabled (popupMenuEnabled);
    e.setSelectAllWhenFocused (selectAllWhenFocused);
    e.setIndents (leftIndent, topIndent);
    e.setJustification (justification);
    e.setInputRestrictions (maxTextLength, allowedCharacters);
    e.setPasswordCharacter (passwordCharacter);
    e.setTooltip (getTooltip());
}

juce::TextEditor& xTextbox::openEditor()
{
    if (editor != nullptr)
        return *editor;

    editor = std::make_unique<juce::TextEditor> (getName());
    configureEditor (*editor);

    // The text keeps the font and colour it was set in; what is typed takes the current ones.
    editor->setFont (textFont);
    editor->setText (text, false);
    editor->applyColourToAllText (textColour, false);
    editor->setFont (currentFont);

    editor->addListener (this);
    editor->setBounds (getLocalBounds());
    addAndMakeVisible (*editor);

    // The editor takes the focus and the Tab order's place of the field meanwhile.
    setWantsKeyboardFocus (false);
    // A field that selects all as it takes the focus keeps that selection through the click
    // that opened it; any other takes the click, which puts the caret where it was clicked.
    clickOpenedEditor = selectAllWhenFocused && juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    repaint();
    return *editor;
}

void xTextbox::closeEditorLater()
{
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<xTextbox> (this)]
    {
        if (safe != nullptr)
            safe->closeEditor();
    });
}

void xTextbox::closeEditor()
{
    // The focus came back meanwhile: the edit goes on.
    if (editor == nullptr || editor->hasKeyboardFocus (true))
        return;

    const auto edited = editor->getText();

    if (edited != text)
    {
        text = edited;
        textFont = currentFont;
        textColour = findColour (juce::TextEditor::textColourId);
    }

    editor->removeListener (this);
    editor.reset();
    setWantsKeyboardFocus (true);
    clickOpenedEditor = false;
    repaint();
}

void xTextbox::textEditorTextChanged (juce::TextEditor&)
{
}

void xTextbox::textEditorReturnKeyPressed (juce::TextEditor&)
{
    commit();
    setHighlightedRegion ({ 0, getTotalNumChars() });

    if (onReturnKey)
        onReturnKey();
}

void xTextbox::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    refresh();
}

void xTextbox::textEditorFocusLost (juce::TextEditor&)
{
    commit();
    setHighlightedRegion ({});
    closeEditorLater();
}
