#pragma once

#include "BoundControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** A one-line field that shows its parameter's value text with its unit (" dB", " Hz", ...) and
    turns typed text into a new value through the parameter's parse.

    Editing: focus selects all, typing reaches nothing, Return or loss of focus commits, Escape
    drops what was typed. After a commit the field shows the value as the parameter formats it,
    so an unparsable text turns back into the current value.

    A field is built blocked: nothing typed is committed before the first setParam, nor after
    setDisplayOnly until the next setParam. Unbound it serves as a read-only text whose owner
    sets the text itself.

    The framework's text editor is made only while the field is edited (from the click or focus
    that starts an edit to the loss of focus that ends it); otherwise the field draws its text
    as that editor draws a line that fits. Each such editor listens to the whole desktop's mouse
    for as long as it exists: making one asks the display where the pointer is, and while any
    exists the desktop asks again ten times a second. The program shows dozens of fields.
*/
class xTextbox : public juce::Component,
                 public juce::SettableTooltipClient,
                 public BoundControl,
                 private juce::TextEditor::Listener
{
public:
    xTextbox();
    ~xTextbox() override;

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

    //==============================================================================
    // The text field, as the framework's editor offers it.
    void setText (const juce::String& newText, bool sendTextChangeMessage = true);
    juce::String getText() const;
    int getTotalNumChars() const;
    void clear();

    /** Shows every character as this one (0: as it is). */
    void setPasswordCharacter (juce::juce_wchar character);
    juce::juce_wchar getPasswordCharacter() const noexcept { return passwordCharacter; }

    /** The font of text set from now on (as the framework's editor: text already shown keeps
        its font until set again). */
    void setFont (const juce::Font& newFont);
    void applyFontToAllText (const juce::Font& newFont, bool changeCurrentFont = true);
    const juce::Font& getFont() const noexcept { return currentFont; }

    /** Recolours the text shown; the text colour of the field changes with it unless asked not to. */
    void applyColourToAllText (juce::Colour newColour, bool changeCurrentTextColour = true);

    void setJustification (juce::Justification newJustification);
    juce::Justification getJustificationType() const noexcept { return justification; }
    void setIndents (int newLeftIndent, int newTopIndent);

    void setReadOnly (bool shouldBeReadOnly);
    bool isReadOnly() const noexcept { return readOnly; }
    void setCaretVisible (bool shouldBeVisible);
    bool isCaretVisible() const noexcept { return caretVisible; }
    void setSelectAllWhenFocused (bool shouldSelectAll);

    void setHighlightedRegion (const juce::Range<int>& newSelection);
    juce::Range<int> getHighlightedRegion() const;
    void selectAll();

    /** Called after a Return in the field has been handled (the value committed, all selected). */
    std::function<void()> onReturnKey;

    /** Whether the framework's editor exists now (an edit is under way). */
    bool isBeingEdited() const noexcept { return editor != nullptr; }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void colourChanged() override;
    void enablementChanged() override;

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    void showValue (bool notify);

    /** Makes the editor over the whole field, with the field's text, look and settings. */
    juce::TextEditor& openEditor();

    /** Takes the editor's text back and lets the editor go, after the message that ends the
        edit (the editor may be calling out when the edit ends). */
    void closeEditorLater();
    void closeEditor();

    void configureEditor (juce::TextEditor& e);
    void paintText (juce::Graphics& g) const;

    // The framework editor's room kept right of the text.
    static constexpr int rightEdgeSpace = 2;

    std::unique_ptr<juce::TextEditor> editor;

    // The field's own state while no editor holds it.
    juce::String text;
    juce::Font currentFont { 14.0f };
    juce::Font textFont { 14.0f };      // the font the text shown was set in
    juce::Colour textColour;            // the colour the text shown was set in
    juce::Justification justification { juce::Justification::topLeft };
    int leftIndent = 4, topIndent = 4;
    bool readOnly = false;
    bool caretVisible = true;
    bool selectAllWhenFocused = false;
    bool multiLine = false;
    bool popupMenuEnabled = true;
    bool clickOpenedEditor = false;     // the click under way made a select-all editor
    int maxTextLength = 0;
    juce::String allowedCharacters;
    juce::juce_wchar passwordCharacter = 0;

    bool commitBlocked = true;
    bool showUnit = true;
    juce::String shownText;    // the value text last shown, to tell an edit from a round trip

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (xTextbox)
};
