/*
 * Builds the preferences subtree and converts network addresses between octet parameters and
 * dotted text. Each constructor hands static row tables to addParamRows, which appends parameters
 * in row order and stores each pointer in a Cprefs or Crtaprefs member. The lan and is nodes also
 * get addr, mask and gateway nodes, each with four octets of 0..255. The static format and parse
 * helpers pair those twelve octets with three text parameters the caller holds, going through
 * formatDottedAddress and parseDottedAddress, which reads each number with readDecimal.
 */
#include "PrefsNodes.h"

#include "ParamForms.h"
#include "ValueText.h"

#include <cctype>

namespace
{
    const char* const clockRateTexts[2] = { "48K", "44K1" };
    const char* const usbInterfaceTexts[2] = { "18x18", "2x2" };
    const char* const lanModeTexts[3] = { "STATIC", "DHCP", "DHCPS" };
    const char* const apSecurityTexts[4] = { "OPEN", "WEP", "WPA", "WPA2" };
    const char* const isSecurityTexts[5] = { "OPEN", "WEP", "WPA", "WPA2", "WPA3" };
    const char* const isModeTexts[2] = { "STATIC", "DHCP" };
    const char* const detectorTexts[2] = { "PEAK", "RMS" };
    const char* const peakHoldTexts[9] = { "OFF", "1s", "2s", "3s", "4s", "5s", "6s", "7s", "8s" };

    const char* const addressNodeNames[3] = { "addr", "mask", "gateway" };
    const char* const octetNames[4] = { "0", "1", "2", "3" };

    using P = Cprefs;

    // Only the first four rows carry ids of their own, 1 to 4; every later row gets id 0. Row
    // order becomes child order, so clockrate is the first child of -prefs.
    const ParamRow<Cprefs> prefsRows[] =
    {
        { "clockrate",  1, optionForm (2, clockRateTexts),     memberSlot<P, &P::clockrate> },
        { "ponmute",    2, offOnForm(),                        memberSlot<P, &P::ponmute> },
        { "usbifcmode", 3, optionForm (2, usbInterfaceTexts),  memberSlot<P, &P::usbifcmode> },
        { "midiconfig", 4, integerFormatForm (127, "%%%07b"),  memberSlot<P, &P::midiconfig> },
        { "name",       0, textForm (24),                      memberSlot<P, &P::mixerName> },
        { "playnext",   0, offOnForm(),                        memberSlot<P, &P::playnext> },
        { "hardmute",   0, offOnForm(),                        memberSlot<P, &P::hardmute> },
        { "dcamute",    0, offOnForm(),                        memberSlot<P, &P::dcamute> },
    };

    const ParamRow<Cprefs> lanRows[] =
    {
        { "mode", 0, optionForm (3, lanModeTexts), memberSlot<P, &P::lanMode> },
    };

    const ParamRow<Cprefs> apRows[] =
    {
        { "security", 0, optionForm (4, apSecurityTexts), memberSlot<P, &P::apSecurity> },
        { "ssid",     0, textForm (32),                   memberSlot<P, &P::apSsid> },
        { "key",      0, secretTextForm (64),             memberSlot<P, &P::apKey> },
        { "channel",  0, integerForm (1, 11),             memberSlot<P, &P::apChannel> },
    };

    // ap offers four security texts and a channel of 1..11, while is offers five security texts
    // and a static or DHCP mode; both build key with the secret text form.
    const ParamRow<Cprefs> isRows[] =
    {
        { "security", 0, optionForm (5, isSecurityTexts), memberSlot<P, &P::isSecurity> },
        { "ssid",     0, textForm (32),                   memberSlot<P, &P::isSsid> },
        { "key",      0, secretTextForm (64),             memberSlot<P, &P::isKey> },
        { "mode",     0, optionForm (2, isModeTexts),     memberSlot<P, &P::isMode> },
    };

    // decay is the only row here that is not an option: 19 logarithmic positions from 0.25 to 16,
    // a range ratio of 64.
    const ParamRow<Crtaprefs> rtaRows[] =
    {
        { "det",      0, optionForm (2, detectorTexts),                    memberSlot<Crtaprefs, &Crtaprefs::det> },
        { "decay",    0, logarithmicForm (0.25f, 16.0f, 19, "%.2f", unitSeconds), memberSlot<Crtaprefs, &Crtaprefs::decay> },
        { "peakhold", 0, optionForm (9, peakHoldTexts),                    memberSlot<Crtaprefs, &Crtaprefs::peakhold> },
    };

    /** Appends "addr", "mask" and "gateway" with their four octets each. */
    void addAddressNodes (Cnode& parent, Cparam* (&octets)[Cprefs::octetCount])
    {
        // Octets land at node * 4 + octet, so addr fills 0-3, mask 4-7 and gateway 8-11;
        // formatAddresses and parseAddresses read the same blocks through k * 4.
        for (int node = 0; node < 3; ++node)
        {
            auto* address = parent.add<Cnode> (addressNodeNames[node], kindPrefs, 0);

            for (int octet = 0; octet < 4; ++octet)
                octets[node * 4 + octet] = address->addChild (makeParam (octetNames[octet], 0, integerForm (0, 255)));
        }
    }

    void formatAddresses (Cparam* const (&octets)[Cprefs::octetCount], Cparam* const (&texts)[3])
    {
        for (int k = 0; k < 3; ++k)
        {
            char text[32];
            const auto length = formatDottedAddress (octets + k * 4, text, sizeof (text));
            texts[k]->parse (text, length);
        }
    }

    // Works in the opposite direction to formatAddresses. The count that parseDottedAddress
    // returns is dropped, so when a text is malformed, the octets after the failure keep their old
    // values.
    void parseAddresses (Cparam* const (&octets)[Cprefs::octetCount], Cparam* const (&texts)[3])
    {
        for (int k = 0; k < 3; ++k)
        {
            char text[80];
            const auto length = texts[k]->format (text, sizeof (text));
            parseDottedAddress (text, length, octets + k * 4);
        }
    }

    /** One "%d" of a scanned text: blanks, an optional sign, then at least one digit. */
    bool readDecimal (const char* text, int32_t length, int32_t& position, int32_t& value)
    {
        while (position < length && std::isspace ((unsigned char) text[position]))
            ++position;

        // digitsFrom looks past an optional sign without moving position. parseIntText therefore
        // still sees the sign, and a failed check leaves position on the first character that is
        // not blank.
        auto digitsFrom = position;

        if (digitsFrom < length && (text[digitsFrom] == '-' || text[digitsFrom] == '+'))
            ++digitsFrom;

        // A lone sign, a dot or the end of the text fails here and leaves value untouched.
        if (digitsFrom >= length || ! std::isdigit ((unsigned char) text[digitsFrom]))
            return false;

        const auto parsed = parseIntText (text + position, length - position);
        value = parsed.value;
        position += parsed.consumed;
        return true;
    }
}

//==============================================================================
int32_t formatDottedAddress (const Cparam* const* octets, char* out, size_t capacity)
{
    return formatText (out, capacity, "%d.%d.%d.%d",
                       octets[0]->getIndex(), octets[1]->getIndex(), octets[2]->getIndex(), octets[3]->getIndex());
}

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

        // Each octet is stored as soon as it is read, so a later failure leaves the earlier octets
        // changed.
        octets[octet]->setIndex (value);
    }

    return 4;
}

//==============================================================================
Crtaprefs::Crtaprefs() : Cnode ("rta", kindGroup, 0)
{
    addParamRows (*this, *this, rtaRows);
}

Cprefs::Cprefs() : Cnode ("-prefs", kindPrefs, 0)
{
    // Child order follows construction: the prefs rows first, then lan, ap, is and finally rta.
    addParamRows (*this, *this, prefsRows);

    auto* lan = add<Cnode> ("lan", kindPrefs, 0);
    // The lan rows become children of lan, but their pointers go into this Cprefs, so parent and
    // owner are passed separately.
    addParamRows (*lan, *this, lanRows);
    // Runs after lanRows, so mode comes before addr, mask and gateway.
    addAddressNodes (*lan, lanOctets);

    auto* ap = add<Cnode> ("ap", kindPrefs, 0);
    addParamRows (*ap, *this, apRows);

    auto* is = add<Cnode> ("is", kindPrefs, 0);
    addParamRows (*is, *this, isRows);
    addAddressNodes (*is, isOctets);

    rta = add<Crtaprefs>();
}

// The setup pages compare and apply the preferences themselves; nothing reacts inside the tree.
void Cprefs::childChanged (int32_t) {}

// Static and given the prefs explicitly, so a page can fill its own text parameters from any
// Cprefs.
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
