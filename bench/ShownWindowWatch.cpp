#include "ShownWindowWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace
{
    struct Area
    {
        int x = 0, y = 0, width = 0, height = 0;
    };
}

struct ShownWindowWatch::State
{
    ::Display* display = nullptr;
    XImage* bare = nullptr;             // the whole screen before any program's window
    std::map<::Window, Area> windows;   // top-level windows: their last known place and size
    std::set<::Window> mapped;          // those on the screen
    ::Window watched = 0;               // the first one mapped since the last awaitBareScreen

    /** Takes every event the server has sent so far. */
    void takeEvents()
    {
        while (XPending (display) > 0)
        {
            XEvent e;
            XNextEvent (display, &e);

            switch (e.type)
            {
                case CreateNotify:
                    windows[e.xcreatewindow.window] = { e.xcreatewindow.x, e.xcreatewindow.y,
                                                        e.xcreatewindow.width, e.xcreatewindow.height };
                    break;

                case ConfigureNotify:
                    windows[e.xconfigure.window] = { e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height };
                    break;

                case MapNotify:
                    mapped.insert (e.xmap.window);

                    // Pop-ups (override-redirect) are never a program's first window.
                    if (watched == 0 && ! e.xmap.override_redirect)
                        watched = e.xmap.window;

                    break;

                case UnmapNotify:
                    mapped.erase (e.xunmap.window);
                    break;

                case DestroyNotify:
                    mapped.erase (e.xdestroywindow.window);
                    windows.erase (e.xdestroywindow.window);
                    break;

                default:
                    break;
            }
        }
    }
};

ShownWindowWatch::ShownWindowWatch()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    const auto root = DefaultRootWindow (display);
    const auto screen = DefaultScreen (display);
    XSelectInput (display, root, SubstructureNotifyMask);
    auto* bare = XGetImage (display, root, 0, 0, (unsigned int) DisplayWidth (display, screen),
                            (unsigned int) DisplayHeight (display, screen), AllPlanes, ZPixmap);

    if (bare == nullptr)
    {
        XCloseDisplay (display);
        return;
    }

    state = std::make_unique<State>();
    state->display = display;
    state->bare = bare;
}

ShownWindowWatch::~ShownWindowWatch()
{
    if (state != nullptr)
    {
        XDestroyImage (state->bare);
        XCloseDisplay (state->display);
    }
}

int ShownWindowWatch::descriptor() const
{
    return state != nullptr ? ConnectionNumber (state->display) : -1;
}

bool ShownWindowWatch::awaitBareScreen (int timeoutMs)
{
    if (state == nullptr)
        return false;

    // A window of the program before still on the screen would show its pixels through the next
    // one, which the server does not clear: the next window would count as drawn at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    for (;;)
    {
        XSync (state->display, False);
        state->takeEvents();

        if (state->mapped.empty() || std::chrono::steady_clock::now() > deadline)
            break;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    state->watched = 0;
    return state->mapped.empty();
}

bool ShownWindowWatch::contentShown()
{
    if (state == nullptr)
        return false;

    state->takeEvents();
    const auto found = state->windows.find (state->watched);

    if (state->watched == 0 || found == state->windows.end())
        return false;

    // The middle row of the window, as far as it lies on the screen.
    const auto& area = found->second;
    const int y = area.y + area.height / 2;
    const int left = std::max (0, area.x);
    const int right = std::min (state->bare->width, area.x + area.width);

    if (y < 0 || y >= state->bare->height || right <= left)
        return false;

    auto* row = XGetImage (state->display, DefaultRootWindow (state->display), left, y, (unsigned int) (right - left), 1,
                           AllPlanes, ZPixmap);

    if (row == nullptr)
        return false;

    bool differs = false;

    for (int x = left; x < right && ! differs; ++x)
        differs = XGetPixel (row, x - left, 0) != XGetPixel (state->bare, x, y);

    XDestroyImage (row);
    return differs;
}
