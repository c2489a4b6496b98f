/*
 * Tests how a control binds to one parameter and how a BindingSet passes posted change entries to
 * the controls bound to that entry's parameter, plus the placement table that sets component
 * bounds. IndexLabel is the smallest BoundControl: its refresh writes the bound parameter's index
 * as text and counts the calls, and its startListeningToSelf override counts how often a binding
 * starts listening. Each fixture test builds a fresh mixer tree and empties the posted changes
 * with take() before the step under test, so only that step's entries are counted.
 */
#include "support/TestTrees.h"

#include "controls/BindingSet.h"
#include "controls/Placement.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** The smallest bound control: shows its parameter's index as its text and counts refreshes. */
    class IndexLabel : public juce::Label,
                       public BoundControl
    {
    public:
        // Bound with conventionSteps: the first test expects this to refresh the text, start
        // listening once and make the label visible.
        void setParam (Cparam* p)     { bind (p, conventionSteps); }
        // Bound with showValue: the first test expects this to refresh the text but neither listen
        // nor make the label visible.
        void attachParam (Cparam* p)  { bind (p, showValue); }

        void refresh() override
        {
            // Unbound, refresh leaves both the text and the count as they were, so the null test
            // still sees only the one refresh from binding.
            if (boundParam == nullptr)
                return;

            ++refreshes;
            setText (juce::String (boundParam->getIndex()), juce::dontSendNotification);
        }

        int refreshes = 0;
        // Raised only by the startListeningToSelf override below, so it stays 0 after attachParam.
        int listenCalls = 0;

    private:
        void startListeningToSelf() override { ++listenCalls; }
    };

    struct BindingTest : ::testing::Test
    {
        testtrees::MixerTree tree = testtrees::makeMixerTree();
        // Collects the change entries that parameter writes post; tests call take() to read them
        // and to clear out earlier ones.
        PostedChanges posted;

        /** The one entry that a change of p posts, as the view would get it. */
        ChangeEntry entryOf (Cparam* p, int index)
        {
            // Writing the index is what posts the entry; the helper fails the test unless exactly
            // one arrives, and returns a default entry when none did.
            p->setIndex (index);
            auto entries = posted.take();
            EXPECT_EQ (entries.size(), 1u);
            return entries.empty() ? ChangeEntry {} : entries.front();
        }
    };
}

TEST_F (BindingTest, SetParamShowsListensAndShowsWithoutWriting)
{
    IndexLabel label;
    tree.strip1().icon->setIndex (7);
    // Drops the entry the setIndex above posted, so the last check sees only what binding posts.
    posted.take();

    label.setParam (tree.strip1().icon);

    EXPECT_EQ (label.getText(), "7");
    EXPECT_EQ (label.listenCalls, 1);
    EXPECT_TRUE (label.isVisible());
    EXPECT_TRUE (label.isBoundTo (tree.strip1().icon));
    EXPECT_TRUE (posted.take().empty()) << "showing a value must never write the parameter";

    IndexLabel attached;
    attached.attachParam (tree.strip1().icon);
    EXPECT_EQ (attached.getText(), "7");
    EXPECT_EQ (attached.listenCalls, 0);
    EXPECT_FALSE (attached.isVisible());
}

TEST_F (BindingTest, NullUnbindsAndKeepsWhatWasShown)
{
    IndexLabel label;
    tree.strip1().icon->setIndex (3);
    label.setParam (tree.strip1().icon);
    label.setVisible (false);

    label.setParam (nullptr);

    EXPECT_EQ (label.getParam(), nullptr);
    EXPECT_FALSE (label.isBoundTo (nullptr));
    EXPECT_EQ (label.getText(), "3");
    EXPECT_FALSE (label.isVisible());

    label.refresh();
    EXPECT_EQ (label.refreshes, 1);
}

TEST_F (BindingTest, RefreshForReachesEveryControlOfTheParameterAndOnlyThose)
{
    IndexLabel fader, faderBox, pan;
    // The set starts with three controls, and adding fader a second time keeps the count at 3.
    BindingSet bindings { &fader, &faderBox, &pan };
    bindings.add (&fader);   // no second entry
    EXPECT_EQ (bindings.size(), 3);

    fader.setParam (tree.strip1().fader);
    faderBox.setParam (tree.strip1().fader);
    pan.setParam (tree.strip1().pan);
    posted.take();

    // 500 becomes the fader's index and so the text that both fader controls show after
    // refreshFor.
    const auto entry = entryOf (tree.strip1().fader, 500);

    // True here because two bound controls match the fader entry.
    EXPECT_TRUE (bindings.refreshFor (entry));
    EXPECT_EQ (fader.getText(), "500");
    EXPECT_EQ (faderBox.getText(), "500");
    EXPECT_EQ (pan.refreshes, 1) << "only the set-up refresh";

    // An entry of another parameter of the same node matches nothing bound here.
    EXPECT_FALSE (bindings.refreshFor (entryOf (tree.strip1().mono, 1)));
    // 2 is one refresh from setParam and one from the fader entry; the mono entry added none.
    EXPECT_EQ (fader.refreshes, 2);
}

TEST_F (BindingTest, EntriesThatCarryNoParameterMatchNothing)
{
    IndexLabel label;
    BindingSet bindings { &label };
    label.setParam (tree.strip1().fader);

    auto meter = entryOf (tree.strip1().fader, 10);
    // The same entry with its kind set to changeMeter must match no bound control.
    meter.kind = changeMeter;
    // A tick entry is built from a head word alone and carries a null data pointer.
    auto tick = ChangeEntry::fromHead (changeTick | 3 << 8, nullptr);
    IndexLabel unbound;
    bindings.add (&unbound);

    EXPECT_FALSE (bindings.refreshFor (meter));
    EXPECT_FALSE (bindings.refreshFor (tick));
    EXPECT_EQ (label.refreshes, 1);
    EXPECT_EQ (unbound.refreshes, 0);

    // Once removed, the label is no longer a match, so even a real fader entry returns false.
    bindings.remove (&label);
    EXPECT_FALSE (bindings.refreshFor (entryOf (tree.strip1().fader, 11)));

    // refreshAll reaches the unbound control too, but its refresh returns before counting.
    bindings.refreshAll();
    EXPECT_EQ (unbound.refreshes, 0) << "an unbound control shows nothing new";
}

TEST (Placement, RowsSetBoundsAtTheBaseSizeAndSkipMissingControls)
{
    juce::Component a, b;
    // Each row is component, x, y, width and height; apply skips the row with a null component.
    PlacementTable rows { { &a, 2, 49, 43, 20 }, { nullptr, 0, 0, 10, 10 } };
    // 1 + 47 * 3 = 142, the x that the check below expects.
    rows.add (&b, 1 + 47 * 3, 370, 47, 18);

    rows.apply();

    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (2, 49, 43, 20));
    EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (142, 370, 47, 18));

    // applyPlacement applies a temporary table at once, again skipping the null row.
    applyPlacement ({ { &a, 5, 6, 7, 8 }, { nullptr, 1, 1, 1, 1 } });
    EXPECT_EQ (a.getBounds(), juce::Rectangle<int> (5, 6, 7, 8));
}
