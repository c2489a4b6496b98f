#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace fileAccess
{
    /** Stands for "no id is hidden": every owner and group a file can have is seen as itself. */
    constexpr uint32_t everyIdSeen = 0xffffffffu;

    /** The ids under which this process sees owners and groups it cannot tell apart. A user
        namespace shows every id it does not map as one id, the overflow id; it may map that id as
        well (a rootless container maps 65534 to a subordinate id of its user), so a file shown with
        it may be anybody's. Only where the namespace maps every id is the shown one a real id
        (everyIdSeen then). */
    struct UnseenIds
    {
        uint32_t owner = everyIdSeen;
        uint32_t group = everyIdSeen;
    };

    /** The unseen id of one kind, from a namespace's map ("inner outer count" a line, as in
        /proc/self/uid_map) and the text of the overflow id: everyIdSeen where the lines map every
        id. A map that cannot be read (an empty text) maps none; an overflow id that cannot be read
        is the system's default. */
    uint32_t unseenId (const std::string& map, const std::string& overflow);

    /** This process's unseen ids, read from the system now: from its namespace's maps where /proc
        is the kernel's (kernelsProc), else the system's default overflow id for both. */
    UnseenIds unseenIds (bool kernelsProc);
}
