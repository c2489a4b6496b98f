#pragma once

class Cnode;
class Cprefs;

/** The rules behind the network pages' "APPLY" and their button states, kept apart from the
    pages so that they read as the tables they are.

    kind is the page: 0 the wired port ("lan"), 1 the wireless client ("is"), 2 the access point
    ("ap"). The copy is the editable local/setup/-prefs, the mixer the mirror of "/-prefs". */
namespace networkapply
{
    /** The value /-action/updnet takes to make the mixer re-apply a page's network. */
    enum NetworkApplyKind
    {
        applyLan = 1,
        applyWlanClient = 2,
        applyAccessPoint = 3
    };

    /** What "APPLY" may do with the copy as it stands. */
    struct Decision
    {
        bool valid = true;
        const char* title = nullptr;      // the warning when not valid
        const char* message = nullptr;
        bool reapply = false;             // whether the mixer must re-apply its network
    };

    /** Validates the page's part of the copy and decides the re-apply. Lengths are bytes of the
        stored texts. The client decides by its own mode: a static client address, or a change
        of its mode or security, needs a re-apply; a checked WPA key always does. */
    Decision decide (int kind, const Cprefs& copy, const Cprefs& mixer);

    /** True when the copy differs from the mixer in any network value of the three pages: mode,
        security, channel, SSID and key texts, the 24 octets. */
    bool networkDiffers (const Cprefs& copy, const Cprefs& mixer);

    /** The subtree a page edits: "lan", "is" or "ap" of prefs. */
    Cnode& pageSubtree (int kind, Cprefs& prefs);
    const Cnode& pageSubtree (int kind, const Cprefs& prefs);

    /** Copies only the page's own subtree from one preferences node into the other, so that no
        other preference (a clock rate or a name changed since the copy was taken) goes back to
        the mixer with an old value. */
    void copyPageSubtree (int kind, Cprefs& destination, const Cprefs& source);
}
