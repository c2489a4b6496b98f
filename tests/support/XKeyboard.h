#pragma once

#include <functional>
#include <string>
#include <vector>

/** Key presses made by the X server's test extension, as a real keyboard makes them: they reach
    the window that has the input focus on the display the program uses ($DISPLAY), through the
    framework's own X event handling. */
namespace XKeyboard
{
    /** Presses the keys named (X keysym names such as "Shift_L", "0", "Right") in order and
        releases them in the reverse order. false when there is no display, no test extension or
        a key the keyboard map lacks; nothing is pressed then. */
    bool pressChord (const std::vector<std::string>& keys);

    /** Presses the keys as pressChord does while the X server serves no other connection: it is
        held (grabbed) until ready says true (asked every millisecond, at most timeoutMs), then the
        keys go out and the server is let go. A program waiting for a reply meanwhile reads the
        keys in with its reply. false when ready never said true (nothing pressed then) or
        pressChord would fail. */
    bool pressChordOnceHeld (const std::vector<std::string>& keys, const std::function<bool()>& ready, int timeoutMs);
}
