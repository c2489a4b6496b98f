/*
 * Lists a held folder's entry names, skipping "." and "..", through a new descriptor that the
 * directory stream owns and closes, so the caller's descriptor stays open and unmoved.
 */
#include "FolderNames.h"

#include "FileSystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <utility>

namespace fileAccess
{
    std::vector<std::string> namesInFolder (int folder)
    {
        std::vector<std::string> names;

        // The listing takes a descriptor of its own, closed with it; "." is the folder held.
        const int listed = systemCalls().openAt (folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        const std::unique_ptr<DIR, int (*) (DIR*)> listing (listed < 0 ? nullptr : ::fdopendir (listed), ::closedir);

        if (listing == nullptr)
        {
            // A failed fdopendir leaves the new descriptor open and unowned, so it is closed here.
            if (listed >= 0)
                ::close (listed);

            return names;
        }

        // A read error ends the loop like the folder's end, returning the names read so far in the
        // system's order.
        while (const auto* entry = ::readdir (listing.get()))
            if (std::string name (entry->d_name); name != "." && name != "..")
                names.push_back (std::move (name));

        return names;
    }
}
