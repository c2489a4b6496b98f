#pragma once

#include "model/node/Node.h"

#include <cstddef>
#include <cstdint>

/** The analyser ballistics of the mixer: "rta" under "-prefs". Changes post group 38, index 0. */
class Crtaprefs : public Cnode
{
public:
    /** Builds "det", "decay" and "peakhold". */
    Crtaprefs();

    Cparam* det;
    Cparam* decay;
    Cparam* peakhold;
};

/** The mixer's own settings, "-prefs". The same class is the editable copy local/setup/-prefs
    that the setup pages change before applying. Changes post group 29, index 0 (38 from "rta").

    The Wi-Fi keys ap/key and is/key are marked secret: the text writers replace their values, so
    they never reach a file. They are still sent to the mixer, which needs them. */
class Cprefs : public Cnode
{
public:
    /** Three octet quadruples: address, mask, gateway. */
    static constexpr int octetCount = 12;

    /** Builds the whole "-prefs" subtree; appended to the mixer root by the root's constructor,
        and built again for the local copy. Builds no paths; posts nothing. */
    Cprefs();

    void childChanged (int32_t childId) override;

    /** Write the three addresses of "lan" (or "is") as dotted texts into the three given text
        parameters (the "lanip" or "isip" texts of the local network node), in the order address,
        mask, gateway. */
    static void formatLanAddresses (const Cprefs& prefs, Cparam* const (&texts)[3]);
    static void formatIsAddresses (const Cprefs& prefs, Cparam* const (&texts)[3]);

    /** The reverse: read the three dotted texts into the octets of "lan" (or "is"). An octet
        that a text does not supply keeps its value; octets that do not change post nothing. */
    static void parseLanAddresses (Cprefs& prefs, Cparam* const (&texts)[3]);
    static void parseIsAddresses (Cprefs& prefs, Cparam* const (&texts)[3]);

    Cparam* clockrate;
    Cparam* ponmute;
    Cparam* usbifcmode;
    Cparam* midiconfig;   // seven switches, bit i = switch i
    Cparam* mixerName;    // "name"
    Cparam* playnext;
    Cparam* hardmute;
    Cparam* dcamute;
    Cparam* lanMode;
    Cparam* lanOctets[octetCount];   // addr 0-3, mask 0-3, gateway 0-3
    Cparam* apSecurity;
    Cparam* apSsid;
    Cparam* apKey;
    Cparam* apChannel;
    Cparam* isSecurity;
    Cparam* isSsid;
    Cparam* isKey;
    Cparam* isMode;
    Cparam* isOctets[octetCount];
    Crtaprefs* rta;
};

/** Writes four octets as "%d.%d.%d.%d" and returns the length. */
int32_t formatDottedAddress (const Cparam* const* octets, char* out, size_t capacity);

/** Reads up to four decimal numbers separated by '.' into the four octets, in order, through the
    ordinary set operation (so each clamps to 0..255). Reading stops at the first part that is not
    a number; the octets after it keep their values. Returns how many octets were set. */
int parseDottedAddress (const char* text, int32_t length, Cparam* const* octets);
