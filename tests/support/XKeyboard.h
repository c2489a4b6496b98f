#pragma once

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
}
