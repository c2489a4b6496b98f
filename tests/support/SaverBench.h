#pragma once

#include "tests/support/FileFacts.h"
#include "tests/support/ScriptedDialogs.h"

#include "model/local/LocalTree.h"
#include "model/mixer/MixerTree.h"
#include "model/queue/MessageQueue.h"
#include "model/services/ScopedGlobal.h"
#include "setup/files/PresetStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/** What the tests of the program's savers stand on: the real trees, an unstarted queue,
    scripted dialogs, the preset store, and a command manager with one command whose key a test
    sets, so that the key map has something to write. */
class SaverBench : public ::testing::Test
{
protected:
    /** One command with a default key. */
    class OneKeyCommand : public juce::ApplicationCommandTarget
    {
    public:
        enum { only = 0x3200 };

        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids.add (only); }
        bool perform (const InvocationInfo&) override { return false; }

        void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo& info) override
        {
            info.setInfo ("Only", {}, "Test", 0);
            info.addDefaultKeypress (juce::KeyPress::F1Key, {});
        }
    };

    void SetUp() override
    {
        if (mixerTree == nullptr)
            createTrees();

        queue.setMixerRoot (mixerTree);
        manager.registerAllCommandsForTarget (&commands);
        manager.getKeyMappings()->resetToDefaultMappings();
        localTree->chan->selidx->setIndex (0);
        queue.drain();
    }

    /** Gives the one command this key instead of what it had. */
    void setCommandKey (const juce::KeyPress& key)
    {
        auto& keys = *manager.getKeyMappings();
        keys.clearAllKeyPresses (OneKeyCommand::only);
        keys.addKeyPress (OneKeyCommand::only, key);
    }

    /** The titles of the boxes shown since the dialogs were last scripted. */
    std::vector<std::string> titlesShown() const
    {
        std::vector<std::string> titles;

        for (const auto& s : dialogs.getShown())
            titles.push_back (s.request.title.toStdString());

        return titles;
    }

    /** What a failed save shows: "FILE I/O ERROR!", or nothing for the saves that fail silently
        (the settings at exit, the screenshots). */
    static std::vector<std::string> failureTitles (bool saysSo)
    {
        return saysSo ? std::vector<std::string> { "FILE I/O ERROR!" } : std::vector<std::string> {};
    }

    ScriptedDialogs dialogs;
    CmessageQueue queue { nullptr };
    ScopedGlobal<CmessageQueue> installedQueue { messageQueue, &queue };
    Cpreset store;
    ScopedGlobal<Cpreset> installedStore { presetStore, &store };
    OneKeyCommand commands;
    juce::ApplicationCommandManager manager;
};
