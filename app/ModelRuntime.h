#pragma once

#include "app/AlertDialogs.h"
#include "model/services/ScopedGlobal.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>

struct ChangeEntry;
class CmessageQueue;
class OscSub;

namespace osc
{
    class ConnectionHandler;
    class OscCom;
}

/** The long-lived model and link objects. Constructing builds them in the order the program
    needs them (the link controller with its UDP connection, the subscription thread, the two
    trees, the change queue) and makes them the program's globals; nothing runs yet. start() then
    starts the threads and loads the settings. Destruction saves the settings and stops the
    threads when they were started, then takes everything down in reverse.

    Every change entry that reaches the message thread (from the queue and the subscription
    thread) goes to the change receiver; until one is set, it ends here. */
class ModelRuntime : public juce::MessageListener
{
public:
    using ChangeReceiver = std::function<void (const ChangeEntry&)>;

    /** The connection page gets the "/xinfo" and "/status" replies that arrive while no mixer
        is connected; it must outlive the runtime. Null drops them. */
    explicit ModelRuntime (osc::ConnectionHandler* connectionPage = nullptr);
    ~ModelRuntime() override;

    /** Starts "OSC subs" and "messagequeue", loads the settings file (or sets and saves the
        default state) and takes the model class from the preferences. Once. */
    void start();

    bool isStarted() const noexcept { return started; }

    /** Where the change entries go from now on; an empty function drops them. Message thread. */
    void setChangeReceiver (ChangeReceiver receiver);

    void handleMessage (const juce::Message& message) override;

private:
    /** The alert dialogs are the program's for the runtime's whole life. */
    struct InstalledDialogs
    {
        explicit InstalledDialogs (Dialogs& d)  { setDialogs (&d); }
        ~InstalledDialogs()                     { setDialogs (nullptr); }
    };

    AlertDialogs alertDialogs;
    InstalledDialogs installedDialogs { alertDialogs };

    // Each guard follows its object, so the global is cleared before the object goes.
    std::unique_ptr<osc::OscCom> link;
    std::optional<ScopedGlobal<osc::OscCom>> installedLink;
    std::unique_ptr<OscSub> subscriptions;
    std::optional<ScopedGlobal<OscSub>> installedSubscriptions;
    std::unique_ptr<CmessageQueue> queue;
    std::optional<ScopedGlobal<CmessageQueue>> installedQueue;

    ChangeReceiver changeReceiver;
    bool started = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelRuntime)
};
