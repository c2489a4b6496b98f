/*
 * Builds the "-prefs" subtree: top-level settings, the "lan", "ap" and "is" nodes, address octets
 * for "lan" and "is", and the RTA settings. Each address exists as four 0-255 integer parameters,
 * while dotted text parameters are held by the callers. The static Cprefs helpers copy octets to
 * texts through formatDottedAddress and texts back to octets through parseDottedAddress.
 * childChanged is empty, so a change here sets off nothing else in the tree.
 */
#include "PrefsNodes.h"

#include "model/node/ParamTable.h"
#include "model/node/ValueText.h"

#include <cctype>

using namespace ParamRows;

namespace
{
    // In each table, an option's index is its position.
    const char* const clockRateTexts[2] = { "48K", "44K1" };
    const char* const usbInterfaceTexts[2] = { "18x18", "2x2" };
    const char* const lanModeTexts[3] = { "STATIC", "DHCP", "DHCPS" };
    const char* const apSecurityTexts[4] = { "OPEN", "WEP", "WPA", "WPA2" };
    // The "is" list has one more security mode than the "ap" list.
    const char* const isSecurityTexts[5] = { "OPEN", "WEP", "WPA", "WPA2", "WPA3" };
    const char* const isModeTexts[2] = { "STATIC", "DHCP" };
    const char* const detectorTexts[2] = { "PEAK", "RMS" };
    const char* const peakHoldTexts[9] = { "OFF", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s" };

    const char* const prefsNodesAddressNodeNames[3] = { "addr", "mask", "gateway" };
    const char* const prefsNodesOctetNames[4] = { "0", "1", "2", "3" };

    using P = Cprefs;

    // The first four rows carry ids 1-4 and the rest carry 0.
    const IdParamRow<Cprefs> prefsRows[] =
    {
        { option ("clockrate", clockRateTexts),           1, &P::clockrate },
        { onOff ("ponmute"),                              2, &P::ponmute },
        { option ("usbifcmode", usbInterfaceTexts),       3, &P::usbifcmode },
        { formattedInteger ("midiconfig", 127, "%%%07b"), 4, &P::midiconfig },
        { text ("name", 24),                              0, &P::mixerName },
        { onOff ("playnext"),                             0, &P::playnext },
        { onOff ("hardmute"),                             0, &P::hardmute },
        { onOff ("dcamute"),                              0, &P::dcamute },
    };

    const IdParamRow<Cprefs> lanRows[] =
    {
        { option ("mode", lanModeTexts), 0, &P::lanMode },
    };

    const IdParamRow<Cprefs> apRows[] =
    {
        { option ("security", apSecurityTexts), 0, &P::apSecurity },
        { text ("ssid", 32),                    0, &P::apSsid },
        { secretText ("key", 64),               0, &P::apKey },
        { integer ("channel", 1, 11),           0, &P::apChannel },
    };

    const IdParamRow<Cprefs> isRows[] =
    {
        { option ("security", isSecurityTexts), 0, &P::isSecurity },
        { text ("ssid", 32),                    0, &P::isSsid },
        { secretText ("key", 64),               0, &P::isKey },
        { option ("mode", isModeTexts),         0, &P::isMode },
    };

    const IdParamRow<Crtaprefs> prefsNodesRtaRows[] =
    {
        { option ("det", detectorTexts),                                  0, &Crtaprefs::det },
        { logarithmic ("decay", 0.25f, 16.0f, 19, "%.2f", unitSeconds),   0, &Crtaprefs::decay },
        { option ("peakhold", peakHoldTexts),                             0, &Crtaprefs::peakhold },
    };

    /** Appends "addr", "mask" and "gateway" with their four octets each. */
    void addAddressNodes (Cnode& parent, Cparam* (&octets)[Cprefs::octetCount])
    {
        for (int node = 0; node < 3; ++node)
        {
            auto* address = parent.add<Cnode> (prefsNodesAddressNodeNames[node], kindPrefs, 0);

            for (int octet = 0; octet < 4; ++octet)
                octets[node * 4 + octet] = address->addChild (makeParam (integer (prefsNodesOctetNames[octet], 0, 255), 0));
        }
    }

    void formatAddresses (Cparam* const (&octets)[Cprefs::octetCount], Cparam* const (&texts)[3])
    {
        for (int k = 0; k < 3; ++k)
        {
            char text[32];
            const auto length = formatDottedAddress (octets + k * 4, text, sizeof (text));
            // The formatted length is passed on, so the text parameter takes exactly the
            // characters written.
            texts[k]->parse (text, length);
        }
    }

    void parseAddresses (Cparam* const (&octets)[Cprefs::octetCount], Cparam* const (&texts)[3])
    {
        for (int k = 0; k < 3; ++k)
        {
            char text[80];
            // Text k goes with octets k * 4 to k * 4 + 3; the returned octet count is ignored, so
            // a malformed text leaves the octets it did not reach unchanged.
            const auto length = texts[k]->format (text, sizeof (text));
            parseDottedAddress (text, length, octets + k * 4);
        }
    }

    /** One "%d" of a scanned text: blanks, an optional sign, then at least one digit. */
    bool readDecimal (const char* text, int32_t length, int32_t& position, int32_t& value)
    {
        // Leading blanks stay consumed even when no number follows.
        while (position < length && std::isspace ((unsigned char) text[position]))
            ++position;

        auto digitsFrom = position;

        // A sign must be followed by a digit, so "-" or "+x" alone fail.
        if (digitsFrom < length && (text[digitsFrom] == '-' || text[digitsFrom] == '+'))
            ++digitsFrom;

        if (digitsFrom >= length || ! std::isdigit ((unsigned char) text[digitsFrom]))
            return false;

        // parseIntText is handed the text from the sign on, and position moves by what it
        // consumed.
        const auto parsed = parseIntText (text + position, length - position);
        value = parsed.value;
        position += parsed.consumed;
        return true;
    }
}

//==============================================================================
int32_t formatDottedAddress (const Cparam* const* octets, char* out, size_t capacity)
{
    // Writes the four octets' indexes and returns the written length that formatAddresses passes
    // on.
    return formatText (out, capacity, "%d.%d.%d.%d",
                       octets[0]->getIndex(), octets[1]->getIndex(), octets[2]->getIndex(), octets[3]->getIndex());
}

// Returns how many octets were set before the text ran out or broke the pattern: "192.168.1" gives
// 3, and "10 .2.3.4" gives 1, because a blank may follow a dot but not precede one.
int parseDottedAddress (const char* text, int32_t length, Cparam* const* octets)
{
    int32_t position = 0;

    for (int octet = 0; octet < 4; ++octet)
    {
        if (octet > 0)
        {
            if (position >= length || text[position] != '.')
                return octet;

            ++position;
        }

        int32_t value = 0;

        if (! readDecimal (text, length, position, value))
            return octet;

        // Each octet is stored as soon as it is read, so a partial address still changes the
        // leading octets.
        octets[octet]->setIndex (value);
    }

    return 4;
}

//==============================================================================
Crtaprefs::Crtaprefs() : Cnode ("rta", kindGroup, 0)
{
    addParams (*this, *this, prefsNodesRtaRows);
}

Cprefs::Cprefs() : Cnode ("-prefs", kindPrefs, 0)
{
    addParams (*this, *this, prefsRows);

    auto* lan = add<Cnode> ("lan", kindPrefs, 0);
    addParams (*lan, *this, lanRows);
    // The mode comes first, then "addr", "mask" and "gateway".
    addAddressNodes (*lan, lanOctets);

    auto* ap = add<Cnode> ("ap", kindPrefs, 0);
    // The "ap" node has no address nodes.
    addParams (*ap, *this, apRows);

    auto* is = add<Cnode> ("is", kindPrefs, 0);
    addParams (*is, *this, isRows);
    addAddressNodes (*is, isOctets);

    rta = add<Crtaprefs>();
}

// The setup pages compare and apply the preferences themselves; nothing reacts inside the tree.
void Cprefs::childChanged (int32_t) {}

// texts[0], texts[1] and texts[2] take "addr", "mask" and "gateway" in that order; the parse
// helpers read them back the same way.
void Cprefs::formatLanAddresses (const Cprefs& prefs, Cparam* const (&texts)[3])
{
    formatAddresses (prefs.lanOctets, texts);
}

void Cprefs::formatIsAddresses (const Cprefs& prefs, Cparam* const (&texts)[3])
{
    formatAddresses (prefs.isOctets, texts);
}

void Cprefs::parseLanAddresses (Cprefs& prefs, Cparam* const (&texts)[3])
{
    parseAddresses (prefs.lanOctets, texts);
}

void Cprefs::parseIsAddresses (Cprefs& prefs, Cparam* const (&texts)[3])
{
    parseAddresses (prefs.isOctets, texts);
}
