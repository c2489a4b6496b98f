/*
 * Routes every question and message through one process-wide Dialogs pointer; until one is
 * installed, dialogs() falls back to a silent object.
 */
#include "Dialogs.h"

#include <atomic>

namespace
{
    class SilentDialogs : public Dialogs
    {
    public:
        int ask (const DialogRequest&, std::function<bool()>) override  { return -1; }
        void tell (const DialogRequest&) override {}
    };

    SilentDialogs silentDialogs;
    std::atomic<Dialogs*> installed { nullptr };
}

std::optional<juce::File> Dialogs::chooseFile (const FileRequest&)
{
    return std::nullopt;
}

void Dialogs::dismiss (const juce::String&)
{
}

Dialogs& dialogs()
{
    // One load, so a concurrent setDialogs cannot change the pointer between the null test and its
    // use.
    auto* d = installed.load();
    return d != nullptr ? *d : silentDialogs;
}

void setDialogs (Dialogs* newDialogs)
{
    installed.store (newDialogs);
}
