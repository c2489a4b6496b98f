#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A one-line field that shows its parameter's value text with its unit (" dB", " Hz", ...) and
    turns typed text into a new value through the parameter's parse.

    Editing: focus selects all, typing reaches nothing, Return or loss of focus commits, Escape
    drops what was typed. After a commit the field shows the value as the parameter formats it,
    so an unparsable text turns back into the current value.

    A field is built blocked: nothing typed is committed before the first setParam, nor after
    setDisplayOnly until the next setParam. Unbound it serves as a read-only text whose owner
    sets the text itself.
*/
class xTextbox : public juce::TextEditor,
                 public juce::TextEditor::Listener,
                 public BoundControl
{
public:
    xTextbox();

    /** Binds, becomes a visible, editable single line with a caret, shows the value text and
        allows commits. */
    void setParam (Cparam* p);

    /** Shows the value text again, without a change notification. */
    void refresh() override;

    /** Parses the field's text into the parameter (when bound, not blocked and the text was
        edited) and shows the value text again, with a change notification.

        A text parameter takes at most its length in bytes; a longer text is cut at a character
        boundary, so a name never ends in half a UTF-8 character. Other values are read without
        their leading blanks, so a value text edited in place reads back. Text that still reads
        as the value shown is not parsed again: formatting rounds, and reading the rounded text
        back could move the value by a step without the user having changed anything. */
    void commit();

    /** Blocks commits and makes the field read-only without caret or select-all; a selection
        shows only as coloured text. A later setParam makes it editable again. */
    void setDisplayOnly (int32_t ignored = 0);

    /** Limits typed input to maxLength characters from allowedCharacters (all when empty). */
    void setInputRestrictions (int32_t maxLength, const char* allowedCharacters);

    /** On by default; off shows the bare value. */
    void setShowUnit (bool shouldShowUnit);

    bool isCommitBlocked() const noexcept { return commitBlocked; }

    /** The parameter's value text as this field shows it; empty when unbound. */
    juce::String getValueText() const;

    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

private:
    void showValue (bool notify);

    bool commitBlocked = true;
    bool showUnit = true;
    juce::String shownText;    // the value text last shown, to tell an edit from a round trip

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xTextbox)
};
