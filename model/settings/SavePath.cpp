// The path a save writes to, walked one name at a time as the system walks it, so that every link
// on the way (a linked folder as much as a linked file) is judged before it is followed.

#include "SaveSurroundings.h"

#include "FileAccess.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <cstdlib>
#include <sstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fileAccess
{
    namespace
    {
        /** The id this process's user namespace maps the number to, read from a map such as
            /proc/self/uid_map ("inner outer count" a line): whether any line covers it. */
        bool mapsId (const std::string& map, uid_t id)
        {
            std::istringstream lines (map);
            unsigned long long inner = 0, outer = 0, count = 0;

            while (lines >> inner >> outer >> count)
                if (id >= inner && id - inner < count)
                    return true;

            return false;
        }

        /** One of the system's small files under /proc, read with the system's own calls (not
            the ones tests replace: what is read here is kept for the process's life). */
        std::optional<std::string> readSystemFile (const char* path)
        {
            const Descriptor file (::open (path, O_RDONLY | O_CLOEXEC));
            std::string text;
            char bytes[4096];

            if (file.fd < 0)
                return std::nullopt;

            for (ssize_t got; (got = ::read (file.fd, bytes, sizeof (bytes))) != 0;)
            {
                if (got < 0 && errno != EINTR)
                    return std::nullopt;

                if (got > 0)
                    text.append (bytes, (size_t) got);
            }

            return text;
        }

        /** The id the system shows for the owner of a file whose real owner this process's user
            namespace does not map (a sandbox that maps only its user shows every other owner so);
            everyOwnerSeen where that id is itself a mapped one, as in the machine's own
            namespace. */
        uid_t readUnseenOwner()
        {
            const auto overflow = readSystemFile ("/proc/sys/kernel/overflowuid");
            const auto map = readSystemFile ("/proc/self/uid_map");
            const auto shown = overflow ? (uid_t) std::strtoul (overflow->c_str(), nullptr, 10) : (uid_t) 65534;

            // Without a map to read, no owner can be told apart: the shown id is taken as unseen.
            return map && mapsId (*map, shown) ? everyOwnerSeen : shown;
        }

        /** The next name of rest, taken off it; empty when none is left. */
        std::string takeName (std::string& rest)
        {
            const auto start = rest.find_first_not_of ('/');

            if (start == std::string::npos)
            {
                rest.clear();
                return {};
            }

            const auto end = rest.find ('/', start);
            auto name = rest.substr (start, end == std::string::npos ? std::string::npos : end - start);
            rest.erase (0, end == std::string::npos ? rest.size() : end);
            return name;
        }

        bool hasNames (const std::string& rest)
        {
            return rest.find_first_not_of ('/') != std::string::npos;
        }
    }

    //==============================================================================
    uid_t unseenOwner()
    {
        // A process's user namespace and its map never change once it runs.
        static const uid_t unseen = readUnseenOwner();
        return unseen;
    }

    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user, uid_t unseen) noexcept
    {
        // Owners the process cannot see all show as one id, which says nothing of who they are.
        const bool sharedByAll = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
        const bool folderOwnersLink = linkOwner == folderOwner && linkOwner != unseen;
        return ! sharedByAll || linkOwner == user || folderOwnersLink;
    }

    std::optional<std::string> fileToWrite (std::string path)
    {
        // As many links as the system itself follows in one path.
        constexpr int maximumLinks = 40;

        if (path.empty())
            return std::nullopt;

        if (path[0] != '/')
        {
            char here[PATH_MAX];

            if (::getcwd (here, sizeof (here)) == nullptr)
                return std::nullopt;

            path = std::string (here) + "/" + path;
        }

        // The walk keeps the real folder reached so far ("" for the root): no link in it, so a
        // ".." is that folder's parent, as the system reads it.
        std::string reached;
        std::string rest = path;
        int links = 0;

        for (;;)
        {
            const auto name = takeName (rest);
            const bool last = ! hasNames (rest);

            if (name.empty() || ((name == "." || name == "..") && last))
                return std::nullopt;

            if (name == ".")
                continue;

            if (name == "..")
            {
                if (! reached.empty())
                    reached.erase (reached.rfind ('/'));

                continue;
            }

            const auto candidate = reached + "/" + name;
            struct stat status {};

            if (::lstat (candidate.c_str(), &status) != 0)
            {
                // A new file in a folder that is there.
                if (errno == ENOENT && last)
                    return candidate;

                return std::nullopt;
            }

            if (S_ISLNK (status.st_mode))
            {
                if (++links > maximumLinks)
                    return std::nullopt;

                // The program reads links itself, so the system's guard for links planted in
                // shared folders is applied here, to every link of the path.
                struct stat folder {};

                if (::stat (reached.empty() ? "/" : reached.c_str(), &folder) != 0
                    || ! mayFollowLink (status.st_uid, folder.st_uid, folder.st_mode, ::geteuid(), unseenOwner()))
                    return std::nullopt;

                std::string pointee (PATH_MAX, '\0');
                const auto length = ::readlink (candidate.c_str(), pointee.data(), pointee.size());

                if (length <= 0 || (size_t) length >= pointee.size())
                    return std::nullopt;

                pointee.resize ((size_t) length);

                if (pointee[0] == '/')
                    reached.clear();

                rest = pointee + "/" + rest;
                continue;
            }

            if (last)
                return candidate;

            if (! S_ISDIR (status.st_mode))
                return std::nullopt;

            reached = candidate;
        }
    }
}
