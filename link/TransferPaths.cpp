/*
 * Builds three fixed address lists for talking to the mixer: status, full state transfer and USB
 * entries. Small helpers print numbered names and join strip prefixes to node names. Each public
 * getter keeps its list in a function-local static, so the list is built on the first call and
 * then shared by every later call.
 */
#include "TransferPaths.h"

#include <cstdio>

namespace
{
    // Prints one number into format, e.g. "/ch/%02d" with 3 gives "/ch/03"; output longer than 63
    // characters is cut short by snprintf.
    std::string numbered (const char* format, int n)
    {
        char text[64];
        std::snprintf (text, sizeof (text), format, n);
        return text;
    }

    // Appends strip + "/" + each part, in the order the parts are given.
    void addBelow (std::vector<std::string>& paths, const std::string& strip,
                   std::initializer_list<const char*> parts)
    {
        for (const auto* part : parts)
            paths.push_back (strip + "/" + part);
    }

    // Numbers run from 1 to count inclusive, so a count of 0 or less adds nothing.
    void addNumbered (std::vector<std::string>& paths, const std::string& prefix, const char* format, int count)
    {
        for (int n = 1; n <= count; ++n)
            paths.push_back (prefix + numbered (format, n));
    }

    std::vector<std::string> makeStatusPaths()
    {
        std::vector<std::string> paths {
            "/-prefs/name", "/-prefs/lan", "/-prefs/lan/addr", "/-prefs/lan/mask", "/-prefs/lan/gateway",
            "/-prefs/ap", "/-prefs/is", "/-prefs/is/addr", "/-prefs/is/mask", "/-prefs/is/gateway",
            "/-prefs/rta", "/-prefs"
        };

        // "/-snap/01" to "/-snap/64", which makes 12 + 64 = 76 entries so far.
        addNumbered (paths, "/-snap/", "%02d", 64);

        // These six make 82 in all; the first three end at entry 79, the cut used for model
        // classes 0 and 1.
        for (const auto* p : { "/-snap", "/-stat/solosw", "/-stat/rta", "/-stat/tape", "/-stat/usb", "/-stat" })
            paths.push_back (p);

        return paths;
    }

    // Each strip kind's nodes, in the order the mixer is asked for them.
    std::vector<std::string> makeTransferPaths()
    {
        std::vector<std::string> paths {
            "/config/chlink", "/config/buslink", "/config/linkcfg", "/config/solo",
            "/config/amixenable", "/config/amixlock", "/config/mute"
        };

        addNumbered (paths, "/dca/", "%d/config", 4);
        addNumbered (paths, "/dca/", "%d", 4);

        // Each strip gets ten sends, "<strip>/mix/01" to "/mix/10".
        auto addSends = [&paths] (const std::string& strip)
        {
            addNumbered (paths, strip + "/mix/", "%02d", 10);
        };

        // Each channel adds 13 + 10 + 2 = 25 paths, so 400 for all sixteen.
        for (int ch = 1; ch <= 16; ++ch)
        {
            const auto strip = numbered ("/ch/%02d", ch);
            addBelow (paths, strip, { "config", "preamp", "gate", "gate/filter", "dyn", "dyn/filter", "insert",
                                      "eq", "eq/1", "eq/2", "eq/3", "eq/4", "mix" });
            addSends (strip);
            addBelow (paths, strip, { "grp", "automix" });
        }

        // Returns add 8 + 10 + 1 = 19 paths each, 95 in all, and have no gate, dyn or automix
        // nodes.
        for (const auto* rtn : { "/rtn/aux", "/rtn/1", "/rtn/2", "/rtn/3", "/rtn/4" })
        {
            addBelow (paths, rtn, { "config", "preamp", "eq", "eq/1", "eq/2", "eq/3", "eq/4", "mix" });
            addSends (rtn);
            addBelow (paths, rtn, { "grp" });
        }

        for (int b = 1; b <= 6; ++b)
            addBelow (paths, numbered ("/bus/%d", b), { "config", "dyn", "dyn/filter", "insert", "eq", "eq/1", "eq/2",
                                                        "eq/3", "eq/4", "eq/5", "eq/6", "geq", "mix", "grp" });

        for (int f = 1; f <= 4; ++f)
            addBelow (paths, numbered ("/fxsend/%d", f), { "config", "mix", "grp" });

        addBelow (paths, "/lr", { "config", "dyn", "dyn/filter", "insert", "eq", "eq/1", "eq/2", "eq/3", "eq/4",
                                  "eq/5", "eq/6", "geq", "mix" });

        addNumbered (paths, "/routing/main/", "%02d", 2);
        addNumbered (paths, "/routing/aux/", "%02d", 6);
        addNumbered (paths, "/routing/vesta/", "%02d", 16);
        addNumbered (paths, "/routing/usb/", "%02d", 18);
        addNumbered (paths, "/headamp/", "%02d", 24);

        // Each effect unit adds two paths; with the rest this gives 15 + 400 + 95 + 84 + 12 + 13 +
        // 66 + 8 = 693.
        for (int u = 1; u <= 4; ++u)
        {
            paths.push_back (numbered ("/fx/%d", u));
            paths.push_back (numbered ("/fx/%d/par", u));
        }

        return paths;
    }

    std::vector<std::string> makeUsbPaths()
    {
        std::vector<std::string> paths;
        addNumbered (paths, "/-stat/usb/", "%03d", 200);
        return paths;
    }
}

const std::vector<std::string>& MixerStatusPaths()
{
    static const auto paths = makeStatusPaths();
    return paths;
}

int mixerStatusPathCount (int modelClass)
{
    // Any class of 1 or below, negatives included, gets the first 79 status paths, which leaves
    // out "/-stat/tape", "/-stat/usb" and "/-stat".
    return modelClass <= 1 ? 79 : 82;
}

const std::vector<std::string>& FullTransferPaths()
{
    static const auto paths = makeTransferPaths();
    return paths;
}

const std::vector<std::string>& UsbEntryPaths()
{
    static const auto paths = makeUsbPaths();
    return paths;
}
