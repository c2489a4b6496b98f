// The chooser of an effect slot's type: its rows in the mixer's order, the row of the slot's
// type selected and shown, and clicks that set the type, on the bench and in a real call-out box.

#include "support/ControlHarness.h"
#include "support/EffectTypes.h"
#include "support/Gestures.h"
#include "support/PixelProbe.h"
#include "support/Pump.h"

#include "effects/Cfxrackselect.h"
#include "model/effects/EffectUnit.h"
#include "model/mixer/MixerTree.h"

#include <algorithm>
#include <memory>

namespace
{
    const juce::Colour selectedOutline (0xff42f2e8);

    /** The row's component, scrolled into view first. */
    juce::Component& effectTypeChooserRowOf (Cfxrackselect& chooser, int row)
    {
        auto& table = chooser.getTable();
        table.scrollToEnsureRowIsOnscreen (row);
        auto* component = table.getComponentForRowNumber (row);
        EXPECT_NE (component, nullptr) << "row " << row;
        return component != nullptr ? *component : table;
    }

    /** A point in the row's picture tile. */
    juce::Point<float> inTile (juce::Component& row)
    {
        return { 120.0f, (float) row.getHeight() / 2.0f };
    }

    void doubleClick (juce::Component& c, juce::Point<float> where)
    {
        gestures::click (c, where);
        c.mouseDoubleClick (gestures::mouseEvent (c, where, gestures::leftButton(), where, 2));
    }

    /** Whether the row lies wholly inside the table's visible area. */
    bool rowShown (Cfxrackselect& chooser, int row)
    {
        auto& table = chooser.getTable();
        const auto area = table.getRowPosition (row, true);
        return table.getLocalBounds().contains (area);
    }

    int mixerValue (int slot) { return (int) mixerTree->fxUnits[slot]->type->getIndex(); }
}

//==============================================================================
TEST (EffectTypeChooser, ListsTheSixtyOneTypesInTheMixersOrderWithoutAHeader)
{
    ControlHarness bench;
    Cfxrackselect chooser (0);

    EXPECT_EQ (chooser.getNumRows(), 61);
    EXPECT_EQ (chooser.getWidth(), 450);
    EXPECT_EQ (chooser.getHeight(), 750);
    EXPECT_EQ (chooser.getTable().getName(), "Effects rack");
    EXPECT_EQ (chooser.getTable().getHeaderHeight(), 0);
    EXPECT_EQ (chooser.getTable().getRowHeight(), 68);
    EXPECT_EQ (chooser.getTable().getBounds(), juce::Rectangle<int> (2, 2, 446, 746));

    auto& header = chooser.getTable().getHeader();
    ASSERT_EQ (header.getNumColumns (true), 2);
    EXPECT_EQ (header.getColumnName (1), "Effect");
    EXPECT_EQ (header.getColumnWidth (1), 240);
    EXPECT_EQ (header.getColumnName (2), "Name");
    EXPECT_EQ (header.getColumnWidth (2), 184);

    // The first rows are the mixer's first types.
    const char* const firstNames[] = { "Hall Reverb", "Ambience", "Rich Plate Reverb", "Room Reverb",
                                       "Chamber Reverb", "Plate Reverb" };

    for (int row = 0; row < 6; ++row)
        EXPECT_STREQ (EffectTypeNames[EffectTypeOrder[row]], firstNames[row]) << "row " << row;
}

TEST (EffectTypeChooser, ASlotHoldingTheStereoDelayShowsItsRowSelectedAndInView)
{
    ControlHarness bench;
    auto& unit = *bench.mixer().fxUnits[2];
    unit.type->setIndex (mixerValueOf (20));   // Stereo Delay
    ASSERT_EQ (mixerValue (2), 10);

    Cfxrackselect chooser (2);
    bench.place (chooser, chooser.getLocalBounds());

    EXPECT_EQ (chooser.getTable().getSelectedRow(), 10);
    EXPECT_EQ (chooser.getTable().getNumSelectedRows(), 1);
    EXPECT_TRUE (rowShown (chooser, 10));

    // The row's outline in the accent colour, its name beside the tile.
    const auto picture = PixelProbe::render (chooser);
    const auto row = chooser.getTable().getRowPosition (10, true) + chooser.getTable().getPosition();
    EXPECT_TRUE (PixelProbe::pixelNear (picture, row.getX() + 120, row.getY(), selectedOutline, 12));
    EXPECT_GT (PixelProbe::countNear (picture, juce::Colour (0xfffffaf8), row.withTrimmedLeft (240), 60), 0);

    // Another row is not outlined.
    const auto other = chooser.getTable().getRowPosition (9, true) + chooser.getTable().getPosition();
    EXPECT_EQ (PixelProbe::countNear (picture, selectedOutline, other.withTrimmedLeft (244).withHeight (2), 12), 0);
}

TEST (EffectTypeChooser, AClickOnARowSetsTheTypeAtOnceAndAgainOnTheNextClick)
{
    ControlHarness bench;
    Cfxrackselect chooser (1);
    bench.place (chooser, chooser.getLocalBounds());
    bench.takePosted();

    auto& row13 = effectTypeChooserRowOf (chooser, 13);
    gestures::click (row13, inTile (row13));

    EXPECT_EQ (mixerValue (1), 13);
    EXPECT_EQ (effectInternalType (mixerValue (1)), 10);   // Stereo Chorus
    EXPECT_EQ (chooser.getTable().getSelectedRow(), 13);

    const auto posted = bench.takePosted();
    EXPECT_TRUE (std::any_of (posted.begin(), posted.end(),
                              [&] (const ChangeEntry& e) { return e.data == bench.mixer().fxUnits[1]->type; }));

    auto& row60 = effectTypeChooserRowOf (chooser, 60);
    gestures::click (row60, { 300.0f, 30.0f });   // on the name
    EXPECT_EQ (mixerValue (1), 60);
}

//==============================================================================
namespace
{
    /** A chooser in a call-out box on the desktop, as the effects tab's "Type" button opens it. */
    class EffectTypeChooserWindowTest : public ::testing::Test
    {
    protected:
        EffectTypeChooserWindowTest()
        {
            if (mixerTree == nullptr)
                createTrees();

            target.setBounds (100, 100, 60, 20);
            target.addToDesktop (0);
            target.setVisible (true);

            auto content = std::make_unique<Cfxrackselect> (3);
            chooser = content.get();
            box = &juce::CallOutBox::launchAsynchronously (std::move (content), target.getScreenBounds(), nullptr);
            gestures::settle();
        }

        ~EffectTypeChooserWindowTest() override
        {
            if (box != nullptr)
                box->dismiss();

            pumpUntil ([this] { return box == nullptr; });
        }

        juce::Component target;
        juce::Component::SafePointer<juce::CallOutBox> box;
        juce::Component::SafePointer<Cfxrackselect> chooser;
    };
}

TEST_F (EffectTypeChooserWindowTest, ClicksKeepTheCallOutAndADoubleClickClosesIt)
{
    ASSERT_NE (box.getComponent(), nullptr);
    ASSERT_NE (chooser.getComponent(), nullptr);
    EXPECT_TRUE (box->isCurrentlyModal());

    auto& row13 = effectTypeChooserRowOf (*chooser, 13);
    gestures::click (row13, inTile (row13));
    gestures::settle();
    EXPECT_EQ (mixerValue (3), 13);
    EXPECT_NE (box.getComponent(), nullptr);
    EXPECT_TRUE (box->isVisible());

    auto& row2 = effectTypeChooserRowOf (*chooser, 2);
    gestures::click (row2, inTile (row2));
    gestures::settle();
    EXPECT_EQ (mixerValue (3), 2);
    ASSERT_NE (box.getComponent(), nullptr);

    // The double click changes the type once more, then the box goes with its chooser, after
    // the click has returned.
    auto& row5 = effectTypeChooserRowOf (*chooser, 5);
    doubleClick (row5, inTile (row5));
    EXPECT_EQ (mixerValue (3), 5);
    EXPECT_TRUE (pumpUntil ([this] { return box == nullptr && chooser == nullptr; }));
}
