/*
 * Tests for the rButton radio group, each built on a ControlHarness bench and bound to one of the
 * bench's parameters. They cover several behaviours: a click sets the parameter and posts a change
 * only when the position changes, and refresh copies the parameter's index to the boxes without
 * posting. They also check that boxes are laid out at the given pitch, that a group of more than
 * 16 labels gets no boxes, and that setActive enables or disables the group and clears its lit
 * box.
 */
#include "support/ControlHarness.h"
#include "support/Gestures.h"

#include "controls/rButton.h"

#include <gtest/gtest.h>

namespace
{
    const char* const modeTexts[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };
    const char* const many[] = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17" };

    // Returns the only lit box, -1 when none is lit, or -2 once a second lit box turns up, so a
    // case with two lit boxes can never pass for a single one.
    int litPosition (const rButton& group)
    {
        int lit = -1;

        for (int i = 0; i < group.getCount(); ++i)
            if (group.getButton (i)->getToggleState())
                lit = lit == -1 ? i : -2;   // -2: more than one

        return lit;
    }
}

TEST (RadioButton, OneClickSetsTheClickedPositionOnce)
{
    // boxes: how many of the five modes have a box; lit: the box lit before the click, which
    // differs from the index when the index lies beyond the boxes.
    struct Case { int boxes; int start; int lit; int clicked; int posts; };
    // A click at y = 20 * clicked + 9 falls inside box clicked, for example y = 69 for box 3,
    // whose bounds begin at y = 60. The last two cases start with index 4 while only three boxes
    // exist, so box 2 stays lit until the click.
    const Case cases[] = {
        { 5, 1, 1, 3, 1 },
        { 5, 0, 0, 4, 1 },
        { 5, 3, 3, 3, 0 },   // the lit box stays lit and sets its own position again
        { 3, 4, 2, 0, 1 },   // the box going off names no position
        { 3, 4, 2, 2, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.start) + " -> " + juce::String (c.clicked) + " of " + juce::String (c.boxes));
        ControlHarness bench;
        auto& group = bench.add<rButton> ({ 0, 0, 80, 100 }, true, modeTexts, c.boxes, 20, juce::Colour (0xffaaaaaa));
        auto* mode = bench.param ("/ch/01/gate/mode");
        // The index is set to the lit box before setParam so that box is lit on binding; the start
        // index is set afterwards, and for an index beyond the boxes refresh leaves that lit box
        // unchanged.
        mode->setIndex (c.lit);
        group.setParam (mode);
        mode->setIndex (c.start);
        group.refresh();
        EXPECT_EQ (litPosition (group), c.lit);
        // Clears whatever binding and refresh posted, so only the click's posts are counted.
        bench.takePosted();

        gestures::clickAt (group, { 10, 20 * c.clicked + 9 });

        EXPECT_EQ (mode->getIndex(), c.clicked);
        EXPECT_EQ (litPosition (group), c.clicked) << "tick boxes show the click at once";
        const auto posted = bench.takePosted();
        EXPECT_EQ (posted.size(), (size_t) c.posts);

        for (const auto& e : posted)
            EXPECT_EQ (e.data, mode);
    }
}

TEST (RadioButton, AGroupOfMoreThan16LabelsHasNoBoxes)
{
    ControlHarness bench;
    auto& tooMany = bench.add<rButton> ({ 0, 0, 400, 20 }, false, many, 17, 20, juce::Colour (0xffaaaaaa));
    auto& sixteen = bench.add<rButton> ({ 0, 20, 400, 20 }, false, many, 16, 20, juce::Colour (0xffaaaaaa));

    // With 17 labels the group makes no boxes at all, so getCount and its child count are both 0.
    EXPECT_EQ (tooMany.getCount(), 0);
    EXPECT_EQ (tooMany.getNumChildComponents(), 0);
    EXPECT_EQ (sixteen.getCount(), 16);
    EXPECT_EQ (sixteen.getNumChildComponents(), 16);
    EXPECT_EQ (sixteen.getButton (15)->getButtonText(), "16");

    auto* selidx = bench.param ("local/chan/selidx");
    tooMany.setParam (selidx);
    bench.takePosted();
    gestures::clickAt (tooMany, { 50, 10 });
    // The click at (50, 10) lands on no box because the group has none, so nothing is posted.
    EXPECT_TRUE (bench.takePosted().empty()) << "a group without boxes never changes its parameter";
}

TEST (RadioButton, BoxesLieInRowsOrColumnsOfTheCellPitch)
{
    ControlHarness bench;
    auto& column = bench.add<rButton> ({ 0, 0, 70, 100 }, true, modeTexts, 5, 20, juce::Colour (0xffaaaaaa));
    auto& row = bench.add<rButton> ({ 0, 100, 300, 24 }, false, modeTexts, 5, 55, juce::Colour (0xff123456));

    // Box 3 of the column sits at 3 * 20 = 60, spans the full 70 px width and is 18 px high. Box 3
    // of the row sits at 3 * 55 = 165, with the 55 px pitch as its width and the full 24 px
    // height.
    EXPECT_EQ (column.getButton (3)->getBounds(), juce::Rectangle<int> (0, 60, 70, 18));
    EXPECT_EQ (row.getButton (3)->getBounds(), juce::Rectangle<int> (165, 0, 55, 24));
    EXPECT_EQ (row.getButton (0)->findColour (juce::ToggleButton::textColourId), juce::Colour (0xff123456));
}

TEST (RadioButton, RefreshLightsTheIndexAndLeavesTheLitBoxForAnIndexBeyondTheBoxes)
{
    ControlHarness bench;
    auto& group = bench.add<rButton> ({ 0, 0, 80, 60 }, true, modeTexts, 3, 20, juce::Colour (0xffaaaaaa));
    auto* mode = bench.param ("/ch/01/gate/mode");
    group.setParam (mode);
    EXPECT_EQ (litPosition (group), 0);

    mode->setIndex (2);
    group.refresh();
    EXPECT_EQ (litPosition (group), 2);

    // Index 4 is beyond box 2, the last of three boxes, so refresh keeps box 2 lit rather than
    // clearing it.
    mode->setIndex (4);   // five options, three boxes
    group.refresh();
    EXPECT_EQ (litPosition (group), 2);
    bench.takePosted();

    group.refresh();
    EXPECT_TRUE (bench.takePosted().empty()) << "showing never writes";
}

TEST (RadioButton, AnInactiveGroupShowsNothingAndRefreshLightsItWhileItStaysDisabled)
{
    ControlHarness bench;
    auto& group = bench.add<rButton> ({ 0, 0, 80, 100 }, true, modeTexts, 5, 20, juce::Colour (0xffaaaaaa));
    auto* mode = bench.param ("/ch/01/gate/mode");
    mode->setIndex (1);
    group.setParam (mode);

    // setActive(false) both clears the lit box and disables the group; the refresh that follows
    // lights box 1 again but leaves the group disabled.
    group.setActive (false);
    EXPECT_EQ (litPosition (group), -1);
    EXPECT_FALSE (group.isEnabled());

    group.refresh();
    EXPECT_EQ (litPosition (group), 1);
    EXPECT_FALSE (group.isEnabled());

    bench.takePosted();
    // The point (10, 69) lies in box 3.
    gestures::clickAt (group, { 10, 69 });
    EXPECT_EQ (mode->getIndex(), 1) << "a disabled box takes no click";
    EXPECT_TRUE (bench.takePosted().empty());

    group.setActive (true);
    EXPECT_TRUE (group.isEnabled());
    gestures::clickAt (group, { 10, 69 });
    EXPECT_EQ (mode->getIndex(), 3);
}
