#include "support/FrameworkDisplay.h"
#include "support/Pump.h"
#include "support/XWindowEvents.h"

#include "app/QueuedEventWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    /** A window that counts the keys pressed in it. */
    struct KeyCounter : juce::Component
    {
        bool keyPressed (const juce::KeyPress&) override
        {
            ++presses;
            return true;
        }

        int presses = 0;
    };
}

// A key press that reaches the program's connection just before a round trip of the program's
// own (the pointer's place asked for, as a tooltip's timer does) or a flush of its requests is
// read into the connection's queue by it; nothing more comes, so the connection has nothing to
// read. It is handled all the same, soon.
TEST (QueuedEventWakeWindowTest, AKeyPressARoundTripReadInIsHandledThoughNoOtherEventComes)
{
    ASSERT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr) << "keys would go to another window";
    KeyCounter window;
    window.setBounds (20, 20, 60, 40);
    window.addToDesktop (0);
    window.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    const auto handle = (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (window.getPeer()->getNativeHandle());
    const QueuedEventWake wake;

    // Read in by a round trip (the pointer's place asked for), then by a flush of requests.
    const std::function<void()> readsIn[] =
    {
        [] { juce::Desktop::getMousePosition(); },
        [] { FrameworkDisplay::flush(); },
    };

    for (int press = 1; press <= 4; ++press)
    {
        XWindowEvents::sendKeyPress (handle);
        readsIn[press % 2]();

        EXPECT_TRUE (pumpUntil ([&] { return window.presses == press; }, 2000))
            << "press " << press << " still waits in the queue";
    }
}
