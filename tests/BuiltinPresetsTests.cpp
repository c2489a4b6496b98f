/*
 * Tests the built-in preset texts and the functions that apply them. The first tests check the raw
 * texts: their bytes, where the title bytes stand, and their exact spacing. The rest apply
 * applyBuiltinRoutingPreset to a RoutingTree, and applyDynamicsPreset and applyEqPreset to a
 * StripTree, then read values back with optionText or StripTree::param. Each tree is built from
 * Cnode and Cparam, with option texts owned by OptionTexts, and buildPaths is called once the tree
 * is complete. The fixture's PostedChanges::take hands over what each apply posted, so tests can
 * count the changes and check which groups they belong to.
 */
#include "tests/support/PostedChanges.h"

#include "model/node/Node.h"
#include "model/settings/BuiltinPresets.h"
#include "model/settings/BuiltinPresetTexts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
    //==============================================================================
    /** Every built-in text with a name for failure messages. */
    struct NamedText
    {
        // Shown through SCOPED_TRACE, so a failing byte check names the text it came from.
        std::string name;
        BuiltinText builtin;
        // Only routing texts may hold the bytes isQuoteByte accepts, and only in their first line.
        bool isRouting;
    };

    // Collects 22 texts: 3 pages of 4 routing presets, 4 gate, 4 dynamics and both EQ resets.
    // Pages are named from 1 and presets from 0, so page index 1 with preset 3 is named "routing
    // 2/3".
    std::vector<NamedText> allBuiltinTexts()
    {
        std::vector<NamedText> texts;

        for (int page = 0; page < 3; ++page)
            for (int preset = 0; preset < 4; ++preset)
                texts.push_back ({ "routing " + std::to_string (page + 1) + "/" + std::to_string (preset),
                                   routingPresetTexts[page][preset], true });

        for (int preset = 0; preset < 4; ++preset)
        {
            texts.push_back ({ "gate " + std::to_string (preset), gatePresetTexts[preset], false });
            texts.push_back ({ "dynamics " + std::to_string (preset), dynamicsPresetTexts[preset], false });
        }

        texts.push_back ({ "eq 4 band", eqResetText4Band, false });
        texts.push_back ({ "eq 6 band", eqResetText6Band, false });
        return texts;
    }

    // The only bytes outside printable ASCII, tab and newline that the first test allows.
    bool isQuoteByte (unsigned char c) { return c == 0x84 || c == 0x93 || c == 0x94; }

    //==============================================================================
    /** Owns option texts built from patterns, so the parameters can keep pointers to them. */
    struct OptionTexts
    {
        // Owns the strings; `pointers` points into them, so nothing may be added once texts() has
        // run, or the pointers could dangle.
        std::vector<std::string> storage;
        std::vector<const char*> pointers;

        OptionTexts& add (const std::string& text)
        {
            storage.push_back (text);
            return *this;
        }

        // Appends prefix plus each number from first to last. For example, ("In", 1, 16, true)
        // gives In01..In16, and ("Bus", 1, 6, false) gives Bus1..Bus6.
        OptionTexts& addNumbered (const char* prefix, int first, int last, bool twoDigits)
        {
            for (int i = first; i <= last; ++i)
                add (prefix + ((twoDigits && i < 10) ? "0" + std::to_string (i) : std::to_string (i)));

            return *this;
        }

        /** The pointers for a parameter; call once all texts are added. */
        const char* const* texts()
        {
            // Filled only on the first call, and later calls reuse it. This lets several
            // parameters share one table, but texts added after that first call are never seen.
            if (pointers.empty())
                for (auto& s : storage)
                    pointers.push_back (s.c_str());

            return pointers.data();
        }

        // The option count passed to a parameter beside texts().
        int32_t count() const { return (int32_t) storage.size(); }
    };

    const char* const offOn[] = { "OFF", "ON" };
    // One name per stereo-link switch; addSwitch gives them ids 0, 2, 4 … 14.
    const char* const pairNames[] = { "1-2", "3-4", "5-6", "7-8", "9-10", "11-12", "13-14", "15-16" };
    const char* const auxReturnSources[] = { "U0102", "U0304", "U0506", "U0708", "U0910", "U1112", "U1314", "U1516", "U1718" };
    const char* const outputTaps[] = { "AIN", "AIN+M", "IN", "IN+M", "PREEQ", "PREEQ+M", "POSTEQ", "POSTEQ+M", "PRE", "PRE+M", "POST" };

    // A two-option parameter whose index 0 reads "OFF" and index 1 reads "ON".
    Cparam* addSwitch (Cnode& node, const char* name, int32_t id)
    {
        return node.add<Cparam> (name, id, 2, offOn);
    }

    //==============================================================================
    /** The parts of the mixer tree that the routing texts address, with the real shapes: "config"
        first (its first parameter is where a title's words land), the input and aux-return
        sources and switches, and the "vesta" and "usb" outputs. */
    struct RoutingTree
    {
        OptionTexts inputSources, returnSources, outputSources, usbSources;
        Cnode root { "/", kindRoot, 0 };

        RoutingTree()
        {
            // 19 input options (In01..In16, L, R, OFF) and 18 return options (U01..U18).
            inputSources.addNumbered ("In", 1, 16, true).add ("L").add ("R").add ("OFF");
            returnSources.addNumbered ("U", 1, 18, true);
            // Output options up to here: 16 channels, AuxL/AuxR, Fx1L..Fx4R, Bus1..Bus6,
            // Send1..Send4, L and R, 38 in all.
            outputSources.addNumbered ("Ch", 1, 16, true).add ("AuxL").add ("AuxR");

            for (int fx = 1; fx <= 4; ++fx)
                outputSources.add ("Fx" + std::to_string (fx) + "L").add ("Fx" + std::to_string (fx) + "R");

            outputSources.addNumbered ("Bus", 1, 6, false).addNumbered ("Send", 1, 4, false).add ("L").add ("R");
            // Copied before the U01..U18 entries are added, so usb outputs offer 38 options and
            // vesta outputs 56. The copy is of the strings, so usbSources builds its own pointers.
            usbSources.storage.assign (outputSources.storage.begin(), outputSources.storage.end());
            outputSources.addNumbered ("U", 1, 18, true);

            // Added first so the config switches are the first parameters in the tree; the routing
            // test checks that config/chlink/1-2 stays unset.
            auto* config = root.add<Cnode> ("config", kindGroup, 0);
            auto* chlink = config->add<Cnode> ("chlink", kindStereoLink, 0);

            for (int k = 0; k < 8; ++k)
                addSwitch (*chlink, pairNames[k], 2 * k);

            auto* ch = root.add<Cnode> ("ch", kindGroup, 0);

            for (int i = 0; i < 16; ++i)
            {
                // Strips are named 01..16 with ids 0..15, so "ch/16" has id 15.
                auto* strip = ch->add<Cnode> (i + 1, "%02d", kindInputStrip, i);
                auto* stripConfig = strip->add<Cnode> ("config", kindStripConfig, i);
                stripConfig->add<Cparam> ("insrc", i, inputSources.count(), inputSources.texts());
                stripConfig->add<Cparam> ("rtnsrc", i, returnSources.count(), returnSources.texts());
                addPreamp (*strip, i);
            }

            auto* rtn = root.add<Cnode> ("rtn", kindGroup, 0);
            auto* aux = rtn->add<Cnode> ("aux", kindReturnStrip, 16);
            // The aux return strip takes id 16, one past the last input strip, and its return
            // source has the 9 options of auxReturnSources.
            aux->add<Cnode> ("config", kindStripConfig, 16)->add<Cparam> ("rtnsrc", 16, 9, auxReturnSources);
            addPreamp (*aux, 16);

            auto* routing = root.add<Cnode> ("routing", kindGroup, 0);
            // Vesta outputs 01..16 get ids 8..23, and usb outputs 01..18 get ids 24..41.
            addOutputs (*routing->add<Cnode> ("vesta", kindGroup, 0), 8, 16, outputSources);
            addOutputs (*routing->add<Cnode> ("usb", kindGroup, 0), 24, 18, usbSources);

            // Run after every node exists, so find() can resolve paths such as
            // "routing/usb/05/src".
            root.buildPaths();
        }

        static void addPreamp (Cnode& strip, int32_t channel)
        {
            auto* preamp = strip.add<Cnode> ("preamp", kindPreamp, channel);
            // 145 steps over 36 dB gives 0.25 dB per step.
            preamp->add<Cparam> ("rtntrim", channel, -18.0f, 18.0f, 145, "%+.1f", unitDb);
            addSwitch (*preamp, "rtnsw", channel);
        }

        static void addOutputs (Cnode& group, int32_t firstIndex, int count, OptionTexts& sources)
        {
            for (int n = 1; n <= count; ++n)
            {
                // For example, the first vesta output gets id 8 + 1 - 1 = 8.
                const auto id = firstIndex + n - 1;
                auto* output = group.add<Cnode> (n, "%02d", kindOutput, id);
                output->add<Cparam> ("src", id, sources.count(), sources.texts());
                output->add<Cparam> ("pos", id, 11, outputTaps);
            }
        }
    };

    //==============================================================================
    /** An input strip's "gate", "dyn" and "eq" with the mixer's shapes, option texts and ranges;
        a 6-band EQ as a bus or the main strip has it. */
    struct StripTree
    {
        // 23 options in order: SELF, Ch01..Ch16, Bus1..Bus6.
        OptionTexts keySources;
        Cnode root { "/", kindRoot, 0 };
        Cnode* strip = nullptr;

        // Only a count of 6 adds the EQ "mode" parameter; any other count gives bands without it.
        explicit StripTree (int bandCount)
        {
            static const char* const gateModes[] = { "EXP2", "EXP3", "EXP4", "GATE", "DUCK" };
            static const char* const filterTypes[] = { "LC6", "LC12", "HC6", "HC12", "1.0", "2.0", "3.0", "5.0", "10.0" };
            static const char* const dynModes[] = { "COMP", "EXP" };
            static const char* const detectors[] = { "PEAK", "RMS" };
            static const char* const envelopes[] = { "LIN", "LOG" };
            static const char* const ratios[] = { "1.1", "1.3", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "7.0", "10", "20", "100" };
            static const char* const bandTypes[] = { "LCut", "LShv", "PEQ", "VEQ", "HShv", "HCut" };
            static const char* const eqModes[] = { "PEQ", "GEQ", "FEQ" };

            keySources.add ("SELF").addNumbered ("Ch", 1, 16, true).addNumbered ("Bus", 1, 6, false);

            // The tree has one strip, so every section and parameter uses id 0.
            const int32_t id = 0;
            auto* ch = root.add<Cnode> ("ch", kindGroup, 0);
            strip = ch->add<Cnode> (1, "%02d", kindInputStrip, id);

            auto* gate = strip->add<Cnode> ("gate", kindGate, id);
            addSwitch (*gate, "on", id);
            gate->add<Cparam> ("mode", id, 5, gateModes);
            // Linear ranges: 161 steps over 80 dB is 0.5 dB, and the range's 58 steps over 57 dB
            // is 1 dB.
            gate->add<Cparam> ("thr", id, -80.0f, 0.0f, 161, "%.1f", unitDb);
            gate->add<Cparam> ("range", id, 3.0f, 60.0f, 58, "%.1f", unitDb);
            addTimes (*gate, id);
            gate->add<Cparam> ("keysrc", id, keySources.count(), keySources.texts());
            addFilter (*gate, 0, filterTypes);

            auto* dyn = strip->add<Cnode> ("dyn", kindDynamics, id);
            addSwitch (*dyn, "on", id);
            dyn->add<Cparam> ("mode", id, 2, dynModes);
            dyn->add<Cparam> ("det", id, 2, detectors);
            dyn->add<Cparam> ("env", id, 2, envelopes);
            dyn->add<Cparam> ("thr", id, -60.0f, 0.0f, 121, "%.1f", unitDb);
            dyn->add<Cparam> ("ratio", id, 12, ratios);
            dyn->add<Cparam> ("knee", id, 0.0f, 5.0f, 6, "%1f");
            dyn->add<Cparam> ("mgain", id, 0.0f, 24.0f, 49, "%4.2f", unitDb);
            addTimes (*dyn, id);
            dyn->add<Cparam> ("mix", id, 0.0f, 100.0f, 51, "%.0f", unitPercent);
            dyn->add<Cparam> ("keysrc", id, keySources.count(), keySources.texts());
            addSwitch (*dyn, "auto", id);
            addFilter (*dyn, 1, filterTypes);

            auto* eq = strip->add<Cnode> ("eq", kindParametricEq, id);
            addSwitch (*eq, "on", id);

            if (bandCount == 6)
                eq->add<Cparam> ("mode", id, 3, eqModes);

            for (int band = 1; band <= bandCount; ++band)
            {
                auto* node = eq->add<Cnode> (band, "%d", kindEqBand, id);
                node->add<Cparam> ("type", id, 6, bandTypes);
                node->add<Cparam> ("f", id, 20.0f, 20000.0f, -201, "%k1f", unitHz);
                node->add<Cparam> ("g", id, -15.0f, 15.0f, 121, "%+5.2f", unitDb);
                node->add<Cparam> ("q", id, 10.0f, 0.3f, -72, "%3.1f");
            }

            root.buildPaths();
        }

        // Looks the path up from the strip, not the root. EXPECT_TRUE reports the path but does
        // not stop the test.
        Cparam& param (const char* path) const
        {
            auto* node = strip->find (path);
            EXPECT_TRUE (node != nullptr && node->isParam()) << path;
            return *node->asParam();
        }

        static void addTimes (Cnode& node, int32_t id)
        {
            node.add<Cparam> ("attack", id, 0.0f, 120.0f, 121, "%.0f", unitMs);
            node.add<Cparam> ("hold", id, 0.02f, 2000.0f, -101, "%4.2f", unitMs);
            node.add<Cparam> ("release", id, 5.0f, 4000.0f, -101, "%.0f", unitMs);
        }

        static void addFilter (Cnode& section, int32_t sectionNumber, const char* const* types)
        {
            // The gate filter (section 0) gets id 0, and the dynamics filter (section 1) gets 256
            // + 0 = 256.
            auto* filter = section.add<Cnode> ("filter", kindSideChainFilter, 256 * sectionNumber + section.id);
            filter->setPassToParent();
            addSwitch (*filter, "on", section.id);
            filter->add<Cparam> ("type", section.id, 9, types);
            filter->add<Cparam> ("f", section.id, 20.0f, 20000.0f, -201, "%k1f", unitHz);
        }
    };

    // Returns a "<missing …>" marker instead of failing, so an EXPECT_EQ on a wrong path shows
    // which path was not found.
    std::string optionText (Cnode& base, const char* path)
    {
        auto* node = base.find (path);

        if (node == nullptr || ! node->isParam())
            return "<missing " + std::string (path) + ">";

        return node->asParam()->getString();
    }

    //==============================================================================
    /** Captures what the presets post through a real, unstarted queue. */
    class BuiltinPresetsTest : public ::testing::Test
    {
    protected:
        // Each take() hands over and clears what was posted since the last take(); tests rely on
        // this to see only one apply's changes.
        PostedChanges posted;
    };

    using RoutingPresets = BuiltinPresetsTest;
    using StripPresets = BuiltinPresetsTest;
}

//==============================================================================
TEST (BuiltinPresetTexts, AreSingleByteLinesEndingInANewline)
{
    // Runs the byte checks below on all 22 texts.
    for (const auto& t : allBuiltinTexts())
    {
        SCOPED_TRACE (t.name);
        const auto* bytes = reinterpret_cast<const unsigned char*> (t.builtin.text);
        // Asserted first, because the newline check reads byte length − 1.
        ASSERT_GT (t.builtin.length, 0);

        // The length is the text's own: no NUL inside, none counted at the end.
        EXPECT_EQ ((int32_t) std::strlen (t.builtin.text), t.builtin.length);
        EXPECT_EQ (bytes[t.builtin.length - 1], '\n');

        // Quote bytes must stand before this first newline, which is inside the title line.
        const auto* firstLineEnd = std::strchr (t.builtin.text, '\n');
        int quotes = 0;

        for (int32_t i = 0; i < t.builtin.length; ++i)
        {
            const auto c = bytes[i];

            if (isQuoteByte (c))
            {
                ++quotes;
                EXPECT_TRUE (t.isRouting && t.builtin.text + i < firstLineEnd) << "quote byte at " << i;
            }
            else
            {
                // Every other byte must be newline, tab or printable ASCII (32..126).
                EXPECT_TRUE (c == '\n' || c == '\t' || (c >= 32 && c < 127)) << "byte " << (int) c << " at " << i;
            }
        }

        // Caps each text at two of these bytes.
        EXPECT_LE (quotes, 2);
    }
}

TEST (BuiltinPresetTexts, TitleQuotesAndTabsStandWhereStored)
{
    // page counts from 1, preset from 0, and position is a byte offset into the text.
    struct Case { int page; int preset; int position; unsigned char byte; };
    const Case cases[] = {
        { 1, 0, 5, 0x84 }, { 1, 0, 9, 0x93 },       // //1. „Off“
        { 1, 1, 5, 0x93 }, { 1, 1, 13, 0x94 },      // //2. “Ch 1-16”
        { 1, 3, 5, 0x93 }, { 1, 3, 17, 0x94 },      // //4. “to Ch 17/18”
        { 2, 0, 4, '\t' }, { 2, 0, 5, 0x84 }, { 2, 0, 13, 0x93 },
        { 2, 1, 4, '\t' }, { 2, 1, 5, 0x84 }, { 2, 1, 15, 0x93 },
        { 2, 3, 4, '\t' }, { 2, 3, 5, 0x93 }, { 2, 3, 16, 0x94 },
        { 3, 0, 5, 0x84 }, { 3, 0, 13, 0x93 },
        { 3, 1, 5, '"' },  { 3, 1, 18, 0x94 },      // an ASCII quote opens, a typographic one closes
        { 3, 2, 4, ' ' },  { 3, 3, 4, ' ' },
    };

    for (const auto& c : cases)
    {
        const auto& t = routingPresetTexts[c.page - 1][c.preset];
        ASSERT_LT (c.position, t.length);
        EXPECT_EQ ((unsigned char) t.text[c.position], c.byte) << "page " << c.page << " preset " << c.preset;
        // Each routing text starts with "//" and the preset number from 1, so preset 3 starts
        // "//4.".
        EXPECT_EQ (std::string (t.text, 4), "//" + std::to_string (c.preset + 1) + ".");
    }

    // "USB Sends" preset 2 is the "USB Returns" preset 2 text.
    EXPECT_EQ (std::string (routingPresetTexts[1][2].text, (size_t) routingPresetTexts[1][2].length),
               std::string (routingPresetTexts[0][2].text, (size_t) routingPresetTexts[0][2].length));
}

TEST (BuiltinPresetTexts, StripTextsKeepTheirExactSpacing)
{
    // Gate preset 2 has two blanks between 12 and 126; GateDoubleBlankSeparatesLikeOne checks
    // these values still land.
    const std::string gate2 (gatePresetTexts[2].text, (size_t) gatePresetTexts[2].length);
    EXPECT_EQ (gate2, "/gate ON EXP2 -41.0 60.0 12  126 752 SELF\n/gate/filter OFF 3.0 990.9\n");

    // Both EQ reset texts start with this same comment line, the 6-band text included.
    const std::string comment = "# console eq 4 band init file \n";

    for (const auto* eq : { &eqResetText4Band, &eqResetText6Band })
        EXPECT_EQ (std::string (eq->text, comment.size()), comment);

    // 17 bytes, the newline included: band 1's first line in the 6-band text, right after the
    // comment.
    EXPECT_EQ (std::string (eqResetText6Band.text + comment.size(), 17), "eq/1 LShv 80 0 2\n");
}

//==============================================================================
TEST_F (RoutingPresets, EveryPresetSetsItsLinesOnceAndItsTitleNothing)
{
    // settings is the number of posted changes expected; path and value are one line's result to
    // spot-check.
    struct Case { int page; int preset; int settings; const char* path; const char* value; };
    const Case cases[] = {
        { 1, 0, 16, "ch/16/preamp/rtnsw", "OFF" },
        { 1, 1, 32, "ch/16/config/rtnsrc", "U16" },
        { 1, 2, 64, "routing/usb/16/src", "Ch16" },
        { 1, 3, 2,  "rtn/aux/config/rtnsrc", "U0102" },
        { 2, 0, 36, "routing/usb/17/src", "AuxL" },
        { 2, 1, 36, "routing/usb/18/src", "R" },
        { 2, 2, 64, "ch/01/preamp/rtnsw", "ON" },
        { 2, 3, 36, "routing/usb/01/src", "Fx1L" },
        { 3, 0, 32, "routing/vesta/16/src", "Ch16" },
        { 3, 1, 32, "routing/vesta/09/src", "Bus1" },
        { 3, 2, 32, "routing/vesta/16/src", "Fx4R" },
        { 3, 3, 32, "routing/vesta/01/src", "U01" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("page " + std::to_string (c.page) + " preset " + std::to_string (c.preset));
        // A fresh tree for each case leaves every parameter unset, so each set value posts exactly
        // once.
        RoutingTree tree;

        // The title line never applies, so every routing preset reports false.
        EXPECT_FALSE (applyBuiltinRoutingPreset (tree.root, c.page, c.preset));
        EXPECT_EQ (optionText (tree.root, c.path), c.value);

        // Every value of the body lines reached a parameter (all start unset, so each set posts);
        // the title's words reached none, the config switches least of all.
        const auto entries = posted.take();
        // For example, page 1 preset 1 must post 32 changes.
        EXPECT_EQ ((int) entries.size(), c.settings);

        // An entry's data is the changed node; no change may belong to the stereo-link group under
        // config.
        for (const auto& e : entries)
            EXPECT_NE (e.group, kindStereoLink) << static_cast<Cnode*> (e.data)->path;

        EXPECT_FALSE (tree.root.find ("config/chlink/1-2")->asParam()->isValid());

        // Nothing differs the second time, so nothing is sent again.
        EXPECT_FALSE (applyBuiltinRoutingPreset (tree.root, c.page, c.preset));
        EXPECT_TRUE (posted.take().empty());
    }
}

TEST_F (RoutingPresets, BusesAndFxSetsAllEighteenUsbSourcesAndTaps)
{
    // The expected sources of usb outputs 01..18, in order.
    const char* const sources[] = { "Fx1L", "Fx1R", "Fx2L", "Fx2R", "Fx3L", "Fx3R", "Fx4L", "Fx4R",
                                    "Bus1", "Bus2", "Bus3", "Bus4", "Bus5", "Bus6", "L", "R", "AuxL", "AuxR" };
    RoutingTree tree;

    // Start from other sources and taps, so each line has to change its output.
    for (int n = 1; n <= 18; ++n)
    {
        // Zero-pads to the names the tree uses, so n = 5 gives "routing/usb/05".
        const auto output = "routing/usb/" + std::string (n < 10 ? "0" : "") + std::to_string (n);
        // Ch05 and POST are unlike every expected source and the PRE tap, so a line that missed
        // its output would fail below.
        tree.root.find ((output + "/src").c_str())->asParam()->parseText ("Ch05");
        tree.root.find ((output + "/pos").c_str())->asParam()->parseText ("POST");
    }

    // Page 2 preset 3 is the preset whose effect this test checks; like every routing preset it
    // returns false.
    EXPECT_FALSE (applyBuiltinRoutingPreset (tree.root, 2, 3));

    for (int n = 1; n <= 18; ++n)
    {
        const auto output = "routing/usb/" + std::string (n < 10 ? "0" : "") + std::to_string (n);
        EXPECT_EQ (optionText (tree.root, (output + "/src").c_str()), sources[n - 1]) << output;
        EXPECT_EQ (optionText (tree.root, (output + "/pos").c_str()), "PRE") << output;
    }
}

TEST_F (RoutingPresets, PagesAndPresetsOutsideTheTablesDoNothing)
{
    struct Case { int page; int preset; };
    // Page 0 and page 4 fall outside pages 1..3, and presets −1, 4 and 100 fall outside 0..3.
    const Case cases[] = { { 0, 0 }, { 4, 0 }, { -1, 1 }, { 1, -1 }, { 1, 4 }, { 3, 100 } };

    // One tree for all cases, since none may change it.
    RoutingTree tree;

    for (const auto& c : cases)
    {
        EXPECT_FALSE (applyBuiltinRoutingPreset (tree.root, c.page, c.preset)) << c.page << "/" << c.preset;
        EXPECT_TRUE (posted.take().empty()) << c.page << "/" << c.preset;
    }
}

//==============================================================================
TEST_F (StripPresets, GateAndDynamicsPresetsApplyWholeToTheirSectionOnly)
{
    // section is gatePresetSection for gate presets, and any other number for dynamics presets.
    struct Case { int section; int preset; const char* path; const char* value; };
    const Case cases[] = {
        { gatePresetSection, 0, "gate/filter/type", "HC12" },
        { gatePresetSection, 1, "gate/mode", "EXP4" },
        { gatePresetSection, 2, "gate/filter/on", "OFF" },
        { gatePresetSection, 3, "gate/keysrc", "SELF" },
        { 0, 0, "dyn/det", "RMS" },
        { 1, 1, "dyn/ratio", "3.0" },
        { 2, 2, "dyn/filter/type", "2.0" },
        { 4, 3, "dyn/filter/on", "ON" },      // every section but the gate's picks dynamics
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("section " + std::to_string (c.section) + " preset " + std::to_string (c.preset));
        // A fresh 4-band tree per case, so the changes posted come from this preset alone.
        StripTree tree (4);

        // Every value parses against the section's real shape, so every line applies.
        EXPECT_TRUE (applyDynamicsPreset (*tree.strip, c.section, c.preset));
        EXPECT_EQ (optionText (*tree.strip, c.path), c.value);

        // Every posted entry must belong to the section that was chosen.
        const auto section = c.section == gatePresetSection ? kindGate : kindDynamics;
        const auto entries = posted.take();
        // Checks that the preset posted something, so the group check below is not trivially true.
        EXPECT_FALSE (entries.empty());

        for (const auto& e : entries)
            EXPECT_EQ (e.group, section) << static_cast<Cnode*> (e.data)->path;
    }
}

TEST_F (StripPresets, GateDoubleBlankSeparatesLikeOne)
{
    StripTree tree (4);
    // Gate preset 2 is the text with the double blank between attack 12 and hold 126.
    EXPECT_TRUE (applyDynamicsPreset (*tree.strip, gatePresetSection, 2));

    EXPECT_FLOAT_EQ (tree.param ("gate/attack").getDisplayValue(), 12.0f);
    // Hold and release are compared within 6 % and 4 %, since the stored value is the nearest
    // step.
    EXPECT_NEAR (tree.param ("gate/hold").getDisplayValue(), 126.0f, 126.0f * 0.06f);     // half a log step
    EXPECT_NEAR (tree.param ("gate/release").getDisplayValue(), 752.0f, 752.0f * 0.04f);
    // keysrc is the last value on the line; it reads SELF only if the double blank did not shift
    // the values after it.
    EXPECT_EQ (optionText (*tree.strip, "gate/keysrc"), "SELF");
}

TEST_F (StripPresets, OutOfRangePresetsDoNothing)
{
    StripTree tree (4);

    // Checks the gate section and one dynamics section, each with presets −1 and 4.
    for (const int section : { gatePresetSection, 0 })
    {
        for (const int preset : { -1, 4 })
        {
            EXPECT_FALSE (applyDynamicsPreset (*tree.strip, section, preset)) << section << "/" << preset;
            EXPECT_TRUE (posted.take().empty());
        }
    }
}

TEST_F (StripPresets, FourBandResetOnASixBandStripChangesBandsOneToFourOnly)
{
    // A 6-band strip, so bands 5 and 6 exist for a 4-band reset to leave alone.
    StripTree tree (6);

    for (const char* band : { "eq/1", "eq/2", "eq/3", "eq/4", "eq/5", "eq/6" })
    {
        // HCut and +6 dB on every band mark which bands the reset touches.
        tree.param ((std::string (band) + "/type").c_str()).parseText ("HCut");
        tree.param ((std::string (band) + "/g").c_str()).parseText ("+6");
    }

    // Drops the posts from this setup, so the loop at the end sees only the reset's changes.
    posted.take();
    EXPECT_TRUE (applyEqPreset (*tree.strip, 4));

    // Band 4 after the reset: HShv near 10 kHz (within 2 %) at 0 dB.
    EXPECT_EQ (optionText (*tree.strip, "eq/4/type"), "HShv");
    EXPECT_NEAR (tree.param ("eq/4/f").getDisplayValue(), 10000.0f, 10000.0f * 0.02f);
    EXPECT_FLOAT_EQ (tree.param ("eq/4/g").getDisplayValue(), 0.0f);

    for (const char* band : { "eq/5", "eq/6" })
    {
        EXPECT_EQ (optionText (*tree.strip, (std::string (band) + "/type").c_str()), "HCut");
        EXPECT_FLOAT_EQ (tree.param ((std::string (band) + "/g").c_str()).getDisplayValue(), 6.0f);
    }

    for (const auto& e : posted.take())
    {
        // The entry's node is a band parameter, so its parent is the band node named "1".."6".
        const auto* band = static_cast<Cnode*> (e.data)->parent;
        EXPECT_TRUE (std::strcmp (band->name, "5") != 0 && std::strcmp (band->name, "6") != 0) << band->path;
    }
}

TEST_F (StripPresets, BandCountFourPicksTheFourBandTextAnyOtherTheSixBandText)
{
    struct Case { int bandCount; const char* firstBandType; const char* lastBandTouched; };
    const Case cases[] = { { 4, "PEQ", "eq/4/type" }, { 6, "LShv", "eq/6/type" }, { 0, "LShv", "eq/6/type" }, { 5, "LShv", "eq/6/type" } };

    for (const auto& c : cases)
    {
        // A 6-band tree every time, so the chosen text alone decides which bands change.
        StripTree tree (6);
        EXPECT_TRUE (applyEqPreset (*tree.strip, c.bandCount)) << c.bandCount;
        EXPECT_EQ (optionText (*tree.strip, "eq/1/type"), c.firstBandType) << c.bandCount;
        // All parameters start unset, so a valid last band shows the text reached that band.
        EXPECT_TRUE (tree.param (c.lastBandTouched).isValid()) << c.bandCount;
    }
}
