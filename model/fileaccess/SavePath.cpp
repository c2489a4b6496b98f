// The path a save writes to, walked one name at a time through folders held open, so that every
// link on the way (a linked folder as much as a linked file) is judged before it is followed and
// nothing that happens to the path afterwards changes where the save goes.

#include "SavePath.h"

#include "FileSystemCalls.h"

#include <algorithm>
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

        // A name opened only to be named, read or walked through: never a link followed. A
        // folder is opened as one, which is what makes the system mount a folder mounted on
        // demand (a name opened only to be named is left as it stands); a link there is not a
        // folder and is opened as the link it is.
        constexpr int heldName = O_PATH | O_NOFOLLOW | O_CLOEXEC;
        constexpr int heldFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;

        /** The names still to walk, and how many of their last bytes are the caller's path (the
            rest came from links): only folders the caller named are made. */
        struct Rest
        {
            std::string text;
            size_t callersBytes = 0;

            bool hasNames() const { return text.find_first_not_of ('/') != std::string::npos; }

            /** Whether all that is left is a "/": the name before it must be a folder's. */
            bool endsAFolder() const { return ! text.empty() && ! hasNames(); }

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

            /** A link's text goes before what is left, which is empty or starts with a "/": a
                "/" that ends the link's text stays the end of the path when nothing is left. */
            void prepend (const std::string& linkText)
            {
                text = linkText + text;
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

        /** A name that must be a folder to walk on: opened as a folder, or, where it is none, as
            the link it may be (anything else there is refused, as not a folder). */
        Descriptor openFolderOrLink (int folder, const std::string& name)
        {
            Descriptor opened (systemCalls().openAt (folder, name.c_str(), heldFolder | O_NOFOLLOW, 0));

            if (opened.isOpen() || errno != ENOTDIR)
                return opened;

            opened = Descriptor (systemCalls().openAt (folder, name.c_str(), heldName, 0));
            struct stat status {};

            if (opened.isOpen() && (::fstat (opened.fd, &status) != 0 || ! S_ISLNK (status.st_mode)))
            {
                opened = Descriptor();
                errno = ENOTDIR;
            }

            return opened;
        }
    }

    //==============================================================================
    EmptyFoldersMade::~EmptyFoldersMade()
    {
        auto& calls = systemCalls();

        for (auto folder = made.rbegin(); folder != made.rend(); ++folder)
        {
            struct stat status {};

            if (calls.statAt (folder->parent.fd, folder->name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR (status.st_mode) && status.st_dev == folder->device && status.st_ino == folder->inode)
                (void) calls.unlinkAt (folder->parent.fd, folder->name.c_str(), AT_REMOVEDIR);
        }
    }

    void EmptyFoldersMade::add (int parent, const std::string& name, const struct stat& status)
    {
        Descriptor held (::fcntl (parent, F_DUPFD_CLOEXEC, 0));

        if (held.isOpen())
            made.push_back ({ std::move (held), name, status.st_dev, status.st_ino });
    }

    //==============================================================================
    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user, uid_t unseen) noexcept
    {
        // Owners the process cannot see all show as one id, which says nothing of who they are.
        const bool sharedByAll = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
        const bool known = linkOwner != unseen;
        return ! sharedByAll || (known && (linkOwner == user || linkOwner == folderOwner));
    }

    std::optional<WalkedPath> walkPath (const std::string& path, const KernelView& view, MissingFolders missing, LastName lastName)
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
        EmptyFoldersMade made;
        const auto unseen = view.unseen.owner;
        int links = 0;

        if (! folder.isOpen())
            return std::nullopt;

        for (;;)
        {
            bool callers = false;
            const auto name = rest.take (callers);
            const bool last = ! rest.hasNames();

            // A name followed by a "/" is a folder's (or a link's that leads to one): the end of
            // a path to a file cannot be one.
            const bool endsAFolder = rest.endsAFolder();

            if (name.empty() || ((name == "." || name == "..") && last))
                return std::nullopt;

            if (name == ".")
                continue;

            if (name == "..")
            {
                folder = Descriptor (calls.openAt (folder.fd, "..", heldFolder, 0));
                reached = parentOf (reached);

                if (! folder.isOpen())
                    return std::nullopt;

                continue;
            }

            const bool theFile = last && ! endsAFolder;
            auto next = theFile ? Descriptor (calls.openAt (folder.fd, name.c_str(), heldName, 0))
                                : openFolderOrLink (folder.fd, name);

            if (! next.isOpen() && errno == ENOENT)
            {
                // A new file in a folder that is there.
                if (theFile)
                    return WalkedPath { std::move (folder), name, reached + "/" + name, std::move (made) };

                // A folder the caller's path names, made here and then walked as any other (one
                // that another process put there meanwhile included).
                if (last || missing != MissingFolders::made || ! callers)
                    return std::nullopt;

                if (calls.makeFolderAt (folder.fd, name.c_str(), 0777) == 0)
                {
                    struct stat madeStatus {};

                    if (calls.statAt (folder.fd, name.c_str(), &madeStatus, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR (madeStatus.st_mode))
                        made.add (folder.fd, name, madeStatus);
                }
                else if (errno != EEXIST)
                {
                    return std::nullopt;
                }

                next = openFolderOrLink (folder.fd, name);
            }

            struct stat status {};

            if (! next.isOpen() || ::fstat (next.fd, &status) != 0)
                return std::nullopt;

            if (S_ISLNK (status.st_mode) && ! (theFile && lastName == LastName::kept))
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

                    if (! folder.isOpen())
                        return std::nullopt;
                }

                rest.prepend (*text);
                continue;
            }

            if (theFile)
                return WalkedPath { std::move (folder), name, reached + "/" + name, std::move (made) };

            if (last || ! S_ISDIR (status.st_mode))
                return std::nullopt;

            folder = std::move (next);
            reached += "/" + name;
        }
    }
}
