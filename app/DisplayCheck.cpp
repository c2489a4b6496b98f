// The X library's own declarations, apart from the framework's (a unit without the shared
// precompiled header).
#include "DisplayCheck.h"

#include <X11/Xlib.h>

std::string findDisplayProblem (const std::string& displayName)
{
    if (displayName.empty())
        return "no display: the DISPLAY environment variable is not set";

    auto* display = XOpenDisplay (displayName.c_str());

    if (display == nullptr)
        return "cannot open display \"" + displayName + "\"";

    XCloseDisplay (display);
    return {};
}
