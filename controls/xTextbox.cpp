#include "xTextbox.h"

#include "DisplayText.h"

#include <algorithm>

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
    : juce::TextEditor ("xBox")
{
    setColour (juce::TextEditor::textColourId, juce::Colour (0xffededed));
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff303234));
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff464646));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colour (0xffaaaaaa));
    setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff42f2e8));
    setColour (juce::CaretComponent::caretColourId, juce::Colour (0xff42f2e8));
    setSelectAllWhenFocused (true);
    setIndents (4, 0);
    addListener (this);
}

void xTextbox::setParam (Cparam* p)
{
    if (! bind (p, makeVisible))
        return;

    setMultiLine (false, false);
    setReturnKeyStartsNewLine (false);
    setReadOnly (false);
    setScrollbarsShown (false);
    setCaretVisible (true);
    setPopupMenuEnabled (false);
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
        const auto text = boundParam->kind == kindText ? typed : typed.trimStart();
        const auto* bytes = text.toRawUTF8();
        auto length = (int32_t) text.getNumBytesAsUTF8();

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

void xTextbox::setInputRestrictions (int32_t maxLength, const char* allowedCharacters)
{
    juce::TextEditor::setInputRestrictions (maxLength, juce::String::fromUTF8 (allowedCharacters != nullptr ? allowedCharacters : ""));
}

void xTextbox::setShowUnit (bool shouldShowUnit)
{
    showUnit = shouldShowUnit;
    refresh();
}

void xTextbox::textEditorTextChanged (juce::TextEditor&)
{
}

void xTextbox::textEditorReturnKeyPressed (juce::TextEditor&)
{
    commit();
    setHighlightedRegion ({ 0, getTotalNumChars() });
}

void xTextbox::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    refresh();
}

void xTextbox::textEditorFocusLost (juce::TextEditor&)
{
    commit();
    setHighlightedRegion ({});
}
