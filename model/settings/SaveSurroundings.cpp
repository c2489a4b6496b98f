#include "SaveSurroundings.h"

#include "FileAccess.h"
#include "FileSystemCalls.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fileAccess
{
    namespace
    {
        // The system's own name for a file's access list beyond its mode.
        const char* const accessListAttribute = "system.posix_acl_access";
        const char* const userAttributePrefix = "user.";

        const char* const temporarySuffix = ".tmp";

        // Where a file system keeps no locks, a temporary of a process not running here is taken
        // for a killed save's only once it is this old: a save of a file this small takes
        // milliseconds, wherever it runs.
        constexpr time_t unlockedStaleSeconds = 10 * 60;

        bool isRunningHere (int pid)
        {
            return pid > 0 && (::kill (pid, 0) == 0 || errno != ESRCH);
        }

        std::string temporaryPrefix (const juce::String& name)
        {
            return "." + name.toStdString() + ".";
        }

        bool isHexDigits (const std::string& text)
        {
            return ! text.empty() && text.find_first_not_of ("0123456789abcdef") == std::string::npos;
        }

        /** Whether name is one a save gave a temporary file of the file whose temporaries start
            with prefix ("<pid>.<hex>" between the prefix and the suffix), and if so the process
            id in it. Bytes are compared as they are: a name need not be valid text. */
        std::optional<int> temporaryFileOwner (const std::string& name, const std::string& prefix)
        {
            const auto suffixLength = std::strlen (temporarySuffix);

            if (name.size() <= prefix.size() + suffixLength
                || name.compare (0, prefix.size(), prefix) != 0
                || name.compare (name.size() - suffixLength, suffixLength, temporarySuffix) != 0)
                return std::nullopt;

            const auto middle = name.substr (prefix.size(), name.size() - prefix.size() - suffixLength);
            const auto dot = middle.find ('.');

            if (dot == std::string::npos || dot == 0 || dot > 9
                || middle.find_first_not_of ("0123456789") != dot
                || ! isHexDigits (middle.substr (dot + 1)))
                return std::nullopt;

            return std::atoi (middle.substr (0, dot).c_str());
        }

        /** Removes the temporary file at path, of process pid, when no save of it runs: nobody
            holds its lock (a save holds it until its temporary is renamed or removed) and pid
            does not run here (a save in the moment between making its temporary and locking
            it). Anything that is not a regular file this process may open is left alone. */
        void removeIfStale (const std::string& path, int pid)
        {
            struct stat seen {};

            if (::lstat (path.c_str(), &seen) != 0 || ! S_ISREG (seen.st_mode))
                return;

            const Descriptor file (::open (path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            struct stat opened {};

            if (file.fd < 0 || ::fstat (file.fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
                return;

            if (::flock (file.fd, LOCK_EX | LOCK_NB) != 0)
            {
                if (errno == EWOULDBLOCK || errno == EINTR)
                    return;

                // A file system without locks: only age tells.
                if (::time (nullptr) - opened.st_mtime < unlockedStaleSeconds)
                    return;
            }

            if (! isRunningHere (pid))
                (void) ::unlink (path.c_str());
        }

        enum class Attribute { read, absent, failed };

        /** Reads one extended attribute of the file at path (not following a link). */
        Attribute readAttribute (const char* path, const char* name, std::string& value)
        {
            // The attribute may grow between asking its size and reading it: then again.
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = ::lgetxattr (path, name, nullptr, 0);

                if (size < 0)
                    return errno == ENODATA || errno == ENOTSUP ? Attribute::absent : Attribute::failed;

                value.resize ((size_t) size + 1);
                const auto got = ::lgetxattr (path, name, value.data(), value.size());

                if (got >= 0)
                {
                    value.resize ((size_t) got);
                    return Attribute::read;
                }

                if (errno != ERANGE)
                    return errno == ENODATA ? Attribute::absent : Attribute::failed;
            }

            return Attribute::failed;
        }

        /** The names of the file's extended attributes, each followed by a zero byte. */
        std::string attributeNames (const char* path)
        {
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = ::llistxattr (path, nullptr, 0);

                if (size <= 0)
                    return {};

                std::string names ((size_t) size + 1, '\0');
                const auto got = ::llistxattr (path, names.data(), names.size());

                if (got >= 0)
                {
                    names.resize ((size_t) got);
                    return names;
                }

                if (errno != ERANGE)
                    return {};
            }

            return {};
        }
    }

    //==============================================================================
    int Descriptor::closeNow() noexcept
    {
        const int result = fd >= 0 ? ::close (fd) : 0;
        fd = -1;
        return result;
    }

    //==============================================================================
    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user) noexcept
    {
        const bool sharedByAll = (folderMode & S_ISVTX) != 0 && (folderMode & S_IWOTH) != 0;
        return ! sharedByAll || linkOwner == user || linkOwner == folderOwner;
    }

    std::optional<std::string> fileToWrite (std::string path)
    {
        // As many links as the system itself follows in one path.
        constexpr int maximumLinks = 40;

        for (int links = 0; ; ++links)
        {
            struct stat status {};

            if (::lstat (path.c_str(), &status) != 0)
            {
                if (errno != ENOENT)
                    return std::nullopt;

                break;
            }

            if (! S_ISLNK (status.st_mode))
                break;

            if (links == maximumLinks)
                return std::nullopt;

            // The program reads links itself, so the system's guard for links planted in shared
            // folders is applied here.
            const auto slash = path.rfind ('/');
            const auto folder = slash == std::string::npos ? std::string (".") : path.substr (0, std::max<size_t> (slash, 1));
            struct stat folderStatus {};

            if (::stat (folder.c_str(), &folderStatus) != 0
                || ! mayFollowLink (status.st_uid, folderStatus.st_uid, folderStatus.st_mode, ::geteuid()))
                return std::nullopt;

            std::string pointee (PATH_MAX, '\0');
            const auto length = ::readlink (path.c_str(), pointee.data(), pointee.size());

            if (length <= 0 || (size_t) length >= pointee.size())
                return std::nullopt;

            pointee.resize ((size_t) length);
            path = pointee[0] == '/' ? pointee : path.substr (0, slash + 1) + pointee;
        }

        const auto slash = path.rfind ('/');

        if (slash == std::string::npos || slash + 1 == path.size())
            return std::nullopt;

        // The folder as the system finds it: a ".." after a linked folder is the real one's parent.
        const auto folder = slash == 0 ? std::string ("/") : path.substr (0, slash);
        char real[PATH_MAX];

        if (::realpath (folder.c_str(), real) == nullptr)
            return std::nullopt;

        std::string resolved (real);

        if (resolved.back() != '/')
            resolved += '/';

        return resolved + path.substr (slash + 1);
    }

    //==============================================================================
    bool keepOwnerAndAccess (int fd, const char* replacedPath, const struct stat& replaced)
    {
        struct stat made {};

        if (::fstat (fd, &made) != 0)
            return false;

        // Before the mode: a change of owner clears the set-id bits. The owner only where the
        // process may set it.
        if ((made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid)
            && ::fchown (fd, replaced.st_uid, replaced.st_gid) != 0)
            (void) ::fchown (fd, (uid_t) -1, replaced.st_gid);

        // The mode must hold, or a private file would be replaced by one that others can read,
        // unless the new one already grants no more.
        const auto mode = replaced.st_mode & 07777;

        if (::fchmod (fd, mode) != 0 && (::fstat (fd, &made) != 0 || (made.st_mode & 07777 & ~mode) != 0))
            return false;

        // The user's own attributes (tags, a checksum, where a file came from) go with the
        // content, as far as the folder's file system takes them.
        const auto names = attributeNames (replacedPath);

        for (size_t at = 0; at < names.size(); at += std::strlen (names.c_str() + at) + 1)
        {
            const char* name = names.c_str() + at;
            std::string value;

            if (std::strncmp (name, userAttributePrefix, std::strlen (userAttributePrefix)) == 0
                && readAttribute (replacedPath, name, value) == Attribute::read)
                (void) ::fsetxattr (fd, name, value.data(), value.size(), 0);
        }

        // The access list after the mode, which it overrides: with one, the group bits of the
        // mode are its mask, and the mode alone would open the file to the owning group.
        std::string accessList;
        const auto found = readAttribute (replacedPath, accessListAttribute, accessList);

        if (found == Attribute::read
            && systemCalls().setAttribute (fd, accessListAttribute, accessList.data(), accessList.size(), 0) == 0)
            return true;

        // Without one, the mode says it all: a list the folder's default gave the new file goes.
        if (found == Attribute::absent
            && (::fremovexattr (fd, accessListAttribute) == 0 || errno == ENODATA || errno == ENOTSUP))
            return true;

        // Whoever the old list let in cannot be told: nobody but the owner, rather than more.
        (void) ::fremovexattr (fd, accessListAttribute);
        return ::fchmod (fd, mode & S_IRWXU) == 0;
    }

    //==============================================================================
    juce::String temporaryFileName (const juce::File& target, int pid, const juce::String& unique)
    {
        return juce::String (temporaryPrefix (target.getFileName())) + juce::String (pid) + "." + unique + temporarySuffix;
    }

    SaveTemporary::SaveTemporary (std::string path, int written, int locked) noexcept
        : name (std::move (path)), fd (written), lockFd (locked)
    {
    }

    SaveTemporary::SaveTemporary (SaveTemporary&& other) noexcept
        : name (std::move (other.name)), fd (std::exchange (other.fd, -1)), lockFd (std::exchange (other.lockFd, -1))
    {
    }

    SaveTemporary::~SaveTemporary()
    {
        if (fd >= 0)
            ::close (fd);

        if (lockFd >= 0)
            ::close (lockFd);
    }

    std::optional<SaveTemporary> SaveTemporary::create (const juce::File& file, mode_t permissions)
    {
        // Another save's sweep may take a temporary in the moment between its making and its
        // lock (when this program runs in another process namespace, its id means nothing
        // there): then another one is made.
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto unique = juce::String::toHexString (juce::Random().nextInt64());
            auto path = file.getSiblingFile (temporaryFileName (file, (int) ::getpid(), unique)).getFullPathName().toStdString();
            Descriptor made (::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions));

            if (made.fd < 0)
                return std::nullopt;

            // A file system without locks still takes the save; its sweeps go by age instead.
            while (::flock (made.fd, LOCK_EX) != 0 && errno == EINTR)
            {
            }

            struct stat status {};

            if (::fstat (made.fd, &status) != 0)
            {
                (void) ::unlink (path.c_str());
                return std::nullopt;
            }

            if (status.st_nlink == 0)
                continue;

            // A second descriptor of the same open file keeps the lock once the first is closed
            // (its close says whether the writes reached the file) until the rename is done.
            const int locked = ::fcntl (made.fd, F_DUPFD_CLOEXEC, 0);

            if (locked < 0)
            {
                (void) ::unlink (path.c_str());
                return std::nullopt;
            }

            const int written = std::exchange (made.fd, -1);
            return SaveTemporary (std::move (path), written, locked);
        }

        return std::nullopt;
    }

    bool SaveTemporary::closeForWriting()
    {
        const int result = fd >= 0 ? ::close (fd) : 0;
        fd = -1;
        return result == 0;
    }

    void SaveTemporary::remove()
    {
        (void) ::unlink (name.c_str());
    }

    //==============================================================================
    void removeStaleTemporaryFilesOf (const juce::File& file)
    {
        // The folder is read whole and each name compared as bytes: the file's name is not a
        // pattern (a ',' or ';' in it would split one).
        const auto folderPath = file.getParentDirectory().getFullPathName().toStdString();
        const auto prefix = temporaryPrefix (file.getFileName());
        std::vector<std::pair<std::string, int>> found;

        {
            const std::unique_ptr<DIR, int (*) (DIR*)> folder (::opendir (folderPath.c_str()), ::closedir);

            if (folder == nullptr)
                return;

            while (const auto* entry = ::readdir (folder.get()))
                if (const auto pid = temporaryFileOwner (entry->d_name, prefix))
                    found.emplace_back (entry->d_name, *pid);
        }

        for (const auto& [name, pid] : found)
            removeIfStale (folderPath + "/" + name, pid);
    }
}
