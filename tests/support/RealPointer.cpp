/*
 * Drives the real X pointer through the test extension over one display connection, opened on the
 * first call and kept for the run. Every call first asks for that connection and gives back false,
 * 0 or "no display" when there is none. Moves and clicks end with XSync, so the server has acted
 * on them before the call returns.
 */
#include "RealPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace
{
    /** One connection for the whole run: a pointer walk makes thousands of moves. */
    Display* connection()
    {
        // The lambda runs once: a display without the test extension is closed and stays null, so
        // every later call fails at once without trying again.
        static Display* const display = [] () -> Display*
        {
            auto* d = XOpenDisplay (nullptr);
            int event = 0, error = 0, major = 0, minor = 0;

            if (d != nullptr && ! XTestQueryExtension (d, &event, &error, &major, &minor))
            {
                XCloseDisplay (d);
                return nullptr;
            }

            return d;
        }();

        return display;
    }
}

namespace RealPointer
{
    bool moveTo (int x, int y)
    {
        auto* display = connection();

        if (display == nullptr)
            return false;

        // Screen -1 means the screen the pointer is on.
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XSync (display, False);
        return true;
    }

    bool moveThrough (const std::vector<std::pair<int, int>>& points)
    {
        auto* display = connection();

        if (display == nullptr)
            return false;

        // No sync between moves, so the server takes them as fast as it can; the one XSync after
        // the loop waits for all of them.
        for (const auto& point : points)
            XTestFakeMotionEvent (display, -1, point.first, point.second, CurrentTime);

        XSync (display, False);
        return true;
    }

    bool click (unsigned int button)
    {
        auto* display = connection();

        if (display == nullptr)
            return false;

        // The press and the release go out back to back, with no move between, so the button acts
        // where the pointer already is.
        XTestFakeButtonEvent (display, button, True, CurrentTime);
        XTestFakeButtonEvent (display, button, False, CurrentTime);
        XSync (display, False);
        return true;
    }

    std::string focus()
    {
        auto* display = connection();

        if (display == nullptr)
            return "no display";

        ::Window window = 0;
        int revertTo = 0;
        XGetInputFocus (display, &window, &revertTo);

        if (window == None)
            return "none";

        if (window == PointerRoot)
            return "pointer root";

        if (window == DefaultRootWindow (display))
            return "the root window";

        return std::to_string (window);
    }

    unsigned long windowUnder()
    {
        auto* display = connection();

        if (display == nullptr)
            return 0;

        ::Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;

        // child is the root's child that holds the pointer, so the top-level window, or None (0)
        // over the bare screen.
        if (! XQueryPointer (display, DefaultRootWindow (display), &root, &child, &rootX, &rootY, &x, &y, &mask))
            return 0;

        return child;
    }
}
