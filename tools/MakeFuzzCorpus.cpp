// Writes the seed corpora of the fuzz targets from the real trees and the built-in texts:
//   make-fuzz-corpus <folder>   (the repository's fuzz/corpus)
// Datagrams are the messages the mixer sends (node values for every status and transfer path,
// single values, node lines, meter blobs of every bank, discovery and status replies), each in
// the situations it arrives in; texts are the built-in presets and the settings text of the
// default state, cut into pieces of a few nodes, and files as the loaders take them.

#include "fuzz/FuzzInputs.h"

#include "link/MeterBank.h"
#include "model/settings/BuiltinPresetTexts.h"

#include <juce_core/juce_core.h>
#include <osc/OscOutboundPacketStream.h>

#include <cstdio>
#include <cstring>

namespace
{
    using namespace fuzzinputs;

    std::vector<char> message (const std::function<void (osc::OutboundPacketStream&)>& build)
    {
        char buffer[maxDatagramSize];
        osc::OutboundPacketStream stream (buffer, sizeof (buffer));
        build (stream);
        return { buffer, buffer + stream.Size() };
    }

    std::vector<char> nodeValues (Cnode& node)
    {
        return message ([&] (osc::OutboundPacketStream& s) { node.buildOscMessage (s); });
    }

    std::vector<char> strings (const char* address, std::initializer_list<const char*> texts)
    {
        return message ([&] (osc::OutboundPacketStream& s)
        {
            s << osc::BeginMessage (address);

            for (auto* t : texts)
                s << t;

            s << osc::EndMessage;
        });
    }

    std::vector<char> meterBlob (int bank, int count)
    {
        std::vector<char> blob (4 + 2 * (size_t) count);
        blob[0] = (char) count;

        for (size_t i = 4; i < blob.size(); i += 2)
            blob[i + 1] = (char) (0x80 + i % 64);

        const auto address = "meters/" + std::to_string (bank);
        return message ([&] (osc::OutboundPacketStream& s)
        {
            s << osc::BeginMessage (address.c_str()) << osc::Blob (blob.data(), (osc::osc_bundle_element_size_t) blob.size())
              << osc::EndMessage;
        });
    }

    /** The node's own TreeText line, as the mixer answers a node query. */
    std::string nodeLine (Cnode& node)
    {
        std::vector<char> text ((size_t) settingsBufferSize);
        const auto length = node.writeText (text.data(), 0, 0, (int32_t) text.size());
        std::string line (text.data(), (size_t) std::max (0, length));
        return line.substr (0, line.find_first_of ("\r\n"));
    }

    struct Writer
    {
        juce::File folder;
        int count = 0;

        void write (const std::string& input)
        {
            char name[32];
            std::snprintf (name, sizeof (name), "seed-%04d", ++count);
            folder.getChildFile (name).replaceWithData (input.data(), input.size());
        }
    };

    Writer startFolder (const juce::File& corpus, const char* target)
    {
        auto folder = corpus.getChildFile (target);
        folder.deleteRecursively();
        folder.createDirectory();
        return { folder };
    }

    void writeDatagrams (const juce::File& corpus)
    {
        auto out = startFolder (corpus, "FuzzOscPacket");
        const auto& paths = requestPaths();

        for (size_t i = 0; i < paths.size(); ++i)
        {
            auto* node = mixerTree->find (paths[i].c_str() + 1);

            if (node == nullptr)
                continue;

            // The reply to the request waiting for it; every third also as a node line.
            out.write (datagramInput (connected | requestPending, i, nodeValues (*node)));

            if (i % 3 == 0)
                out.write (datagramInput (connected | requestPending, i, strings ("node", { nodeLine (*node).c_str() })));

            // One value of the node, as the mixer reports a change; some while the editor's
            // values go out, some from another address, some while offline.
            if (auto* first = node->getFirstChild(); first != nullptr && first->isParam() && i % 2 == 0)
            {
                char buffer[maxDatagramSize];
                const auto size = first->asParam()->buildOscMessage (buffer, (int32_t) sizeof (buffer));
                const uint8_t situations[] = { connected, connected | valuesGoingOut, connected | fromStranger, 0 };

                if (size > 0)
                    out.write (datagramInput (situations[i / 2 % 4], 0, { buffer, buffer + size }));
            }
        }

        for (int bank = 0; bank < meterBankCount; ++bank)
            out.write (datagramInput (connected, 0, meterBlob (bank, MeterBankSizes[bank])));

        out.write (datagramInput (connected, 0, meterBlob (4, 99)));
        out.write (datagramInput (connected, 0, meterBlob (12, 4)));

        const auto xinfo = strings ("/xinfo", { mixerAddress, "Stage left", "Kite", "1.17" });
        const auto status = strings ("/status", { "active", mixerAddress, "Stage left" });

        for (const uint8_t situation : { Situation (0), connectRequested, fromStranger, connected })
        {
            out.write (datagramInput (situation, 0, xinfo));
            out.write (datagramInput (situation, 0, status));
        }

        std::printf ("%d datagram seeds\n", out.count);
    }

    void writeTexts (const juce::File& corpus)
    {
        auto out = startFolder (corpus, "FuzzApplyText");
        const auto selectorOf = [] (const char* base)
        {
            const auto& bases = textBases();
            return (uint8_t) (std::find_if (bases.begin(), bases.end(), [&] (const char* b) { return std::strcmp (b, base) == 0; })
                              - bases.begin());
        };

        const auto builtin = [&] (const BuiltinText& t, const char* base)
        {
            out.write (textInput (selectorOf (base), std::string (t.text, (size_t) t.length)));
        };

        for (const auto& page : routingPresetTexts)
            for (const auto& preset : page)
                builtin (preset, "");

        for (int i = 0; i < 4; ++i)
        {
            builtin (gatePresetTexts[i], "ch/01");
            builtin (dynamicsPresetTexts[i], "bus/1");
        }

        builtin (eqResetText4Band, "ch/16");
        builtin (eqResetText6Band, "lr");

        // The settings text of the default state in pieces of 24 lines, from the root.
        std::vector<char> text ((size_t) settingsBufferSize);
        auto length = mixerTree->writeText (text.data(), 0, 1, (int32_t) text.size());
        length = mixerTree->localPrefs->writeText (text.data(), length, 1, (int32_t) text.size());
        juce::StringArray lines;
        lines.addLines (juce::String (text.data(), (size_t) length));

        for (int first = 0; first < lines.size(); first += 24)
        {
            juce::StringArray piece;
            piece.addArray (lines, first, 24);
            const auto selector = (uint8_t) (first / 24 % 3 == 0 ? textWhileConnected : 0);
            out.write (textInput (selector, (piece.joinIntoString ("\n") + "\n").toStdString()));
        }

        // Lines relative to a strip and an effect unit, as their presets hold them.
        out.write (textInput (selectorOf ("rtn/aux"), nodeLine (*mixerTree->find ("rtn/aux/mix")).substr (std::strlen ("/rtn/aux")) + "\n"));
        out.write (textInput (selectorOf ("fx/1"), "/fx/1 HALL OFF\n/fx/1/par 20 1.57 60 5k74\n"));

        // Files as the loaders take them, with lines that spell their way to the '-' branches.
        out.write (textInput ((uint8_t) (selectorOf ("") | textFromFile),
                              "/ch/01/mix/on ON\n/ch/01/..-prefs/name \"X\"\nch/01\n..-action/initall GO\n"
                              "/lr/.-snap/name \"X\"\n/ch/01/mix/...-prefs/is/key \"k\"\n/ch/01/mix/fader -12\n"));

        // Routing scenes with lines that spell their way out of the routing among the lines of
        // every section, each section alone and all of them.
        std::string routingScene = "/routing/usb/..-prefs/name \"X\"\nrouting/usb/01\n...-action/initall GO\n"
                                   "/routing/usb/..ch/05/mix/on ON\nrouting/main/01/...ch/06/mix/fader -10\n"
                                   "/routing/vesta/..ch/07/config/name \"R\"\n/routing/aux/..dca/1/config/name \"R\"\n";

        for (const char* path : { "ch/01/config", "ch/02/config/insrc", "rtn/aux/config/rtnsrc", "routing/aux/01",
                                  "routing/usb/02", "routing/vesta/03", "routing/main/02" })
            routingScene += nodeLine (*mixerTree->find (path)) + "\n";

        const uint8_t sectionChoices[] = { 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x3f };

        for (const uint8_t sections : sectionChoices)
            out.write (routingSceneInput (selectorOf (""), sections, routingScene));

        out.write (textInput ((uint8_t) (selectorOf ("ch/01") | textFromFile),
                              "/mix/on ON\n..-prefs/name \"X\"\n/..-stat\nmix\n...-prefs/name \"X\"\nfader -10\n"));
        out.write (textInput ((uint8_t) (selectorOf ("lr") | textFromFile), ".-prefs/name \"X\"\n/mix/on ON\n"));
        out.write (textInput ((uint8_t) (selectorOf ("fx/1") | textFromFile), "..-prefs/name \"X\"\ninsert ON\npar\n...-snap\n"));

        std::printf ("%d text seeds\n", out.count);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::printf ("usage: make-fuzz-corpus <corpus folder>\n");
        return 2;
    }

    fuzzinputs::Model model;
    const juce::File corpus (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    writeDatagrams (corpus);
    writeTexts (corpus);
    messageQueue = nullptr;
    return 0;
}
