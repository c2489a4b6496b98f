#pragma once

#include <memory>

/** Watches the display ($DISPLAY) from a connection of its own for the first top-level window
    mapped after a call to awaitBareScreen, and reads the screen's pixels along the middle row of
    that window until they are no longer the bare screen's: the moment the window's content has
    reached the display server, whichever program drew it and however it got there. Holding the
    connection also keeps the server from resetting between two programs. */
class ShownWindowWatch
{
public:
    /** Connects and takes a picture of the bare screen; isOpen() is false without a display. */
    ShownWindowWatch();
    ~ShownWindowWatch();

    bool isOpen() const noexcept { return state != nullptr; }

    /** The connection's descriptor, readable when the server has sent an event; -1 when closed. */
    int descriptor() const;

    /** Waits (up to timeoutMs) until no window watched so far is mapped, so the screen is bare
        again, and forgets them; the next window mapped is the one watched. */
    bool awaitBareScreen (int timeoutMs);

    /** Takes the events that came; once the watched window is mapped, reads its middle row on
        the screen. True once a pixel of it differs from the bare screen's. */
    bool contentShown();

private:
    struct State;
    std::unique_ptr<State> state;
};
