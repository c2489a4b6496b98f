// The path a save writes to, walked one name at a time through folders held open, so that every
// link on the way (a linked folder as much as a linked file) is judged before it is followed and
// nothing that happens to the path afterwards changes where the save goes.

#include "SavePath.h"

#include "FileSystemCalls.h"
#include "UnseenIds.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileAccess
{
    namespace
    {
        // As many links as the system itself follows in one path.
        constexpr int maximumLinks = 40;

        // A name opened only to be named, read or walked through: never a link followed.
        constexpr int heldName = O_PATH | O_NOFOLLOW | O_CLOEXEC;
        constexpr int heldFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;

        /** The names still to walk, and how many of their last bytes are the caller's path (the
            rest came from links): only folders the caller named are made. */
        struct Rest
        {
            std::string text;
            size_t callersBytes = 0;

            bool hasNames() const { return text.find_first_not_of ('/') != std::string::npos; }

            /** The next name, taken off; empty when none is left. Says whether the caller named it. */
            std::string take (bool& callers)
            {
                const auto start = text.find_first_not_of ('/');

                if (start == std::string::npos)
                {
                    text.clear();
                    callersBytes = 0;
                    return {};
                }

                callers = start >= text.size() - callersBytes;
                const auto end = text.find ('/', start);
                const auto taken = end == std::string::npos ? text.size() : end;
                auto name = text.substr (start, taken - start);
                text.erase (0, taken);
                callersBytes = std::min (callersBytes, text.size());
                return name;
            }

            /** A link's text goes before what is left. */
            void prepend (const std::string& linkText)
            {
                text = linkText + "/" + text;
            }
        };

        std::optional<std::string> linkText (int link)
        {
            std::string text (PATH_MAX, '\0');
            const auto length = systemCalls().readLinkAt (link, "", text.data(), text.size());

            if (length <= 0 || (size_t) length >= text.size())
                return std::nullopt;

            text.resize ((size_t) length);
            return text;
        }

        std::string parentOf (const std::string& reached)
        {
            return reached.empty() ? reached : reached.substr (0, reached.rfind ('/'));
        }
    }

    //==============================================================================
    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user, uid_t unseen) noexcept
    {
        // Owners the process cannot see all show as one id, which says nothing of who they are.
        const bool sharedByAll = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
        const bool known = linkOwner != unseen;
        return ! sharedByAll || (known && (linkOwner == user || linkOwner == folderOwner));
    }

    std::optional<WalkedPath> walkPath (const std::string& path, MissingFolders missing, LastName lastName)
    {
        auto& calls = systemCalls();

        if (path.empty())
            return std::nullopt;

        // The walk holds the real folder reached so far and knows its path ("" for the root):
        // no link in it, so a ".." is that folder's parent, as the system reads it.
        std::string reached;

        if (path[0] != '/')
        {
            char here[PATH_MAX];

            if (::getcwd (here, sizeof (here)) == nullptr)
                return std::nullopt;

            reached = std::string (here) == "/" ? std::string() : std::string (here);
        }

        Descriptor folder (calls.openAt (AT_FDCWD, path[0] == '/' ? "/" : ".", heldFolder, 0));
        Rest rest { path, path.size() };
        const auto unseen = unseenIds().owner;
        int links = 0;

        if (folder.fd < 0)
            return std::nullopt;

        for (;;)
        {
            bool callers = false;
            const auto name = rest.take (callers);
            const bool last = ! rest.hasNames();

            if (name.empty() || ((name == "." || name == "..") && last))
                return std::nullopt;

            if (name == ".")
                continue;

            if (name == "..")
            {
                folder = Descriptor (calls.openAt (folder.fd, "..", heldFolder, 0));
                reached = parentOf (reached);

                if (folder.fd < 0)
                    return std::nullopt;

                continue;
            }

            Descriptor next (calls.openAt (folder.fd, name.c_str(), heldName, 0));

            if (next.fd < 0 && errno == ENOENT)
            {
                // A new file in a folder that is there.
                if (last)
                    return WalkedPath { std::move (folder), name, reached + "/" + name };

                // A folder the caller's path names, made here and then walked as any other (one
                // that another process put there meanwhile included).
                if (missing != MissingFolders::made || ! callers
                    || (calls.makeFolderAt (folder.fd, name.c_str(), 0777) != 0 && errno != EEXIST))
                    return std::nullopt;

                next = Descriptor (calls.openAt (folder.fd, name.c_str(), heldName, 0));
            }

            struct stat status {};

            if (next.fd < 0 || ::fstat (next.fd, &status) != 0)
                return std::nullopt;

            if (S_ISLNK (status.st_mode) && ! (last && lastName == LastName::kept))
            {
                // The program reads links itself, so the system's guard for links planted in
                // shared folders is applied here, to every link of the path.
                struct stat folderStatus {};

                if (++links > maximumLinks || ::fstat (folder.fd, &folderStatus) != 0
                    || ! mayFollowLink (status.st_uid, folderStatus.st_uid, folderStatus.st_mode, ::geteuid(), unseen))
                    return std::nullopt;

                const auto text = linkText (next.fd);

                if (! text)
                    return std::nullopt;

                if ((*text)[0] == '/')
                {
                    folder = Descriptor (calls.openAt (AT_FDCWD, "/", heldFolder, 0));
                    reached.clear();

                    if (folder.fd < 0)
                        return std::nullopt;
                }

                rest.prepend (*text);
                continue;
            }

            if (last)
                return WalkedPath { std::move (folder), name, reached + "/" + name };

            if (! S_ISDIR (status.st_mode))
                return std::nullopt;

            folder = std::move (next);
            reached += "/" + name;
        }
    }
}
