/*
 * Exercises the parameter and node model through a small strip-shaped tree: the fader law and its
 * inverse, the linear, logarithmic, integer, seconds and text value laws, the handling of
 * non-finite and out-of-range input, the change notifications posted to the message queue, path
 * building and lookup, and section-gated copying between strips. SmallTree builds a fresh tree for
 * each test, and PostedChanges collects what the parameters post so that each test can take and
 * check it. The copy test sets the global linkConfigSwitches to local switches and clears it again
 * before it returns.
 */
#include "tests/support/PostedChanges.h"

#include "model/node/Node.h"
#include "model/services/ScopedGlobal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // Labels for the two-state switches that are created with a count of 2.
    const char* const nodeOffOn[] = { "OFF", "ON" };
    // Three labels used to turn a two-state switch into a three-way enum with makeEnum.
    const char* const threeWay[] = { "A", "B", "C" };

    /** "/" -> "ch" -> "01" -> { "preamp" (gain), "gate" (on, "filter" (f)), "mix" (on, fader, "01" (level)) },
        a small copy of the shapes the real strips have. */
    struct SmallTree
    {
        // Every pointer below comes from add calls on nodes under this root, so all of them are
        // valid only as long as the tree is.
        Cnode root { "/", kindRoot, 0 };
        Cnode* strip = nullptr;
        Cparam* gain = nullptr;
        Cparam* gateOn = nullptr;
        Cparam* filterFreq = nullptr;
        Cparam* mixOn = nullptr;
        Cparam* fader = nullptr;
        Cparam* sendLevel = nullptr;
        Cparam* name = nullptr;

        // The strip's name is channel + 1 formatted with "%02d", so channel 0 gives "01" and
        // channel 4 gives "05". The same channel goes to every node and param, and it is the index
        // the notification test expects to see posted.
        explicit SmallTree (int channel = 0)
        {
            auto* ch = root.add<Cnode> ("ch", kindGroup, 0);
            strip = ch->add<Cnode> (channel + 1, "%02d", kindInputStrip, channel);
            name = strip->add<Cparam> ("name", channel, 12, Cparam::TextTag {});
            auto* preamp = strip->add<Cnode> ("preamp", kindPreamp, channel);
            gain = preamp->add<Cparam> ("trim", channel, -18.0f, 18.0f, 145, "%.1f", unitDb);
            auto* gate = strip->add<Cnode> ("gate", kindGate, channel);
            gateOn = gate->add<Cparam> ("on", channel, 2, nodeOffOn);
            auto* filter = gate->add<Cnode> ("filter", kindSideChainFilter, channel);
            // With this set, the filter's parameters post under the gate's group;
            // GroupsAndCustomHeads expects kindGate for the filter frequency.
            filter->setPassToParent();
            // A negative step count selects the logarithmic law: the ValueLaws test shows -201
            // giving kindLogarithmic with maxIndex 200.
            filterFreq = filter->add<Cparam> ("f", channel, 20.0f, 20000.0f, -201, "%.0f", unitHz);
            auto* mix = strip->add<Cnode> ("mix", kindMix, channel);
            mixOn = mix->add<Cparam> ("on", channel, 2, nodeOffOn);
            // With "#f" and 1024 steps, the fader follows FaderLaw over indexes 0 to 1023, as the
            // first test checks.
            fader = mix->add<Cparam> ("fader", channel, 0.0f, 0.0f, 1024, "#f");
            auto* send = mix->add<Cnode> (1, "%02d", kindSend, channel);
            sendLevel = send->add<Cparam> ("level", channel, 0.0f, 0.0f, 161, "#l");
            // Called after all children exist, so that each node gets its full path, such as
            // "/ch/01/mix/fader".
            root.buildPaths();
        }
    };
}

//==============================================================================
TEST (FaderLaw, SegmentsAndInverse)
{
    // Expectations traced through the piecewise law: slope 40 from index 512, 80 from 256, 160
    // from 64 and 480 from 1. Index 0 is fixed at -144 rather than the -90 that the lowest segment
    // would give. For example, 768 gives 40*768/1023 - 30, about 0.03 dB.
    struct Case { int32_t index; float decibels; };
    const Case cases[] = {
        { 0, -144.0f },
        { 1023, 10.0f },
        { 768, 40.0f * 768 / 1023 - 30.0f },   // top segment starts at (m + 1) / 2 = 512
        { 512, 40.0f * 512 / 1023 - 30.0f },
        { 511, 80.0f * 511 / 1023 - 50.0f },
        { 256, 80.0f * 256 / 1023 - 50.0f },
        { 255, 160.0f * 255 / 1023 - 70.0f },
        { 64, 160.0f * 64 / 1023 - 70.0f },
        { 63, 480.0f * 63 / 1023 - 90.0f },
        { 1, 480.0f * 1 / 1023 - 90.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (FaderLaw (c.index, 1023), c.decibels) << "index " << c.index;

    // The inverse is reached only through a Cparam's setDisplayValue, so a tree is needed for its
    // fader.
    SmallTree tree;
    struct Inverse { float decibels; int32_t index; };
    // Worked inverses: -10 dB gives 20*1023/40 = 511.5, which rounds to 512; 0 dB gives 767.25, so
    // 767; -60 dB falls in the slope-160 segment as 10*1023/160, about 63.9, so 64.
    const Inverse inverses[] = {
        { -90.0f, 0 },
        { -89.9f, 0 },      // m (x + 90) / 480 + 0.5 stays below 1 just above -90
        { -200.0f, 0 },
        { 12.0f, 1023 },    // clamped
        { 10.0f, 1023 },
        { 0.0f, 767 },
        { -10.0f, 512 },
        { -60.0f, 64 },
    };

    for (const auto& c : inverses)
    {
        tree.fader->setDisplayValue (c.decibels);
        EXPECT_EQ (tree.fader->getIndex(), c.index) << c.decibels << " dB";
    }

    // Every index survives the round trip through its own display value.
    for (int32_t i = 1; i <= 1023; ++i)
    {
        tree.fader->setIndex (i);
        const auto shown = tree.fader->getDisplayValue();
        // Resetting to 0 first makes the final index come from the display value alone, not from
        // what was left set.
        tree.fader->setIndex (0);
        tree.fader->setDisplayValue (shown);
        ASSERT_EQ (tree.fader->getIndex(), i);
    }
}

TEST (ValueLaws, LinearLogarithmicAndRanges)
{
    // 145 steps give maxIndex 144; index 72 is the midpoint, -18 + 36*72/144 = 0.
    Cparam linear ("lin", 0, -18.0f, 18.0f, 145, "%.1f");
    Cparam logarithmic ("log", 0, 20.0f, 20000.0f, -201, "%.0f");
    // An integer range of -5..5 counts 11 steps and starts at its lowest value.
    Cparam integer ("int", 0, -5, 5);
    // This single-argument form is expected to start at -1000, run to 35999, use seconds and carry
    // id 2.
    Cparam seconds ("sec", -1000);

    EXPECT_EQ (linear.kind, kindLinear);
    EXPECT_EQ (linear.maxIndex, 144);
    linear.setIndex (72);
    EXPECT_FLOAT_EQ (linear.getDisplayValue(), 0.0f);

    EXPECT_EQ (logarithmic.kind, kindLogarithmic);
    EXPECT_EQ (logarithmic.maxIndex, 200);
    logarithmic.setIndex (0);
    EXPECT_FLOAT_EQ (logarithmic.getDisplayValue(), 20.0f);
    logarithmic.setIndex (200);
    EXPECT_NEAR (logarithmic.getDisplayValue(), 20000.0f, 0.5f);
    logarithmic.setDisplayValue (1000.0f);
    // 200 steps across a ratio of 1000 make each step a factor of about 1.035, so the nearest step
    // lies within about 1.7 percent of the target; the test allows 2.
    EXPECT_NEAR (logarithmic.getDisplayValue(), 1000.0f, 1000.0f * 0.02f);

    float lo = 0, hi = 0;
    logarithmic.getRange (lo, hi);
    EXPECT_FLOAT_EQ (lo, 20.0f);
    EXPECT_NEAR (hi, 20000.0f, 0.5f);

    EXPECT_EQ (integer.getStepCount(), 11);
    EXPECT_EQ (integer.getIndex(), -5);
    EXPECT_EQ (seconds.getIndex(), -1000);
    EXPECT_EQ (seconds.maxIndex, 35999);
    EXPECT_EQ (seconds.unit, unitSeconds);
    EXPECT_EQ (seconds.id, 2);

    // A text parameter's step count is the length given, here 12.
    Cparam text ("t", 0, 12, Cparam::TextTag {});
    EXPECT_EQ (text.getStepCount(), 12);
    EXPECT_EQ (linear.getStepCount(), 145);
}

TEST (ValueLaws, UnusableInputNeverReachesAnIndex)
{
    PostedChanges posted;
    SmallTree tree;
    tree.fader->setIndex (300);
    // Clears the notification from setting 300, so the later count covers only the non-finite
    // inputs.
    posted.take();

    const float inputs[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() };

    for (auto f : inputs)
    {
        tree.fader->setFloatFromMixer (f);
        tree.fader->setDisplayValue (f);
        tree.gain->setDisplayValue (f);
    }

    EXPECT_EQ (tree.fader->getIndex(), 300);
    EXPECT_TRUE (posted.take().size() <= 1u);   // only the gain's first set may notify

    // Huge finite values are clamped to the ends, not refused the way NaN and infinity are.
    tree.fader->setFloatFromMixer (1.0e30f);
    EXPECT_EQ (tree.fader->getIndex(), 1023);
    tree.fader->setFloatFromMixer (-1.0e30f);
    EXPECT_EQ (tree.fader->getIndex(), 0);
    // From 300, a step of INT32_MAX would overflow a plain 32-bit sum; the expected result is a
    // clamp at 1023.
    tree.fader->step (std::numeric_limits<int32_t>::max());
    EXPECT_EQ (tree.fader->getIndex(), 1023);
}

//==============================================================================
TEST (Notification, FirstSetNotifiesOnceAndClampsQuietly)
{
    PostedChanges posted;
    SmallTree tree;

    tree.fader->setIndex (0);     // the current index, but never set before
    // A repeat of the same index posts nothing more.
    tree.fader->setIndex (0);
    auto entries = posted.take();
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].kind, 'N');
    EXPECT_EQ (entries[0].group, kindMix);
    EXPECT_EQ (entries[0].data, tree.fader);

    // 1028 is clamped to 1023 and posts because the index changed; the repeat clamps to the same
    // index and stays silent.
    tree.fader->setIndex (1023 + 5);
    EXPECT_EQ (tree.fader->getIndex(), 1023);
    posted.take();
    tree.fader->setIndex (1023 + 5);
    EXPECT_TRUE (posted.take().empty());

    // Reshaped to three states; toggling from 2 returns 0, and toggling again returns 1.
    tree.gateOn->makeEnum (3, threeWay);
    tree.gateOn->setIndex (2);
    EXPECT_EQ (tree.gateOn->toggle(), 0);
    EXPECT_EQ (tree.gateOn->toggle(), 1);
}

TEST (Notification, GroupsAndCustomHeads)
{
    PostedChanges posted;
    SmallTree tree (4);

    struct Case { Cparam* param; bool fromMixer; uint8_t kind; uint8_t group; uint16_t index; };
    const Case cases[] = {
        { tree.fader, false, 'N', kindMix, 4 },
        { tree.fader, true, 'I', kindMix, 4 },
        { tree.filterFreq, false, 'N', kindGate, 4 },   // the side-chain filter reports as its gate
        { tree.sendLevel, false, 'N', kindSend, 4 },
    };

    for (const auto& c : cases)
    {
        // Resets the parameter to a never-set state, so each row's set counts as a first set and
        // posts exactly one entry whatever it held before. 'N' marks a local set and 'I' a set
        // from the mixer.
        c.param->invalidate();

        if (c.fromMixer)
            c.param->setIndexFromMixer (1);
        else
            c.param->setIndex (1);

        EXPECT_EQ (posted.take(), oneEntry (c.kind, c.group, c.index, c.param));
    }

    // A stereo-link style switch reports its own group and the pair's left strip.
    Cparam linkSwitch ("1-2", 0, 2, nodeOffOn);
    Cnode links ("chlink", kindStereoLink, 0);
    // Overrides the group and index that get posted: both a local set and a mixer set are expected
    // to report group 22 and index 6, with the switch itself as data.
    linkSwitch.setNotifyCode (22, 6, &linkSwitch);

    for (bool fromMixer : { false, true })
    {
        linkSwitch.invalidate();

        if (fromMixer)
            linkSwitch.setIndexFromMixer (1);
        else
            linkSwitch.setIndex (1);

        EXPECT_EQ (posted.take(), oneEntry (fromMixer ? 'I' : 'N', 22, 6, &linkSwitch));
    }
}

TEST (Notification, NothingIsPostedWithoutAQueue)
{
    SmallTree tree;
    // Swaps the global queue for null during this scope; the set must still take effect without
    // posting anything.
    const ScopedGlobal<CmessageQueue> noQueue { messageQueue, nullptr };
    tree.fader->setIndex (10);
    EXPECT_EQ (tree.fader->getIndex(), 10);
}

//==============================================================================
TEST (Paths, BuildAndFind)
{
    SmallTree tree;
    EXPECT_STREQ (tree.root.path, "/");
    EXPECT_STREQ (tree.fader->path, "/ch/01/mix/fader");
    // 16 is the length of "/ch/01/mix/fader".
    EXPECT_EQ (tree.fader->pathLength, 16);

    auto* ch = tree.root.find ("ch");
    auto* mix = tree.fader->parent;

    // Starting from mix, "." resolves to its parent strip and ".." to the "ch" group above it.
    struct Case { Cnode* from; const char* path; Cnode* expected; };
    const Case cases[] = {
        { &tree.root, "ch/01/mix", mix },
        { &tree.root, "ch/01/mix/fader", tree.fader },
        { &tree.root, "ch//01", ch },            // an empty segment ends the walk
        { &tree.root, "ch/1", nullptr },         // the child is named "01"
        { &tree.root, "CH/01", nullptr },
        { &tree.root, "", &tree.root },
        { &tree.root, "ch/01/mix/fader/x", nullptr },
        { &tree.root, "ch/01/mix fader", mix },  // a blank ends the path
        { mix, ".", tree.strip },
        { mix, "./gate/on", tree.gateOn },
        { mix, "..", ch },
        { mix, "../01/preamp/trim", tree.gain },
        { &tree.root, ".", nullptr },            // at a root '.' is an ordinary character
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.from->find (c.path), c.expected) << c.path;

    // Only the first 9 characters, "ch/01/mix", are searched, so the trailing "xx" is ignored.
    EXPECT_EQ (tree.root.findPath ("ch/01/mixxx", 9), mix);
}

TEST (Paths, NumberedNames)
{
    // A numbered node's name is the number printed with the given pattern, so 12 with "%03d" gives
    // "012".
    Cnode a (7, "%02d", kindGroup, 0);
    Cnode b (3, "%1d", kindGroup, 0);
    Cnode c (12, "%03d", kindGroup, 0);
    EXPECT_STREQ (a.name, "07");
    EXPECT_STREQ (b.name, "3");
    EXPECT_STREQ (c.name, "012");
}

//==============================================================================
TEST (Copy, LinkedCopyFollowsTheSectionSwitches)
{
    SmallTree left (0), right (1);
    Cparam preampSwitch ("preamp", 0, 2, nodeOffOn), dynSwitch ("dyn", 0, 2, nodeOffOn),
           eqSwitch ("eq", 0, 2, nodeOffOn), mixSwitch ("fdrmute", 0, 2, nodeOffOn);
    // These four switches decide which sections copyLinkedValuesFrom takes. The global is cleared
    // at the end so it keeps no pointers to these locals once the test returns.
    linkConfigSwitches = { &preampSwitch, &dynSwitch, &eqSwitch, &mixSwitch };

    left.gain->setIndex (100);
    left.gateOn->setIndex (1);
    left.filterFreq->setIndex (50);
    left.fader->setIndex (700);
    left.name->parseText ("Kick");
    right.mixOn->setNotLinked();

    // Each row turns on at most one switch, so only that section's value is copied and the rest
    // stay at 0.
    struct Case { bool preamp, dyn, fdrmute; int32_t gain, gateOn, fader; };
    const Case cases[] = {
        { false, false, false, 0, 0, 0 },
        { true, false, false, 100, 0, 0 },
        { false, true, false, 0, 1, 0 },
        { false, false, true, 0, 0, 700 },
    };

    for (const auto& c : cases)
    {
        // A fresh target for each row keeps a value copied in an earlier row from satisfying a
        // later row's expectation.
        SmallTree target (1);
        target.mixOn->setNotLinked();
        preampSwitch.setIndex (c.preamp ? 1 : 0);
        dynSwitch.setIndex (c.dyn ? 1 : 0);
        mixSwitch.setIndex (c.fdrmute ? 1 : 0);
        // The source's mix switch is on in every row, so a copy into the not-linked target would
        // show up as 1.
        left.mixOn->setIndex (1);

        target.strip->copyLinkedValuesFrom (*left.strip);
        EXPECT_EQ (target.gain->getIndex(), c.gain);
        EXPECT_EQ (target.gateOn->getIndex(), c.gateOn);
        EXPECT_EQ (target.fader->getIndex(), c.fader);
        EXPECT_EQ (target.mixOn->getIndex(), 0);              // not linked
        EXPECT_STREQ (target.name->getString(), "");          // texts keep their own value
        EXPECT_EQ (target.filterFreq->getIndex(), 50);        // a side-chain filter's own kind is never gated
    }

    // The plain copy takes everything, texts included.
    SmallTree copy (2);
    // The plain copy takes no notice of the section switches and also copies the text name.
    copy.strip->copyValuesFrom (*left.strip);
    EXPECT_STREQ (copy.name->getString(), "Kick");
    EXPECT_EQ (copy.fader->getIndex(), 700);
    EXPECT_EQ (copy.mixOn->getIndex(), 1);

    // Cleared so later tests see no linked sections and no stale pointers.
    linkConfigSwitches = {};
}
