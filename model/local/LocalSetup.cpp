/*
 * Builds the connection page node and the setup node, and keeps the page's six dotted address
 * texts tied to the octets of the editable "-prefs" copy. Csetnetwork finds the octet parameters
 * once through setPrefsCopy. On every change it parses each text with readNumber and sets the
 * octets it reads. Csetupnode adds the network node, nodedata, the prefs copy and the remaining
 * rows in ring order, then seeds the MIDI switches.
 */
#include "LocalSetup.h"

#include "model/node/ParamTable.h"

#include <cassert>
#include <climits>

using namespace ParamRows;

// Indexed by ConnectionStatus, so the four texts follow the enum's order 0-3.
const char* const connectionStatusTexts[4] = { "searching devices", "disconnected", "connected", "connection error" };

namespace
{
    using N = Csetnetwork;

    // The ring alternates the wired and wireless texts; the members keep them apart.
    const IdParamRow<Csetnetwork> networkRows[] =
    {
        { integer ("connect", 0, 1), 0, &N::connect },
        { integer ("sync", 0, 1),    0, &N::sync },
        { text ("xname", 24),        0, &N::xname },
        { text ("xmodel", 16),       0, &N::xmodel },
        { text ("version", 32),      0, &N::version },
        { integer ("status", 0, 3),  0, &N::status },
        { integer ("hwvers", 0, 1),  0, elements<&N::hwvers>, 2 },
        { text ("ipaddr", 16),       0, &N::ipaddr },
        { text ("lanip", 16),        0, elements<&N::lanip, 0> },
        { text ("isip", 16),         0, elements<&N::isip, 0> },
        { text ("lanip", 16),        0, elements<&N::lanip, 1> },
        { text ("isip", 16),         0, elements<&N::isip, 1> },
        { text ("lanip", 16),        0, elements<&N::lanip, 2> },
        { text ("isip", 16),         0, elements<&N::isip, 2> }
    };

    using S = Csetupnode;

    const IdParamRow<Csetupnode> setupRowsBeforePrefs[] =
    {
        { integer ("nodedata", 0, 1), 0, &S::nodedata }
    };

    const IdParamRow<Csetupnode> setupRowsAfterPrefs[] =
    {
        { integer ("prefschanged", 0, 1), 0, &S::prefschanged },
        { integer ("closewindows", 0, 1), 0, &S::closewindows },
        { integer ("midicfg", 0, 1),      0, elements<&S::midicfg>, 7 }
    };

    const char* const addressNodeNames[3] = { "addr", "mask", "gateway" };
    const char* const octetNames[4] = { "0", "1", "2", "3" };

    /** Reads one decimal number as "%d" does: blanks, an optional sign, at least one digit.
        Saturates far outside the octet range, where the octet's clamp takes over. */
    bool readNumber (const char*& text, int32_t& value)
    {
        auto* p = text;

        while (*p == ' ' || *p == '\t')
            ++p;

        const bool negative = *p == '-';

        if (*p == '-' || *p == '+')
            ++p;

        if (*p < '0' || *p > '9')
            return false;

        // v is long long, so the digit added while v is still below INT_MAX cannot overflow.
        // Digits stop counting once v reaches INT_MAX and v is then capped: "99999999999" reads as
        // INT_MAX and "-12" as -12.
        long long v = 0;

        for (; *p >= '0' && *p <= '9'; ++p)
            if (v < INT_MAX)
                v = v * 10 + (*p - '0');

        if (v > INT_MAX)
            v = INT_MAX;

        value = (int32_t) (negative ? -v : v);
        // text moves past the digits only on success, so parseAddress resumes at the expected dot.
        text = p;
        return true;
    }

    // A missing port, address or octet node leaves null in its slots, and parseAddress then skips
    // those slots.
    void findOctets (Cnode& prefsCopy, const char* portName, Cparam* (&octets)[3][4])
    {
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
    addParams (*this, *this, networkRows);
}

void Csetnetwork::setPrefsCopy (Cnode& prefsCopy)
{
    findOctets (prefsCopy, "lan", lanOctets);
    findOctets (prefsCopy, "is", isOctets);
}

void Csetnetwork::changed()
{
    // All six texts are parsed again on any change, whichever parameter changed.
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
        if (i > 0)
        {
            // A text that ends, or has another character, before all four numbers stops here.
            // "192.168.1" sets three octets and leaves the fourth; characters after a fourth
            // number are ignored.
            if (*p != '.')
                return;

            ++p;
        }

        int32_t value = 0;

        if (! readNumber (p, value))
            return;

        // A null octet still uses up its number, so the later octets keep their positions.
        if (octets[i] != nullptr)
            octets[i]->setIndex (value);
    }
}

//==============================================================================
Csetupnode::Csetupnode (const Cparam* midiconfig, std::unique_ptr<Cnode> prefsCopy)
    : Cnode ("setup", kindLocal, 0)
{
    assert (prefsCopy != nullptr);

    // Children are added in ring order: network, nodedata, the prefs copy, then the remaining
    // rows.
    network = add<Csetnetwork>();
    addParams (*this, *this, setupRowsBeforePrefs);
    prefs = addChild (std::move (prefsCopy));
    // prefsCopy has been moved into the tree, so the octets are found through the pointer addChild
    // returned.
    network->setPrefsCopy (*prefs);

    addParams (*this, *this, setupRowsAfterPrefs);

    // Bit i of midiconfig seeds midicfg[i]. For example, 5 (binary 101) sets elements 0 and 2 to 1
    // and the rest to 0; bits above 6 are ignored.
    const auto bits = midiconfig != nullptr ? midiconfig->getIndex() : 0;

    for (int i = 0; i < 7; ++i)
        midicfg[i]->setIndex ((bits >> i) & 1);
}
