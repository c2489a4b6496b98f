/*
 * Sends key presses and releases through the XTEST extension on a connection opened for each call
 * and closed by the unique_ptr on every return. pressChordOnceHeld wraps the same sending in a
 * server grab so that the presses go out only after ready reports true.
 */
#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>
#include <unistd.h>

namespace XKeyboard
{
    namespace
    {
        using Connection = std::unique_ptr<Display, int (*) (Display*)>;

        /** Sends the chord's presses and releases on display and waits until the server took
            them; false (nothing sent) for a key the map lacks or without the test extension. */
        bool sendChord (Display* display, const std::vector<std::string>& keys)
        {
            int event = 0, error = 0, major = 0, minor = 0;

            if (! XTestQueryExtension (display, &event, &error, &major, &minor))
                return false;

            std::vector<KeyCode> codes;

            for (auto& name : keys)
            {
                const auto symbol = XStringToKeysym (name.c_str());
                // Every key is resolved before anything is sent, so a missing name (NoSymbol) or
                // unmapped keycode (0) returns with nothing pressed.
                const auto code = symbol != NoSymbol ? XKeysymToKeycode (display, symbol) : KeyCode (0);

                if (code == 0)
                    return false;

                codes.push_back (code);
            }

            for (auto code : codes)
                XTestFakeKeyEvent (display, code, True, CurrentTime);

            for (auto it = codes.rbegin(); it != codes.rend(); ++it)
                XTestFakeKeyEvent (display, *it, False, CurrentTime);

            // Waits until the server has processed the fake events, not just until they are
            // written.
            XSync (display, False);
            return true;
        }
    }

    bool pressChord (const std::vector<std::string>& keys)
    {
        const Connection display (XOpenDisplay (nullptr), XCloseDisplay);
        return display != nullptr && sendChord (display.get(), keys);
    }

    bool pressChordOnceHeld (const std::vector<std::string>& keys, const std::function<bool()>& ready, int timeoutMs)
    {
        const Connection display (XOpenDisplay (nullptr), XCloseDisplay);

        if (display == nullptr)
            return false;

        // The sync makes the grab take effect before ready is polled, so other connections are
        // already held then.
        XGrabServer (display.get());
        XSync (display.get(), False);
        bool isReady = false;

        // ready is called up to timeoutMs + 1 times: with timeoutMs 2 it is asked at waited 0, 1
        // and 2, with a 1 ms sleep after each false answer.
        for (int waited = 0; waited <= timeoutMs && ! (isReady = ready()); ++waited)
            ::usleep (1000);

        const bool pressed = isReady && sendChord (display.get(), keys);
        // The grab is released whether or not the keys were sent.
        XUngrabServer (display.get());
        XSync (display.get(), False);
        return pressed;
    }
}
