/*
 * Builds the setup node from a network node, a few switches, a preferences copy and MIDI config
 * bits. The network node holds the address texts the user edits. After setPrefsCopy has found the
 * matching octet parameters in the copy, each changed call parses those texts and writes the
 * numbers into the octets. The constructor must add the copy before calling setPrefsCopy, because
 * the lookups run on the child this node owns.
 */
#include "LocalSetup.h"

#include "LocalRows.h"

#include <cassert>
#include <climits>

const char* const connectionStatusTexts[4] = { "searching devices", "disconnected", "connected", "connection error" };

namespace
{
    const LocalParamRow networkRows[] = {
        integerRow ("connect", 0, 1),
        integerRow ("sync", 0, 1),
        textRow ("xname", 24),
        textRow ("xmodel", 16),
        textRow ("version", 32),
        integerRow ("status", 0, 3),
        integerRow ("hwvers", 0, 1).times (2),
        textRow ("ipaddr", 16),
        textRow ("lanip", 16), textRow ("isip", 16),
        textRow ("lanip", 16), textRow ("isip", 16),
        textRow ("lanip", 16), textRow ("isip", 16)
    };

    const LocalParamRow setupRowsBeforePrefs[] = {
        integerRow ("nodedata", 0, 1)
    };

    const LocalParamRow setupRowsAfterPrefs[] = {
        integerRow ("prefschanged", 0, 1),
        integerRow ("closewindows", 0, 1),
        integerRow ("midicfg", 0, 1).times (7)
    };

    // findOctets looks up port/addr, port/mask and port/gateway, each with children named 0 to 3.
    const char* const addressNodeNames[3] = { "addr", "mask", "gateway" };
    const char* const octetNames[4] = { "0", "1", "2", "3" };

    /** Reads one decimal number as "%d" does: blanks, an optional sign, at least one digit.
        Saturates far outside the octet range, where the octet's clamp takes over. */
    bool readNumber (const char*& text, int32_t& value)
    {
        // Works on a copy of the pointer and moves text only on success, so a failed read leaves
        // the caller where it was.
        auto* p = text;

        while (*p == ' ' || *p == '\t')
            ++p;

        const bool negative = *p == '-';

        if (*p == '-' || *p == '+')
            ++p;

        if (*p < '0' || *p > '9')
            return false;

        long long v = 0;

        // Once v reaches INT_MAX no more digits are added, and the clamp below caps it:
        // 99999999999 gives INT_MAX, and with a minus sign its negation. Example: " -12.5" yields
        // -12 and leaves text at ".5".
        for (; *p >= '0' && *p <= '9'; ++p)
            if (v < INT_MAX)
                v = v * 10 + (*p - '0');

        if (v > INT_MAX)
            v = INT_MAX;

        value = (int32_t) (negative ? -v : v);
        text = p;
        return true;
    }

    void findOctets (Cnode& prefsCopy, const char* portName, Cparam* (&octets)[3][4])
    {
        // Any missing level leaves the affected octet pointers null, and parseAddress skips null
        // octets.
        auto* port = prefsCopy.find (portName);

        for (int k = 0; k < 3; ++k)
        {
            auto* address = port != nullptr ? port->find (addressNodeNames[k]) : nullptr;

            for (int i = 0; i < 4; ++i)
            {
                auto* octet = address != nullptr ? address->find (octetNames[i]) : nullptr;
                octets[k][i] = octet != nullptr ? octet->asParam() : nullptr;
            }
        }
    }
}

//==============================================================================
Csetnetwork::Csetnetwork()
    : Cnode ("network", kindLocal, 0)
{
    const auto built = addParamRows (*this, networkRows);
    ParamCursor cursor (built);

    connect = cursor.take();
    sync = cursor.take();
    xname = cursor.take();
    xmodel = cursor.take();
    version = cursor.take();
    status = cursor.take();
    cursor.take (hwvers);
    ipaddr = cursor.take();

    // The ring alternates the wired and wireless texts; the members keep them apart.
    for (int k = 0; k < 3; ++k)
    {
        lanip[k] = cursor.take();
        isip[k] = cursor.take();
    }

    assert (cursor.atEnd());
}

void Csetnetwork::setPrefsCopy (Cnode& prefsCopy)
{
    findOctets (prefsCopy, "lan", lanOctets);
    findOctets (prefsCopy, "is", isOctets);
}

void Csetnetwork::changed()
{
    // Row k of each octet table is addr, mask or gateway in that order, so lanip[k] and isip[k]
    // feed row k of their port.
    for (int k = 0; k < 3; ++k)
        parseAddress (*lanip[k], lanOctets[k]);

    for (int k = 0; k < 3; ++k)
        parseAddress (*isip[k], isOctets[k]);
}

void Csetnetwork::parseAddress (const Cparam& text, Cparam* const (&octets)[4])
{
    // Octets that the text does not supply keep their values, so a half-typed address does not
    // wipe the rest; each set goes through the octet's own clamp and posts only real changes.
    const char* p = text.getString();

    for (int i = 0; i < 4; ++i)
    {
        // Example: "10.1" sets octets 0 and 1 to 10 and 1, then stops at the missing dot. Any text
        // after the fourth number is ignored.
        if (i > 0)
        {
            if (*p != '.')
                return;

            ++p;
        }

        int32_t value = 0;

        if (! readNumber (p, value))
            return;

        // A missing octet is skipped, but parsing still moves on to the next one.
        if (octets[i] != nullptr)
            octets[i]->setIndex (value);
    }
}

//==============================================================================
Csetupnode::Csetupnode (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy)
    : Cnode ("setup", kindLocal, 0)
{
    assert (prefsCopy != nullptr);

    network = add<Csetnetwork>();
    nodedata = addParamRows (*this, setupRowsBeforePrefs).front();
    prefs = addChild (std::move (prefsCopy));
    network->setPrefsCopy (*prefs);

    const auto built = addParamRows (*this, setupRowsAfterPrefs);
    ParamCursor cursor (built);
    prefschanged = cursor.take();
    closewindows = cursor.take();
    cursor.take (midicfg);

    // Bit i of midiconfig's index sets midicfg[i]. Index 5, binary 101, turns on midicfg[0] and
    // midicfg[2]; a null midiconfig leaves all seven at 0.
    const auto bits = midiconfig != nullptr ? midiconfig->getIndex() : 0;

    for (int i = 0; i < 7; ++i)
        midicfg[i]->setIndex ((bits >> i) & 1);
}
