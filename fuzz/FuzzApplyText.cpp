// Text jobs through the real change queue into the real trees, as scene and preset files, the
// settings and the mixer's node replies reach them: one line per turn, from the mixer root or a
// strip or effect unit, with the offline emulation reacting to every change (or, connected,
// without it). Writing the tree back as text must stay inside its buffer whatever the values
// became. A text that comes as a file's does (through the loaders' line check, and for a routing
// scene its filter as well) must leave every branch whose name begins with '-' as it was, and a
// routing scene everything outside the sections it is loaded with.

#include "FuzzInputs.h"

#include "tests/support/DashBranches.h"
#include "tests/support/RoutingSections.h"

#include "model/queue/FileLines.h"
#include "model/queue/LinkState.h"
#include "model/queue/TreeText.h"
#include "model/settings/IoPresetLines.h"

#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace
{
    struct Model : public fuzzinputs::Model
    {
        char written[settingsBufferSize];
    };

    /** Lives until the process ends: nothing is gained by tearing the trees down at exit. */
    Model& model()
    {
        static auto* const instance = new Model();
        return *instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size < 1 || size > (size_t) std::numeric_limits<int32_t>::max())
        return 0;

    auto& m = model();
    auto* base = fuzzinputs::textBaseOf (data[0]);
    osc::LinkState::connected = (data[0] & fuzzinputs::textWhileConnected) != 0;

    const bool fromFile = (data[0] & fuzzinputs::textFromFile) != 0;
    const bool routing = fromFile && (data[0] & fuzzinputs::textAsRoutingScene) != 0;
    const size_t textStart = routing ? 2 : 1;

    if (size < textStart)
        return 0;

    const auto sections = routing ? fuzzinputs::routingSectionsOf (data[1]) : IoPresetSections();

    // An owned copy of exactly the text's length, so reading past it is caught.
    auto length = (int32_t) (size - textStart);
    auto text = std::make_unique<char[]> ((size_t) length);
    std::memcpy (text.get(), data + textStart, (size_t) length);

    std::string dashBefore, outsideBefore;

    if (fromFile)
    {
        dashBefore = dashbranches::valuesOf (*mixerTree);

        if (routing)
            outsideBefore = routingsections::valuesOutside (*mixerTree, sections);

        // The routing filter copies the sources of whole config lines as it reads them.
        auto kept = routing ? ioPresetLines (*base, sections, text.get(), length)
                            : safeLines (*base, text.get(), length);
        text = std::move (kept.text);
        length = kept.length;
    }

    postTextJob (base, std::move (text), length);
    m.queue.drain();

    if (fromFile && dashbranches::valuesOf (*mixerTree) != dashBefore)
        __builtin_trap();

    // A routing scene changes the sources and outputs of its sections and nothing else.
    if (routing && routingsections::valuesOutside (*mixerTree, sections) != outsideBefore)
        __builtin_trap();

    base->writeText (m.written, 0, base->pathLength, (int32_t) sizeof (m.written));
    return 0;
}
