#pragma once

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>

/** The descriptors this process has open now, as the system lists them: a step that leaks one
    shows as a number more after it than before. */
inline std::set<int> openDescriptors()
{
    std::set<int> listed;
    std::error_code error;

    for (const auto& entry : std::filesystem::directory_iterator ("/proc/self/fd", error))
        listed.insert (std::atoi (entry.path().filename().c_str()));

    // The listing's own descriptor is among them, closed again by now.
    std::set<int> open;

    for (const int fd : listed)
        if (::fcntl (fd, F_GETFD) != -1)
            open.insert (fd);

    return open;
}
