#pragma once

#include <string>
#include <utility>
#include <vector>

/** The real pointer, moved by the X server's test extension as a mouse moves it: the windows it
    crosses get the server's own enter, leave and motion events, whatever the framework believes.
    Positions are in the display's pixels, on the display the program uses ($DISPLAY). */
namespace RealPointer
{
    /** Moves the pointer there and waits until the server has done it; false without a display
        or the test extension. */
    bool moveTo (int x, int y);

    /** Moves the pointer through each point in turn as fast as the server takes them, with
        no wait between: a program that reads its events only afterwards gets the crossings of
        every window each move went into or out of, as the windows lay then. */
    bool moveThrough (const std::vector<std::pair<int, int>>& points);

    /** Presses and releases a button where the pointer is: 1 the left button, 4 and 5 a wheel
        notch up and down. */
    bool click (unsigned int button);

    /** The top-level window under the pointer, as the server sees it (the framework's native
        handle of a desktop window), or 0 over the bare screen or without a display. */
    unsigned long windowUnder();

    /** The window that has the keyboard's focus: what the server says of it, as a text ("none",
        "pointer root", or the window's number). */
    std::string focus();
}
