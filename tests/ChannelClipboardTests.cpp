/*
 * Tests channel copy and paste through the clipboard text held by the preset store. The fixture
 * builds the global mixer and local trees once, points the message queue at the mixer tree, and
 * makes the globals refer to its own queue and store. The queue is never started, so every change
 * waits until a test drains it. The first tests call the text helpers directly: blanking sources,
 * sorting lines into paste sections, filtering by section switches and renumbering EQ band lines.
 * The later tests select a source, copy it, select a target, paste and drain, then compare the two
 * strips.
 */
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/services/ScopedGlobal.h"
#include "setup/files/ChannelClipboard.h"
#include "setup/files/PresetStore.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    using namespace ChannelIndex;

    // Creates the trees only when none exist, so later fixtures reuse the same trees and keep
    // values from earlier tests; this is why each test sets both source and target values. It
    // returns true so it can initialise the first member, which then runs before the queue and
    // store members are built.
    bool buildTrees()
    {
        if (mixerTree == nullptr)
            createTrees();

        return true;
    }

    /** The non-empty lines of a text, each without its line end. */
    std::vector<std::string> linesOf (const char* text, int32_t length)
    {
        std::vector<std::string> lines;
        std::string line;

        for (int32_t i = 0; i < length; ++i)
        {
            if (text[i] != '\n')
            {
                line += text[i];
                continue;
            }

            // A line counts as blank only if it holds nothing but spaces. For example "a\n  \nb"
            // gives {"a","b"}: the spaces-only line is dropped and the last line is kept without a
            // line end.
            if (line.find_first_not_of (' ') != std::string::npos)
                lines.push_back (line);

            line.clear();
        }

        if (line.find_first_not_of (' ') != std::string::npos)
            lines.push_back (line);

        return lines;
    }

    std::string valueText (Cparam* p)
    {
        // The buffer is zeroed so that the string stops at the first NUL after the text that
        // format writes.
        char buffer[256] = {};
        p->format (buffer, sizeof (buffer));
        return buffer;
    }

    /** The real trees and an unstarted queue that the test drains, and the preset store. */
    class ChannelClipboardTest : public ::testing::Test
    {
    protected:
        // Switches every paste-scope flag off and drains, so the flag changes take effect before
        // the test starts.
        ChannelClipboardTest()
        {
            queue.setMixerRoot (mixerTree);

            for (auto* flag : localTree->chan->pastescope)
                flag->setIndex (0);

            applyAll();
        }

        // Runs everything posted so far; nothing posted takes effect until this is called.
        void applyAll() { queue.drain(); }

        Cchannel& strip (int c) { return *mixerTree->channels[c]; }

        // Drains after selecting, so copyChannel and pasteChannel see the new selection.
        void select (int c)
        {
            localTree->chan->selidx->setIndex (c);
            applyAll();
        }

        // Clears every switch before setting the listed ones, so switches from an earlier call
        // don't carry over. The switches are set before pasteChannel posts its job, and the drain
        // applies them before that job runs.
        void pasteOnly (std::initializer_list<PasteSection> sections)
        {
            for (auto* flag : localTree->chan->pastescope)
                flag->setIndex (0);

            for (auto s : sections)
                localTree->chan->pastescope[(int) s]->setIndex (1);

            pasteChannel();
            applyAll();
        }

        std::vector<std::string> clipboardLines() const { return linesOf (store.text.get(), store.length); }

        /** Gives every band of a strip's EQ values of its own, told apart by the strip and band. */
        void markBands (Cchannel& s, int seed)
        {
            // Values come from the seed and band number, wrapped by maxIndex + 1 to stay in range.
            // For example, seed 3 and band 2 give type index (3+2) mod (max+1). Different seeds
            // let a pasted band be traced back to its source band.
            for (int b = 0; b < s.eq->bandCount; ++b)
            {
                auto& band = *s.eq->bands[b];
                band.type->setIndex ((seed + b) % (band.type->maxIndex + 1));
                band.f->setIndex ((seed * 7 + b * 13) % (band.f->maxIndex + 1));
                band.g->setIndex ((seed * 3 + b * 5) % (band.g->maxIndex + 1));
                band.q->setIndex ((seed + b * 11) % (band.q->maxIndex + 1));
            }

            applyAll();
        }

        static std::vector<int> bandValues (const Cpeqband& band)
        {
            // The quality's text form is rounded, so a copy may land one step beside it: left out.
            return { band.type->getIndex(), band.f->getIndex(), band.g->getIndex() };
        }

        const bool treesBuilt = buildTrees();
        ScriptedDialogs dialogs;
        CmessageQueue queue { nullptr };
        // While the fixture lives, copy and paste post to this queue and the test drains it by
        // hand.
        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        Cpreset store;
        ScopedGlobal<Cpreset> installedStore { presetStore, &store };
    };
}

//==============================================================================
TEST_F (ChannelClipboardTest, CopyBlanksTheSourcesOfInputsAndReturnsOnly)
{
    struct Case
    {
        int channel;
        // Inputs lose two trailing values, returns one, and buses, effect sends and the main strip
        // none.
        int valuesRemoved;   // from the end of the config line
    };

    const Case cases[] = {
        { 0, 2 }, { 4, 2 }, { 15, 2 },
        { auxReturn, 1 }, { firstReturn + 4, 1 },
        { firstBus + 1, 0 }, { firstFxSend, 0 }, { mainStrip, 0 },
    };

    for (const auto& c : cases)
    {
        auto& s = strip (c.channel);
        s.config->name->parseText ("Lead Vox");
        s.config->color->setIndex (3);
        select (c.channel);

        // The config line as the node itself writes it.
        char own[1024] = {};
        // The first line the node writes is its config line. Each loop pass cuts one trailing
        // space-separated word, so a line ending " x y" with two words removed ends just before "
        // x".
        const auto ownLength = s.config->writeText (own, 0, s.pathLength, (int32_t) sizeof (own));
        auto expected = linesOf (own, ownLength).at (0);

        for (int i = 0; i < c.valuesRemoved; ++i)
            expected = expected.substr (0, expected.rfind (' '));

        // copyChannel returns the index of the strip it copied, which is the one just selected.
        EXPECT_EQ (copyChannel(), c.channel);
        const auto lines = clipboardLines();
        ASSERT_FALSE (lines.empty());
        EXPECT_EQ (lines[0], expected) << "strip " << c.channel;
        // rfind (prefix, 0) == 0 tests whether the line starts with the prefix. The line after the
        // config line must open one of the strip sections.
        EXPECT_TRUE (lines[1].rfind ("/preamp", 0) == 0 || lines[1].rfind ("/eq", 0) == 0
                     || lines[1].rfind ("/dyn", 0) == 0 || lines[1].rfind ("/mix", 0) == 0) << lines[1];
    }
}

TEST_F (ChannelClipboardTest, BlankingLeavesATextThatIsNotAWholeCopyAlone)
{
    struct Case
    {
        const char* text;
        int channel;
        const char* result;
    };

    // Blanking keeps the text the same length: in case one, the " 3 5\n" after the 1 becomes "\n
    // \n". A text with no final line end, a trailing blank, too few values, or a bus target comes
    // back unchanged.
    const Case cases[] = {
        { "/config \"A\" 1 3 5\n/preamp 0\n", 2,  "/config \"A\" 1\n   \n/preamp 0\n" },
        { "/config \"A\" 1 5\n/preamp 0\n",   16, "/config \"A\" 1\n \n/preamp 0\n" },
        { "/config \"A\" 1  5\n/x 0\n",       16, "/config \"A\" 1\n\n \n/x 0\n" },
        { "/config \"A\" 1 3 5\n/preamp 0",   2,  "/config \"A\" 1 3 5\n/preamp 0" },     // no final line end
        { "/config \"A\" 1 3 \n/preamp 0\n",  2,  "/config \"A\" 1 3 \n/preamp 0\n" },    // ends in a blank
        { "/config 5\n",                      2,  "/config 5\n" },                        // too few values
        { "/config \"A\" 1 3 5\n",            21, "/config \"A\" 1 3 5\n" },              // a bus
    };

    for (const auto& c : cases)
    {
        std::string text = c.text;
        blankCopiedSources (text.data(), (int32_t) text.size(), c.channel);
        EXPECT_EQ (text, c.result) << c.text;
    }
}

TEST_F (ChannelClipboardTest, EachLineGoesToTheSwitchOfItsFirstWord)
{
    struct Case
    {
        const char* line;
        PasteSection section;
    };

    // Only the first word decides the section, and its leading slash is optional. Subpaths such as
    // /gate/filter go to their parent section, and /geq goes with eq. Insert, groups, automix,
    // full addresses, "/e" and the empty line give PasteSection::count, which means no section.
    const Case cases[] = {
        { "/config \"A\" 1", PasteSection::config },
        { "config \"A\" 1",  PasteSection::config },
        { "/preamp +0.0 OFF", PasteSection::input },
        { "/gate ON EXP2",   PasteSection::gate },
        { "/gate/filter ON", PasteSection::gate },
        { "/eq ON",          PasteSection::eq },
        { "/eq/4 PEQ 1k",    PasteSection::eq },
        { "/geq 0 0",        PasteSection::eq },
        { "/dyn ON COMP",    PasteSection::comp },
        { "/dyn/filter OFF", PasteSection::comp },
        { "/mix ON -oo",     PasteSection::sendsOut },
        { "/mix/03 ON",      PasteSection::sendsOut },
        { "/insert OFF FX1", PasteSection::count },
        { "/grp %0000",      PasteSection::count },
        { "/automix OFF",    PasteSection::count },
        { "/ch/01/config/insrc 0", PasteSection::count },
        { "/routing/main/01 5",    PasteSection::count },
        { "/e",              PasteSection::count },
        { "",                PasteSection::count },
    };

    for (const auto& c : cases)
        EXPECT_EQ ((int) pasteSectionOf (c.line, (int32_t) std::strlen (c.line)), (int) c.section) << c.line;
}

TEST_F (ChannelClipboardTest, OnlyTheLinesOfTheSwitchedOnSectionsPass)
{
    // The text mixes a comment line, a spaces-only line and sections that no switch covers. Its
    // last line has no line end.
    const std::string clipboard =
        "# note\n"
        "/config \"A\" 1\n"
        "      \n"
        "/preamp +1.0\n"
        "/gate ON\n"
        "/gate/filter OFF\n"
        "/insert ON\n"
        "/eq ON\n"
        "/eq/1 PEQ\n"
        "/geq 0\n"
        "/mix ON\n"
        "/mix/01 ON\n"
        "/grp %1\n"
        "/automix OFF\n"
        "/dyn ON";

    struct Case
    {
        PasteSections sections;
        const char* result;
    };

    // Positional flags follow the order config, input, gate, eq, comp, sendsOut. Kept lines keep
    // their own line ends and their source order, so "/dyn ON" stays last and unterminated.
    const Case cases[] = {
        { {},                                        "" },
        { { true },                                  "/config \"A\" 1\n" },
        { { false, true },                           "/preamp +1.0\n" },
        { { false, false, true },                    "/gate ON\n/gate/filter OFF\n" },
        { { false, false, false, true },             "/eq ON\n/eq/1 PEQ\n/geq 0\n" },
        { { false, false, false, false, true },      "/dyn ON" },
        { { false, false, false, false, false, true }, "/mix ON\n/mix/01 ON\n" },
        { { true, true, true, true, true, true },
          "/config \"A\" 1\n/preamp +1.0\n/gate ON\n/gate/filter OFF\n/eq ON\n/eq/1 PEQ\n/geq 0\n"
          "/mix ON\n/mix/01 ON\n/dyn ON" },
    };

    for (const auto& c : cases)
    {
        const auto kept = pasteSectionLines (clipboard.data(), (int32_t) clipboard.size(), c.sections);
        EXPECT_EQ (std::string (kept.begin(), kept.end()), c.result);
    }
}

TEST_F (ChannelClipboardTest, BandLinesAreRenumberedOnlyBetweenFourAndSixBandStrips)
{
    const std::string six = "/eq ON PEQ\n/eq/1 a\n/eq/2 b\n/eq/3 c\n/eq/4 d\n/eq/5 e\n/eq/6 f\n/geq 0\n";
    const std::string four = "/eq ON\neq/1 a\n/eq/2 b\n/eq/3 c\n/eq/4 d\n/mix ON\n";

    struct Case
    {
        const std::string* text;
        int target;
        EqConversion conversion;
        const char* result;
    };

    // Six to four keeps band 1, renumbers 3, 4 and 6 as 2, 3 and 4, and marks bands 2 and 5 with
    // "x" so they match no band. Four to six renumbers 2, 3 and 4 as 3, 4 and 6. Six-band text
    // converts only onto inputs and returns, four-band text only onto the main strip and buses.
    const Case cases[] = {
        { &six,  3,            EqConversion::sixToFour, "/eq ON PEQ\n/eq/1 a\n/eq/x b\n/eq/2 c\n/eq/3 d\n/eq/x e\n/eq/4 f\n/geq 0\n" },
        { &six,  auxReturn,    EqConversion::sixToFour, "/eq ON PEQ\n/eq/1 a\n/eq/x b\n/eq/2 c\n/eq/3 d\n/eq/x e\n/eq/4 f\n/geq 0\n" },
        { &six,  firstBus,     EqConversion::none,      nullptr },
        { &six,  firstFxSend,  EqConversion::none,      nullptr },
        { &four, mainStrip,    EqConversion::fourToSix, "/eq ON\neq/1 a\n/eq/3 b\n/eq/4 c\n/eq/6 d\n/mix ON\n" },
        { &four, firstBus + 5, EqConversion::fourToSix, "/eq ON\neq/1 a\n/eq/3 b\n/eq/4 c\n/eq/6 d\n/mix ON\n" },
        { &four, 0,            EqConversion::none,      nullptr },
        { &four, firstFxSend,  EqConversion::none,      nullptr },
    };

    for (const auto& c : cases)
    {
        // The text is rewritten in place, and must equal the original whenever the result is none.
        std::vector<char> text (c.text->begin(), c.text->end());
        EXPECT_EQ ((int) convertEqBands (text, c.target), (int) c.conversion) << c.target;
        EXPECT_EQ (std::string (text.begin(), text.end()), c.result != nullptr ? c.result : *c.text) << c.target;
    }

    // Fewer than four band lines, as in a paste without the EQ, are never touched.
    std::vector<char> partial { '/', 'e', 'q', '/', '1', ' ', 'a', '\n' };
    // A single band line leaves the vector as it was, even though the main strip would take a
    // four-to-six conversion.
    EXPECT_EQ (convertEqBands (partial, mainStrip), EqConversion::none);
}

//==============================================================================
TEST_F (ChannelClipboardTest, ConfigAloneTakesNameAndColourButKeepsTheTargetsSources)
{
    auto& from = strip (4);
    auto& to = strip (8);
    from.config->name->parseText ("Kick");
    from.config->color->setIndex (5);
    from.config->insrc->setIndex (11);
    from.config->rtnsrc->setIndex (2);
    from.preamp->invert->setIndex (1);
    to.config->name->parseText ("Snare");
    to.config->color->setIndex (1);
    to.config->insrc->setIndex (7);
    to.config->rtnsrc->setIndex (9);
    to.preamp->invert->setIndex (0);
    applyAll();

    // Copy from strip 4, then paste its config alone onto strip 8. Strip 8's sources and its
    // preamp must stay as they were.
    select (4);
    copyChannel();
    select (8);
    pasteOnly ({ PasteSection::config });

    EXPECT_EQ (valueText (to.config->name), "Kick");
    EXPECT_EQ (to.config->color->getIndex(), 5);
    EXPECT_EQ (to.config->insrc->getIndex(), 7);
    EXPECT_EQ (to.config->rtnsrc->getIndex(), 9);
    EXPECT_EQ (to.preamp->invert->getIndex(), 0);

    // A return's config onto an input: the input keeps its own sources too.
    auto& aux = strip (auxReturn);
    aux.config->name->parseText ("Aux In");
    aux.config->rtnsrc->setIndex (4);
    applyAll();
    select (auxReturn);
    copyChannel();

    // A copied return's clipboard carries no rtnsrc value, so its paste cannot reach the input's
    // sources.
    for (const auto& line : clipboardLines())
        EXPECT_EQ (line.find ("rtnsrc"), std::string::npos) << line;

    select (8);
    pasteOnly ({ PasteSection::config });
    EXPECT_EQ (valueText (to.config->name), "Aux In");
    EXPECT_EQ (to.config->insrc->getIndex(), 7);
    EXPECT_EQ (to.config->rtnsrc->getIndex(), 9);
}

TEST_F (ChannelClipboardTest, InputTakesThePreampAndNoPasteTouchesInsertGroupsOrAutomix)
{
    auto& from = strip (0);
    auto& to = strip (1);
    from.preamp->invert->setIndex (1);
    from.insert->on->setIndex (1);
    from.insert->sel->setIndex (2);
    from.automix->group->setIndex (1);
    // The gate's first parameter marks the gate section. An input-only paste must leave it alone,
    // and the full paste below must copy it.
    from.gate->getFirstChild()->asParam()->setIndex (1);
    to.preamp->invert->setIndex (0);
    to.insert->on->setIndex (0);
    to.insert->sel->setIndex (0);
    to.automix->group->setIndex (0);
    to.gate->getFirstChild()->asParam()->setIndex (0);
    applyAll();

    select (0);
    copyChannel();
    select (1);
    pasteOnly ({ PasteSection::input });

    EXPECT_EQ (to.preamp->invert->getIndex(), 1);
    EXPECT_EQ (to.gate->getFirstChild()->asParam()->getIndex(), 0);

    // Even with all six switches on, the insert and automix values stay as strip 1 had them.
    pasteOnly ({ PasteSection::config, PasteSection::input, PasteSection::gate, PasteSection::eq,
                 PasteSection::comp, PasteSection::sendsOut });

    EXPECT_EQ (to.gate->getFirstChild()->asParam()->getIndex(), 1);
    EXPECT_EQ (to.insert->on->getIndex(), 0);
    EXPECT_EQ (to.insert->sel->getIndex(), 0);
    EXPECT_EQ (to.automix->group->getIndex(), 0);
}

TEST_F (ChannelClipboardTest, SixBandEqPastedOnAnInputTakesBandsOneThreeFourAndSix)
{
    auto& bus = strip (firstBus + 1);
    auto& input = strip (0);
    markBands (bus, 3);
    markBands (input, 40);
    const auto input1Before = bandValues (*input.eq->bands[0]);

    select (firstBus + 1);
    copyChannel();
    select (0);
    pasteOnly ({ PasteSection::eq });

    // Input band b takes bus band from[b]: bands 1, 3, 4 and 6.
    const int from[] = { 0, 2, 3, 5 };

    for (int b = 0; b < 4; ++b)
        EXPECT_EQ (bandValues (*input.eq->bands[b]), bandValues (*bus.eq->bands[from[b]])) << "band " << b + 1;

    // This proves the paste changed the band, since seeds 40 and 3 gave the two strips different
    // starting values.
    EXPECT_NE (bandValues (*input.eq->bands[0]), input1Before);
}

TEST_F (ChannelClipboardTest, FourBandEqPastedOnTheMainStripFillsBandsTwoAndFiveFromTheReset)
{
    auto& input = strip (0);
    auto& main = strip (mainStrip);
    markBands (input, 5);
    markBands (main, 17);

    // The graphic EQ gets its own pattern so the check below can show that an EQ paste leaves it
    // as it was.
    for (int b = 0; b < Cgeq::bandCount; ++b)
        main.geq->bands[b]->setIndex ((b * 3) % (main.geq->bands[b]->maxIndex + 1));

    applyAll();
    std::vector<int> geqBefore;

    for (auto* band : main.geq->bands)
        geqBefore.push_back (band->getIndex());

    select (0);
    copyChannel();
    select (mainStrip);
    pasteOnly ({ PasteSection::eq });

    const int to[] = { 0, 2, 3, 5 };

    for (int b = 0; b < 4; ++b)
        EXPECT_EQ (bandValues (*main.eq->bands[to[b]]), bandValues (*input.eq->bands[b])) << "band " << b + 1;

    // Bands 2 and 5 take reset values: PEQ, about 160 Hz and 5 kHz, zero gain and Q 2. The
    // tolerances allow for display values read from stepped indices.
    for (int b : { 1, 4 })
    {
        auto& band = *main.eq->bands[b];
        EXPECT_EQ (valueText (band.type), "PEQ");
        EXPECT_NEAR (band.f->getDisplayValue(), b == 1 ? 160.0 : 5000.0, b == 1 ? 3.0 : 100.0);
        EXPECT_NEAR (band.g->getDisplayValue(), 0.0, 0.01);
        EXPECT_NEAR (band.q->getDisplayValue(), 2.0, 0.05);
    }

    std::vector<int> geqAfter;

    for (auto* band : main.geq->bands)
        geqAfter.push_back (band->getIndex());

    EXPECT_EQ (geqAfter, geqBefore);
}

TEST_F (ChannelClipboardTest, ARoutingSceneOrNoSwitchPastesNothingButStillPostsOneJob)
{
    auto& to = strip (2);
    to.config->name->parseText ("Keep");
    applyAll();

    // A clipboard that a routing-scene save filled: none of its lines is a strip section.
    TemporaryFolder folder { "clipboard" };
    // The scripted answer fills the save dialog. The routing-scene save leaves its text in the
    // store, which the paste then reads as the clipboard.
    dialogs.scriptFiles ({ folder.get().getChildFile ("routing.scn") });
    saveRoutingScene();
    ASSERT_GT (store.length, 0);

    select (2);
    pasteOnly ({ PasteSection::config, PasteSection::input, PasteSection::gate, PasteSection::eq,
                 PasteSection::comp, PasteSection::sendsOut });
    EXPECT_EQ (valueText (to.config->name), "Keep");

    // With no switch on, the one job is empty.
    select (0);
    copyChannel();
    select (2);

    for (auto* flag : localTree->chan->pastescope)
        flag->setIndex (0);

    applyAll();
    // The queue is empty before the paste, so the entries seen afterwards can come only from
    // pasteChannel, even with every switch off.
    ASSERT_FALSE (queue.hasEntries());
    pasteChannel();
    EXPECT_TRUE (queue.hasEntries());
    applyAll();
    EXPECT_EQ (valueText (to.config->name), "Keep");
}

TEST_F (ChannelClipboardTest, AnEqPresetSavedAfterACopyIsWhatAPasteTakes)
{
    TemporaryFolder folder { "clipboard" };
    auto& bus = strip (firstBus);
    auto& other = strip (firstBus + 3);
    markBands (bus, 9);
    markBands (other, 21);

    select (0);
    copyChannel();

    select (firstBus);
    dialogs.scriptFiles ({ folder.get().getChildFile ("bus.chn") });
    // The preset save comes after the copy of strip 0 and replaces the clipboard text, so the
    // paste takes the first bus's bands.
    store.saveChannelPreset (4, "Save EQ preset...");

    select (firstBus + 3);
    pasteOnly ({ PasteSection::eq });

    // All six bands are compared, since a bus-to-bus paste needs no renumbering.
    for (int b = 0; b < 6; ++b)
        EXPECT_EQ (bandValues (*other.eq->bands[b]), bandValues (*bus.eq->bands[b])) << "band " << b + 1;
}
