/*
 * Decides what the network pages' APPLY may do, from the editable copy of the preferences and the
 * mirror of the mixer's values. decide checks the SSID and key of a secured page and works out
 * whether the mixer must re-apply its network. networkDiffers compares every network value of the
 * three pages. pageSubtree finds a page's node through the parent of one of its parameters, and
 * copyPageSubtree copies just that node.
 */
#include "NetworkApply.h"

#include "model/mixer/PrefsNodes.h"

#include <cstring>

namespace networkapply
{
    namespace
    {
        constexpr int securityOpen = 0;
        constexpr int securityWep = 1;
        constexpr int modeStatic = 0;
        constexpr size_t wepKeyLength = 13;
        constexpr size_t minimumWpaKeyLength = 8;

        const char* const checkMessage = " Please check!";

        // Byte length of the stored text, not a count of characters.
        size_t textLength (const Cparam& p)
        {
            return std::strlen (p.getString());
        }

        // Text parameters compare by content; every other kind compares by option index, so two
        // numbers are equal when their indexes match.
        bool differ (const Cparam& a, const Cparam& b)
        {
            if (a.kind == kindText)
                return std::strcmp (a.getString(), b.getString()) != 0;

            return a.getIndex() != b.getIndex();
        }

        bool octetsDiffer (Cparam* const (&a)[Cprefs::octetCount], Cparam* const (&b)[Cprefs::octetCount])
        {
            for (int i = 0; i < Cprefs::octetCount; ++i)
                if (differ (*a[i], *b[i]))
                    return true;

            return false;
        }

        // Sets valid to false and fills in the warning; reapply keeps its default of false.
        Decision refuse (const char* title)
        {
            Decision d;
            d.valid = false;
            d.title = title;
            d.message = checkMessage;
            return d;
        }

        /** The SSID and key of a secured network; a valid one needs a re-apply. */
        Decision checkSecured (int security, const Cparam& ssid, const Cparam& key)
        {
            // The SSID check comes first, so an empty SSID with a bad key reports only the SSID.
            if (textLength (ssid) == 0)
                return refuse ("SSID should be at least one character");

            // WEP needs exactly 13 bytes, so 12 or 14 are both refused. Every security index above
            // WEP is treated as WPA and needs at least 8.
            if (security == securityWep && textLength (key) != wepKeyLength)
                return refuse ("KEY has to be 13 digits");

            if (security > securityWep && textLength (key) < minimumWpaKeyLength)
                return refuse ("KEY has to be at least 8 characters");

            Decision d;
            // Example: security 2 with an 8-byte key passes every check and returns reapply true;
            // a valid WEP key returns reapply false.
            d.reapply = security > securityWep;
            return d;
        }
    }

    Decision decide (int kind, const Cprefs& copy, const Cprefs& mixer)
    {
        Decision d;

        if (kind == 0)
        {
            const auto mode = copy.lanMode->getIndex();
            // The wired port re-applies whenever its mode is static, even if nothing changed, or
            // when the copy's mode differs from the mixer's.
            d.reapply = mode == modeStatic || mode != mixer.lanMode->getIndex();
            return d;
        }

        if (kind == 1)
        {
            const auto security = copy.isSecurity->getIndex();

            if (security != securityOpen)
            {
                // An open client skips every check, so its SSID may be empty.
                d = checkSecured (security, *copy.isSsid, *copy.isKey);

                if (! d.valid)
                    return d;
            }

            const auto mode = copy.isMode->getIndex();
            // Keeps a re-apply already asked for by a WPA key. Example: an open client in static
            // mode re-applies; one in the other mode re-applies only after a mode or security
            // change.
            d.reapply = d.reapply || mode == modeStatic || mode != mixer.isMode->getIndex()
                        || security != mixer.isSecurity->getIndex();
            return d;
        }

        // The access point: it needs a name even when open, and a valid one always re-applies.
        const auto security = copy.apSecurity->getIndex();

        if (security == securityOpen)
        {
            if (textLength (*copy.apSsid) == 0)
                return refuse ("SSID should be at least one character");
        }
        else
        {
            d = checkSecured (security, *copy.apSsid, *copy.apKey);

            if (! d.valid)
                return d;
        }

        d.reapply = true;
        return d;
    }

    bool networkDiffers (const Cprefs& copy, const Cprefs& mixer)
    {
        const Cparam* const pairs[][2] = {
            { copy.lanMode, mixer.lanMode },
            { copy.isSsid, mixer.isSsid }, { copy.isKey, mixer.isKey },
            { copy.isMode, mixer.isMode }, { copy.isSecurity, mixer.isSecurity },
            { copy.apSsid, mixer.apSsid }, { copy.apKey, mixer.apKey },
            { copy.apSecurity, mixer.apSecurity }, { copy.apChannel, mixer.apChannel },
        };

        for (const auto& pair : pairs)
            if (differ (*pair[0], *pair[1]))
                return true;

        // The octet arrays are checked only when none of the paired values differs.
        return octetsDiffer (copy.lanOctets, mixer.lanOctets) || octetsDiffer (copy.isOctets, mixer.isOctets);
    }

    const Cnode& pageSubtree (int kind, const Cprefs& prefs)
    {
        // The page's subtree is the parent node of its first parameter, so that parameter must be
        // a direct child of the page's node.
        const Cparam* first = kind == 0 ? prefs.lanMode : kind == 1 ? prefs.isSecurity : prefs.apSecurity;
        return *first->parent;
    }

    Cnode& pageSubtree (int kind, Cprefs& prefs)
    {
        // Reuses the const lookup; the result refers into prefs, which is not const here.
        return const_cast<Cnode&> (pageSubtree (kind, static_cast<const Cprefs&> (prefs)));
    }

    void copyPageSubtree (int kind, Cprefs& destination, const Cprefs& source)
    {
        pageSubtree (kind, destination).copyValuesFrom (pageSubtree (kind, source));
    }
}
