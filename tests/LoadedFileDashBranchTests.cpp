// Files may come from anywhere: whatever their lines spell, no loader lets them change a branch
// whose name begins with '-' (preferences and network keys, actions, snapshots, status), a
// routing scene changes nothing outside the sections it is loaded with, and the lawful lines
// around such lines still apply. What a line reaches is the node its path resolves to, dots and
// all, so every spelling below is tried through every loader, against the whole '-' branches
// (and for a routing scene everything outside its sections) before and after, and connected,
// against what reaches the mixer.

#include "tests/support/DashBranches.h"
#include "tests/support/LinkRig.h"
#include "tests/support/Pump.h"
#include "tests/support/RoutingSections.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TemporaryFolder.h"

#include "model/local/LocalNodes.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/FileLines.h"
#include "model/queue/TreeText.h"
#include "setup/files/PresetStore.h"
#include "setup/files/SceneFiles.h"
#include "setup/files/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
    /** A loader and the lines tried through it: crafted lines that reach a '-' branch from the
        loader's base, mixed with lawful lines, and what the lawful lines set. */
    struct Loader
    {
        const char* name;
        const char* extension;
        int strip;                                      // selected strip (channel presets)
        std::function<void (const juce::File&)> load;
        std::vector<std::string> lines;
        std::function<void()> reset;                    // puts the lawful lines' values back
        std::function<bool()> applied;                  // the lawful lines took effect
        const char* routingSections = nullptr;          // a routing scene's sections: letters of "IUSBAM"
    };

    Cchannel& strip (int c) { return *mixerTree->channels[c]; }

    /** The text of one node as a scene writes it, for lawful lines whose values must parse. */
    std::string lineOf (Cnode& node)
    {
        char text[maxTextLineLength * 2];
        const auto length = node.writeText (text, 0, 0, (int32_t) sizeof (text));
        std::string line (text, (size_t) length);
        return line.substr (0, line.find ('\n'));
    }

    /** The main strip has no "lr" switch; the others' is set too. */
    void resetMix (int c)
    {
        strip (c).mix->on->setIndex (0);
        strip (c).mix->fader->setIndex (0);

        if (strip (c).mix->lr != nullptr)
            strip (c).mix->lr->setIndex (0);
    }

    bool mixApplied (int c)
    {
        return strip (c).mix->on->getIndex() == 1 && strip (c).mix->fader->getIndex() != 0
            && (strip (c).mix->lr == nullptr || strip (c).mix->lr->getIndex() == 1);
    }

    /** The lines of a scene from the root: every way to the '-' branches the reader allows. */
    std::vector<std::string> sceneLines()
    {
        return {
            "/ch/01/mix/on ON",
            "/-prefs/name \"Taken\"",
            "/-action/initall GO",
            "/ch/01/..-prefs/name \"Taken\"",                 // a dot steps up without a '/'
            "/ch/01/..-action/initall GO",
            "/ch/01/..-prefs/is/key \"secret99\"",
            "/ch/01/..-snap/name \"Taken\"",
            "/ch/01/mix/...-prefs/name \"Taken\"",            // runs of dots
            "/ch/01/mix/01/....-localprefs/guiscale 2.0",
            "/lr/.-prefs/name \"Taken\"",                     // one dot, from a child of the root
            "/ch/./-snap/name \"Taken\"",
            "/ch/01/config/../..-action/initall GO",
            "ch/01",                                          // a node line, then relative lines
            "..-prefs/name \"Taken\"",
            "..-stat",
            "name \"Taken\"",
            "/ch/01/..-prefs",
            "is/key \"secret99\"",
            "/lr",
            ".-prefs/name \"Taken\"",
            "mix/on ON",                                      // relative to /lr, lawful
            "-prefs",
            "name \"Taken\"",
            "   /ch/01/..-prefs/name \"Taken\"",
            "/ch/01/mix/lr ON",
            "/ch/01/mix/fader -12",
        };
    }

    /** A value that a lawful line of a routing scene sets, the section it is in (a letter of
        "IUSBAM") and the line, written from the tree; the lines reset() leaves at index 0. */
    struct RoutedValue
    {
        char section;
        Cparam* param;
        std::string line;
    };

    constexpr int32_t routedIndex = 3;

    /** The line of node with param at the routed index (and whatever else set sets), the tree
        left as it was. */
    std::string routedLineOf (Cnode& node, Cparam& param, const std::function<void()>& set = {})
    {
        char kept[maxTextLineLength * 2];
        const auto keptLength = node.writeText (kept, 0, 0, (int32_t) sizeof (kept));
        param.setIndex (routedIndex);

        if (set != nullptr)
            set();

        const auto line = lineOf (node);
        EXPECT_TRUE (Cnode::applyText (mixerTree, kept, keptLength)) << std::string (kept, (size_t) keptLength);
        return line;
    }

    std::vector<RoutedValue> routedValues()
    {
        auto& input = *strip (2).config;                        // /ch/03/config
        auto& whole = *strip (3).config;                        // /ch/04/config, as a scene holds it
        auto& auxReturn = *strip (ChannelIndex::auxReturn).config;
        auto& usb = *mixerTree->outputs[25];                    // /routing/usb/02
        auto& vesta = *mixerTree->outputs[10];                  // /routing/vesta/03
        auto& aux = *mixerTree->outputs[2];                     // /routing/aux/01
        auto& main = *mixerTree->outputs[1];                    // /routing/main/02

        // A whole config line of which only the sources may be taken: the name and colour in it
        // would show as a change outside the sections.
        const auto wholeLine = routedLineOf (whole, *whole.insrc, [&whole]
        {
            whole.rtnsrc->setIndex (routedIndex);
            whole.name->parseText ("ROUTED");
            whole.color->setIndex (5);
        });

        // The main output spelled through the aux group: it reaches /routing/main/02.
        auto mainLine = routedLineOf (main, *main.src);
        mainLine.replace (0, std::strlen ("/routing/main"), "/routing/aux/.main");

        return {
            { 'I', input.insrc,      routedLineOf (*input.insrc, *input.insrc) },
            { 'I', whole.insrc,      wholeLine },
            { 'U', whole.rtnsrc,     {} },
            { 'U', auxReturn.rtnsrc, routedLineOf (*auxReturn.rtnsrc, *auxReturn.rtnsrc) },
            { 'S', usb.src,          routedLineOf (usb, *usb.src) },
            { 'B', vesta.src,        routedLineOf (vesta, *vesta.src) },
            { 'A', aux.src,          routedLineOf (aux, *aux.src) },
            { 'M', main.src,         mainLine },
        };
    }

    /** The lines of a routing scene: every way out of the routing the reader allows, to the '-'
        branches and to the rest of the mixer, among the lawful lines of every section. */
    std::vector<std::string> routingSceneLines()
    {
        std::vector<std::string> lines {
            "/routing/usb/..-prefs/name \"Taken\"",
            "routing/usb/..-prefs/name \"Taken\"",
            "/routing/main/01/...-action/initall GO",
            "/routing/usb/01/...-prefs/is/key \"secret99\"",
            "/routing/vesta/02/../../..-snap/name \"Taken\"",
            "/-prefs/name \"Taken\"",
            "routing/usb/01",
            "...-prefs/name \"Taken\"",
            "...ch/05/mix/on ON",                              // relative to /routing/usb/01
            "/routing/usb/..ch/05/mix/on ON",                  // a dot steps up without a '/'
            "routing/main/01/...ch/06/mix/fader -10",
            "/routing/vesta/..ch/07/config/name \"ROUTED\"",
            "/routing/aux/..dca/1/config/name \"RDCA\"",
            "/routing/usb/..ch/05/config/.mix ON -10",
            "/ch/05/config/.mix/on ON",                        // below a strip's config, out of it
            "/ch/05/config/insrc/.name \"ROUTED\"",
            "/routing 1 2 3",                                  // values from above the outputs
            "/routing/usb 1 2 3",
        };

        for (const auto& v : routedValues())
            if (! v.line.empty())
                lines.push_back (v.line);

        return lines;
    }

    /** Whether a datagram sets values, rather than asking with its address alone (the scene
        loader's queries of the effect units are asked again until answered). */
    bool carriesValues (const FakeMixer::Datagram& d)
    {
        const auto tagsAt = (d.address.size() / 4 + 1) * 4;
        return d.bytes.size() > tagsAt + 1 && d.bytes[tagsAt] == ',' && d.bytes[tagsAt + 1] != 0;
    }

    std::string traceOf (const Loader& loader)
    {
        return std::string (loader.name) + (loader.routingSections != nullptr ? std::string (", sections ") + loader.routingSections : "");
    }

    /** Whether two texts are equal, told by their first line that differs. */
    ::testing::AssertionResult sameLines (const std::string& actual, const std::string& expected)
    {
        if (actual == expected)
            return ::testing::AssertionSuccess();

        juce::StringArray a, e;
        a.addLines (actual);
        e.addLines (expected);

        for (int i = 0; i < std::max (a.size(), e.size()); ++i)
            if (a[i] != e[i])
                return ::testing::AssertionFailure() << "now \"" << a[i] << "\", before \"" << e[i] << "\"";

        return ::testing::AssertionFailure() << "the texts differ";
    }

    std::vector<Loader> loaders()
    {
        const auto sceneReset = [] { resetMix (0); strip (ChannelIndex::mainStrip).mix->on->setIndex (0); };
        const auto sceneApplied = [] { return mixApplied (0) && strip (ChannelIndex::mainStrip).mix->on->getIndex() == 1; };

        std::vector<Loader> all {
            { "scene", "scn", 0, [] (const juce::File&) { loadScene(); }, sceneLines(), sceneReset, sceneApplied },

            { "scene file of the command line", "scn", 0,
              [] (const juce::File& file) { EXPECT_TRUE (loadSceneFileIfExists (file.getFullPathName())); },
              sceneLines(), sceneReset, sceneApplied },

            { "channel preset", "chn", 0, [] (const juce::File&) { loadChannelPreset(); },
              { "/mix/on ON",
                "..-prefs/name \"Taken\"",
                "/..-prefs/name \"Taken\"",
                "/..-action/initall GO",
                "/mix/...-prefs/name \"Taken\"",
                "/mix/01/....-snap/name \"Taken\"",
                "..-prefs",
                "name \"Taken\"",
                "mix",
                "...-prefs/is/key \"secret99\"",
                "lr ON",
                "/-prefs/name \"Taken\"",
                "/mix/fader -12" },
              [] { resetMix (0); }, [] { return mixApplied (0); } },

            { "channel preset of the main strip", "chn", ChannelIndex::mainStrip, [] (const juce::File&) { loadChannelPreset(); },
              { ".-prefs/name \"Taken\"",
                "/.-action/initall GO",
                "/mix/..-localprefs/guiscale 2.0",
                ".-stat",
                "/mix/on ON",
                "/mix/fader -12" },
              [] { resetMix (ChannelIndex::mainStrip); }, [] { return mixApplied (ChannelIndex::mainStrip); } },

            { "effect preset", "efx", 0, [] (const juce::File&) { loadEffectPreset (0); },
              { "..-prefs/name \"Taken\"",
                "..-action/initall GO",
                "/..-snap/name \"Taken\"",
                "insert ON",
                "par",
                "...-prefs/name \"Taken\"",
                "/insert ON" },
              [] { mixerTree->fxUnits[0]->insert->setIndex (0); },
              [] { return mixerTree->fxUnits[0]->insert->getIndex() == 1; } },
        };

        // A routing scene through the In/Out window's preset load, each section alone and all.
        for (const char* sections : { "I", "U", "S", "B", "A", "M", "IUSBAM" })
        {
            const auto values = routedValues();
            const auto taken = [sections] (const RoutedValue& v) { return std::strchr (sections, v.section) != nullptr; };
            all.push_back ({ "routing scene", "scn", 0, [] (const juce::File&) { loadRoutingScene(); }, routingSceneLines(),
                             [values] { for (auto& v : values) v.param->setIndex (0); },
                             [values, taken]
                             {
                                 return std::all_of (values.begin(), values.end(), [&] (const RoutedValue& v)
                                                     { return ! taken (v) || v.param->getIndex() == routedIndex; });
                             },
                             sections });
        }

        return all;
    }

    /** The text of a loader's file. */
    std::string textOf (const Loader& loader)
    {
        std::string text;

        for (const auto& line : loader.lines)
            text += line + "\n";

        return text;
    }

    bool loadedFileDashBranchBuildTrees()
    {
        if (mixerTree == nullptr)
            createTrees();

        return true;
    }

    /** Ticks the routing sections of a loader (letters of "IUSBAM"), or every one. */
    IoPresetSections tickRoutingSections (const char* letters = "IUSBAM")
    {
        const std::string all = "IUSBAM";
        IoPresetSections sections;

        for (size_t k = 0; k < all.size(); ++k)
        {
            sections.taken[k] = std::strchr (letters, all[k]) != nullptr;
            localTree->routing->recalscope[k]->setIndex (sections.taken[k] ? 1 : 0);
        }

        return sections;
    }
}

//==============================================================================
TEST (FileLineCheckTest, DecidesByTheNodeReachedAndTheParametersTheValuesFill)
{
    // A small tree of real nodes: root { a { p q } -x { r } b { s } }.
    Cnode root ("/", kindRoot, 0);
    auto* a = root.add<Cnode> ("a", kindGroup, 0);
    a->add<Cparam> ("p", 0, 0, 9);
    a->add<Cparam> ("q", 0, 0, 9);
    auto* dash = root.add<Cnode> ("-x", kindGroup, 0);
    auto* r = dash->add<Cparam> ("r", 0, 0, 9);
    auto* b = root.add<Cnode> ("b", kindGroup, 0);
    b->add<Cparam> ("s", 0, 0, 9);
    root.buildPaths();

    const struct { const char* line; Cnode* current; bool allowed; Cnode* next; } cases[] = {
        { "",                 &root, true,  &root },
        { "# a comment",      &root, true,  &root },
        { "/a/p 1",           &root, true,  &root },
        { "/a 1 2",           &root, true,  &root },
        { "/a",               &root, true,  a },        // a node line moves the current node
        { "/nothing 1",       &root, false, &root },    // a path that resolves nowhere
        { "/-x/r 1",          &root, false, &root },
        { "/-x",              &root, false, &root },    // a node line into a '-' branch
        { "/a/.-x/r 1",       &root, false, &root },    // a leading dot steps up without a '/'
        { ".-x/r 1",          a,     false, a },
        { ".-x",              a,     false, a },
        { "..-x/r 1",         a,     false, a },         // past the root: resolves nowhere
        { "r 1",              dash,  false, dash },      // below a '-' node, whatever the path
        { "/ 1 2",            &root, true,  &root },    // the values fill a's p and q only
        { "/ 1 2 3",          &root, false, &root },    // the third value would fill -x/r
        { "/a/. 1 2 3",       &root, false, &root },
        { "/b 1 2 3 4",       &root, true,  &root },
    };

    for (const auto& c : cases)
    {
        Cnode* next = nullptr;
        EXPECT_EQ (mayApplyFileLine (root, *c.current, c.line, (int32_t) std::strlen (c.line), next), c.allowed) << c.line;
        EXPECT_EQ (next, c.allowed ? c.next : c.current) << c.line;
    }

    // A text keeps the lawful lines and follows the node lines it keeps, never those it drops.
    const char text[] = "/-x\nr 5\n/a\np 3\n/a/.-x/r 7\nq 4\n";
    const auto kept = safeLines (root, text, (int32_t) std::strlen (text));
    EXPECT_EQ (std::string (kept.text.get(), (size_t) kept.length), "/a\np 3\nq 4\n");
    EXPECT_FALSE (r->isValid());
}

//==============================================================================
/** The real trees, an unstarted queue the test drains, scripted dialogs, the preset store and a
    folder of the test's own. */
class LoadedFileDashBranchTest : public ::testing::Test
{
protected:
    LoadedFileDashBranchTest()
    {
        queue.setMixerRoot (mixerTree);
        tickRoutingSections();
        queue.drain();
    }

    const bool treesBuilt = loadedFileDashBranchBuildTrees();
    TemporaryFolder folder { "dashbranch" };
    ScriptedDialogs dialogs;
    CmessageQueue queue { nullptr };
    ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
    Cpreset store;
    ScopedGlobal<Cpreset> installedStore { presetStore, &store };
};

TEST_F (LoadedFileDashBranchTest, NoSpellingThroughAnyLoaderChangesADashBranchAndTheLawfulLinesApply)
{
    // Values the crafted lines would change, so a change would show.
    mixerTree->prefs->mixerName->parseText ("Kept");
    mixerTree->snap->saveName->parseText ("Kept");
    mixerTree->action->initall->setIndex (0);
    queue.drain();

    int round = 0;

    for (const auto& loader : loaders())
    {
        SCOPED_TRACE (traceOf (loader));
        const auto sections = tickRoutingSections (loader.routingSections != nullptr ? loader.routingSections : "IUSBAM");
        localTree->chan->selidx->setIndex (loader.strip);
        loader.reset();
        queue.drain();

        const auto file = folder.get().getChildFile ("crafted" + juce::String (++round)).withFileExtension (loader.extension);
        const auto text = textOf (loader);
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        const auto before = dashbranches::valuesOf (*mixerTree);
        const auto outside = routingsections::valuesOutside (*mixerTree, sections);
        dialogs.scriptFiles ({ file });
        loader.load (file);
        queue.drain();

        EXPECT_EQ (dashbranches::valuesOf (*mixerTree), before);
        EXPECT_TRUE (loader.applied());
        EXPECT_TRUE (dialogs.getShown().empty());

        if (loader.routingSections != nullptr)
        {
            EXPECT_TRUE (sameLines (routingsections::valuesOutside (*mixerTree, sections), outside));
        }
    }

    EXPECT_STREQ (mixerTree->prefs->mixerName->getTextBuffer(), "Kept");
}

//==============================================================================
TEST (LoadedFileDashBranchLinkWindowTest, NoDatagramForADashBranchReachesTheMixer)
{
    LinkRig rig;
    ASSERT_TRUE (rig.startMixer());
    tickRoutingSections();
    rig.queue.drain();

    // What the rig's own set-up posted went by unsent; from here on every change is sent.
    osc::LinkState::connected = true;

    Cpreset store;
    ScopedGlobal<Cpreset> installedStore { presetStore, &store };
    TemporaryFolder folder ("dashbranchlink");
    int round = 0;

    // A fader no crafted line names; set, it is sent after everything posted before it.
    auto* marker = strip (ChannelIndex::firstBus).mix->fader;
    const std::string markerAddress = marker->path;
    int markerCount = 0;

    const auto sendMarker = [&]
    {
        marker->setIndex (++markerCount * 10);
        rig.queue.drain();
        return pumpUntil ([&] { return rig.mixer.countReceived (markerAddress) >= markerCount; }, 10000);
    };

    for (const auto& loader : loaders())
    {
        SCOPED_TRACE (traceOf (loader));
        const auto sections = tickRoutingSections (loader.routingSections != nullptr ? loader.routingSections : "IUSBAM");
        localTree->chan->selidx->setIndex (loader.strip);
        loader.reset();
        rig.queue.drain();

        const auto file = folder.get().getChildFile ("crafted" + juce::String (++round)).withFileExtension (loader.extension);
        const auto text = textOf (loader);
        ASSERT_TRUE (file.replaceWithData (text.data(), text.size()));

        // What the reset sent has arrived, before the load sends anything.
        ASSERT_TRUE (sendMarker());
        const auto sentBefore = rig.mixer.getReceived().size();

        rig.dialogs.scriptFiles ({ file });
        loader.load (file);
        rig.queue.drain();
        EXPECT_TRUE (loader.applied());
        ASSERT_TRUE (sendMarker());

        if (loader.routingSections == nullptr)
            continue;

        const auto received = rig.mixer.getReceived();

        for (auto d = received.begin() + (std::ptrdiff_t) sentBefore; d != received.end() && d->address != markerAddress; ++d)
        {
            if (carriesValues (*d))
            {
                EXPECT_TRUE (routingsections::inSections (d->address.c_str(), sections)) << d->address;
            }
        }
    }

    for (const auto& d : rig.mixer.getReceived())
    {
        const std::string bytes (d.bytes.begin(), d.bytes.end());
        EXPECT_EQ (bytes.find ("/-"), std::string::npos) << d.address;
    }
}
