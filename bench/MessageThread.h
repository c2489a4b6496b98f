#pragma once

#include "model/settings/AppDataFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>
#include <thread>

/** Runs work on the message thread and waits for it. */
inline void onMessageThread (const std::function<void()>& work)
{
    juce::WaitableEvent done;
    juce::MessageManager::callAsync ([&] { work(); done.signal(); });
    done.wait();
}

/** Runs measure on a thread of its own while the message thread runs its loop as the program
    does (blocking until a message comes), so that what goes through the message thread costs
    what it costs in the program; returns when measure has. */
inline void measureBesideMessageLoop (const std::function<void()>& measure)
{
    std::thread measurements ([&]
    {
        measure();
        juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    });

    juce::MessageManager::getInstance()->runDispatchLoop();
    measurements.join();
}

/** A settings folder of the run's own, so the program never reads or writes the user's. */
class BenchSettingsFolder
{
public:
    BenchSettingsFolder()
    {
        char name[] = "/tmp/sonder-bench-XXXXXX";

        if (::mkdtemp (name) != nullptr)
        {
            folder = juce::File (name);
            AppDataFolder::overrideUserFolder (folder);
        }
    }

    ~BenchSettingsFolder()
    {
        AppDataFolder::overrideUserFolder ({});

        if (folder.isDirectory())
            folder.deleteRecursively();
    }

    bool exists() const { return folder.isDirectory(); }

private:
    juce::File folder;
};
