#include "model/node/Node.h"
#include "model/node/NodeKinds.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace
{
    const char* const offOn[] = { "OFF", "ON" };
    const char* const colours[] = { "OFF", "RD", "GN", "YE" };

    /** One strip's worth of every parameter kind, a send, a parameter after it and a '-' branch. */
    Cnode& fuzzTree()
    {
        static const std::unique_ptr<Cnode> root = []
        {
            auto r = std::make_unique<Cnode> ("/", kindRoot, 0);
            auto* ch = r->add<Cnode> ("ch", kindGroup, 0);

            for (int n = 1; n <= 2; ++n)
            {
                auto* strip = ch->add<Cnode> (n, "%02d", kindInputStrip, n - 1);
                auto* config = strip->add<Cnode> ("config", kindStripConfig, n - 1);
                config->add<Cparam> ("name", 0, 12, Cparam::TextTag {});
                config->add<Cparam> ("icon", 1, 1, 74);
                config->add<Cparam> ("color", 2, 4, colours);
                config->add<Cparam> ("source", 3, 63, "%%%06b");

                auto* mix = strip->add<Cnode> ("mix", kindMix, n - 1);
                mix->add<Cparam> ("on", 0, 2, offOn);
                mix->add<Cparam> ("fader", 1, 0.0f, 0.0f, 1024, "#f");
                mix->add<Cparam> ("pan", 2, -100.0f, 100.0f, 101, "%+.0f");
                auto* send = mix->add<Cnode> (1, "%02d", kindSend, 0);
                send->add<Cparam> ("level", 0, 0.0f, 0.0f, 161, "#l");
                send->add<Cparam> ("freq", 1, 20.0f, 20000.0f, -201, "%.0kf");
                mix->add<Cparam> ("mono", 3, 2, offOn);
            }

            auto* prefs = r->add<Cnode> ("-prefs", kindPrefs, 0);
            prefs->add<Cparam> ("hold", 0);
            r->buildPaths();
            return r;
        }();

        return *root;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > (size_t) std::numeric_limits<int32_t>::max())
        return 0;

    auto& root = fuzzTree();
    auto* base = (size > 0 && (data[0] & 1) != 0) ? root.find ("ch/02") : &root;
    Cnode::applyText (base, reinterpret_cast<const char*> (data), (int32_t) size);

    // Writing back what was read must stay inside the buffer whatever the values became.
    static char buffer[4096];
    root.writeText (buffer, 0, 0, (int32_t) sizeof (buffer));
    return 0;
}
