#pragma once

#include "PostedChanges.h"

#include "model/node/Node.h"
#include "model/node/NodeKinds.h"
#include "model/queue/MessageQueue.h"

#include <memory>

/*  Small trees built straight from Cnode and Cparam, with one node of each shape the text and
    queue code must handle: strips with a text, an option, a level and a linear value, a send
    (an inner child) followed by a parameter, a secret key, an effect unit with a sub-node, a
    '-' branch and a local tree.

    /ch/01 and /ch/02 (strips):  config: name (text 12), icon (1..74), color (option)
                                 mix:    on (option), fader (level), pan (linear -100..100),
                                         01 (send: level, tap), mono (option)
    /config/wifi:                ssid (text 24), key (text 24, secret), channel (1..13)
    /fx/1:                       type (option), par: decay (logarithmic), amount (0..100)
    /-prefs:                     style (option)
    local/chan:                  selidx (0..15)
*/
namespace testtrees
{
    inline const char* const offOn[] = { "OFF", "ON" };
    inline const char* const colours[] = { "OFF", "RD", "GN", "YE" };
    inline const char* const taps[] = { "IN", "PRE", "POST" };
    inline const char* const fxTypes[] = { "HALL", "PLAT", "DLY" };
    inline const char* const styles[] = { "DARK", "LIGHT" };

    struct Strip
    {
        Cnode* node;
        Cnode* config;
        Cparam* name;
        Cparam* icon;
        Cparam* color;
        Cnode* mix;
        Cparam* on;
        Cparam* fader;
        Cparam* pan;
        Cnode* send;
        Cparam* sendLevel;
        Cparam* sendTap;
        Cparam* mono;
    };

    struct MixerTree
    {
        std::unique_ptr<Cnode> root;
        Strip strips[2];
        Cparam* ssid;
        Cparam* key;
        Cparam* channel;
        Cnode* fxUnit;
        Cparam* fxType;
        Cparam* decay;
        Cparam* amount;
        Cnode* prefs;
        Cparam* style;

        Strip& strip1() { return strips[0]; }
        Strip& strip2() { return strips[1]; }
    };

    inline Strip makeStrip (Cnode& parent, int number)
    {
        Strip s {};
        s.node = parent.add<Cnode> (number, "%02d", kindInputStrip, number - 1);

        s.config = s.node->add<Cnode> ("config", kindStripConfig, number - 1);
        s.name = s.config->add<Cparam> ("name", 0, 12, Cparam::TextTag {});
        s.icon = s.config->add<Cparam> ("icon", 1, 1, 74);
        s.color = s.config->add<Cparam> ("color", 2, 4, colours);

        s.mix = s.node->add<Cnode> ("mix", kindMix, number - 1);
        s.on = s.mix->add<Cparam> ("on", 0, 2, offOn);
        s.fader = s.mix->add<Cparam> ("fader", 1, 0.0f, 0.0f, 1024, "#f");
        s.pan = s.mix->add<Cparam> ("pan", 2, -100.0f, 100.0f, 101, "%+.0f");

        s.send = s.mix->add<Cnode> (1, "%02d", kindSend, 0);
        s.sendLevel = s.send->add<Cparam> ("level", 0, 0.0f, 0.0f, 161, "#l");
        s.sendTap = s.send->add<Cparam> ("tap", 1, 3, taps);

        s.mono = s.mix->add<Cparam> ("mono", 3, 2, offOn);
        return s;
    }

    inline MixerTree makeMixerTree()
    {
        MixerTree t {};
        t.root = std::make_unique<Cnode> ("/", kindRoot, 0);

        auto* ch = t.root->add<Cnode> ("ch", kindGroup, 0);
        t.strips[0] = makeStrip (*ch, 1);
        t.strips[1] = makeStrip (*ch, 2);

        auto* config = t.root->add<Cnode> ("config", kindGroup, 0);
        auto* wifi = config->add<Cnode> ("wifi", kindGroup, 1);
        t.ssid = wifi->add<Cparam> ("ssid", 0, 24, Cparam::TextTag {});
        t.key = wifi->add<Cparam> ("key", 1, 24, Cparam::TextTag {});
        t.key->secret = 1;
        t.channel = wifi->add<Cparam> ("channel", 2, 1, 13);

        auto* fx = t.root->add<Cnode> ("fx", kindGroup, 0);
        t.fxUnit = fx->add<Cnode> (1, "%d", kindFxUnit, 0);
        t.fxType = t.fxUnit->add<Cparam> ("type", 0, 3, fxTypes);
        auto* par = t.fxUnit->add<Cnode> ("par", kindFxParams, 0);
        t.decay = par->add<Cparam> ("decay", 0, 0.1f, 10.0f, -101, "%.3f");
        t.amount = par->add<Cparam> ("amount", 1, 0.0f, 100.0f, 101, "%.0f");

        t.prefs = t.root->add<Cnode> ("-prefs", kindPrefs, 0);
        t.style = t.prefs->add<Cparam> ("style", 0, 2, styles);

        t.root->buildPaths();
        return t;
    }

    struct LocalTree
    {
        std::unique_ptr<Cnode> root;
        Cparam* selidx;
    };

    inline LocalTree makeLocalTree()
    {
        LocalTree t {};
        t.root = std::make_unique<Cnode> ("local", kindLocal, 0);
        auto* chan = t.root->add<Cnode> ("chan", kindLocal, 0);
        t.selidx = chan->add<Cparam> ("selidx", 0, 0, 15);
        t.root->buildPaths();
        return t;
    }

    /** Installs a queue as the global one for the life of a test; nothing runs its thread. */
    using InstalledQueue = PostedChanges;
}
