#pragma once

/** The framework's own connection to the X server, for tests of what reads its events. */
namespace FrameworkDisplay
{
    /** Sends what the framework's connection has buffered, as the framework does after some of
        its requests: the X library reads whatever events have come meanwhile into the
        connection's queue as it does. Nothing without a display. */
    void flush();
}
