// Arbitrary bytes as a received datagram: applyOscPacket must neither crash nor read outside
// the datagram, whatever the network delivers.

#include "model/queue/OscForms.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
    const char* const offOn[] = { "OFF", "ON" };
    const char* const threeWays[] = { "A", "B", "C" };

    /** One node of each shape the mixer tree has: leading parameters of every kind followed by an
        inner child, a text, an option, and a one-position parameter. */
    Cnode& testTree()
    {
        static Cnode root ("/", kindRoot, 0);
        static const bool built = []
        {
            auto* strip = root.add<Cnode> ("ch", kindGroup, 0)->add<Cnode> ("01", kindInputStrip, 0);
            auto* mix = strip->add<Cnode> ("mix", kindMix, 0);
            mix->add<Cparam> ("on", 1, 2, offOn);
            mix->add<Cparam> ("fader", 2, -90.0f, 10.0f, 1024, "#f");
            mix->add<Cparam> ("pan", 3, -100.0f, 100.0f, 101, "%+.0f");
            mix->add<Cparam> ("freq", 4, 20.0f, 20000.0f, -201, "%.0f");
            mix->add<Cnode> ("01", kindSend, 0)->add<Cparam> ("level", 1, -90.0f, 10.0f, 161, "#l");

            auto* config = strip->add<Cnode> ("config", kindStripConfig, 0);
            config->add<Cparam> ("name", 1, 12, Cparam::TextTag {});
            config->add<Cparam> ("source", 2, 3, threeWays);
            config->add<Cparam> ("gain", 3, -12, 12);
            config->add<Cparam> ("fixed", 4, 0.0f, 0.0f, 1, "%.0f");

            root.buildPaths();
            return true;
        }();

        (void) built;
        return root;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // A copy of exactly the input's length, so reading past it is caught.
    std::vector<char> datagram (data, data + size);
    applyOscPacket (testTree(), datagram.data(), (int32_t) datagram.size());
    return 0;
}
