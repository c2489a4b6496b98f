/*
 * Runs the offline emulation on the shared mixer tree through a real message queue and checks the
 * values it derives for linked channel and bus pairs, mute groups, solo and headamp links across
 * model classes. given() sets state under a ScopedEmulationPause so nothing reacts, edit() sets
 * values as a user would and drains the queue so the emulate hook reacts, and expectValues()
 * compares paths afterwards. The fixture saves every parameter value before a test and again after
 * a baseline is set, returns to the baseline between scenarios, and restores the first snapshot
 * when the test ends.
 */
#include "tests/support/TestTrees.h"

#include "model/emulation/Emulation.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/LinkState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/*  The offline emulation on the whole mixer tree, driven through a real queue: every edit is a
    plain set, and queue.drain() runs the queue loop (and with it the emulation) to the end.

    The tree is built once per process and shared with the other suites, so each test starts
    from a baseline (no links, link sections, mute groups, hard mute or solo) and puts back every
    value it found when it ends.
*/
namespace
{
    // The static local runs createTrees only on the first call, which C++ guarantees happens once
    // even if first calls race; every later call just returns mixerTree.
    Croot& tree()
    {
        static const bool built = [] { createTrees(); return true; }();
        (void) built;
        return *mixerTree;
    }

    // Paths are written with a leading slash that find() does not take, so c_str() + 1 skips it,
    // and the path must not be empty. A path that names no parameter fails the current test and
    // returns one shared dummy parameter, so the caller keeps running on a value that belongs to
    // no node.
    Cparam& param (const std::string& path)
    {
        auto* node = tree().find (path.c_str() + 1);
        EXPECT_TRUE (node != nullptr && node->isParam()) << path;

        static Cparam missing ("missing", 0, 0, 1);
        return node != nullptr && node->isParam() ? *node->asParam() : missing;
    }

    /** One value: an index, or a text for text parameters. */
    struct Value
    {
        // When text is set it is parsed and index is ignored; a two-member initialiser such as {
        // path, index } leaves text null.
        const char* path;
        int index;
        const char* text = nullptr;
    };

    void apply (const Value& v)
    {
        auto& p = param (v.path);

        if (v.text != nullptr)
            p.parseText (v.text);
        else
            p.setIndex (v.index);
    }

    /** Every parameter value of the tree, to put back after a scenario. */
    class TreeValues
    {
    public:
        // Walks the whole tree once at construction and records each parameter's index, plus its
        // string for text parameters.
        explicit TreeValues (Cnode& root) { collect (root); }

        // Only values that differ from the saved ones are set again, so a restore posts changes
        // just for what moved; text parameters are compared by string, all others by index.
        void restore() const
        {
            for (const auto& s : saved)
            {
                if (s.param->kind == kindText)
                {
                    if (s.text != s.param->getString())
                        s.param->parseText (s.text.c_str());
                }
                else if (s.param->getIndex() != s.index)
                {
                    s.param->setIndex (s.index);
                }
            }
        }

    private:
        struct Saved
        {
            Cparam* param;
            int32_t index;
            std::string text;
        };

        // Recursive walk: a parameter is a leaf and ends its branch, any other node visits each
        // child through first child and next sibling.
        void collect (Cnode& node)
        {
            if (node.isParam())
            {
                auto* p = node.asParam();
                // Non-text parameters keep an empty string, which restore never reads for them.
                saved.push_back ({ p, p->getIndex(), p->kind == kindText ? p->getString() : "" });
                return;
            }

            for (auto* c = node.getFirstChild(); c != nullptr; c = c->getNextSibling())
                collect (*c);
        }

        std::vector<Saved> saved;
    };

    class EmulationTest : public ::testing::Test
    {
    protected:
        // tree() forces the build before the hooks and snapshots use it; connected is cleared
        // because nothing is emulated while connected, as NothingIsEmulatedWhileConnectedOrPaused
        // checks.
        EmulationTest()
        {
            tree();
            osc::LinkState::connected = false;

            CmessageQueue::Hooks hooks;
            // emulateChange is what the queue calls to emulate a change; delivered forwards each
            // delivered entry to onDelivered only when a test has set one, so tests can act in the
            // middle of a drain.
            hooks.emulate = emulateChange;
            hooks.delivered = [this] (const ChangeEntry& e)
            {
                if (onDelivered != nullptr)
                    onDelivered (e);
            };
            installed.queue.setHooks (std::move (hooks));

            // Two snapshots: initial holds the values found and is put back by the destructor,
            // baseline is taken after setBaseline and is put back by reset() between scenarios.
            initial = std::make_unique<TreeValues> (tree());
            savedModelClass = currentModelClass.load();

            {
                // The pause keeps the emulation from reacting to the baseline's own sets, so the
                // baseline snapshot holds exactly the values setBaseline wrote.
                ScopedEmulationPause pause;
                setBaseline();
            }

            baseline = std::make_unique<TreeValues> (tree());
        }

        ~EmulationTest() override
        {
            onDelivered = nullptr;     // it may capture the test's locals

            {
                // The restore runs paused too, so putting back old link or mute values does not
                // set off reactions that would change other restored values.
                ScopedEmulationPause pause;
                initial->restore();
            }

            // Model class and link state are process-wide, so they are put back here as well.
            currentModelClass = savedModelClass;
            osc::LinkState::connected = false;
        }

        /** Back to the baseline, without the emulation reacting to it. */
        void reset()
        {
            onDelivered = nullptr;
            osc::LinkState::connected = false;
            // Class 1 is the baseline class; a scenario needing class 2 or 3 sets it itself before
            // given().
            currentModelClass = 1;

            ScopedEmulationPause pause;
            baseline->restore();
        }

        /** Sets values the way a loaded scene would: no reaction to them. */
        static void given (const std::vector<Value>& values)
        {
            ScopedEmulationPause pause;

            for (const auto& v : values)
                apply (v);
        }

        /** Edits as a user would, then lets the queue (and the emulation) run. */
        void edit (const std::vector<Value>& values)
        {
            for (const auto& v : values)
                apply (v);

            // drain runs the queue loop to the end, so changes the emulation makes in reaction to
            // other changes are all applied before the test checks anything.
            installed.queue.drain();
        }

        static void expectValues (const std::vector<Value>& values, const char* scenario)
        {
            for (const auto& v : values)
            {
                if (v.text != nullptr)
                    EXPECT_STREQ (param (v.path).getString(), v.text) << scenario << ": " << v.path;
                else
                    EXPECT_EQ (param (v.path).getIndex(), v.index) << scenario << ": " << v.path;
            }
        }

        testtrees::InstalledQueue installed;
        std::function<void (const ChangeEntry&)> onDelivered;

    private:
        static void setBaseline()
        {
            auto& root = tree();

            // Only strips that have a link parameter are unlinked; for the others link is null and
            // is skipped.
            for (int c = 0; c < ChannelIndex::stripCount; ++c)
                if (root.channels[c]->link != nullptr)
                    root.channels[c]->link->setIndex (0);

            for (auto* sw : { root.config->linkPreamp, root.config->linkEq, root.config->linkDyn, root.config->linkFdrmute })
                sw->setIndex (0);

            for (auto* group : root.config->muteGroups)
                group->setIndex (0);

            for (auto* solo : root.stat->soloSwitches)
                solo->setIndex (0);

            root.stat->solo->setIndex (0);
            root.prefs->hardmute->setIndex (0);
            currentModelClass = 1;
        }

        std::unique_ptr<TreeValues> initial;
        std::unique_ptr<TreeValues> baseline;
        int savedModelClass = 1;
    };

    // Pan indexes: 0 is hard left (-100), 50 the centre, 100 hard right.
    constexpr int panLeft = 0;
    // With these indexes a linked pair shows as left strip at 0 and right strip at 100.
    constexpr int panRight = 100;
}

//==============================================================================
TEST_F (EmulationTest, ScenariosReactAsTheMixerWould)
{
    struct Scenario
    {
        const char* name;
        int modelClass;
        std::vector<Value> before;
        std::vector<Value> edits;
        std::vector<Value> after;
    };

    // Mute masks read bit n-1 as group n: with group 2 switched on, ch 01 (0b0010) and ch 05
    // (0b0011) are members and go off, ch 07 (0b0100, group 3 only) stays on. Switching group 2
    // off while group 1 is on leaves ch 05 (0b0011) muted but unmutes ch 09 (0b0110), whose group
    // 3 is off.
    const Scenario scenarios[] =
    {
        { "linking inputs 1-2 copies the linked sections, pans hard, keeps name and source", 1,
          { { "/config/linkcfg/eq", 1 }, { "/ch/01/eq/1/g", 100 }, { "/ch/01/gate/thr", 10 },
            { "/ch/01/mix/fader", 700 }, { "/ch/01/config/color", 5 }, { "/ch/01/mix/01/level", 80 },
            { "/ch/01/config/name", 0, "Kick" }, { "/ch/02/config/name", 0, "Snare" },
            { "/ch/01/config/insrc", 3 }, { "/ch/02/config/insrc", 7 }, { "/ch/01/gate/keysrc", 4 },
            { "/ch/02/mix/fader", 200 } },
          { { "/config/chlink/1-2", 1 } },
          { { "/ch/02/eq/1/g", 100 }, { "/ch/02/config/color", 5 }, { "/ch/02/mix/01/level", 80 },
            { "/ch/02/gate/thr", 0 }, { "/ch/02/mix/fader", 200 },          // "dyn" and "fdrmute" off
            { "/ch/02/config/name", 0, "Snare" }, { "/ch/02/config/insrc", 7 }, { "/ch/02/gate/keysrc", 0 },
            { "/ch/01/mix/pan", panLeft }, { "/ch/02/mix/pan", panRight },
            { "/ch/01/mix/01/pan", panLeft }, { "/ch/02/mix/01/pan", panRight },
            { "/ch/01/mix/05/pan", panLeft }, { "/ch/02/mix/05/pan", panRight },
            { "/ch/01/mix/fader", 700 } } },

        { "unlinking changes nothing", 1,
          { { "/config/chlink/1-2", 1 }, { "/config/linkcfg/fdrmute", 1 },
            { "/ch/01/mix/fader", 500 }, { "/ch/02/mix/fader", 100 } },
          { { "/config/chlink/1-2", 0 } },
          { { "/ch/01/mix/fader", 500 }, { "/ch/02/mix/fader", 100 } } },

        { "an EQ change on linked 3-4 stays on input 3 while eq is not linked", 1,
          { { "/config/chlink/3-4", 1 }, { "/ch/04/eq/2/f", 20 } },
          { { "/ch/03/eq/2/f", 150 } },
          { { "/ch/04/eq/2/f", 20 } } },

        { "an EQ change on linked 3-4 reaches input 4 while eq is linked", 1,
          { { "/config/chlink/3-4", 1 }, { "/config/linkcfg/eq", 1 }, { "/ch/04/eq/2/f", 20 } },
          { { "/ch/03/eq/2/f", 150 } },
          { { "/ch/04/eq/2/f", 150 } } },

        { "a change on the right strip reaches the left one, a not-linked one does not", 1,
          { { "/config/chlink/3-4", 1 }, { "/config/linkcfg/fdrmute", 1 } },
          { { "/ch/04/mix/fader", 321 }, { "/ch/04/mix/pan", 10 } },
          { { "/ch/03/mix/fader", 321 }, { "/ch/03/mix/pan", 50 } } },

        { "a gate side-chain filter follows while dyn is linked", 1,
          { { "/config/chlink/5-6", 1 }, { "/config/linkcfg/dyn", 1 } },
          { { "/ch/05/gate/filter/f", 77 } },
          { { "/ch/06/gate/filter/f", 77 } } },

        { "switching a section on copies it without undoing the pans", 1,
          { { "/config/chlink/1-2", 1 }, { "/ch/01/mix/fader", 600 }, { "/ch/02/mix/fader", 100 },
            { "/ch/01/mix/pan", panLeft }, { "/ch/02/mix/pan", panRight }, { "/ch/01/grp/dca", 3 } },
          { { "/config/linkcfg/fdrmute", 1 } },
          { { "/ch/02/mix/fader", 600 }, { "/ch/02/grp/dca", 3 },
            { "/ch/01/mix/pan", panLeft }, { "/ch/02/mix/pan", panRight } } },

        { "switching a section off copies nothing", 1,
          { { "/config/chlink/1-2", 1 }, { "/config/linkcfg/eq", 1 },
            { "/ch/01/eq/1/g", 90 }, { "/ch/02/eq/1/g", 60 } },
          { { "/config/linkcfg/eq", 0 } },
          { { "/ch/02/eq/1/g", 60 } } },

        { "a bus pair link pans the buses and pairs every input's sends", 1,
          { { "/ch/05/mix/01/level", 120 }, { "/ch/05/mix/01/tap", 3 }, { "/ch/05/mix/01/grpon", 1 } },
          { { "/config/buslink/1-2", 1 } },
          { { "/ch/05/mix/02/level", 120 }, { "/ch/05/mix/02/tap", 3 }, { "/ch/05/mix/02/grpon", 1 },
            { "/bus/1/mix/pan", panLeft }, { "/bus/2/mix/pan", panRight } } },

        { "a send to a linked bus pair reaches both sends of both linked inputs", 1,
          { { "/config/buslink/3-4", 1 }, { "/config/chlink/3-4", 1 } },
          { { "/ch/03/mix/03/level", 100 } },
          { { "/ch/03/mix/04/level", 100 }, { "/ch/04/mix/03/level", 100 }, { "/ch/04/mix/04/level", 100 } } },

        { "mute group 2 on mutes its members only", 1,
          { { "/ch/01/grp/mute", 0b0010 }, { "/ch/05/grp/mute", 0b0011 }, { "/ch/07/grp/mute", 0b0100 },
            { "/bus/2/grp/mute", 0b0010 },
            { "/ch/01/mix/on", 1 }, { "/ch/05/mix/on", 1 }, { "/ch/07/mix/on", 1 }, { "/bus/2/mix/on", 1 } },
          { { "/config/mute/2", 1 } },
          { { "/ch/01/mix/on", 0 }, { "/ch/05/mix/on", 0 }, { "/ch/07/mix/on", 1 }, { "/bus/2/mix/on", 0 } } },

        { "mute group 2 off keeps members of another active group muted", 1,
          { { "/config/mute/1", 1 }, { "/config/mute/2", 1 },
            { "/ch/01/grp/mute", 0b0010 }, { "/ch/05/grp/mute", 0b0011 }, { "/ch/09/grp/mute", 0b0110 },
            { "/ch/01/mix/on", 0 }, { "/ch/05/mix/on", 0 }, { "/ch/09/mix/on", 0 } },
          { { "/config/mute/2", 0 } },
          { { "/ch/01/mix/on", 1 }, { "/ch/05/mix/on", 0 }, { "/ch/09/mix/on", 1 } } },

        { "a muted strip's linked partner follows while fdrmute is linked", 1,
          { { "/config/chlink/7-8", 1 }, { "/config/linkcfg/fdrmute", 1 }, { "/ch/07/grp/mute", 0b1000 },
            { "/ch/07/mix/on", 1 }, { "/ch/08/mix/on", 1 } },
          { { "/config/mute/4", 1 } },
          { { "/ch/07/mix/on", 0 }, { "/ch/08/mix/on", 0 } } },

        { "with hardmute on a mute group changes no strip", 1,
          { { "/-prefs/hardmute", 1 }, { "/ch/01/grp/mute", 0b0010 }, { "/ch/01/mix/on", 1 } },
          { { "/config/mute/2", 1 } },
          { { "/ch/01/mix/on", 1 } } },

        { "soloing bus 1 of a linked pair solos bus 2", 1,
          { { "/config/buslink/1-2", 1 } },
          { { "/-stat/solosw/40", 1 } },
          { { "/-stat/solosw/41", 1 }, { "/-stat/solo", 1 } } },

        { "soloing an input lights the solo indicator", 1,
          {},
          { { "/-stat/solosw/05", 1 } },
          { { "/-stat/solo", 1 }, { "/-stat/solosw/06", 0 } } },

        { "the last solo off clears the solo indicator", 1,
          { { "/-stat/solosw/05", 1 }, { "/-stat/solosw/50", 1 }, { "/-stat/solo", 1 } },
          { { "/-stat/solosw/05", 0 }, { "/-stat/solosw/50", 0 } },
          { { "/-stat/solo", 0 } } },

        { "a solo switch of no strip does not light the indicator", 1,
          {},
          { { "/-stat/solosw/30", 1 } },
          { { "/-stat/solo", 0 } } },

        { "linking a pair with one strip soloed solos both", 1,
          { { "/-stat/solosw/04", 1 } },
          { { "/config/chlink/3-4", 1 } },
          { { "/-stat/solosw/03", 1 }, { "/-stat/solo", 1 } } },

        { "class 2: sources 8 and 9 link headamps 17 and 18", 2,
          { { "/config/linkcfg/preamp", 1 }, { "/ch/01/config/insrc", 8 }, { "/ch/02/config/insrc", 9 },
            { "/headamp/17/gain", 40 }, { "/headamp/18/gain", 0 } },
          { { "/config/chlink/1-2", 1 } },
          { { "/headamp/18/gain", 40 } } },

        { "class 2: a headamp without phantom power leaves the partner's phantom alone", 2,
          { { "/config/linkcfg/preamp", 1 }, { "/ch/01/config/insrc", 8 }, { "/ch/02/config/insrc", 0 },
            { "/headamp/17/gain", 20 }, { "/headamp/01/gain", 0 }, { "/headamp/01/phantom", 1 } },
          { { "/config/chlink/1-2", 1 } },
          { { "/headamp/01/gain", 20 }, { "/headamp/01/phantom", 1 } } },

        { "class 3: source 4 feeds headamp 17, gain copied and phantom left alone", 3,
          { { "/config/linkcfg/preamp", 1 }, { "/ch/01/config/insrc", 4 }, { "/ch/02/config/insrc", 0 },
            { "/headamp/17/gain", 30 }, { "/headamp/01/gain", 0 }, { "/headamp/01/phantom", 1 } },
          { { "/config/chlink/1-2", 1 } },
          { { "/headamp/01/gain", 30 }, { "/headamp/01/phantom", 1 } } },

        { "class 3: source 12 has no headamp to link", 3,
          { { "/config/linkcfg/preamp", 1 }, { "/ch/01/config/insrc", 12 }, { "/ch/02/config/insrc", 13 },
            { "/headamp/13/gain", 50 }, { "/headamp/14/gain", 10 } },
          { { "/config/chlink/1-2", 1 } },
          { { "/headamp/14/gain", 10 } } },

        { "class 2: a headamp edit reaches the smaller partner, clamped to its range", 2,
          { { "/config/linkcfg/preamp", 1 }, { "/config/chlink/1-2", 1 },
            { "/ch/01/config/insrc", 0 }, { "/ch/02/config/insrc", 8 } },
          { { "/headamp/01/gain", 140 }, { "/headamp/01/phantom", 1 } },
          { { "/headamp/17/gain", 64 } } },

        { "headamps follow only while preamp is linked", 1,
          { { "/config/chlink/1-2", 1 }, { "/ch/01/config/insrc", 0 }, { "/ch/02/config/insrc", 1 },
            { "/headamp/02/gain", 10 } },
          { { "/headamp/01/gain", 90 } },
          { { "/headamp/02/gain", 10 } } },
    };

    // The model class is set before given(), so the class-dependent headamp mapping applies to the
    // edit; reset() then returns to the baseline and class 1 for the next scenario.
    for (const auto& s : scenarios)
    {
        currentModelClass = s.modelClass;
        given (s.before);
        edit (s.edits);
        expectValues (s.after, s.name);
        reset();
    }
}

TEST_F (EmulationTest, ALinkedFaderDragEndsWithTheLastValueOnBothSides)
{
    auto& left = param ("/ch/01/mix/fader");
    auto& right = param ("/ch/02/mix/fader");
    given ({ { "/config/chlink/1-2", 1 }, { "/config/linkcfg/fdrmute", 1 } });

    // Each move is drained before the next, so the right fader takes every value in turn.
    for (int position : { 100, 250, 400, 380, 600 })
    {
        left.setIndex (position);
        installed.queue.drain();
        EXPECT_EQ (right.getIndex(), position);
    }

    // Several moves before the queue gets to them.
    for (int position : { 610, 650, 700, 720 })
        left.setIndex (position);

    // Four sets come before a single drain: both faders end at 720, the last value set, not at any
    // earlier one.
    installed.queue.drain();
    EXPECT_EQ (left.getIndex(), 720);
    EXPECT_EQ (right.getIndex(), 720);
}

TEST_F (EmulationTest, ThePartnersEchoDoesNotPullBackAFaderThatMovedOn)
{
    // The fader moves on while the partner's change, made by the emulation, is still queued:
    // mirroring that change back would reset the fader to the position it just left.
    auto& left = param ("/ch/01/mix/fader");
    auto& right = param ("/ch/02/mix/fader");
    given ({ { "/config/chlink/1-2", 1 }, { "/config/linkcfg/fdrmute", 1 },
             { "/config/buslink/1-2", 1 } });

    std::vector<int> moves { 500, 650, 800 };
    // Each time the emulation's change to the right fader is delivered, the left fader moves on
    // once more, so three echoes each meet a newer left value; both must end at the last move,
    // 800.
    onDelivered = [&] (const ChangeEntry& e)
    {
        if (e.data == &right && ! moves.empty())
        {
            left.setIndex (moves.front());
            moves.erase (moves.begin());
        }
    };

    left.setIndex (300);
    installed.queue.drain();

    EXPECT_EQ (left.getIndex(), 800);
    EXPECT_EQ (right.getIndex(), 800);

    // The same with a send shared by a bus pair on a linked input pair: four parameters move
    // together, and none of them falls back.
    auto& send = param ("/ch/01/mix/01/level");
    std::vector<int> sendMoves { 40, 90 };
    // Here the trigger is ch 02's send to bus 2 as set by the emulation; each delivery moves ch
    // 01's send on, and all four sends must end at 90.
    onDelivered = [&] (const ChangeEntry& e)
    {
        if (e.data == &param ("/ch/02/mix/02/level") && ! sendMoves.empty())
        {
            send.setIndex (sendMoves.front());
            sendMoves.erase (sendMoves.begin());
        }
    };

    send.setIndex (20);
    installed.queue.drain();

    for (const char* path : { "/ch/01/mix/01/level", "/ch/01/mix/02/level", "/ch/02/mix/01/level", "/ch/02/mix/02/level" })
        EXPECT_EQ (param (path).getIndex(), 90) << path;
}

TEST_F (EmulationTest, AnEditOnThePartnerIsMirroredEvenAfterTheEmulationSetIt)
{
    auto& left = param ("/ch/01/mix/fader");
    auto& right = param ("/ch/02/mix/fader");
    given ({ { "/config/chlink/1-2", 1 }, { "/config/linkcfg/fdrmute", 1 } });

    edit ({ { "/ch/01/mix/fader", 400 } });
    ASSERT_EQ (right.getIndex(), 400);

    // An edit on the right strip mirrors to the left one, the opposite direction of the first
    // edit.
    edit ({ { "/ch/02/mix/fader", 100 } });
    EXPECT_EQ (left.getIndex(), 100);

    // Back to the value the emulation once gave it: still a user's edit.
    edit ({ { "/ch/02/mix/fader", 400 } });
    EXPECT_EQ (left.getIndex(), 400);
}

TEST_F (EmulationTest, NothingIsEmulatedWhileConnectedOrPaused)
{
    const std::vector<Value> before { { "/config/linkcfg/fdrmute", 1 }, { "/ch/01/mix/fader", 600 },
                                      { "/ch/03/grp/mute", 0b0001 }, { "/ch/03/mix/on", 1 } };
    const std::vector<Value> edits { { "/config/chlink/1-2", 1 }, { "/config/mute/1", 1 }, { "/-stat/solosw/05", 1 } };
    const std::vector<Value> unchanged { { "/ch/02/mix/fader", 0 }, { "/ch/03/mix/on", 1 }, { "/-stat/solo", 0 } };

    // Run once connected and once paused: the edits would link 1-2, switch mute group 1 on and
    // solo ch 05, and none of their reactions may show.
    for (const bool connected : { true, false })
    {
        given (before);
        // The right fader is set to 0 on its own, so a link copying the left fader's 600 would
        // show in the check.
        given ({ { "/ch/02/mix/fader", 0 } });

        if (connected)
        {
            osc::LinkState::connected = true;
            edit (edits);
        }
        else
        {
            ScopedEmulationPause pause;
            edit (edits);
        }

        expectValues (unchanged, connected ? "connected" : "paused");
        // reset() clears connected again, so the paused round starts disconnected.
        reset();
    }
}

TEST (EmulationHeadamps, MapHeadampIndex)
{
    struct Case { int modelClass; int source; int headamp; };

    // Classes 0 and 1 map a source to the same headamp; class 2 maps sources 8 to 15 to headamps
    // 16 to 23 (8 → 16), class 3 maps sources 4 to 11 to 16 to 23 (11 → 23) and sources 12 to 15
    // to -1; anything out of range gives -1.
    const Case cases[] =
    {
        { 3, 0, 0 }, { 3, 3, 3 }, { 3, 4, 16 }, { 3, 11, 23 }, { 3, 12, -1 }, { 3, 15, -1 },
        { 2, 7, 7 }, { 2, 8, 16 }, { 2, 15, 23 },
        { 1, 15, 15 }, { 0, 12, 12 },
        { 1, 16, -1 }, { 3, 18, -1 }, { 0, -1, -1 },     // "L", "OFF", nothing
    };

    for (const auto& c : cases)
        EXPECT_EQ (mapHeadampIndex (c.source, c.modelClass), c.headamp) << c.modelClass << " " << c.source;
}
