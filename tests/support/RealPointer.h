#pragma once

/** The real pointer, moved by the X server's test extension as a mouse moves it: the windows it
    crosses get the server's own enter, leave and motion events, whatever the framework believes.
    Positions are in the display's pixels, on the display the program uses ($DISPLAY). */
namespace RealPointer
{
    /** Moves the pointer there and waits until the server has done it; false without a display
        or the test extension. */
    bool moveTo (int x, int y);

    /** The top-level window under the pointer, as the server sees it (the framework's native
        handle of a desktop window), or 0 over the bare screen or without a display. */
    unsigned long windowUnder();
}
