// The framework's X declarations and the X library's own event conversion hooks are seen here
// only, in a unit built without the tests' shared precompiled header.
#include "FrameworkDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlibint.h>
#include <X11/extensions/shape.h>

#include <array>

namespace
{
    // Event types on the wire are 7-bit codes, and the top bit marks an event sent by another
    // client, so 128 slots cover every type; convert masks with 0x7f to stay inside them.
    constexpr int eventTypes = 128;

    using Conversion = Bool (*) (::Display*, XEvent*, xEvent*);

    ::Display* framesDisplay()
    {
        // Without a window system there is no display, so every function below then does nothing
        // or returns empty instead of opening a connection.
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        return windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    }

    /** A layer of conversions of the test's own: what each replaced, and the one conversion
        standing in front of every type, which calls it. */
    template <int layer>
    struct Layer
    {
        // Each slot holds the conversion that stood for that type before this layer went in front,
        // so the outer and inner layers keep separate saved entries and can chain.
        static inline std::array<Conversion, eventTypes> replaced {};

        static Bool convert (::Display* display, XEvent* event, xEvent* wire)
        {
            // Passes the event on to what this layer replaced, e.g. a wire type of 0x85 (sent by a
            // client) is masked to 5 and uses slot 5.
            return replaced[(size_t) (wire->u.u.type & 0x7f)] (display, event, wire);
        }
    };

    using OuterLayer = Layer<0>;
    using InnerLayer = Layer<1>;

    Conversion conversionOf (FrameworkDisplay::ConversionsInFront::Layer layer)
    {
        return layer == FrameworkDisplay::ConversionsInFront::Layer::outer ? OuterLayer::convert : InnerLayer::convert;
    }

    std::array<Conversion, eventTypes>& replacedBy (FrameworkDisplay::ConversionsInFront::Layer layer)
    {
        return layer == FrameworkDisplay::ConversionsInFront::Layer::outer ? OuterLayer::replaced : InnerLayer::replaced;
    }

    // Set by setUpShapeExtension; while it is -1, queuedShapeNotices returns nothing.
    int shapeEventBase = -1;
}

void FrameworkDisplay::flush()
{
    if (auto* display = framesDisplay())
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xFlush (display);
    }
}

int FrameworkDisplay::queuedEvents()
{
    auto* display = framesDisplay();

    if (display == nullptr)
        return 0;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    // QLength counts only events already read into the queue; it reads nothing new from the
    // connection.
    return QLength (display);
}

std::vector<std::uintptr_t> FrameworkDisplay::eventConversions()
{
    std::vector<std::uintptr_t> conversions;

    if (auto* display = framesDisplay())
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        // Reads the connection's table directly, one entry per type, so the addresses can be
        // compared with a layer's address().
        for (int type = 0; type < eventTypes; ++type)
            conversions.push_back (reinterpret_cast<std::uintptr_t> (display->event_vec[type]));
    }

    return conversions;
}

FrameworkDisplay::ConversionsInFront::ConversionsInFront (Layer layerToSet, int first, int last)
    : layer (layerToSet), firstType (first), lastType (last)
{
    if (auto* display = framesDisplay())
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        // XESetWireToEvent returns the conversion it displaces, which is kept so the destructor
        // can put it back; the range is inclusive and must lie within 0 to 127.
        for (int type = firstType; type <= lastType; ++type)
            replacedBy (layer)[(size_t) type] = XESetWireToEvent (display, type, conversionOf (layer));
    }
}

FrameworkDisplay::ConversionsInFront::~ConversionsInFront()
{
    if (auto* display = framesDisplay())
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;

        // Writes back what was saved whatever stands there now, so layers that go in other than
        // reverse order can leave the other layer's conversion in place.
        for (int type = firstType; type <= lastType; ++type)
            XESetWireToEvent (display, type, replacedBy (layer)[(size_t) type]);
    }
}

std::uintptr_t FrameworkDisplay::ConversionsInFront::address() const
{
    return reinterpret_cast<std::uintptr_t> (conversionOf (layer));
}

bool FrameworkDisplay::setUpShapeExtension()
{
    auto* display = framesDisplay();

    if (display == nullptr)
        return false;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    int errorBase = 0;

    // The event base is the first event type the extension uses, and ShapeNotify is an offset from
    // it.
    if (XShapeQueryExtension (display, &shapeEventBase, &errorBase) == False)
        shapeEventBase = -1;

    return shapeEventBase >= 0;
}

void FrameworkDisplay::shapeAndReadIn (unsigned long window, int x, int y, int width, int height)
{
    auto* display = framesDisplay();

    if (display == nullptr)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    XShapeSelectInput (display, window, ShapeNotifyMask);
    // The casts narrow to the protocol's 16-bit fields, so values outside that range wrap.
    XRectangle rectangle { (short) x, (short) y, (unsigned short) width, (unsigned short) height };
    XShapeCombineRectangles (display, window, ShapeBounding, 0, 0, &rectangle, 1, ShapeSet, Unsorted);
    // The round trip waits for the server's reply, and the X library reads the shape notification
    // into the queue on the way.
    XSync (display, False);
}

std::vector<FrameworkDisplay::ShapeNotice> FrameworkDisplay::queuedShapeNotices (unsigned long window)
{
    std::vector<ShapeNotice> notices;
    auto* display = framesDisplay();

    if (display == nullptr || shapeEventBase < 0)
        return notices;

    // Walked as it stands, under the display's lock: nothing read in or taken.
    const juce::XWindowSystemUtilities::ScopedXLock lock;

    // Walks the X library's queue list itself rather than taking events, so the queue is left
    // unchanged for the code under test.
    for (auto* queued = display->head; queued != nullptr; queued = queued->next)
    {
        // Every queued event is viewed as a shape event, but its fields are read only after the
        // type check below matches.
        const auto& shape = reinterpret_cast<const XShapeEvent&> (queued->event);

        if (queued->event.type == shapeEventBase + ShapeNotify && shape.window == window)
            notices.push_back ({ shape.window, shape.kind == ShapeBounding, shape.x, shape.y,
                                 shape.width, shape.height, shape.shaped != False });
    }

    return notices;
}
