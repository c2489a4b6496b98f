#include "XKeyboard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <memory>

namespace XKeyboard
{
    bool pressChord (const std::vector<std::string>& keys)
    {
        std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);

        if (display == nullptr)
            return false;

        int event = 0, error = 0, major = 0, minor = 0;

        if (! XTestQueryExtension (display.get(), &event, &error, &major, &minor))
            return false;

        std::vector<KeyCode> codes;

        for (auto& name : keys)
        {
            const auto symbol = XStringToKeysym (name.c_str());
            const auto code = symbol != NoSymbol ? XKeysymToKeycode (display.get(), symbol) : KeyCode (0);

            if (code == 0)
                return false;

            codes.push_back (code);
        }

        for (auto code : codes)
            XTestFakeKeyEvent (display.get(), code, True, CurrentTime);

        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            XTestFakeKeyEvent (display.get(), *it, False, CurrentTime);

        XSync (display.get(), False);
        return true;
    }
}
