// Which owners and groups this process can tell apart, read from its user namespace's maps.

#include "UnseenIds.h"

#include "FileSystemCalls.h"

#include <cstdlib>
#include <sstream>

namespace fileAccess
{
    namespace
    {
        // What the system shows when nobody set another overflow id.
        constexpr uint32_t defaultOverflowId = 65534;

        // Ids run from 0 to 4294967294; 4294967295 is no id.
        constexpr unsigned long long idCount = 0xffffffffull;

        /** How many ids the map's lines cover. The system lets no two lines cover one id, so the
            sum says whether every id is mapped. */
        unsigned long long idsMapped (const std::string& map)
        {
            std::istringstream lines (map);
            unsigned long long inner = 0, outer = 0, count = 0, total = 0;

            while (lines >> inner >> outer >> count)
                total += count;

            return total;
        }

        uint32_t overflowId (const std::string& text)
        {
            char* end = nullptr;
            const auto id = std::strtoul (text.c_str(), &end, 10);
            return end == text.c_str() || id >= idCount ? defaultOverflowId : (uint32_t) id;
        }

        std::string systemText (const char* path)
        {
            std::string text;
            return systemCalls().readSystemFile (path, text) ? text : std::string();
        }
    }

    uint32_t unseenId (const std::string& map, const std::string& overflow)
    {
        return idsMapped (map) >= idCount ? everyIdSeen : overflowId (overflow);
    }

    UnseenIds unseenIds (bool kernelsProc)
    {
        // Maps read from a /proc that is not the kernel's could say anything: none are read there,
        // so the system's default overflow id stays unseen.
        if (! kernelsProc)
            return { unseenId ({}, {}), unseenId ({}, {}) };

        return { unseenId (systemText ("/proc/self/uid_map"), systemText ("/proc/sys/kernel/overflowuid")),
                 unseenId (systemText ("/proc/self/gid_map"), systemText ("/proc/sys/kernel/overflowgid")) };
    }
}
