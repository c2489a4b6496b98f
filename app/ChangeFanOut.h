#pragma once

#include "model/queue/ChangeEntry.h"

#include <functional>
#include <optional>
#include <vector>

namespace juce
{
    class Component;
}

enum class WindowKey : int;
class MainContentComponent;

/** Hands each change entry that reaches the main content to the views, in one fixed order.

    The order and the conditions are a table: each row names a receiver, the tool window that
    must be open for it to get anything, the entries it takes, and how the entry reaches it. A
    receiver that does not exist (a strip panel whose window never opened) is passed over.
    Message thread only. */
class ChangeFanOut
{
public:
    struct Row
    {
        const char* receiver;                       // the view's name, for tests and traces
        std::optional<WindowKey> openWindow;        // fed only while this window is open
        bool (*takes) (const ChangeEntry&);         // null: every entry
        juce::Component* (*deliver) (MainContentComponent&, const ChangeEntry&);  // the view reached, or null
    };

    /** Told of every entry a view was handed, after it was. */
    using Observer = std::function<void (const char* receiver, juce::Component& view, const ChangeEntry&)>;

    explicit ChangeFanOut (MainContentComponent& owner);

    void dispatch (const ChangeEntry& entry);

    void setObserver (Observer newObserver) { observer = std::move (newObserver); }

    /** The rows in their order. */
    static const std::vector<Row>& rows();

private:
    MainContentComponent& owner;
    Observer observer;
};
