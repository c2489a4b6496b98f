#include "support/FrameworkDisplay.h"
#include "support/Pump.h"
#include "support/XWindowEvents.h"

#include "app/QueuedEventWake.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

    constexpr int firstEventType = 2;   // 0 and 1 on the wire are errors and replies
    constexpr int eventTypes = 128;

    /** The event types whose conversion is the one given, or is not. */
    std::vector<int> typesWhere (const std::vector<std::uintptr_t>& conversions, std::uintptr_t conversion, bool isIt)
    {
        std::vector<int> types;

        for (int type = firstEventType; type < eventTypes; ++type)
            if ((conversions.at ((size_t) type) == conversion) == isIt)
                types.push_back (type);

        return types;
    }

    /** The native handle of a component's window on the desktop. */
    unsigned long windowOf (juce::Component& component)
    {
        return (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (component.getPeer()->getNativeHandle());
    }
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
    const auto handle = windowOf (window);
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

// While the wake lives, its conversion stands in front of every event type's; once it ends, each
// type has the one it had before. Those are the test's own here, standing in front of the
// library's and the extensions', so that what an earlier wake of this process left cannot pass
// for them. One that an extension set up meanwhile has put in front of the wake's stays: that
// extension's events need it.
TEST (QueuedEventWakeWindowTest, EndingGivesEveryEventTypeTheConversionItHadBefore)
{
    using Layer = FrameworkDisplay::ConversionsInFront::Layer;
    const FrameworkDisplay::ConversionsInFront before (Layer::outer, firstEventType, eventTypes - 1);
    std::optional<FrameworkDisplay::ConversionsInFront> later;
    const int laterType = eventTypes - 1;

    {
        const QueuedEventWake wake;
        ASSERT_TRUE (wake.isWatching());
        EXPECT_EQ (typesWhere (FrameworkDisplay::eventConversions(), before.address(), true), std::vector<int>())
            << "types the wake does not stand in front of";

        later.emplace (Layer::inner, laterType, laterType);
    }

    const auto after = FrameworkDisplay::eventConversions();
    EXPECT_EQ (typesWhere (after, before.address(), false), std::vector<int> { laterType })
        << "types left with another conversion than before";
    EXPECT_EQ (after.at ((size_t) laterType), later->address()) << "the later extension's conversion was taken away";
}

// An extension's event, read in while the wake lives, is still turned into its queued form by the
// extension's own library, which set its conversion up before the wake came: a window's shape
// notice arrives as that library decodes it. It reaches the wake too: read in by a round trip,
// with nothing more coming, it is handed to the framework all the same.
TEST (QueuedEventWakeWindowTest, AnExtensionsEventIsConvertedByItsLibraryAndHandedOn)
{
    juce::Component window;
    window.setBounds (20, 20, 60, 40);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (FrameworkDisplay::setUpShapeExtension()) << "the X server has no shape extension";
    const QueuedEventWake wake;
    ASSERT_TRUE (wake.isWatching());

    // The window's own start handled: nothing waits, and no look at the queue is still due.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    ASSERT_TRUE (pumpUntil ([] { return FrameworkDisplay::queuedEvents() == 0; }, 2000));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    FrameworkDisplay::shapeAndReadIn (windowOf (window), 3, 4, 30, 20);
    const auto notices = FrameworkDisplay::queuedShapeNotices (windowOf (window));
    ASSERT_EQ (notices.size(), 1u) << "the shape notice was not queued as the shape library makes it";

    const auto& notice = notices.front();
    EXPECT_TRUE (notice.bounding);
    EXPECT_TRUE (notice.shaped);
    EXPECT_EQ (juce::Rectangle<int> (notice.x, notice.y, (int) notice.width, (int) notice.height).toString().toStdString(),
              "3 4 30 20");

    EXPECT_TRUE (pumpUntil ([] { return FrameworkDisplay::queuedEvents() == 0; }, 2000))
        << "the shape notice still waits in the queue";
}
