/*
 * setDefaultState writes the default state into the mixer tree in three passes: the global rows,
 * then each strip's own rows and its sends, then the DCA, effects and head-amp rows. A row's
 * values are either a fixed text or the text a chooser builds for the place (strip, number, model
 * class); either text goes to Cnode::parseValuesText on the node found. It needs mixerTree to be
 * set. A path that finds no node, or a text that does not parse, trips a jassert in debug builds
 * and is skipped otherwise.
 */
#include "Settings.h"

#include "model/mixer/ChannelIndex.h"
#include "model/mixer/IoNodes.h"
#include "model/mixer/MixerTree.h"
#include "model/node/ParamTable.h"
#include "model/strips/StripTexts.h"

#include <cstdlib>
#include <string>

// The default state, as tables of TreeText values: each row names a node and the values of its
// parameters in ring order, so a default reads like a line of the settings file.

namespace
{
    /** Where a value is going: the strip (or -1), the send or output number (from 1), the class. */
    struct Place
    {
        // An index into root.channels, or -1 for global and unit rows.
        int32_t strip;
        // For node rows, the child's number; for send rows, the send index plus one; 0 for the
        // strip's own rows.
        int32_t number;
        // Read once per setDefaultState call. The choosers branch on classes 2 and 3, and class 1
        // where the USB outputs are set.
        int modelClass;
    };

    /** Values that depend on the place; used where a row's values are not the same everywhere. */
    using ValueChooser = std::string (*) (const Place&);

    //==============================================================================
    /** Values for the numbered children first..last of the node at path (its number is the
        child's name read as a number), or, with first 0, for the node itself. */
    struct NodeRow
    {
        // Looked up with root.find, without a leading slash.
        const char* path;
        int first;
        // Inclusive, so first 1 and last 6 covers children 1 through 6.
        int last;
        // Read only when chooser is null.
        const char* values;
        ValueChooser chooser = nullptr;
    };

    /** Values for the node at path below each strip in strips. */
    struct StripRow
    {
        // Tested with isPresent against the ChannelIndex strip index.
        Presence strips;
        const char* path;
        const char* values;
        ValueChooser chooser = nullptr;
    };

    /** Values for the node at path below each send in sends (numbers 1-10) of inputs and returns. */
    struct SendRow
    {
        // Send numbers start at 1, so presentFor (1, 10) covers sends 1 to 10.
        Presence sends;
        const char* path;
        const char* values;
        ValueChooser chooser = nullptr;
    };

    //==============================================================================
    using namespace ChannelIndex;

    // Each range ends one index before the first index of the next group, so the groups do not
    // overlap.
    constexpr Presence inputs = presentFor (firstInput, auxReturn - 1);
    constexpr Presence aux = presentFor (auxReturn, auxReturn);
    constexpr Presence fxReturns = presentFor (auxReturn + 1, firstBus - 1);
    constexpr Presence inputsAndReturns = inputs | aux | fxReturns;
    constexpr Presence buses = presentFor (firstBus, firstFxSend - 1);
    constexpr Presence fxSends = presentFor (firstFxSend, mainStrip - 1);
    constexpr Presence mainLR = presentFor (mainStrip, mainStrip);
    constexpr Presence allStrips = presentFor (0, stripCount - 1);
    // The strips that get gate, dyn and insert rows; inputs alone also get the gate rows.
    constexpr Presence withDynamics = inputs | buses | mainLR;
    constexpr Presence fourBandEq = inputsAndReturns;
    constexpr Presence sixBandEq = buses | mainLR;
    // Only sends 1, 3 and 5 get a pan value.
    constexpr Presence oddSends = presentFor (1, 1) | presentFor (3, 3) | presentFor (5, 5);

    //==============================================================================
    std::string inputSource (const Place& p)
    {
        // The smallest model has no inputs 13-16; those channels take the line input instead.
        if (p.modelClass == 3 && p.strip >= 12)
            return "L";

        // Safe to index by strip because only input strips use this chooser.
        return StripTexts::inputSources[p.strip];
    }

    std::string inputReturnSource (const Place& p)     { return StripTexts::usbReturns[p.strip]; }
    // The first FX return (strip auxReturn + 1) takes usbReturnPairs[0].
    std::string fxReturnSource (const Place& p)        { return StripTexts::usbReturnPairs[p.strip - (auxReturn + 1)]; }

    std::string busToMain (const Place& p)
    {
        // Bus number from 1. For example, class 2 with bus 5 gives ON, class 3 with bus 3 gives
        // ON, and every bus in class 1 gives OFF.
        const int bus = p.strip - firstBus + 1;
        const bool on = (p.modelClass == 3 && bus >= 3) || (p.modelClass == 2 && bus >= 5);
        return on ? "ON" : "OFF";
    }

    std::string sendTap (const Place& p)
    {
        const int send = p.number;

        // Checked first, so it wins over the FX-return rule. For example, in class 3 send 4 of an
        // FX return is GRP, while send 8 of any strip is POST.
        if ((p.modelClass == 3 && send >= 3 && send <= 6) || (p.modelClass == 2 && (send == 5 || send == 6)))
            return "GRP";

        if (isPresent (fxReturns, p.strip) || send >= 7)
            return "POST";

        return "POSTEQ";
    }

    std::string flatGraphicEq (const Place&)
    {
        std::string text;

        // One zero per graphic-EQ band, each followed by a blank, including a trailing blank.
        for (int band = 0; band < Cgeq::bandCount; ++band)
            text += "0 ";

        return text;
    }

    // Aux outputs 1-6 read OutputSources[26] to [31], each with tap POST.
    std::string auxOutput (const Place& p)      { return std::string (OutputSources[25 + p.number]) + " POST"; }
    // Braid output n takes OutputSources[n-1] with tap IN+M.
    std::string braidOutput (const Place& p)    { return std::string (OutputSources[p.number - 1]) + " IN+M"; }

    std::string usbOutput (const Place& p)
    {
        // Outside class 1 the first pair records the main mix.
        if (p.modelClass != 1 && p.number <= 2)
            return std::string (p.number == 1 ? "L" : "R") + " PREEQ";

        // In class 1, every USB output 1-18 goes here; in other classes, only outputs 3-18 do.
        return std::string (OutputSources[p.number - 1]) + " AIN";
    }

    //==============================================================================
    const NodeRow globalRows[] =
    {
        { "config/linkcfg",     0, 0, "ON ON ON ON" },
        { "config/solo",        0, 0, "0 LRAFL 0 PFL PFL -20 OFF OFF OFF OFF" },
        { "config/amixenable",  0, 0, "OFF OFF" },
        { "config/amixlock",    0, 0, "OFF OFF" },
        { "config/mute",        0, 0, "OFF OFF OFF OFF" },
        { "routing/main",       1, 1, "LR" },
        { "routing/main",       2, 2, "MON" },
        { "routing/aux",        1, 6, nullptr, auxOutput },
        { "routing/vesta",      1, 16, nullptr, braidOutput },
        { "routing/usb",        1, 18, nullptr, usbOutput },
        { "config/chlink",      0, 0, "OFF OFF OFF OFF OFF OFF OFF OFF" },
        { "config/buslink",     0, 0, "OFF OFF OFF" }
    };

    // Where two rows share a path (config/color, dyn, eq/1 to eq/4, mix/fader, mix/lr), their
    // strip sets do not overlap, so a strip gets at most one row per path. The main strip's dyn
    // line has one value fewer than the input line, with no SELF.
    const StripRow stripRows[] =
    {
        { allStrips,            "config/name",      "\"\"" },
        { inputs,               "config/color",     "0" },
        { aux,                  "config/color",     "1" },
        { fxReturns,            "config/color",     "2" },
        { buses,                "config/color",     "3" },
        { fxSends,              "config/color",     "4" },
        { mainLR,               "config/color",     "6" },
        { inputs,               "config/insrc",     nullptr, inputSource },
        { inputs,               "config/rtnsrc",    nullptr, inputReturnSource },
        { aux,                  "config/rtnsrc",    "U1718" },
        { fxReturns,            "config/rtnsrc",    nullptr, fxReturnSource },
        { inputsAndReturns,     "preamp/rtntrim",   "0" },
        { inputsAndReturns,     "preamp/rtnsw",     "OFF" },
        { inputs,               "preamp/invert",    "OFF" },
        { inputs,               "preamp/hpon",      "OFF" },
        { inputs,               "preamp/hpf",       "20" },
        // The key source is named by its text: a bare 0 would not parse and leave it as it was.
        { inputs,               "gate",             "OFF GATE -80 60 1 500 1000 SELF" },
        { inputs,               "gate/filter",      "OFF 3.0 1000" },
        { inputs | buses,       "dyn",              "OFF COMP PEAK LOG 0 3.0 1 0 10 10 150 100 SELF OFF" },
        { mainLR,               "dyn",              "OFF COMP PEAK LOG 0 3.0 1 0 10 10 150 100 OFF" },
        { withDynamics,         "dyn/filter",       "OFF 3.0 1000" },
        { withDynamics,         "insert/on",        "OFF" },
        { withDynamics,         "insert/sel",       "#0" },
        { allStrips & ~fxSends, "eq/on",            "ON" },
        { fourBandEq,           "eq/1",             "PEQ 125 0 2.0" },
        { fourBandEq,           "eq/2",             "PEQ 500 0 2.0" },
        { fourBandEq,           "eq/3",             "PEQ 2000 0 2.0" },
        { fourBandEq,           "eq/4",             "HShv 10000 0 2.0" },
        { sixBandEq,            "eq/mode",          "PEQ" },
        { sixBandEq,            "eq/1",             "LShv 80 0 2.0" },
        { sixBandEq,            "eq/2",             "PEQ 160 0 2.0" },
        { sixBandEq,            "eq/3",             "PEQ 500 0 2.0" },
        { sixBandEq,            "eq/4",             "PEQ 2000 0 2.0" },
        { sixBandEq,            "eq/5",             "PEQ 5000 0 2.0" },
        { sixBandEq,            "eq/6",             "HShv 10000 0 2.0" },
        { sixBandEq,            "geq",              nullptr, flatGraphicEq },
        { allStrips,            "mix/on",           "ON" },
        { inputs | aux | mainLR, "mix/fader",       "-oo" },
        { fxReturns | buses | fxSends, "mix/fader", "0" },
        { inputsAndReturns,     "mix/lr",           "ON" },
        { buses,                "mix/lr",           nullptr, busToMain },
        { allStrips & ~fxSends, "mix/pan",          "0" },
        { allStrips & ~mainLR,  "grp/dca",          "0" },
        { allStrips & ~mainLR,  "grp/mute",         "0" },
        { inputs,               "automix/group",    "#0" },
        { inputs,               "automix/weight",   "0" }
    };

    // Applied to every send of every strip that has a mix.
    const SendRow sendRows[] =
    {
        { presentFor (1, 10),   "level",    "-oo" },
        { presentFor (1, 10),   "grpon",    "OFF" },
        { presentFor (1, 10),   "tap",      nullptr, sendTap },
        { oddSends,             "pan",      "0" }
    };

    // Applied after all strips. Child numbers 1-16 of headamp take a gain and a switch; 17-24 take
    // a gain only.
    const NodeRow unitRows[] =
    {
        { "dca",        1, 4,  "ON 0 \"\" 8" },
        { "fx",         1, 1,  "VRM OFF 20 1.94 24 30 22 0.0 1.1 0.7 97 10k4 28 34" },
        { "fx",         2, 2,  "HALL OFF 20 1.57 60 5k74 25 0.0 83 7k2 0.95 25 50 30" },
        // "CLUB" is the reverb type's own default; an unknown text there would stop the line and
        // leave decay, damping, balance and mix unset.
        { "fx",         3, 3,  "MODD OFF 300 1 30.0 97 9k5 20 1.08 SER CLUB 5.0 5k6 +0 100" },
        { "fx",         4, 4,  "DIMC OFF ON ST OFF ON OFF ON OFF" },
        { "headamp",    1, 16, "0 OFF" },
        { "headamp",    17, 24, "0" }
    };

    //==============================================================================
    template <class Row>
    void applyRow (Cnode* node, const Row& row, const Place& place)
    {
        // Every path and value here is fixed, so one that does not apply is a typo in a table.
        jassert (node != nullptr);

        // Reached only in release builds, where the jassert above does nothing.
        if (node == nullptr)
            return;

        // The chooser wins over the fixed text. The text is held in a std::string so that c_str
        // stays valid while the values are parsed.
        const auto values = row.chooser != nullptr ? row.chooser (place) : std::string (row.values);
        const bool applied = Cnode::parseValuesText (node, values.c_str());
        jassert (applied);
        // The parse result is checked only by the jassert, so ignoreUnused keeps release builds
        // free of an unused-variable warning.
        juce::ignoreUnused (applied);
    }

    template <size_t count>
    void applyNodeRows (Croot& root, const NodeRow (&rows)[count], int modelClass)
    {
        for (auto& row : rows)
        {
            // One lookup per row. For numbered rows, the children of the found node are scanned
            // instead of being looked up by name.
            auto* node = root.find (row.path);

            if (row.first == 0)
            {
                // The node itself is set, so the place carries neither a strip nor a number.
                applyRow (node, row, { -1, 0, modelClass });
                continue;
            }

            jassert (node != nullptr);

            for (auto* child = node != nullptr ? node->getFirstChild() : nullptr; child != nullptr;
                 child = child->getNextSibling())
            {
                // atoi reads the child's name as a number, so "07" gives 7. A name with no leading
                // digits gives 0, which is below every first here, so that child is skipped.
                const int number = std::atoi (child->name);

                // For example, the two routing/main rows each pick one child, 1 for LR and 2 for
                // MON.
                if (number >= row.first && number <= row.last)
                    applyRow (child, row, { -1, number, modelClass });
            }
        }
    }

    void applyStripRows (Cchannel& strip, int32_t channelIndex, int modelClass)
    {
        for (auto& row : stripRows)
            if (isPresent (row.strips, channelIndex))
                applyRow (strip.find (row.path), row, { channelIndex, 0, modelClass });

        // A strip without a mix has no sends, so only its own rows apply.
        if (strip.mix == nullptr)
            return;

        // s counts from 0, while presence and Place use s + 1, so sends[0] is send 1.
        for (int32_t s = 0; s < strip.mix->sendCount; ++s)
            for (auto& row : sendRows)
                if (isPresent (row.sends, s + 1))
                    applyRow (strip.mix->sends[s]->find (row.path), row, { channelIndex, s + 1, modelClass });
    }
}

//==============================================================================
void setDefaultState()
{
    // Must be set before the call; the release build dereferences it without a check.
    jassert (mixerTree != nullptr);
    auto& root = *mixerTree;
    // Loaded once, so every chooser in this pass sees the same model class.
    const int modelClass = currentModelClass.load();

    applyNodeRows (root, globalRows, modelClass);

    // i is both the root.channels index and the index tested against each row's strip set.
    for (int32_t i = 0; i < stripCount; ++i)
        applyStripRows (*root.channels[i], i, modelClass);

    // Applied after the strip pass, with the same model class.
    applyNodeRows (root, unitRows, modelClass);
}
