#pragma once

#include "tests/support/FileFacts.h"
#include "tests/support/SaverBench.h"
#include "tests/support/TemporaryFolder.h"

#include "app/KeyMapFile.h"
#include "model/settings/AppDataFolder.h"
#include "model/settings/Settings.h"
#include "setup/files/SceneFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

/** Every saver of the program, each saving into the program's folder of a temporary home. */
namespace saveBench
{
    /** A way the user saves a file, whether a failure shows "FILE I/O ERROR!" (the settings,
        saved at exit, fail silently), and whether the user chooses where it goes (the settings
        and the key map have their place in the program's folder). */
    struct Saver
    {
        const char* kind;
        const char* name;
        std::function<void()> save;
        bool saysSo;
        bool chosen;
    };
}

/** The real trees, an unstarted queue, scripted dialogs, the preset store, and every saver, each
    saving into the program's folder of a temporary home. */
class SaveSurroundingsBench : public SaverBench
{
protected:
    using Saver = saveBench::Saver;

    void SetUp() override
    {
        SaverBench::SetUp();
        mixerTree->channels[0]->config->name->parseText ("Surround");
        mixerTree->fxUnits[0]->params[0]->setIndex (7);
        setCommandKey (juce::KeyPress ('k', juce::ModifierKeys::ctrlModifier, 0));
        queue.drain();
    }

    void TearDown() override
    {
        AppDataFolder::overrideUserFolder ({});
    }

    /** A new home of its own; returns the place where saver's file is kept in it. */
    juce::File freshHome (TemporaryFolder& home, const Saver& saver)
    {
        AppDataFolder::overrideUserFolder (home.get().getChildFile ("home"));
        const auto folder = AppDataFolder::getProgramFile ({});
        EXPECT_TRUE (folder.createDirectory());
        return folder.getChildFile (saver.name);
    }

    /** The saver's save with the chooser answered with place, and the titles it showed. */
    std::vector<std::string> saveAt (const Saver& saver, const juce::File& place)
    {
        dialogs.script ({});
        dialogs.scriptFiles ({ place });
        saver.save();

        return titlesShown();
    }

    /** What each saver writes in this state, saved to a plain new file. */
    std::string referenceBytes (const Saver& saver)
    {
        TemporaryFolder home { "surround-ref" };
        const auto place = freshHome (home, saver);
        EXPECT_TRUE (saveAt (saver, place).empty());
        return savedBytesOf (place);
    }

    /** Runs check (saver, c, kept, reference) for every saver and every case c (a name and what
        the test needs), each in a home of its own where kept, the saver's file, holds "old";
        reference is what the saver writes. Stops at a fatal failure or a skip. */
    template <typename Cases, typename Check>
    void forEverySaverAndCase (const Cases& cases, const char* tag, Check&& check)
    {
        for (const auto& saver : savers)
        {
            const auto reference = referenceBytes (saver);

            for (const auto& c : cases)
            {
                SCOPED_TRACE (std::string (saver.kind) + ", " + c.name);
                TemporaryFolder home { tag };
                const auto kept = freshHome (home, saver);
                ASSERT_TRUE (kept.replaceWithText ("old"));
                check (saver, c, kept, reference);

                if (HasFatalFailure() || IsSkipped())
                    return;
            }
        }
    }

    /** Whether this process may give files owners other than itself: the machine's administrator
        outside a user namespace that maps only it. */
    static bool mayGiveFilesOtherOwners (const juce::File& folder)
    {
        const auto probe = folder.getChildFile ("owner-probe");
        const bool made = ::symlink ("nowhere", probe.getFullPathName().toRawUTF8()) == 0;
        const bool given = made && ::lchown (probe.getFullPathName().toRawUTF8(), ::geteuid() + 4242, (gid_t) -1) == 0;
        (void) ::unlink (probe.getFullPathName().toRawUTF8());
        return given;
    }

    const std::vector<Saver> savers
    {
        { "scene",                   "show.scn",        [] { saveScene(); },                                   true,  true },
        { "routing scene",           "io.scn",          [] { saveRoutingScene(); },                            true,  true },
        { "complete channel preset", "kick.chn",        [this] { store.saveChannelPreset (1, "t"); },          true,  true },
        { "effect preset",           "hall.efx",        [] { saveEffectPreset (0); },                          true,  true },
        { "key map",                 "SonderEdit.keys", [this] { saveKeyMap (*manager.getKeyMappings()); }, true,  false },
        { "settings",                "SonderEdit.init", [] { (void) saveSettings(); },                         false, false },
    };
};
