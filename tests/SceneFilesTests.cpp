/*
 * Tests for the scene, routing scene, channel preset and effect preset files. Each case sets mixer
 * parameters in the real trees, scripts the file chooser with a path, calls a save or load
 * function, and drains the message queue so the changes apply; it then reads the file's lines or
 * the parameters back. The fixture puts its own queue and preset store in the globals through
 * ScopedGlobal members, so the free save and load functions reach them, and its scripted dialogs
 * record each request and box. The last test runs a load against a linked mixer rig and checks the
 * order of what the mixer receives.
 */
#include "tests/support/LinkRig.h"
#include "tests/support/PostedChanges.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "model/mixer/MixerTree.h"
#include "model/fileaccess/FileAccess.h"
#include "setup/files/PresetStore.h"
#include "setup/files/SceneFiles.h"
#include "setup/files/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
    // Builds the trees on the first fixture made and leaves them for every later test. It returns
    // true only so that a member initialiser can call it before any member that reads mixerTree.
    bool sceneFilesBuildTrees()
    {
        if (mixerTree == nullptr)
            createTrees();

        return true;
    }

    // The file's lines without any trailing empty ones, so "a\nb\n" gives { "a", "b" } whether or
    // not the split leaves an empty last line.
    std::vector<std::string> linesOf (const juce::File& file)
    {
        std::vector<std::string> lines;

        for (const auto& line : juce::StringArray::fromLines (file.loadFileAsString()))
            lines.push_back (line.toStdString());

        while (! lines.empty() && lines.back().empty())
            lines.pop_back();

        return lines;
    }

    // The text before the first space. A line with no space is all path, because find gives npos
    // and substr then takes the whole string.
    std::string pathOf (const std::string& line)
    {
        return line.substr (0, line.find (' '));
    }

    /** The sections below the strip that a channel preset's lines name, each once, in order. */
    std::string sceneFilesSectionsOf (const std::vector<std::string>& lines)
    {
        // Sections are added only when they differ from the last one added. A run of lines that
        // went back to an earlier section would list that section again.
        std::string sections;

        for (const auto& line : lines)
        {
            const auto path = pathOf (line);
            // The first path component: for "/eq/1/f 100" the second slash is at 3, so this takes
            // "eq". With no second slash, npos - 1 takes the rest of the path.
            const auto section = path.substr (1, path.find ('/', 1) - 1);

            if (sections.empty() || sections.substr (sections.rfind (' ') + 1) != section)
                sections += (sections.empty() ? "" : " ") + section;
        }

        return sections;
    }

    // The node must have a child; the routing outputs are read through their first parameter.
    Cparam* firstParamOf (Cnode* node)
    {
        return node->getFirstChild()->asParam();
    }

    /** The real trees and an unstarted queue that the test drains, scripted dialogs, the preset
        store and a folder of the test's own. */
    class SceneFilesTest : public ::testing::Test
    {
    protected:
        // Every member is built by now, treesBuilt first, so mixerTree is set when the queue gets
        // it as its root.
        SceneFilesTest()
        {
            queue.setMixerRoot (mixerTree);
        }

        // Paths are inside the test's own temporary folder, so no case touches a real user file.
        juce::File file (const char* name) const { return folder.get().getChildFile (name); }

        // Scripts the next file request to return this file; a later call replaces the script.
        void pick (const juce::File& chosen) { dialogs.scriptFiles ({ chosen }); }

        // The queue is never started, so changes posted by setters and loads apply only when this
        // drains it.
        void applyAll() { queue.drain(); }

        Cchannel& strip (int c) { return *mixerTree->channels[c]; }

        // Drains at once so that the store sees the new strip when the next preset is saved.
        void select (int c)
        {
            localTree->chan->selidx->setIndex (c);
            applyAll();
        }

        // Titles of the message boxes shown so far, in the order they were shown.
        std::vector<std::string> titlesShown() const
        {
            std::vector<std::string> titles;

            for (const auto& s : dialogs.getShown())
                titles.push_back (s.request.title.toStdString());

            return titles;
        }

        // Declared first so that the trees exist before the queue and the store are made.
        const bool treesBuilt = sceneFilesBuildTrees();
        TemporaryFolder folder { "scenefiles" };
        ScriptedDialogs dialogs;
        CmessageQueue queue { nullptr };
        ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
        Cpreset store;
        ScopedGlobal<Cpreset> installedStore { presetStore, &store };
    };
}

//==============================================================================
TEST_F (SceneFilesTest, EffectPresetIsThreeLinesAndLoadsUnchangedIntoAnotherSlot)
{
    auto& from = *mixerTree->fxUnits[1];
    auto& to = *mixerTree->fxUnits[3];

    // The type change is drained before the parameters are set, so they are set on the unit as the
    // new type leaves it.
    from.type->setIndex (11);
    applyAll();
    from.insert->setIndex (1);

    // (i * 37) mod (maxIndex + 1) keeps each value in range and varies it across slots; slot 3
    // with a maxIndex of 100 gets 111 mod 101 = 10.
    for (int i = 0; i < Cfxunit::slotCount; ++i)
        from.params[(size_t) i]->setIndex ((i * 37) % (from.params[(size_t) i]->maxIndex + 1));

    to.type->setIndex (2);
    to.insert->setIndex (0);
    applyAll();

    const auto preset = file ("slot2.efx");
    pick (preset);
    // The effect functions take the unit's index into fxUnits, so this saves the second unit.
    saveEffectPreset (1);

    const auto lines = linesOf (preset);
    // The lines must be type, insert and par, with par followed by one value per slot.
    ASSERT_EQ (lines.size(), 3u);
    EXPECT_EQ (pathOf (lines[0]), "type");
    EXPECT_EQ (pathOf (lines[1]), "insert");
    EXPECT_EQ (lines[1], "insert ON");
    EXPECT_EQ (pathOf (lines[2]), "par");
    EXPECT_EQ (juce::StringArray::fromTokens (lines[2], " ", "").size(), 1 + Cfxunit::slotCount);

    // Picked again because the save used up the previous script.
    pick (preset);
    loadEffectPreset (3);
    applyAll();

    // The load into the fourth unit must take the type, switch insert on and copy every parameter.
    EXPECT_EQ (to.type->getIndex(), from.type->getIndex());
    EXPECT_EQ (to.insert->getIndex(), 1);

    for (int i = 0; i < Cfxunit::slotCount; ++i)
        EXPECT_EQ (to.params[(size_t) i]->getIndex(), from.params[(size_t) i]->getIndex()) << "parameter " << i + 1;

    const auto requests = dialogs.getFileRequests();
    ASSERT_EQ (requests.size(), 1u);   // the script was replaced before the load
    EXPECT_EQ (requests[0].title, "Please select effects preset...");
    EXPECT_EQ (requests[0].pattern, "*.efx");
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (SceneFilesTest, ChannelPresetHoldsTheSectionsOfItsKindForEachStripType)
{
    using namespace ChannelIndex;

    struct Case
    {
        int kind;
        int strip;
        const char* sections;   // null: the strip has no such section
    };

    // Kind 1 is the whole channel, and kinds 2 to 7 are single sections. A null entry means that
    // strip type has nothing of that kind and must fail with the no-data box.
    const Case cases[] =
    {
        { 1, 0,  "config preamp gate eq dyn mix" },
        { 1, auxReturn, "config preamp eq mix" },
        { 1, firstBus, "config eq dyn mix" },
        { 1, firstFxSend, "config mix" },
        { 1, mainStrip, "config eq dyn mix" },
        { 2, 5,  "preamp config" },
        { 2, auxReturn, nullptr },
        { 3, 15, "gate" },
        { 3, firstBus, nullptr },
        { 4, 0,  "eq" },
        { 4, firstBus + 5, "eq geq" },
        { 4, mainStrip, "eq geq" },
        { 4, firstFxSend, nullptr },
        { 5, 0,  "dyn" },
        { 5, mainStrip, "dyn" },
        { 5, firstReturn + 2, nullptr },
        { 5, firstFxSend + 3, nullptr },
        { 6, firstReturn + 4, "mix" },
        { 6, firstBus, nullptr },
        { 7, firstFxSend, "mix" },
    };

    for (const auto& c : cases)
    {
        select (c.strip);
        const auto preset = file ("preset.chn");
        // Deleted so that a case expecting no file does not find the previous case's file.
        preset.deleteFile();
        // No answers are scripted for questions, so each case starts with an empty answer script.
        dialogs.script ({});
        pick (preset);
        store.saveChannelPreset (c.kind, "Save...");

        const std::string what = "kind " + std::to_string (c.kind) + ", strip " + std::to_string (c.strip);

        if (c.sections == nullptr)
        {
            // A kind the strip lacks shows exactly one box and writes nothing.
            EXPECT_EQ (titlesShown(), std::vector<std::string> { "Sorry, preset has no data!" }) << what;
            EXPECT_FALSE (preset.exists()) << what;
            continue;
        }

        EXPECT_TRUE (dialogs.getShown().empty()) << what;
        const auto lines = linesOf (preset);
        EXPECT_EQ (sceneFilesSectionsOf (lines), c.sections) << what;

        // A complete channel leaves out the strip's sources, insert, graphic EQ and groups.
        if (c.kind == 1)
        {
            // rfind (left, 0) == 0 is a starts-with test, so each path must begin with none of
            // these prefixes.
            for (const auto& line : lines)
                for (const char* left : { "/config/insrc", "/config/rtnsrc", "/insert", "/geq", "/grp", "/automix" })
                    EXPECT_NE (pathOf (line).rfind (left, 0), 0u) << what << ": " << line;
        }

        // What the file holds is what the store's buffer holds for the kinds assembled there.
        if (c.kind != 3 && c.kind != 5)
        {
            // The store's buffer holds length bytes of text, and they must match the file byte for
            // byte.
            EXPECT_EQ (std::string (store.text.get(), (size_t) store.length), preset.loadFileAsString().toStdString()) << what;
        }
    }
}

// The mix kinds must list exactly these parameter paths in this order. A main strip has no lr
// line, and an effect send has neither lr nor pan.
TEST_F (SceneFilesTest, ChannelPresetLinesOfTheSingleParameterKinds)
{
    using namespace ChannelIndex;

    struct Case
    {
        int kind;
        int strip;
        std::vector<std::string> paths;
    };

    const Case cases[] =
    {
        { 7, 0,           { "/mix/on", "/mix/fader", "/mix/lr", "/mix/pan" } },
        { 7, mainStrip,   { "/mix/on", "/mix/fader", "/mix/pan" } },
        { 7, firstFxSend, { "/mix/on", "/mix/fader" } },
        { 6, 3,           { "/mix/01", "/mix/02", "/mix/03", "/mix/04", "/mix/05",
                            "/mix/06", "/mix/07", "/mix/08", "/mix/09", "/mix/10" } },
    };

    for (const auto& c : cases)
    {
        select (c.strip);
        const auto preset = file ("single.chn");
        // The same file is picked in every case. It already carries its extension, so saving over
        // it asks nothing, as the extension test below shows.
        pick (preset);
        store.saveChannelPreset (c.kind, "Save...");

        std::vector<std::string> paths;

        for (const auto& line : linesOf (preset))
            paths.push_back (pathOf (line));

        EXPECT_EQ (paths, c.paths) << "kind " << c.kind << ", strip " << c.strip;
    }
}

// The chooser starts on the store's folder with the strip's name and the kind's suffix. As these
// cases expect, an empty name takes the strip's default, path characters become underscores, and
// leading dots are dropped.
TEST_F (SceneFilesTest, ChannelPresetDefaultFileIsTheSafeStripNameAndKind)
{
    struct Case
    {
        const char* name;
        int strip;
        int kind;
        const char* fileName;
    };

    const Case cases[] =
    {
        { "Vocal",        2,  4, "Vocal_eq" },
        { "",             22, 7, "Bus 2_output" },
        { "",             31, 1, "LR_chn" },
        { "../a/b\\c",    2,  3, "_a_b_c_gate" },
        { "..",           0,  2, "01_input" },
        { ".hidden",      0,  6, "hidden_sends" },
    };

    for (const auto& c : cases)
    {
        // The name is set before the strip is selected, so the store sees both.
        strip (c.strip).config->name->parseText (c.name);
        select (c.strip);
        // Cancelling the chooser leaves only the request to check.
        dialogs.scriptFiles ({ std::nullopt });
        store.saveChannelPreset (c.kind, "Save EQ preset...");

        const auto requests = dialogs.getFileRequests();
        ASSERT_EQ (requests.size(), 1u);
        EXPECT_EQ (requests[0].start, store.currentFolder.getChildFile (c.fileName)) << c.name;
        EXPECT_EQ (requests[0].title, "Save EQ preset...");
        EXPECT_EQ (requests[0].pattern, "*.chn");
        EXPECT_EQ (requests[0].mode, FileRequest::Mode::save);
    }

    // Cancelled: nothing shown.
    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (SceneFilesTest, RoutingSceneHoldsTheSourcesThenTheOutputsInOrder)
{
    const auto scene = file ("routing.scn");
    pick (scene);
    // The routing scene must hold the 16 inputs' insrc lines, then their rtnsrc lines, then the
    // five returns. After those come the outputs by group, 2 + 6 + 16 + 18 = 42 lines.
    saveRoutingScene();

    std::vector<std::string> expected;

    for (const char* source : { "insrc", "rtnsrc" })
        for (int c = 1; c <= 16; ++c)
            expected.push_back (juce::String::formatted ("/ch/%02d/config/", c).toStdString() + source);

    for (const char* rtn : { "aux", "1", "2", "3", "4" })
        expected.push_back (std::string ("/rtn/") + rtn + "/config/rtnsrc");

    for (const auto& group : std::vector<std::pair<const char*, int>> { { "main", 2 }, { "aux", 6 }, { "vesta", 16 }, { "usb", 18 } })
        for (int n = 1; n <= group.second; ++n)
            expected.push_back (juce::String::formatted ("/routing/%s/%02d", group.first, n).toStdString());

    std::vector<std::string> paths;

    for (const auto& line : linesOf (scene))
        paths.push_back (pathOf (line));

    EXPECT_EQ (paths, expected);
    // The written file must be exactly the store's buffer.
    EXPECT_EQ (std::string (store.text.get(), (size_t) store.length), scene.loadFileAsString().toStdString());
    EXPECT_EQ (dialogs.getFileRequests().at (0).title, "Save as routing (scene) file...");
}

TEST_F (SceneFilesTest, SavedSceneHoldsTheMixerStateAndNoDashBranch)
{
    // The mixer's own name must stay out of the file. The channel name must be written on its
    // config line.
    mixerTree->prefs->mixerName->parseText ("Private");
    mixerTree->snap->saveName->parseText ("Snapshot");
    strip (0).config->name->parseText ("Kick");
    applyAll();

    const auto scene = file ("whole.scn");
    pick (scene);
    saveScene();

    std::vector<std::string> order;

    for (const auto& line : linesOf (scene))
    {
        const auto path = pathOf (line);
        ASSERT_EQ (path[0], '/') << line;
        // No line may name a branch whose path holds "/-".
        EXPECT_EQ (path.find ("/-"), std::string::npos) << line;

        // Top sections are taken as in sceneFilesSectionsOf and listed when they change, which
        // gives their order in the file.
        const auto top = path.substr (1, path.find ('/', 1) - 1);

        if (order.empty() || order.back() != top)
            order.push_back (top);
    }

    EXPECT_EQ (order, (std::vector<std::string> { "config", "ch", "rtn", "bus", "fxsend", "lr", "dca", "fx", "routing", "headamp" }));
    EXPECT_TRUE (scene.loadFileAsString().contains ("/ch/01/config \"Kick\""));
    EXPECT_FALSE (scene.loadFileAsString().contains ("Private"));
}

TEST_F (SceneFilesTest, WholeSceneLoadedAsRoutingSceneTakesOnlyTheTickedSections)
{
    auto& input = *strip (2).config;
    auto& aux = *strip (ChannelIndex::auxReturn).config;
    auto* mainOut = firstParamOf (mixerTree->outputs[0]);
    // 2 + 6 + 16 = 24 skips the main, aux and vesta outputs, so this is the first USB output.
    auto* usbOut = firstParamOf (mixerTree->outputs[2 + 6 + 16]);

    auto setState = [&] (int v, const char* name)
    {
        input.insrc->setIndex (v);
        input.rtnsrc->setIndex (v);
        input.name->parseText (name);
        aux.rtnsrc->setIndex (v);
        mainOut->setIndex (v);
        usbOut->setIndex (v);
        applyAll();
    };

    // The scene is saved with every routing value at 3 and the name "Saved". Each case then sets
    // them to 1 and "Now" and loads it.
    setState (3, "Saved");
    const auto scene = file ("full.scn");
    pick (scene);
    saveScene();

    struct Case
    {
        const char* sections;   // I input, U USB returns, S USB sends, M main out
        bool insrc, rtnsrc, main, usb;
    };

    const Case cases[] =
    {
        { "I",    true,  false, false, false },
        { "U",    false, true,  false, false },
        { "M",    false, false, true,  false },
        { "S",    false, false, false, true },
        { "IUSM", true,  true,  true,  true },
    };

    for (const auto& c : cases)
    {
        setState (1, "Now");
        // Six recall scopes are indexed by these letters. For "IUSM", flags 0, 1, 2 and 5 are set,
        // and B and A stay off.
        const std::string letters = "IUSBAM";

        for (int i = 0; i < 6; ++i)
            localTree->routing->recalscope[i]->setIndex (std::string (c.sections).find (letters[(size_t) i]) != std::string::npos ? 1 : 0);

        pick (scene);
        loadRoutingScene();
        applyAll();

        // Only the ticked sections take the saved 3; the rest stay at 1. The name stays "Now" in
        // every case, so a routing load never takes names.
        EXPECT_EQ (input.insrc->getIndex(), c.insrc ? 3 : 1) << c.sections;
        EXPECT_EQ (input.rtnsrc->getIndex(), c.rtnsrc ? 3 : 1) << c.sections;
        EXPECT_EQ (aux.rtnsrc->getIndex(), c.rtnsrc ? 3 : 1) << c.sections;
        EXPECT_EQ (mainOut->getIndex(), c.main ? 3 : 1) << c.sections;
        EXPECT_EQ (usbOut->getIndex(), c.usb ? 3 : 1) << c.sections;
        EXPECT_STREQ (input.name->getTextBuffer(), "Now") << c.sections;
    }
}

TEST_F (SceneFilesTest, APartialRoutingLineChangesOnlyWhatItGivesInEverySection)
{
    // Each line leaves out a value or gives one that does not read; what it gives readably is
    // taken, the rest stays as it was.
    struct Row
    {
        const char* line;
        const char* param;      // below the mixer root
        const char* before;
        const char* after;
    };

    const Row rows[] =
    {
        { "/ch/09/config \"NAMEONLY\"",         "ch/09/config/insrc",   "In04",  "In04" },
        { "/ch/09/config \"NAMEONLY\"",         "ch/09/config/rtnsrc",  "U07",   "U07" },
        { "/ch/10/config \"X\" 3 BOGUS U05",    "ch/10/config/insrc",   "In06",  "In06" },
        { "/ch/10/config \"X\" 3 BOGUS U05",    "ch/10/config/rtnsrc",  "U02",   "U05" },
        { "/ch/10/config \"X\" 3 BOGUS U05",    "ch/10/config/name",    "Kept",  "Kept" },
        { "/rtn/aux/config \"X\" 2",            "rtn/aux/config/rtnsrc", "U1516", "U1516" },
        { "/rtn/2/config \"X\" 2 U0910",        "rtn/2/config/rtnsrc",  "U0102", "U0910" },
        { "/routing/main/02 BOGUS",             "routing/main/02/src",  "MON",   "MON" },
        { "/routing/aux/03 Bus5",               "routing/aux/03/src",   "Bus3",  "Bus5" },
        { "/routing/aux/03 Bus5",               "routing/aux/03/pos",   "POST",  "POST" },
        { "/routing/vesta/04 Ch09",             "routing/vesta/04/pos", "IN+M",  "IN+M" },
        { "/routing/usb/05 BOGUS",              "routing/usb/05/src",   "Ch05",  "Ch05" },
    };

    // Looks a parameter up by its path below the mixer root; the EXPECT reports a path that does
    // not resolve.
    auto param = [] (const char* path) -> Cparam&
    {
        auto* node = mixerTree->find (path);
        EXPECT_NE (node, nullptr) << path;
        return *node->asParam();
    };

    // The parameter's formatted text without padding, so it can be compared with names such as
    // "U05".
    auto textOf = [&param] (const char* path)
    {
        char text[64] = {};
        param (path).format (text, sizeof (text));
        return juce::String (text).trim().toStdString();
    };

    // Rows share lines, so each line is written to the file once.
    juce::String text;

    for (const auto& row : rows)
    {
        // Each parameter is set to its starting text before the load, and the setting must parse.
        ASSERT_TRUE (param (row.param).parseText (row.before)) << row.param;

        if (! text.contains (row.line))
            text << row.line << "\n";
    }

    applyAll();

    // All six scopes are ticked so that every routing section is open to the load.
    for (int i = 0; i < 6; ++i)
        localTree->routing->recalscope[i]->setIndex (1);

    const auto scene = file ("partial.scn");
    ASSERT_TRUE (scene.replaceWithText (text));
    pick (scene);
    loadRoutingScene();
    applyAll();

    // For example, "/ch/10/config \"X\" 3 BOGUS U05" keeps In06, because BOGUS does not read, and
    // sets U05, while the name stays "Kept".
    for (const auto& row : rows)
        EXPECT_EQ (textOf (row.param), row.after) << row.line << ": " << row.param;

    EXPECT_TRUE (dialogs.getShown().empty());
}

TEST_F (SceneFilesTest, EveryFailureIsShownAndACancelOrAFolderShowsNothing)
{
    const auto plain = file ("plain");
    ASSERT_TRUE (plain.replaceWithText ("x"));
    // A path below a plain file cannot be created, so every save to it fails with the I/O error.
    const auto belowAFile = plain.getChildFile ("x");

    const auto big = file ("big.scn");
    {
        juce::FileOutputStream out (big);
        const juce::String line ("/ch/01/mix/fader -5\n");

        // Lines are written until the file passes the size limit, so it is only just too big.
        while (out.getPosition() <= (juce::int64) fileAccess::textFileSizeLimit)
            out << line;
    }

    // Preset loads get the same oversized content under their own extensions.
    for (const char* ext : { "chn", "efx" })
        ASSERT_TRUE (big.copyFileTo (big.withFileExtension (ext)));

    const std::string ioError = "FILE I/O ERROR!";

    struct Case
    {
        const char* what;
        std::optional<juce::File> chosen;
        std::function<void()> run;
        std::vector<std::string> titles;
        const char* text;
    };

    const Case cases[] =
    {
        { "scene below a file",            belowAFile, [] { saveScene(); },                    { ioError }, "" },
        { "routing scene below a file",    belowAFile, [] { saveRoutingScene(); },             { ioError }, "" },
        { "effect preset below a file",    belowAFile, [] { saveEffectPreset (0); },           { ioError }, "" },
        { "channel preset below a file",   belowAFile, [this] { store.saveChannelPreset (7, "t"); }, { ioError }, "" },
        { "gate preset of a bus",          file ("gate"), [this] { select (ChannelIndex::firstBus); store.saveChannelPreset (3, "t"); },
                                           { "Sorry, preset has no data!" }, "" },
        { "missing scene",                 file ("none"), [] { loadScene(); },                 { "Failed to open scene file..." }, "This wasn't a valid file..." },
        { "missing routing scene",         file ("none"), [] { loadRoutingScene(); },          { "Failed to open scene file..." }, "This wasn't a valid file..." },
        { "missing channel preset",        file ("none"), [] { loadChannelPreset(); },         { "Failed to open file..." }, "This wasn't a valid file..." },
        { "missing effect preset",         file ("none"), [] { loadEffectPreset (2); },        { "Failed to open file..." }, "This wasn't a valid file..." },
        { "oversized scene",               big, [] { loadScene(); },                           { ioError }, "" },
        { "oversized routing scene",       big, [] { loadRoutingScene(); },                    { ioError }, "" },
        { "oversized channel preset",      big, [] { loadChannelPreset(); },                   { ioError }, "" },
        { "oversized effect preset",       big, [] { loadEffectPreset (0); },                  { ioError }, "" },
        { "a folder picked to load",       folder.get(), [] { loadScene(); },                  {}, "" },
        { "load cancelled",                std::nullopt, [] { loadChannelPreset(); },          {}, "" },
        { "save cancelled",                std::nullopt, [] { saveScene(); },                  {}, "" },
    };

    // Every oversized file sets channel 1's fader, so its starting index shows whether any line of
    // them was applied.
    select (0);
    const auto faderBefore = strip (0).mix->fader->getIndex();

    for (const auto& c : cases)
    {
        // Each case clears the answer script and scripts only its own file, or a cancel for
        // nullopt.
        dialogs.script ({});
        dialogs.scriptFiles ({ c.chosen });
        c.run();
        applyAll();

        EXPECT_EQ (titlesShown(), c.titles) << c.what;

        // Every box here holds the program until it is closed; the error and no-data boxes
        // name their one button "Ok", the missing-file boxes keep the framework's.
        for (const auto& s : dialogs.getShown())
        {
            EXPECT_EQ (s.request.text, c.text) << c.what;
            EXPECT_TRUE (s.request.modal) << c.what;
            // *c.text == 0 picks the error and no-data boxes, which have the empty text and the
            // single "Ok" button.
            EXPECT_EQ (s.request.buttons, *c.text == 0 ? juce::StringArray ("Ok") : juce::StringArray()) << c.what;
        }
    }

    // Nothing of the oversized files was applied, and nothing was written anywhere.
    EXPECT_EQ (strip (0).mix->fader->getIndex(), faderBefore);
    EXPECT_EQ (plain.loadFileAsString(), "x");
    EXPECT_FALSE (file ("gate.chn").exists());
    EXPECT_FALSE (file ("none.scn").exists());
}

TEST_F (SceneFilesTest, AnExtensionAddedToAnExistingFileIsAskedAboutFirst)
{
    struct Case
    {
        const char* chosen;
        int answer;
        bool asked;
        bool written;
    };

    const Case cases[] =
    {
        { "old",     1,  true,  false },   // "Cancel"
        { "old",     -1, true,  false },   // closed
        { "old",     0,  true,  true },    // "Replace"
        { "old.scn", 1,  false, true },    // the chooser itself warned about this name
        { "old.txt", 0,  true,  true },
        { "new",     1,  false, true },
    };

    for (const auto& c : cases)
    {
        // The save adds .scn to a name without it, so "old" and "old.txt" both aim at an existing
        // or new .scn file.
        const auto target = file (c.chosen).withFileExtension ("scn");
        file ("new.scn").deleteFile();
        // Rewritten every case, so a case wrote the file exactly when the text is no longer
        // "kept".
        ASSERT_TRUE (file ("old.scn").replaceWithText ("kept"));

        // Answer 0 is "Replace", 1 is "Cancel" and -1 closes the box, as the cases note.
        dialogs.script ({ c.answer });
        pick (file (c.chosen));
        saveScene();

        EXPECT_EQ (dialogs.getAsked().size(), c.asked ? 1u : 0u) << c.chosen;
        EXPECT_EQ (target.existsAsFile() && target.loadFileAsString() != "kept", c.written) << c.chosen;
    }
}

TEST_F (SceneFilesTest, ATextThatDoesNotFitIsNeverWritten)
{
    // Far more than the scratch text holds: the save fails and the old file stays as it was.
    Cnode big ("big", kindGroup, 0);

    // 6000 groups of ten parameters each, 60000 values, far past what the scratch text holds.
    for (int n = 1; n <= 6000; ++n)
    {
        auto* node = big.add<Cnode> (n, "%04d", kindGroup, 0);

        for (int v = 0; v < 10; ++v)
            node->add<Cparam> ("v", v, 100, "%d");
    }

    // Paths are built before saving, since each written line starts with a node's path.
    big.buildPaths();

    const auto target = file ("big.scn");
    ASSERT_TRUE (target.replaceWithText ("kept"));

    // The save must fail and leave the old file untouched rather than write part of the text.
    EXPECT_FALSE (saveNodeText (target, big, 0));
    EXPECT_EQ (target.loadFileAsString(), "kept");

    // The same tree cut to fit is written.
    const auto small = file ("small.scn");
    // The first group alone fits; it is written as a single line under the group's path.
    EXPECT_TRUE (saveNodeText (small, *big.getFirstChild(), 0));
    const auto lines = linesOf (small);
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_EQ (pathOf (lines[0]), big.getFirstChild()->path);
}

TEST_F (SceneFilesTest, LinesThatReachDashBranchesAreDroppedAndTheRestApplies)
{
    auto* mixerName = mixerTree->prefs->mixerName;
    auto* initAll = mixerTree->action->initall;
    auto* saveName = mixerTree->snap->saveName;

    struct Case
    {
        const char* what;
        const char* file;
        std::function<void()> load;
        const char* text;
    };

    const Case cases[] =
    {
        { "scene", "crafted.scn", [] { loadScene(); },
          "/ch/01/mix/on ON\n"
          "/-prefs/name \"Taken\"\n"
          "/-action/initall 1\n"
          "/ch/./-snap/name \"Taken\"\n"
          "/ch/01/mix/lr ON\x01/-prefs/name \"Taken\"\n"     // a control byte ends a line
          "-prefs\n"
          "name \"Taken\"\n"
          "   /-prefs/name \"Taken\"\n"
          "/ch/01/mix/fader -12\n" },
        { "channel preset", "crafted.chn", [] { loadChannelPreset(); },
          "/mix/on ON\n"
          "./././-prefs/name \"Taken\"\n"
          "/mix/lr ON\n"
          "/mix/fader -12\n" },
        { "routing scene", "crafted.scn", [] { loadRoutingScene(); },
          "/-prefs/name \"Taken\"\n" },
        { "effect preset", "crafted.efx", [] { loadEffectPreset (0); },
          "../../-prefs/name \"Taken\"\n"
          "insert ON\n" },
    };

    // Every scope is ticked so the routing load would reach any section a crafted line names.
    for (int i = 0; i < 6; ++i)
        localTree->routing->recalscope[i]->setIndex (1);

    select (0);

    for (const auto& c : cases)
    {
        // Every guarded value and every lawful target is reset before each case, so each case's
        // effect is seen on its own.
        auto& mix = *strip (0).mix;
        mixerName->parseText ("Kept");
        saveName->parseText ("Kept");
        initAll->setIndex (0);
        mix.on->setIndex (0);
        mix.lr->setIndex (0);
        mix.fader->setIndex (0);
        mixerTree->fxUnits[0]->insert->setIndex (0);
        applyAll();

        const auto crafted = file (c.file);
        ASSERT_TRUE (crafted.replaceWithText (c.text));
        pick (crafted);
        c.load();
        applyAll();

        // No line reaching a dash branch may change the mixer name, the snapshot name or the init
        // action, and no box may be shown.
        EXPECT_STREQ (mixerName->getTextBuffer(), "Kept") << c.what;
        EXPECT_STREQ (saveName->getTextBuffer(), "Kept") << c.what;
        EXPECT_EQ (initAll->getIndex(), 0) << c.what;
        EXPECT_TRUE (dialogs.getShown().empty()) << c.what;

        // The lawful lines around them still apply.
        const std::string what = c.what;

        if (what == "scene" || what == "channel preset")
        {
            EXPECT_EQ (mix.on->getIndex(), 1) << c.what;
            EXPECT_EQ (mix.lr->getIndex(), 1) << c.what;
            // The lines around the crafted ones must still apply: on and lr become 1 and the fader
            // moves off 0.
            EXPECT_NE (mix.fader->getIndex(), 0) << c.what;
        }

        if (what == "effect preset")
        {
            EXPECT_EQ (mixerTree->fxUnits[0]->insert->getIndex(), 1);
        }
    }
}

//==============================================================================
TEST (SceneLoadQueryWindowTest, EffectsAreAskedForOnceTheLoadedSceneHasBeenSent)
{
    LinkRig rig;
    // A live mixer on the rig receives what the load sends; the link's connected flag is set
    // before loading.
    ASSERT_TRUE (rig.startMixer());
    osc::LinkState::connected = true;

    TemporaryFolder folder ("scenequery");
    const auto scene = folder.get().getChildFile ("query.scn");
    juce::String text;

    // Sixteen fader lines, channel c set to -(c + 3), so the last line sent is channel 16's.
    for (int c = 1; c <= 16; ++c)
        text << juce::String::formatted ("/ch/%02d/mix/fader -%d\n", c, c + 3);

    ASSERT_TRUE (scene.replaceWithText (text));

    rig.dialogs.scriptFiles ({ scene });
    loadScene();
    rig.queue.drain();

    // Waits up to ten seconds for the fourth effect's parameter query to arrive.
    ASSERT_TRUE (pumpUntil ([&] { return rig.mixer.countReceived ("/fx/4/par") > 0; }, 10000));

    // The link may repeat an unanswered query later; what counts is where each is first sent.
    std::vector<std::string> order;

    // Only the first sending of each address counts, in the order received.
    for (const auto& d : rig.mixer.getReceived())
        if ((d.address == "/ch/16/mix/fader" || d.address.rfind ("/fx/", 0) == 0)
            && std::find (order.begin(), order.end(), d.address) == order.end())
            order.push_back (d.address);

    // The last fader line must come before any effect query, and the four effects must then be
    // asked for in order.
    EXPECT_EQ (order, (std::vector<std::string> { "/ch/16/mix/fader", "/fx/1/par", "/fx/2/par", "/fx/3/par", "/fx/4/par" }));
}
