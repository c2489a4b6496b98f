/*
 * Tests how settings are saved, loaded, reset and defaulted, and how presets change the tree. The
 * tree is built once for the whole run by settingsTree(), and tests reach its parameters by path
 * text through paramAt, settingsValueAt and settingsSetValue. Each test's fixture points the
 * application-data folder at a fresh temporary folder, makes the global messageQueue point at its
 * own queue and sets model class 0 and the settings buffer; TearDown undoes these in reverse.
 * Model calls post changes into that queue, so tests drain it after each batch to keep it from
 * filling.
 */
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/BuiltinPresets.h"
#include "model/settings/Settings.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
    /** The program builds its trees once; so do the tests. */
    Croot& settingsTree()
    {
        // A function-local static is initialised once, on the first call, so createTrees runs once
        // however many tests call this.
        static const bool built = [] { createTrees(); return true; }();
        (void) built;
        // The root that createTrees left in mixerTree; every later call returns the same tree, so
        // values from one test remain for the next unless a test sets them.
        return *mixerTree;
    }

    Cparam* paramAt (const char* path)
    {
        auto* node = settingsTree().find (path);
        // Null when the path finds no node; otherwise whatever asParam gives for that node.
        return node != nullptr ? node->asParam() : nullptr;
    }

    std::string settingsValueAt (const char* path)
    {
        auto* param = paramAt (path);

        // Returns a text rather than failing here, so an EXPECT_EQ against the expected value
        // fails and its message names the missing path.
        if (param == nullptr)
            return std::string ("no parameter ") + path;

        // Formats pad some values to a width; the value is what matters here.
        char text[128] = {};
        // The buffer starts zeroed, so it ends in a terminator even if format writes nothing.
        param->format (text, sizeof (text));
        return juce::String (text).trim().toStdString();
    }

    void settingsSetValue (const char* path, const char* text)
    {
        auto* param = paramAt (path);
        // An ASSERT in a void helper returns only from this helper: the calling test goes on after
        // the failure is recorded.
        ASSERT_NE (param, nullptr) << path;
        ASSERT_TRUE (param->parseText (text)) << path << " " << text;
    }

    /** Moves every value that the settings file holds away from where it was (texts to "zz"), so a
        value the default state or a load leaves alone shows. */
    void scramble (Cnode& node)
    {
        for (auto* child = node.getFirstChild(); child != nullptr; child = child->getNextSibling())
        {
            // Branch names starting with '-' are skipped, except "-localprefs": "-prefs" keeps its
            // values, "-localprefs" is scrambled like the mixer branches.
            if (child->name[0] == '-' && std::string (child->name) != "-localprefs")
                continue;

            if (auto* param = child->asParam())
            {
                // Text parameters become "zz"; others step one index up, wrapping at the top. For
                // example, with minIndex 0 and maxIndex 3, index 1 becomes 2 and index 3 becomes
                // 0.
                if (param->getTextBuffer() != nullptr)
                    param->parseText ("zz");
                else
                    param->setIndex (param->getIndex() < param->maxIndex ? param->getIndex() + 1 : param->minIndex);
            }
            else
            {
                // Nodes that are not parameters are walked recursively, so every depth of the tree
                // is reached.
                scramble (*child);
            }
        }
    }

    juce::String settingsTextOf (const juce::File& file)
    {
        return file.loadFileAsString();
    }

    /** Writes the bytes as given (replaceWithText would change the line ends). */
    bool writeFile (const juce::File& file, const char* text)
    {
        // strlen sets the length, so the text ends at its first NUL; CR LF pairs are written
        // unchanged.
        return file.replaceWithData (text, std::strlen (text));
    }

    //==============================================================================
    /** A temporary application-data folder, a real queue to take the changes, and the tree. */
    class Settings : public ::testing::Test
    {
    protected:
        // Runs before each test; the order of steps matters, as the steps below depend on the tree
        // and queue being in place.
        void SetUp() override
        {
            settingsTree();
            // Set before anything that changes the tree, so model posts land in this fixture's
            // queue.
            messageQueue = &queue;
            ASSERT_TRUE (folder.isDirectory());
            // Every settings path now resolves inside the temporary folder, not the user's real
            // one.
            AppDataFolder::overrideUserFolder (folder);
            currentModelClass = 0;
            // Called without a size here; TearDown passes settingsBufferSize explicitly, undoing a
            // test that shrank the buffer.
            allocSettingsBuffer();
        }

        void TearDown() override
        {
            // Drained before the global pointer is cleared, so the queue ends empty.
            queue.drain();
            messageQueue = nullptr;
            // An empty File clears the override.
            AppDataFolder::overrideUserFolder ({});
            currentModelClass = 0;
            allocSettingsBuffer (settingsBufferSize);
        }

        // The settings file's place under the user folder, in its own subfolder; the file itself
        // need not exist yet.
        juce::File settingsFile() const { return folder.getChildFile ("Sonder-Edit/SonderEdit.init"); }

        void scrambleTree()
        {
            scramble (settingsTree());
            // Drained because scrambling posts one change per moved value.
            queue.drain();
        }

        /** Loads, keeping the queue from filling up. */
        bool load()
        {
            const bool loaded = loadSettings();
            queue.drain();
            return loaded;
        }

        // The fixture's own queue, given nullptr at construction.
        CmessageQueue queue { nullptr };
        TemporaryFolder temporary { "settings" };
        // Declared after temporary, so this reference binds to a TemporaryFolder that is already
        // constructed; members are initialised in declaration order.
        const juce::File& folder = temporary.get();
    };
}

//==============================================================================
TEST_F (Settings, FirstStartWritesTheDefaultsAndASecondStartReadsThemBack)
{
    ASSERT_FALSE (settingsFile().exists());
    // With no file present startModel returns true; the second start below, with the file in
    // place, returns false.
    EXPECT_TRUE (startModel());
    queue.drain();

    ASSERT_TRUE (settingsFile().existsAsFile());
    EXPECT_EQ (getSettingsFile(), settingsFile());
    const auto firstText = settingsTextOf (settingsFile());
    // The file opens with a mixer line, before any preference line.
    EXPECT_TRUE (firstText.startsWith ("config/chlink "));

    // Written beside the file and renamed: nothing else is left in the folder.
    EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Every line that was written reads back.
    EXPECT_TRUE (applyTextFile (settingsFile()));

    // Scrambled so the second start's load must restore every value the file holds.
    scrambleTree();
    EXPECT_FALSE (startModel());
    queue.drain();
    ASSERT_TRUE (saveSettings());
    // The same text again means the load restored each saved value and that saving the same state
    // gives the same bytes.
    EXPECT_EQ (settingsTextOf (settingsFile()), firstText);
}

TEST_F (Settings, StartPostsTheNameAndColourOfEveryStrip)
{
    ASSERT_TRUE (startModel());
    queue.drain();

    // The second start changes nothing, so only the explicit posts come out.
    startModel();
    std::vector<void*> posted;
    ChangeEntry entry;

    // Collects every entry the second start posted; each entry's data is compared with parameter
    // addresses below.
    while (queue.pop (entry))
        posted.push_back (entry.data);

    for (auto* strip : settingsTree().channels)
    {
        // The entry carries the address of the posted parameter, so a match means this strip's
        // name was posted.
        EXPECT_NE (std::find (posted.begin(), posted.end(), strip->config->name), posted.end()) << strip->path;
        EXPECT_NE (std::find (posted.begin(), posted.end(), strip->config->color), posted.end()) << strip->path;
    }
}

TEST_F (Settings, FileHoldsTheMixerTreeThenTheLocalPreferencesAndNoOtherBranch)
{
    // Marker values in branches the file must leave out; the check below looks for their common
    // prefix "MARKER47".
    settingsSetValue ("-prefs/ap/key", "APMARKER4711");
    settingsSetValue ("-prefs/is/key", "ISMARKER4712");
    ASSERT_TRUE (startModel());

    juce::StringArray lines;
    lines.addLines (settingsTextOf (settingsFile()));
    lines.removeEmptyStrings();
    // Stays -1 until the first "-localprefs" line is met.
    int firstLocal = -1;

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];

        for (auto* branch : { "-prefs", "-stat", "-snap", "-action" })
            EXPECT_FALSE (line.startsWith (branch)) << line;

        if (line.startsWith ("-localprefs") && firstLocal < 0)
            firstLocal = i;

        // From the first preference line on, every line must be a preference line, so the
        // preferences come last in the file.
        if (firstLocal >= 0)
        {
            EXPECT_TRUE (line.startsWith ("-localprefs")) << "mixer line after the preferences: " << line;
        }

        EXPECT_FALSE (line.contains ("MARKER47")) << line;
    }

    // Greater than 0 means preferences exist and at least one mixer line comes before them.
    EXPECT_GT (firstLocal, 0);
}

//==============================================================================
TEST_F (Settings, DefaultStateSetsEveryListedValue)
{
    // Class N is bit 1 << N, so 0xf holds all four classes.
    constexpr int anyClass = 0xf;
    constexpr int class0 = 1, class1 = 2, class2 = 4, class3 = 8;

    // classes is the set of model classes a row applies to; a path may appear in several rows with
    // different classes and values.
    struct Case { int classes; const char* path; const char* expected; };
    const Case cases[] =
    {
        // Link configuration, solo bus, automix and mute groups
        { anyClass, "config/linkcfg/preamp", "ON" },
        { anyClass, "config/linkcfg/eq", "ON" },
        { anyClass, "config/linkcfg/dyn", "ON" },
        { anyClass, "config/linkcfg/fdrmute", "ON" },
        { anyClass, "config/solo/level", "0.0" },
        { anyClass, "config/solo/source", "LRAFL" },
        { anyClass, "config/solo/sourcetrim", "0.0" },
        { anyClass, "config/solo/chmode", "PFL" },
        { anyClass, "config/solo/busmode", "PFL" },
        { anyClass, "config/solo/dimatt", "-20" },
        { anyClass, "config/solo/dim", "OFF" },
        { anyClass, "config/solo/mono", "OFF" },
        { anyClass, "config/solo/mute", "OFF" },
        { anyClass, "config/solo/dimpfl", "OFF" },
        { anyClass, "config/amixenable/X", "OFF" },
        { anyClass, "config/amixenable/Y", "OFF" },
        { anyClass, "config/amixlock/X", "OFF" },
        { anyClass, "config/amixlock/Y", "OFF" },
        { anyClass, "config/mute/1", "OFF" },
        { anyClass, "config/mute/4", "OFF" },

        // Outputs
        { anyClass, "routing/main/01/src", "LR" },
        { anyClass, "routing/main/02/src", "MON" },
        { anyClass, "routing/aux/01/src", "Bus1" },
        { anyClass, "routing/aux/06/src", "Bus6" },
        { anyClass, "routing/aux/03/pos", "POST" },
        { anyClass, "routing/vesta/01/src", "Ch01" },
        { anyClass, "routing/vesta/16/src", "Ch16" },
        { anyClass, "routing/vesta/09/pos", "IN+M" },
        { class1, "routing/usb/01/src", "Ch01" },
        { class1, "routing/usb/01/pos", "AIN" },
        { class1, "routing/usb/02/src", "Ch02" },
        { class1, "routing/usb/02/pos", "AIN" },
        { class0 | class2 | class3, "routing/usb/01/src", "L" },
        { class0 | class2 | class3, "routing/usb/01/pos", "PREEQ" },
        { class0 | class2 | class3, "routing/usb/02/src", "R" },
        { class0 | class2 | class3, "routing/usb/02/pos", "PREEQ" },
        { anyClass, "routing/usb/03/src", "Ch03" },
        { anyClass, "routing/usb/03/pos", "AIN" },
        { anyClass, "routing/usb/16/src", "Ch16" },
        { anyClass, "routing/usb/17/src", "AuxL" },
        { anyClass, "routing/usb/18/src", "AuxR" },
        { anyClass, "routing/usb/18/pos", "AIN" },

        // Stereo links and strip configuration
        { anyClass, "config/chlink/1-2", "OFF" },
        { anyClass, "config/chlink/15-16", "OFF" },
        { anyClass, "config/buslink/1-2", "OFF" },
        { anyClass, "config/buslink/5-6", "OFF" },
        { anyClass, "ch/01/config/name", "" },
        { anyClass, "lr/config/name", "" },
        { anyClass, "ch/01/config/color", "0" },
        { anyClass, "ch/16/config/color", "0" },
        { anyClass, "rtn/aux/config/color", "1" },
        { anyClass, "rtn/1/config/color", "2" },
        { anyClass, "rtn/4/config/color", "2" },
        { anyClass, "bus/1/config/color", "3" },
        { anyClass, "bus/6/config/color", "3" },
        { anyClass, "fxsend/1/config/color", "4" },
        { anyClass, "fxsend/4/config/color", "4" },
        { anyClass, "lr/config/color", "6" },
        { anyClass, "ch/01/config/insrc", "In01" },
        { anyClass, "ch/12/config/insrc", "In12" },
        { class0 | class1 | class2, "ch/13/config/insrc", "In13" },
        { class0 | class1 | class2, "ch/16/config/insrc", "In16" },
        { class3, "ch/13/config/insrc", "L" },
        { class3, "ch/16/config/insrc", "L" },
        { anyClass, "ch/01/config/rtnsrc", "U01" },
        { anyClass, "ch/16/config/rtnsrc", "U16" },
        { anyClass, "rtn/aux/config/rtnsrc", "U1718" },
        { anyClass, "rtn/1/config/rtnsrc", "U0102" },
        { anyClass, "rtn/2/config/rtnsrc", "U0304" },
        { anyClass, "rtn/3/config/rtnsrc", "U0506" },
        { anyClass, "rtn/4/config/rtnsrc", "U0708" },

        // Preamps
        { anyClass, "ch/01/preamp/rtntrim", "+0.0" },
        { anyClass, "rtn/4/preamp/rtntrim", "+0.0" },
        { anyClass, "ch/16/preamp/rtnsw", "OFF" },
        { anyClass, "rtn/aux/preamp/rtnsw", "OFF" },
        { anyClass, "ch/01/preamp/invert", "OFF" },
        { anyClass, "ch/01/preamp/hpon", "OFF" },
        { anyClass, "ch/16/preamp/hpf", "20" },

        // Gate and dynamics
        { anyClass, "ch/01/gate/on", "OFF" },
        { anyClass, "ch/01/gate/mode", "GATE" },
        { anyClass, "ch/01/gate/thr", "-80.0" },
        { anyClass, "ch/01/gate/range", "60.0" },
        { anyClass, "ch/01/gate/attack", "1" },
        { anyClass, "ch/01/gate/hold", "502" },
        { anyClass, "ch/01/gate/release", "983" },
        { anyClass, "ch/16/gate/keysrc", "SELF" },
        { anyClass, "ch/16/gate/filter/on", "OFF" },
        { anyClass, "ch/16/gate/filter/type", "3.0" },
        { anyClass, "ch/16/gate/filter/f", "990.9" },
        { anyClass, "ch/01/dyn/on", "OFF" },
        { anyClass, "ch/01/dyn/mode", "COMP" },
        { anyClass, "ch/01/dyn/det", "PEAK" },
        { anyClass, "ch/01/dyn/env", "LOG" },
        { anyClass, "ch/01/dyn/thr", "0.0" },
        { anyClass, "ch/01/dyn/ratio", "3.0" },
        { anyClass, "ch/01/dyn/knee", "1" },
        { anyClass, "ch/01/dyn/mgain", "0.00" },
        { anyClass, "ch/01/dyn/attack", "10" },
        { anyClass, "ch/01/dyn/hold", "10.0" },
        { anyClass, "ch/01/dyn/release", "151" },
        { anyClass, "ch/01/dyn/mix", "100" },
        { anyClass, "ch/01/dyn/keysrc", "SELF" },
        { anyClass, "ch/01/dyn/auto", "OFF" },
        { anyClass, "bus/6/dyn/keysrc", "SELF" },
        { anyClass, "bus/6/dyn/auto", "OFF" },
        { anyClass, "lr/dyn/release", "151" },
        { anyClass, "lr/dyn/auto", "OFF" },
        { anyClass, "ch/01/dyn/filter/on", "OFF" },
        { anyClass, "bus/1/dyn/filter/type", "3.0" },
        { anyClass, "lr/dyn/filter/f", "990.9" },
        { anyClass, "ch/01/insert/on", "OFF" },
        { anyClass, "ch/01/insert/sel", "OFF" },
        { anyClass, "bus/6/insert/sel", "OFF" },
        { anyClass, "lr/insert/on", "OFF" },
        { anyClass, "lr/insert/sel", "OFF" },

        // Equalisers
        { anyClass, "ch/01/eq/on", "ON" },
        { anyClass, "rtn/4/eq/on", "ON" },
        { anyClass, "bus/1/eq/on", "ON" },
        { anyClass, "lr/eq/on", "ON" },
        { anyClass, "ch/01/eq/1/type", "PEQ" },
        { anyClass, "ch/01/eq/1/f", "124.7" },
        { anyClass, "ch/01/eq/1/g", "+0.00" },
        { anyClass, "ch/01/eq/1/q", "2.0" },
        { anyClass, "ch/01/eq/2/f", "496.6" },
        { anyClass, "ch/01/eq/3/type", "PEQ" },
        { anyClass, "ch/01/eq/3/f", "1k97" },
        { anyClass, "rtn/aux/eq/4/type", "HShv" },
        { anyClass, "rtn/aux/eq/4/f", "10k02" },
        { anyClass, "rtn/aux/eq/4/q", "2.0" },
        { anyClass, "bus/1/eq/mode", "PEQ" },
        { anyClass, "lr/eq/mode", "PEQ" },
        { anyClass, "bus/1/eq/1/type", "LShv" },
        { anyClass, "bus/1/eq/1/f", "79.6" },
        { anyClass, "bus/1/eq/2/type", "PEQ" },
        { anyClass, "bus/1/eq/2/f", "158.9" },
        { anyClass, "bus/6/eq/3/f", "496.6" },
        { anyClass, "bus/6/eq/4/f", "1k97" },
        { anyClass, "lr/eq/5/type", "PEQ" },
        { anyClass, "lr/eq/5/f", "5k02" },
        { anyClass, "lr/eq/6/type", "HShv" },
        { anyClass, "lr/eq/6/f", "10k02" },
        { anyClass, "lr/eq/6/g", "+0.00" },
        { anyClass, "lr/eq/6/q", "2.0" },
        { anyClass, "bus/1/geq/20", "0.0" },
        { anyClass, "lr/geq/1k", "0.0" },
        { anyClass, "lr/geq/20k", "0.0" },

        // Mix
        { anyClass, "ch/01/mix/on", "ON" },
        { anyClass, "fxsend/4/mix/on", "ON" },
        { anyClass, "lr/mix/on", "ON" },
        { anyClass, "ch/16/mix/fader", "-oo" },
        { anyClass, "rtn/aux/mix/fader", "-oo" },
        { anyClass, "lr/mix/fader", "-oo" },
        { anyClass, "rtn/1/mix/fader", "0.0" },
        { anyClass, "bus/1/mix/fader", "0.0" },
        { anyClass, "fxsend/1/mix/fader", "0.0" },
        { anyClass, "ch/01/mix/lr", "ON" },
        { anyClass, "rtn/aux/mix/lr", "ON" },
        { anyClass, "rtn/4/mix/lr", "ON" },
        { class0 | class1, "bus/3/mix/lr", "OFF" },
        { class0 | class1 | class2, "bus/4/mix/lr", "OFF" },
        { anyClass, "bus/2/mix/lr", "OFF" },
        { class2 | class3, "bus/5/mix/lr", "ON" },
        { class2 | class3, "bus/6/mix/lr", "ON" },
        { class0 | class1, "bus/6/mix/lr", "OFF" },
        { class3, "bus/3/mix/lr", "ON" },
        { class3, "bus/4/mix/lr", "ON" },
        { anyClass, "ch/01/mix/pan", "+0" },
        { anyClass, "rtn/4/mix/pan", "+0" },
        { anyClass, "bus/6/mix/pan", "+0" },
        { anyClass, "lr/mix/pan", "+0" },

        // Sends of inputs and returns
        { anyClass, "ch/01/mix/01/level", "-oo" },
        { anyClass, "rtn/4/mix/10/level", "-oo" },
        { anyClass, "ch/01/mix/01/grpon", "OFF" },
        { anyClass, "rtn/aux/mix/08/grpon", "OFF" },
        { anyClass, "ch/01/mix/01/pan", "+0" },
        { anyClass, "ch/16/mix/03/pan", "+0" },
        { anyClass, "rtn/aux/mix/05/pan", "+0" },
        { anyClass, "ch/01/mix/01/tap", "POSTEQ" },
        { anyClass, "rtn/aux/mix/02/tap", "POSTEQ" },
        { anyClass, "ch/01/mix/07/tap", "POST" },
        { anyClass, "ch/16/mix/10/tap", "POST" },
        { class0 | class1 | class2, "rtn/1/mix/01/tap", "POST" },
        { anyClass, "rtn/4/mix/02/tap", "POST" },
        { class0 | class1, "ch/01/mix/05/tap", "POSTEQ" },
        { class0 | class1, "rtn/aux/mix/06/tap", "POSTEQ" },
        { class2, "ch/01/mix/04/tap", "POSTEQ" },
        { class2, "ch/01/mix/05/tap", "GRP" },
        { class2, "rtn/4/mix/06/tap", "GRP" },
        { class3, "ch/01/mix/03/tap", "GRP" },
        { class3, "rtn/aux/mix/06/tap", "GRP" },
        { class3, "rtn/1/mix/04/tap", "GRP" },
        { class3, "rtn/1/mix/02/tap", "POST" },

        // Group maps, automix
        { anyClass, "ch/01/grp/dca", "%0000" },
        { anyClass, "fxsend/4/grp/mute", "%0000" },
        { anyClass, "bus/1/grp/mute", "%0000" },
        { anyClass, "ch/16/automix/group", "OFF" },
        { anyClass, "ch/16/automix/weight", "+0.0" },

        // DCAs, effect units, headamps
        { anyClass, "dca/1/on", "ON" },
        { anyClass, "dca/4/fader", "0.0" },
        { anyClass, "dca/2/config/name", "" },
        { anyClass, "dca/3/config/color", "8" },
        { anyClass, "fx/1/type", "VRM" },
        { anyClass, "fx/1/insert", "OFF" },
        { anyClass, "fx/1/par/01", "20" },
        { anyClass, "fx/1/par/12", "34" },
        { anyClass, "fx/2/type", "HALL" },
        { anyClass, "fx/2/par/04", "5k74" },
        { anyClass, "fx/2/par/12", "30" },
        { anyClass, "fx/3/type", "MODD" },
        { anyClass, "fx/3/par/02", "1" },
        { anyClass, "fx/3/par/08", "SER" },
        { anyClass, "fx/3/par/09", "CLUB" },
        { anyClass, "fx/3/par/10", "5.0" },
        { anyClass, "fx/3/par/13", "100" },
        { anyClass, "fx/4/type", "DIMC" },
        { anyClass, "fx/4/insert", "OFF" },
        { anyClass, "fx/4/par/01", "ON" },
        { anyClass, "fx/4/par/02", "ST" },
        { anyClass, "fx/4/par/07", "OFF" },
        { anyClass, "headamp/01/gain", "+0.0" },
        { anyClass, "headamp/16/phantom", "OFF" },
        { anyClass, "headamp/17/gain", "+0.0" },
        { anyClass, "headamp/24/gain", "+0.0" }
    };

    // Only classes 0 to 3 exist in the masks above.
    for (int modelClass = 0; modelClass < 4; ++modelClass)
    {
        SCOPED_TRACE ("model class " + std::to_string (modelClass));
        // Scrambled anew per class, so a value setDefaultState does not set cannot pass on what
        // the previous class left.
        scrambleTree();
        // Set before setDefaultState, which picks class-dependent values from it.
        currentModelClass = modelClass;
        setDefaultState();
        queue.drain();

        for (auto& c : cases)
        {
            // A row is checked only for classes in its mask. For class0 | class2 | class3 = 13
            // (binary 1101), class 1 gives 13 >> 1 = 6, odd bit 0, skipped; class 2 gives 3,
            // checked.
            if ((c.classes >> modelClass) & 1)
            {
                EXPECT_EQ (settingsValueAt (c.path), c.expected) << c.path;
            }
        }
    }
}

TEST_F (Settings, DefaultsOfEveryStripAreSetAlikeAcrossItsGroup)
{
    // The table above samples the first and last strip of each group; here every strip of a
    // group must agree with its first one on the values that do not depend on the channel.
    scrambleTree();
    setDefaultState();
    queue.drain();

    char firstText[8192] = {};
    char otherText[8192] = {};
    // Index ranges into channels, each compared with its first index; index 16 is in no group.
    const int groups[][2] = { { 0, 15 }, { 17, 20 }, { 21, 26 }, { 27, 30 } };

    for (auto& group : groups)
    {
        for (int i = group[0] + 1; i <= group[1]; ++i)
        {
            for (auto* section : { "preamp", "gate", "dyn", "insert", "eq", "geq", "mix", "grp", "automix" })
            {
                auto* first = settingsTree().channels[group[0]]->find (section);
                auto* other = settingsTree().channels[i]->find (section);

                // A section the first strip lacks is not compared; one the first strip has must
                // exist on every other strip of the group.
                if (first == nullptr)
                    continue;

                ASSERT_NE (other, nullptr);
                const auto firstLength = first->writeText (firstText, 0, first->pathLength, sizeof (firstText));
                const auto otherLength = other->writeText (otherText, 0, other->pathLength, sizeof (otherText));
                // Compares the texts writeText produced, each cut to the length it returned.
                EXPECT_EQ (std::string (firstText, (size_t) firstLength), std::string (otherText, (size_t) otherLength))
                    << settingsTree().channels[i]->path << " " << section;
            }
        }
    }
}

//==============================================================================
TEST_F (Settings, HandEditedFileAppliesItsGoodLinesAndSkipsTheBadOnes)
{
    // Preset so a partly applied bad line for ch/02 would show in either value.
    settingsSetValue ("ch/02/mix/on", "ON");
    settingsSetValue ("ch/02/mix/fader", "-oo");

    // CR LF line ends, as an editor on another system might leave them.
    const char* text = "ch/01/config \"Kick drum\" 5\r\n"
                       "nosuch/node 1 2 3\r\n"
                       "ch/02/mix MAYBE -10.0\r\n"
                       "# a comment\r\n"
                       "\r\n"
                       "ch/03/mix ON -10.0\r\n";
    // create makes the subfolder as well as an empty file.
    ASSERT_TRUE (settingsFile().create());
    ASSERT_TRUE (writeFile (settingsFile(), text));

    // The load succeeds although two lines are bad: good lines apply, the unknown path and the
    // line with "MAYBE" are skipped.
    EXPECT_TRUE (load());
    EXPECT_EQ (settingsValueAt ("ch/01/config/name"), "Kick drum");
    EXPECT_EQ (settingsValueAt ("ch/01/config/color"), "5");
    // The "MAYBE" line changes neither value, not even its valid fader level, so a line with one
    // bad value applies none of it.
    EXPECT_EQ (settingsValueAt ("ch/02/mix/on"), "ON");
    EXPECT_EQ (settingsValueAt ("ch/02/mix/fader"), "-oo");
    EXPECT_EQ (settingsValueAt ("ch/03/mix/fader"), "-10.0");

    // Returns false for this file, which holds bad lines, and for a file that does not exist.
    EXPECT_FALSE (applyTextFile (settingsFile()));
    EXPECT_FALSE (applyTextFile (folder.getChildFile ("missing.init")));
}

TEST_F (Settings, UnusableFileGivesTheDefaultState)
{
    // replaced tells whether a defaults file took the unusable file's place.
    struct Case { const char* name; std::function<void (const juce::File&)> make; bool replaced; };
    const Case cases[] =
    {
        { "a folder", [] (const juce::File& f) { f.getChildFile ("inside").create(); }, false },
        { "an empty file", [] (const juce::File& f) { f.create(); }, true },
        { "blank lines only", [] (const juce::File& f) { writeFile (f, "\n  \n\t\n"); }, true },
        { "an unreadable file", [] (const juce::File& f) { writeFile (f, "ch/01/mix ON 0\n");
                                                           ::chmod (f.getFullPathName().toRawUTF8(), 0); }, true }
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from an empty folder, free of the previous case's file.
        settingsFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        c.make (settingsFile());

        // If the file opens despite mode 0, the mode is set back and the case skipped.
        if (std::string (c.name) == "an unreadable file" && juce::FileInputStream (settingsFile()).openedOk())
        {
            ::chmod (settingsFile().getFullPathName().toRawUTF8(), 0600);
            continue;   // the permission does not keep this user out (root)
        }

        // Set to 0 so the default "-oo" afterwards shows the defaults were applied.
        settingsSetValue ("ch/01/mix/fader", "0");
        EXPECT_FALSE (load());
        EXPECT_EQ (settingsValueAt ("ch/01/mix/fader"), "-oo");

        if (c.replaced)
        {
            // A new file with the defaults took its place.
            settingsSetValue ("ch/01/mix/fader", "0");
            // This load succeeds only if a file holding the defaults was written in the bad file's
            // place.
            EXPECT_TRUE (load());
            EXPECT_EQ (settingsValueAt ("ch/01/mix/fader"), "-oo");
        }
        else
        {
            // A folder at the settings' place is left as it was, with its content.
            EXPECT_TRUE (settingsFile().getChildFile ("inside").existsAsFile());
        }
    }
}

TEST_F (Settings, NoApplicationDataFolderReadsAndWritesNothing)
{
    const juce::File rootFolder ("/");
    AppDataFolder::overrideUserFolder (rootFolder);
    // Recorded so the last check asks only that nothing changed, whether the folder existed or
    // not.
    const bool existedBefore = rootFolder.getChildFile ("Sonder-Edit").exists();

    // With this user folder, getSettingsFile gives an empty File, and both load and save below
    // fail.
    EXPECT_EQ (getSettingsFile(), juce::File());
    settingsSetValue ("ch/01/mix/fader", "0");
    EXPECT_FALSE (load());
    EXPECT_EQ (settingsValueAt ("ch/01/mix/fader"), "-oo");
    EXPECT_FALSE (saveSettings());
    EXPECT_EQ (rootFolder.getChildFile ("Sonder-Edit").exists(), existedBefore);
}

TEST_F (Settings, SaveThatDoesNotFitIsRefusedAndKeepsThePreviousFile)
{
    ASSERT_TRUE (saveSettings());
    // The size of a complete file, mixer lines and preferences.
    const auto wholeLength = (int32_t) settingsFile().getSize();
    std::vector<char> mixerText ((size_t) settingsBufferSize);
    // The tree's text on its own, used to size a buffer that holds the mixer lines but not all
    // that follows.
    const auto mixerLength = settingsTree().writeText (mixerText.data(), 0, 1, settingsBufferSize);
    ASSERT_LT (mixerLength, wholeLength);

    // Too small for the mixer lines; room for the mixer lines but not all the preferences.
    for (const int32_t capacity : { 4096, mixerLength + 600 })
    {
        SCOPED_TRACE (capacity);
        // Rewritten per case so the check below shows the failed save left this exact text.
        ASSERT_TRUE (writeFile (settingsFile(), "previous settings\n"));
        allocSettingsBuffer (capacity);

        EXPECT_FALSE (saveSettings());
        EXPECT_EQ (settingsTextOf (settingsFile()), juce::String ("previous settings\n"));
        // Only the settings file remains, so a refused save leaves no temporary file behind.
        EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }

    // Back at full size, a save must succeed and give the complete file's length again.
    allocSettingsBuffer (settingsBufferSize);
    EXPECT_TRUE (saveSettings());
    EXPECT_EQ ((int32_t) settingsFile().getSize(), wholeLength);
}

TEST_F (Settings, ResetSetsTheDefaultsAndSavesThem)
{
    settingsSetValue ("ch/05/mix/fader", "0");
    resetSettings();
    queue.drain();

    // resetSettings set the default "-oo" over the 0 set before it.
    EXPECT_EQ (settingsValueAt ("ch/05/mix/fader"), "-oo");

    // The file holds the defaults: loading it undoes a later change.
    settingsSetValue ("ch/05/mix/fader", "0");
    // The load restores "-oo", so resetSettings also saved the defaults.
    EXPECT_TRUE (load());
    EXPECT_EQ (settingsValueAt ("ch/05/mix/fader"), "-oo");
}

//==============================================================================
TEST_F (Settings, FourBandEqResetOnARealSixBandStripChangesBandsOneToFourOnly)
{
    setDefaultState();
    // GEQ mode and a gain of 5 on all six bands, so bands the preset leaves alone keep "+5.00".
    settingsSetValue ("bus/2/eq/mode", "GEQ");

    for (auto* band : { "1", "2", "3", "4", "5", "6" })
        settingsSetValue (("bus/2/eq/" + std::string (band) + "/g").c_str(), "5");

    queue.drain();
    // Index 1 is the strip whose values are read back under bus/2; the 4 is the band count in the
    // test's name.
    applyEqPreset (*settingsTree().busStrips[1], 4);

    EXPECT_EQ (settingsValueAt ("bus/2/eq/1/type"), "PEQ");
    EXPECT_EQ (settingsValueAt ("bus/2/eq/1/f"), "124.7");
    EXPECT_EQ (settingsValueAt ("bus/2/eq/4/type"), "HShv");
    EXPECT_EQ (settingsValueAt ("bus/2/eq/4/g"), "+0.00");
    EXPECT_EQ (settingsValueAt ("bus/2/eq/5/g"), "+5.00");
    EXPECT_EQ (settingsValueAt ("bus/2/eq/6/g"), "+5.00");
    EXPECT_EQ (settingsValueAt ("bus/2/eq/6/type"), "HShv");
    // The preset keeps the mode set before it.
    EXPECT_EQ (settingsValueAt ("bus/2/eq/mode"), "GEQ");
}

TEST_F (Settings, PresetAppliedTwiceToTheRealTreePostsNothingTheSecondTime)
{
    setDefaultState();
    queue.drain();

    applyBuiltinRoutingPreset (settingsTree(), 2, 3);
    ChangeEntry entry;
    // The first apply changes values and so posts entries.
    EXPECT_TRUE (queue.hasEntries());
    queue.drain();

    applyBuiltinRoutingPreset (settingsTree(), 2, 3);
    // The values already match, so the second apply posts nothing; entry is declared only for this
    // pop.
    EXPECT_FALSE (queue.pop (entry));
}
