#include "xTextbox.h"

#include "model/node/ValueText.h"

#include <algorithm>
#include <iterator>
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
    if (boundParam == nullptr)
        return {};

    // A text parameter's value is as long as its length; every other value text, unit
    // included, fits 31 bytes.
    const auto capacity = boundParam->kind == kindText ? (size_t) boundParam->getStepCount() + 1 : (size_t) 32;
    std::vector<char> buffer (capacity, 0);
    auto length = (size_t) std::max (0, boundParam->format (buffer.data(), capacity));
    const auto unit = boundParam->unit;

    if (showUnit && unit > 0 && unit < (int32_t) std::size (UnitSuffixes))
    {
        const auto* suffix = UnitSuffixes[unit];

        while (*suffix != 0 && length + 1 < capacity)
            buffer[length++] = *suffix++;
    }

    return juce::String::fromUTF8 (buffer.data(), (int) length);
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
        const auto* bytes = typed.toRawUTF8();
        auto length = (int32_t) typed.getNumBytesAsUTF8();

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
