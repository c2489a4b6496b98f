#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

    /** Sends the window a message no program acts on, from a connection of its own. A program
        reads its connection's events when the connection has something to read: one whose own
        round trips (the framework makes one whenever it destroys a window) have already taken in
        every event the server sent, and that has no new ones coming, would leave them waiting. */
    static void wake (unsigned long window);

    /** Where the server shows a top-level window's top left, on its screen; false without a
        display or the window. */
    static bool topLeftOf (unsigned long window, int& x, int& y);

    /** The window's title as the server holds it (its WM_NAME); empty without a display, the
        window or a title. */
    static std::string titleOf (unsigned long window);

    /** Sends the window a press of the A key, as the server reports one, from a connection of
        its own, and returns once the server has passed it on. */
    static void sendKeyPress (unsigned long window);

private:
    struct Display;
    std::unique_ptr<Display> display;
};
