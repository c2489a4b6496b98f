/*
 * Watches root-window substructure changes on a connection that the watcher owns, and take drains
 * that connection's queue into Events. The static helpers share one further connection, opened on
 * first use and never closed. They use it to send a client message or a fake key press, and to
 * read a window's position or WM_NAME.
 */
#include "XWindowEvents.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct XWindowEvents::Display
{
    ::Display* connection = nullptr;
};

XWindowEvents::XWindowEvents()
{
    if (auto* connection = XOpenDisplay (nullptr))
    {
        // SubstructureNotify on the root reports changes to its children, which are the top-level
        // windows. The sync puts the selection in force before the constructor returns.
        XSelectInput (connection, DefaultRootWindow (connection), SubstructureNotifyMask);
        XSync (connection, False);
        display = std::make_unique<Display>();
        display->connection = connection;
    }
}

XWindowEvents::~XWindowEvents()
{
    if (display != nullptr)
        XCloseDisplay (display->connection);
}

std::vector<XWindowEvents::Event> XWindowEvents::take()
{
    std::vector<Event> events;

    if (display == nullptr)
        return events;

    auto* connection = display->connection;

    // A round trip: everything the server did before it has been sent to this connection.
    XSync (connection, False);

    // Reads only what is already queued, and drops every event type other than the five below.
    while (XPending (connection) > 0)
    {
        XEvent e;
        XNextEvent (connection, &e);

        switch (e.type)
        {
            case CreateNotify:
                events.push_back ({ Event::created, e.xcreatewindow.window, e.xcreatewindow.x, e.xcreatewindow.y,
                                    e.xcreatewindow.width, e.xcreatewindow.height });
                break;

            case ConfigureNotify:
                events.push_back ({ Event::configured, e.xconfigure.window, e.xconfigure.x, e.xconfigure.y,
                                    e.xconfigure.width, e.xconfigure.height });
                break;

            case MapNotify:
                events.push_back ({ Event::mapped, e.xmap.window, 0, 0, 0, 0 });
                break;

            case UnmapNotify:
                events.push_back ({ Event::unmapped, e.xunmap.window, 0, 0, 0, 0 });
                break;

            case DestroyNotify:
                events.push_back ({ Event::destroyed, e.xdestroywindow.window, 0, 0, 0, 0 });
                break;

            default:
                break;
        }
    }

    return events;
}

namespace
{
    /** The connection the events sent to a window go out on, opened once; null without a
        display. */
    ::Display* sendingConnection()
    {
        // A function-local static is opened once on first use; if no display answered then, it
        // stays null for the whole process.
        static ::Display* const connection = XOpenDisplay (nullptr);
        return connection;
    }
}

void XWindowEvents::wake (unsigned long window)
{
    auto* connection = sendingConnection();

    if (connection == nullptr)
        return;

    XEvent message {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    // With False the atom is created on the server if it does not exist yet.
    message.xclient.message_type = XInternAtom (connection, "SONDER_TEST_WAKE", False);
    message.xclient.format = 32;
    // NoEventMask delivers the event to the client that created the window; the data bytes stay
    // zero from the value-initialisation.
    XSendEvent (connection, window, False, NoEventMask, &message);
    // Only flushes: the call returns without waiting for the server to deliver.
    XFlush (connection);
}

bool XWindowEvents::topLeftOf (unsigned long window, int& x, int& y)
{
    auto* connection = sendingConnection();
    ::Window child = 0;

    // Translating the window's origin (0, 0) into root coordinates gives its top left on the
    // screen.
    return connection != nullptr
        && XTranslateCoordinates (connection, window, DefaultRootWindow (connection), 0, 0, &x, &y, &child) != 0;
}

std::string XWindowEvents::titleOf (unsigned long window)
{
    auto* connection = sendingConnection();
    XTextProperty name {};

    // The bytes as they are, whichever encoding the title was set in: a plain title reads alike
    // in each.
    if (connection == nullptr || XGetWMName (connection, window, &name) == 0 || name.value == nullptr)
        return {};

    // nitems is the byte count for an 8-bit property, and the buffer from XGetWMName is freed once
    // it has been copied.
    std::string title (reinterpret_cast<const char*> (name.value), name.nitems);
    XFree (name.value);
    return title;
}

void XWindowEvents::sendKeyPress (unsigned long window)
{
    auto* connection = sendingConnection();

    if (connection == nullptr)
        return;

    XEvent press {};
    press.xkey.type = KeyPress;
    press.xkey.window = window;
    press.xkey.root = DefaultRootWindow (connection);
    press.xkey.subwindow = None;
    press.xkey.time = CurrentTime;
    press.xkey.x = press.xkey.y = press.xkey.x_root = press.xkey.y_root = 1;
    press.xkey.state = 0;
    // If no key carries the keysym "a", the keycode is 0.
    press.xkey.keycode = XKeysymToKeycode (connection, XStringToKeysym ("a"));
    press.xkey.same_screen = True;
    // KeyPressMask delivers the event only to clients that selected key presses on this window.
    // The sync returns after the server has handled the send.
    XSendEvent (connection, window, False, KeyPressMask, &press);
    XSync (connection, False);
}
