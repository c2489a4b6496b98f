#pragma once

#include <cstdint>
#include <vector>

/** The framework's own connection to the X server, for tests of what reads its events. */
namespace FrameworkDisplay
{
    /** Sends what the framework's connection has buffered, as the framework does after some of
        its requests: the X library reads whatever events have come meanwhile into the
        connection's queue as it does. Nothing without a display. */
    void flush();

    /** How many events wait in the connection's queue, read in and not yet taken; 0 without a
        display. */
    int queuedEvents();

    //==============================================================================
    /** The functions the X library turns events from the wire into their queued form with on
        the framework's connection, one per event type (0 to 127), as addresses to compare; empty
        without a display. */
    std::vector<std::uintptr_t> eventConversions();

    /** Conversions of the test's own standing in front of those the framework's connection has
        for a range of event types, each calling the one it replaced, as an extension's library
        stands its own there: an outer layer set up before what a test looks at, an inner one
        set up after it. When it goes, its types get back the conversions it replaced: an outer
        layer that goes last leaves each as it found it. */
    class ConversionsInFront
    {
    public:
        enum class Layer { outer, inner };

        ConversionsInFront (Layer layer, int firstType, int lastType);
        ~ConversionsInFront();

        /** The layer's conversion, as eventConversions reads it. */
        std::uintptr_t address() const;

        ConversionsInFront (const ConversionsInFront&) = delete;
        ConversionsInFront& operator= (const ConversionsInFront&) = delete;

    private:
        Layer layer;
        int firstType, lastType;
    };

    //==============================================================================
    /** A shape notification, as the shape extension's library decodes it from the wire. */
    struct ShapeNotice
    {
        unsigned long window = 0;
        bool bounding = false;      // the window's bounding shape changed, not its clip
        int x = 0, y = 0;
        unsigned int width = 0, height = 0;
        bool shaped = false;
    };

    /** Sets the shape extension up on the framework's connection, so its library has stood its
        conversion in for its events; false without a display or the extension. */
    bool setUpShapeExtension();

    /** Asks for the window's shape notifications, shapes it to one rectangle and makes a round
        trip, which reads the server's notification into the connection's queue. window is the
        native handle of one of the framework's windows. */
    void shapeAndReadIn (unsigned long window, int x, int y, int width, int height);

    /** The shape notifications for the window that wait in the connection's queue, left there. */
    std::vector<ShapeNotice> queuedShapeNotices (unsigned long window);
}
