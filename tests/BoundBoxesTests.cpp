/*
 * Tests the bound combo box, the bound text box and the byte-to-text conversion used to show
 * names. A ControlHarness bench adds controls and hands out parameters by path; gestures press
 * keys, move focus and type, and settle runs queued work, so changes a control makes later are
 * only checked after it. Each check of posted entries first empties them with takePosted, so only
 * the entries of the step under test are counted. The commit table runs every case on a fresh
 * bench and starts each non-text parameter at its lowest index.
 */
#include "support/ControlHarness.h"
#include "support/Gestures.h"

#include "controls/DisplayText.h"
#include "controls/xCombobox.h"
#include "controls/xTextbox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
    // Test strings are written as UTF-8 bytes; this turns them into framework strings for typing
    // and comparing.
    juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

    void addItems (xCombobox& box, std::initializer_list<const char*> texts)
    {
        // Ids start at 1 and follow list order, so the item at position i has id i + 1; the
        // framework's combo box reports id 0 when nothing is selected.
        int id = 1;

        for (auto* t : texts)
            box.addItem (t, id++);
    }
}

//==============================================================================
TEST (BoundComboBox, AnIndexBeyondItsItemsShowsNoneAndAChoiceSetsTheIndex)
{
    ControlHarness bench;
    auto& box = bench.add<xCombobox> ({ 0, 0, 120, 20 });
    addItems (box, { "EXP2", "EXP3", "EXP4" });
    auto* mode = bench.param ("/ch/01/gate/mode");
    // Index 3 is past the three items at positions 0 to 2, so the box shows nothing: id 0 and
    // position -1.
    mode->setIndex (3);
    box.setParam (mode);
    bench.takePosted();

    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getSelectedItemIndex(), -1);

    // With nothing selected, the down key chooses the first item; the change comes later.
    EXPECT_TRUE (gestures::pressKey (box, juce::KeyPress (juce::KeyPress::downKey)));
    // The key press selects the first item, but the parameter is only written once queued work
    // runs in settle.
    EXPECT_EQ (mode->getIndex(), 3);
    gestures::settle();

    EXPECT_EQ (mode->getIndex(), 0);
    // Exactly one entry, of the gate kind, for the mode parameter.
    EXPECT_EQ (bench.takePosted(), oneEntry ('N', kindGate, 0, mode));

    gestures::pressKey (box, juce::KeyPress (juce::KeyPress::downKey));
    // Two more downs step from position 0 to position 2.
    gestures::pressKey (box, juce::KeyPress (juce::KeyPress::downKey));
    gestures::settle();
    EXPECT_EQ (mode->getIndex(), 2);
}

TEST (BoundComboBox, ShowingAValueNeverWritesItBack)
{
    ControlHarness bench;
    auto& box = bench.add<xCombobox> ({ 0, 0, 120, 20 });
    addItems (box, { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" });
    auto* mode = bench.param ("/ch/01/gate/mode");
    box.setParam (mode);

    // The order moves the selection both up and down the list.
    for (int index : { 4, 1, 3, 0, 2 })
    {
        mode->setIndex (index);
        bench.takePosted();
        // Both a refresh and a second setParam show the new index, and neither may post anything.
        box.refresh();
        box.setParam (mode);
        gestures::settle();

        EXPECT_EQ (box.getSelectedItemIndex(), index);
        EXPECT_TRUE (bench.takePosted().empty()) << "at " << index;
    }

    // Attached, the box leaves the change to its owner.
    auto& attached = bench.add<xCombobox> ({ 0, 20, 120, 20 });
    addItems (attached, { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" });
    // Attached, the selection moves on a key but the parameter keeps its value.
    attached.attachParam (mode);
    // Up from position 2, the index the loop left, selects position 1, while mode stays at 2.
    gestures::pressKey (attached, juce::KeyPress (juce::KeyPress::upKey));
    gestures::settle();

    EXPECT_EQ (attached.getSelectedItemIndex(), 1);
    EXPECT_EQ (mode->getIndex(), 2);
    EXPECT_TRUE (bench.takePosted().empty());
}

TEST (BoundComboBox, PositionsCountItemsNotHeadingsOrSeparators)
{
    ControlHarness bench;
    auto& box = bench.add<xCombobox> ({ 0, 0, 160, 20 });
    // Ids 1 to 3 belong to the items; the separator and the heading take no position.
    box.addItem ("keep active tap", 1);
    box.addSeparator();
    box.addSectionHeading ("taps");
    box.addItem ("Analog", 2);
    box.addItem ("Input", 3);
    auto* selidx = bench.param ("local/chan/selidx");
    selidx->setIndex (2);
    // Index 2 is the third item, Input, whose id is 3.
    box.setParam (selidx);

    EXPECT_EQ (box.getSelectedId(), 3);

    bench.takePosted();
    // Up moves to Analog at position 1, written as index 1 with one entry.
    gestures::pressKey (box, juce::KeyPress (juce::KeyPress::upKey));
    gestures::settle();
    EXPECT_EQ (selidx->getIndex(), 1);
    EXPECT_EQ (bench.takePosted().size(), 1u);
}

//==============================================================================
TEST (BoundTextBox, CommitTable)
{
    // The three ways an edit can end: the return key, focus moving away, or escape.
    enum class End { returnKey, focusLoss, escape };

    struct Case
    {
        const char* path;
        const char* typed;    // UTF-8
        End end;
        const char* shown;    // UTF-8, after the commit
        // How many change entries the ending should post.
        int posts;
    };

    // Non-text cases start at the lowest index, which the fader shows as "  -oo dB", so typing -oo
    // or dropping an edit leaves that text and posts nothing. Names hold 16 bytes: 15 letters plus
    // the two bytes of Ä make 17, so Ä is left out; 14 letters plus the three bytes of € make 17
    // too; nine two-byte letters make 18, of which eight (16 bytes) fit.
    const Case cases[] = {
        { "/ch/01/mix/fader", "-10", End::returnKey, "-10.0 dB", 1 },
        { "/ch/01/mix/fader", "-10", End::focusLoss, "-10.0 dB", 1 },
        { "/ch/01/mix/fader", " +3.0 dB", End::returnKey, " +3.0 dB", 1 },    // its own text, blank and unit
        { "/ch/01/mix/fader", "  -oo dB", End::returnKey, "  -oo dB", 0 },
        { "/ch/01/mix/fader", "-oo", End::returnKey, "  -oo dB", 0 },         // already there
        { "/ch/01/mix/fader", "abc", End::returnKey, "  -oo dB", 0 },         // unparsable: reverts
        { "/ch/01/mix/fader", "-10", End::escape, "  -oo dB", 0 },            // valid, but dropped
        { "/ch/01/automix/weight", "-6", End::returnKey, " -6.0 dB", 1 },
        { "/ch/01/preamp/hpf", "100", End::returnKey, "101 Hz", 1 },           // nearest position
        { "/ch/01/mix/pan", "25", End::returnKey, "+26", 1 },                  // unit code 0: bare value
        { "/ch/01/config/name", "Kick", End::returnKey, "Kick", 1 },
        { "/ch/01/config/name", "Kick", End::escape, "", 0 },
        { "/ch/01/config/name", " Hat", End::returnKey, " Hat", 1 },           // a name keeps its blank
        // A name is at most 16 bytes; a character that would be split is left out whole.
        { "/ch/01/config/name", "abcdefghijklmno\xc3\x84", End::returnKey, "abcdefghijklmno", 1 },
        { "/ch/01/config/name", "abcdefghijklmn\xe2\x82\xac", End::focusLoss, "abcdefghijklmn", 1 },
        { "/ch/01/config/name", "\xc3\x84\xc3\x96\xc3\x9c\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa9\xc3\xa8", End::returnKey,
          "\xc3\x84\xc3\x96\xc3\x9c\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\xc3\xa9", 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + " <- " + utf8 (c.typed));
        ControlHarness bench;
        auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
        auto* p = bench.param (c.path);

        // Only non-text parameters get a start index; a name keeps what the fresh bench holds,
        // which the name escape case shows as empty.
        if (p->kind != kindText)
            p->setIndex (p->minIndex);

        box.setParam (p);
        bench.takePosted();

        gestures::focus (box);   // selects all, so typing replaces the value text
        gestures::type (box, utf8 (c.typed));
        gestures::settle();
        EXPECT_TRUE (bench.takePosted().empty()) << "typing reaches nothing";
        EXPECT_EQ (box.getText(), utf8 (c.typed));

        if (c.end == End::returnKey)
        {
            EXPECT_TRUE (gestures::pressReturn (box));
        }
        else if (c.end == End::escape)
        {
            EXPECT_TRUE (gestures::pressEscape (box));
        }
        else
        {
            gestures::blur (box);
        }

        gestures::settle();

        EXPECT_EQ (box.getText(), utf8 (c.shown));
        // After any ending the box shows exactly its parameter's own formatted text, so a rejected
        // or dropped edit reverts to it.
        EXPECT_EQ (box.getText(), box.getValueText()) << "the parameter's own text";
        EXPECT_EQ ((int) bench.takePosted().size(), c.posts);

        if (p->kind == kindText)
        {
            // For names the stored bytes must equal the shown UTF-8, which shows that the 16-byte
            // cut falls on a character boundary.
            EXPECT_EQ (std::string (p->getString()), std::string (c.shown)) << "the bytes stored";
        }
    }
}

TEST (BoundTextBox, ReturnSelectsTheNewTextAndFocusLossClearsTheSelection)
{
    ControlHarness bench;
    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    box.setParam (bench.param ("/ch/01/config/name"));

    gestures::focus (box);
    gestures::type (box, "Snare");
    gestures::pressReturn (box);
    gestures::settle();
    // Return leaves the whole committed text selected: "Snare" has 5 characters, so the range is 0
    // to 5.
    EXPECT_EQ (box.getHighlightedRegion(), juce::Range<int> (0, 5));

    gestures::blur (box);
    gestures::settle();
    EXPECT_TRUE (box.getHighlightedRegion().isEmpty());
    EXPECT_EQ (box.getText(), "Snare");
}

TEST (BoundTextBox, AnUneditedValueIsNotReadBackOnFocusLoss)
{
    // Value texts round: reading +9.1 dB back gives a neighbouring fader position.
    ControlHarness bench;
    // A second fader serves as scratch: index 1001 formatted and parsed back, with leading blanks
    // trimmed, must land on another index, or the test would prove nothing.
    auto* scratch = bench.param ("/ch/02/mix/fader");
    scratch->setIndex (1001);
    char text[32];
    scratch->format (text, sizeof (text));
    scratch->parseText (juce::String (text).trimStart().toRawUTF8());
    ASSERT_NE (scratch->getIndex(), 1001) << "this case needs a value whose text reads back elsewhere";

    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    auto* fader = bench.param ("/ch/01/mix/fader");
    fader->setIndex (1001);
    box.setParam (fader);
    bench.takePosted();

    gestures::focus (box);
    gestures::blur (box);
    gestures::settle();
    // An explicit commit after the blur must not read the text back either.
    box.commit();

    EXPECT_EQ (fader->getIndex(), 1001);
    EXPECT_TRUE (bench.takePosted().empty());
    // The formatted number followed by the " dB" unit that the box adds.
    EXPECT_EQ (box.getText(), utf8 (text) + " dB");
}

TEST (BoundTextBox, ADisplayOnlyBoxNeverCommitsUntilBoundAgain)
{
    ControlHarness bench;
    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    auto* name = bench.param ("/-snap/name");
    box.setParam (name);
    // After setDisplayOnly the box is read-only and hides its caret, so keys and typing do
    // nothing.
    box.setDisplayOnly (0);
    bench.takePosted();

    EXPECT_TRUE (box.isReadOnly());
    EXPECT_FALSE (box.isCaretVisible());
    EXPECT_FALSE (gestures::pressReturn (box)) << "a read-only box takes no return";
    gestures::type (box, "typed");
    EXPECT_EQ (box.getText(), "");

    // Text set by the owner, a commit and a blur must all post nothing while the box is
    // display-only.
    box.setText ("set by its owner", false);
    box.commit();
    gestures::blur (box);
    gestures::settle();
    EXPECT_TRUE (bench.takePosted().empty());

    // Binding again ends display-only mode, and edits commit as usual.
    box.setParam (name);
    EXPECT_FALSE (box.isReadOnly());
    EXPECT_TRUE (box.isCaretVisible());
    gestures::focus (box);
    gestures::type (box, "Live");
    gestures::pressReturn (box);
    gestures::settle();
    EXPECT_EQ (utf8 (name->getString()), "Live");
    EXPECT_EQ (bench.takePosted().size(), 1u);
}

TEST (BoundTextBox, NothingIsCommittedBeforeSetParam)
{
    ControlHarness bench;
    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    // A fresh box blocks commits until a parameter is bound.
    EXPECT_TRUE (box.isCommitBlocked());

    gestures::focus (box);
    gestures::type (box, "-10");
    gestures::pressReturn (box);
    gestures::blur (box);
    box.commit();
    gestures::settle();

    EXPECT_EQ (box.getText(), "-10") << "unbound, the text is the owner's";
    EXPECT_TRUE (bench.takePosted().empty());
    // With no parameter, the value text is empty.
    EXPECT_EQ (box.getValueText(), "");

    box.setParam (nullptr);
    EXPECT_TRUE (box.isCommitBlocked()) << "binding null binds nothing";
}

TEST (BoundTextBox, UnitSuffixCanBeSwitchedOffAndInputRestricted)
{
    ControlHarness bench;
    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    auto* weight = bench.param ("/ch/01/automix/weight");
    weight->setIndex (12);
    box.setParam (weight);
    // Index 12 of the weight shows as " -6.0 dB".
    EXPECT_EQ (box.getText(), " -6.0 dB");

    box.setShowUnit (false);
    EXPECT_EQ (box.getText(), " -6.0");

    auto& name = bench.add<xTextbox> ({ 0, 20, 120, 20 });
    name.setParam (bench.param ("/ch/01/config/name"));
    // At most 4 characters, all from the allowed set: from "Bad!Cafe" the "!" is dropped, leaving
    // "BadC", and the limit stops the rest.
    name.setInputRestrictions (4, "ABCDEFGH abcdefgh");
    gestures::focus (name);
    gestures::type (name, "Bad!Cafe");
    EXPECT_EQ (name.getText(), "BadC");
}

TEST (BoundTextBox, ANameCutInsideACharacterElsewhereStillShows)
{
    // The mixer and files hand names over byte-wise, cut to the parameter's length.
    ControlHarness bench;
    auto* name = bench.param ("/ch/01/config/name");
    // The mixer-side setter cuts to 16 bytes without regard to characters: 15 letters plus the
    // first byte of Ä.
    name->setStringFromMixer ("abcdefghijklmno\xc3\x84");
    ASSERT_EQ (std::string (name->getString()), "abcdefghijklmno\xc3");

    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    box.setParam (name);

    EXPECT_EQ (box.getText(), "abcdefghijklmno") << "the broken character is left out";
}

TEST (DisplayText, BytesOfAnyKindBecomeShowableText)
{
    struct Case { const char* bytes; size_t length; const wchar_t* shown; };
    // Lengths are given explicitly so the last case can carry a NUL inside it. A sequence cut off
    // at the end is dropped, while invalid bytes elsewhere (a lone Latin-1 byte, an overlong form,
    // a surrogate) become one character each.
    const Case cases[] = {
        { "Kick", 4, L"Kick" },
        { "\xc3\x84hre", 5, L"\u00c4hre" },
        { "abc\xc3", 4, L"abc" },                   // cut inside a two-byte character
        { "ab\xe2\x82", 4, L"ab" },                // and inside a three-byte one
        { "caf\xe9 bar", 8, L"caf\u00e9 bar" },     // a Latin-1 byte stands for itself
        { "\xc0\xaf", 2, L"\u00c0\u00af" },        // an overlong form is no character
        { "\xed\xa0\x80", 3, L"\u00ed\u00a0\u0080" }, // nor is a surrogate
        { "\xf0\x9f\x8e\xb8!", 5, L"\U0001f3b8!" },
        { "ab\0cd", 5, L"ab" },                     // the text ends at its NUL
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.length);
        EXPECT_EQ (displayTextFromBytes (c.bytes, c.length), juce::String (c.shown));
    }
}

TEST (BoundTextBox, TheFrameworksEditorExistsOnlyWhileTheFieldIsEdited)
{
    // The framework's editor polls the pointer for as long as it exists: a field makes one for
    // an edit and lets it go when the edit ends, keeping what was typed.
    ControlHarness bench;
    juce::Component top;
    top.setBounds (0, 0, 200, 60);
    auto& box = bench.add<xTextbox> ({ 0, 0, 120, 20 });
    juce::TextButton elsewhere;
    top.addAndMakeVisible (box);
    top.addAndMakeVisible (elsewhere);
    elsewhere.setBounds (0, 30, 120, 20);
    elsewhere.setWantsKeyboardFocus (true);
    auto* name = bench.param ("/ch/01/config/name");
    box.setParam (name);
    bench.takePosted();

    // Counts the TextEditor children of the box, the framework editor the field makes for an edit.
    const auto editors = [&box]
    {
        int count = 0;

        for (auto* child : box.getChildren())
            count += dynamic_cast<juce::TextEditor*> (child) != nullptr ? 1 : 0;

        return count;
    };

    EXPECT_FALSE (box.isBeingEdited());
    EXPECT_EQ (editors(), 0);

    // The box must sit in a window on the desktop before it can take keyboard focus.
    top.addToDesktop (0);
    top.setVisible (true);
    box.grabKeyboardFocus();
    gestures::settle();
    ASSERT_TRUE (box.isBeingEdited());
    EXPECT_EQ (editors(), 1);
    EXPECT_FALSE (box.hasKeyboardFocus (false)) << "the focus went on into the editor";
    EXPECT_TRUE (box.hasKeyboardFocus (true));

    // While the field is edited, the editor is the box's first child, so typing goes to it.
    gestures::type (*box.getChildren().getFirst(), "Snare");
    // Moving focus to the other button ends the edit, which commits the name and lets the editor
    // go.
    elsewhere.grabKeyboardFocus();
    gestures::settle();

    EXPECT_FALSE (box.isBeingEdited());
    EXPECT_EQ (editors(), 0);
    EXPECT_EQ (box.getText(), "Snare");
    EXPECT_EQ (utf8 (name->getString()), "Snare");
    EXPECT_EQ (bench.takePosted().size(), 1u);
    top.removeFromDesktop();
}
