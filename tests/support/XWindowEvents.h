#pragma once

#include <cstdint>
#include <memory>
#include <vector>

/** Watches, from an X connection of its own on the display the program uses ($DISPLAY), the
    top-level windows being created, moved or resized, mapped and unmapped: what the X server
    shows the user, whatever the framework believes. Window numbers are the framework's native
    handles of its desktop windows. */
class XWindowEvents
{
public:
    struct Event
    {
        enum Kind { created, configured, mapped, unmapped, destroyed };

        Kind kind;
        unsigned long window;
        int x, y, width, height;    // for created and configured
    };

    /** Starts watching; isWatching() is false when no display answers. */
    XWindowEvents();
    ~XWindowEvents();

    bool isWatching() const noexcept { return display != nullptr; }

    /** Every event the server has sent so far that this watcher has not yet handed out, in the
        server's order. Only requests that the other connections have flushed are seen. */
    std::vector<Event> take();

private:
    struct Display;
    std::unique_ptr<Display> display;
};
