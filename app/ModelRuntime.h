#pragma once

#include "app/AlertDialogs.h"

#include <juce_events/juce_events.h>

#include <memory>

class CmessageQueue;
class OscSub;

namespace osc
{
    class OscCom;
}

/** The long-lived model and link objects, created in the order the program needs them and
    stopped in reverse: the link controller with its UDP connection, the subscription thread,
    the two trees, the change queue; then the threads start and the settings load. Until the
    views exist the changes that reach the message thread end here. */
class ModelRuntime : public juce::MessageListener
{
public:
    ModelRuntime();
    ~ModelRuntime() override;

    void handleMessage (const juce::Message& message) override;

private:
    AlertDialogs alertDialogs;
    std::unique_ptr<osc::OscCom> link;
    std::unique_ptr<OscSub> subscriptions;
    std::unique_ptr<CmessageQueue> queue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelRuntime)
};
