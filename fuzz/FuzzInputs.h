#pragma once

// How the fuzz targets build the model and read their inputs, shared with the program that writes
// their seed corpora (tools/MakeFuzzCorpus.cpp), so both always agree.

#include "link/TransferPaths.h"
#include "link/UdpConnection.h"
#include "model/emulation/Emulation.h"
#include "model/queue/MessageQueue.h"
#include "model/mixer/MixerTree.h"
#include "model/settings/IoPresetLines.h"
#include "model/settings/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzinputs
{
    /** The trees as the program builds them, in their default state, with a change queue that
        the target drains itself after each input (the offline emulation reacting to every
        change as the queue thread runs it while offline). */
    struct Model
    {
        Model()
        {
            createTrees();
            queue.setMixerRoot (mixerTree);
            queue.setHooks ({ {}, [] (const ChangeEntry& entry) { emulateChange (entry); }, {} });
            messageQueue = &queue;
            setDefaultState();
            queue.drain();
        }

        CmessageQueue queue { nullptr };
    };

    //==============================================================================
    // Received datagrams (FuzzOscPacket): [situation][pending request][datagram bytes...]

    /** The situation a datagram arrives in, one bit each. */
    enum Situation : uint8_t
    {
        connected        = 1 << 0,   // the link is connected (else offline)
        fromStranger     = 1 << 1,   // sent by another address than the mixer's
        connectRequested = 1 << 2,   // the connection page asked to connect
        valuesGoingOut   = 1 << 3,   // the editor-to-mixer transfer sends its values
        requestPending   = 1 << 4    // a request waits for its reply (the next byte picks it)
    };

    constexpr const char* mixerAddress = "127.0.0.2";
    constexpr const char* strangerAddress = "127.0.0.3";

    /** The paths a request can be for: the status list, then every node of the transfer. */
    inline const std::vector<std::string>& requestPaths()
    {
        static const std::vector<std::string> paths = []
        {
            std::vector<std::string> all (MixerStatusPaths().begin(), MixerStatusPaths().end());
            all.insert (all.end(), FullTransferPaths().begin(), FullTransferPaths().end());
            return all;
        }();

        return paths;
    }

    /** The bytes of the datagram, cut as the connection hands datagrams on (a whole number of
        four-byte words, at most 1500 bytes). */
    inline std::vector<char> datagramOf (const uint8_t* data, size_t size)
    {
        if (size < 2)
            return {};

        size = std::min (size - 2, (size_t) maxDatagramSize);
        size -= size % 4;
        return { reinterpret_cast<const char*> (data) + 2, reinterpret_cast<const char*> (data) + 2 + size };
    }

    inline std::string datagramInput (uint8_t situation, size_t pendingIndex, const std::vector<char>& datagram)
    {
        std::string input;
        input += (char) situation;
        input += (char) (uint8_t) pendingIndex;
        input.append (datagram.begin(), datagram.end());
        return input;
    }

    //==============================================================================
    // Text jobs (FuzzApplyText): [base, link and loader][TreeText...], and for a routing scene
    // [base, link and loader][sections][TreeText...]

    /** The nodes a text job is applied from, as the program's loaders use them: the mixer root
        (settings, scenes, routing presets, node replies), strips (channel and dynamics presets,
        EQ resets) and an effect unit. */
    inline const std::vector<const char*>& textBases()
    {
        static const std::vector<const char*> bases { "", "ch/01", "ch/16", "rtn/aux", "bus/1", "lr", "fx/1" };
        return bases;
    }

    constexpr uint8_t textWhileConnected = 0x80;   // the queue sends instead of emulating
    constexpr uint8_t textFromFile = 0x40;         // the text passes the file loaders' line check
    constexpr uint8_t textAsRoutingScene = 0x20;   // ... and the routing scene's filter (a sections byte follows)
    constexpr uint8_t textBaseBits = 0x1f;

    inline Cnode* textBaseOf (uint8_t selector)
    {
        const auto* path = textBases()[(selector & textBaseBits) % textBases().size()];
        return *path == 0 ? mixerTree : mixerTree->find (path);
    }

    inline std::string textInput (uint8_t selector, const std::string& text)
    {
        return std::string (1, (char) selector) + text;
    }

    /** The sections a routing scene is loaded with: bit k takes section k. */
    inline IoPresetSections routingSectionsOf (uint8_t bits)
    {
        IoPresetSections sections;

        for (int k = 0; k < IoPresetSections::count; ++k)
            sections.taken[k] = (bits & (1 << k)) != 0;

        return sections;
    }

    inline std::string routingSceneInput (uint8_t selector, uint8_t sectionBits, const std::string& text)
    {
        return std::string { (char) (selector | textFromFile | textAsRoutingScene), (char) sectionBits } + text;
    }
}
