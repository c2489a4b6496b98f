// The temporary file a save writes, and the sweep that removes those of killed saves and no other.
// Both name files only relative to the folder the save's walk holds.

#include "SaveTemporary.h"

#include "FileSystemCalls.h"
#include "FolderNames.h"

#include <juce_core/juce_core.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fileAccess
{
    namespace
    {
        const char* const temporarySuffix = ".tmp";

        // Where a lock does not tell, a temporary of a process not running here is taken for a
        // killed save's only once it is this old: a save of a file this small takes
        // milliseconds, wherever it runs.
        constexpr time_t unlockedStaleSeconds = 10 * 60;

        /** The kinds of file system (as statfs tells them) that other machines may share, whose
            locks may stay on the machine that takes them: an NFS mount with "nolock" or
            "local_lock", CIFS with "nobrl", a virtual machine's folder of its host, and whatever a
            FUSE program serves take a lock here and tell no other machine. */
        constexpr unsigned long sharedFileSystems[] =
        {
            0x6969,         // NFS
            0x517b,         // SMB
            0xff534d42,     // CIFS
            0xfe534d42,     // SMB2
            0x65735546,     // FUSE (sshfs, virtiofs, network drives, ...)
            0x01021997,     // 9P (a virtual machine's host folder)
            0x786f4256,     // virtual machines' folders of their host, of three kinds
            0xbacbacbc,
            0x7c7c6673,
            0x00c36400,     // Ceph
            0x01161970,     // GFS2
            0x7461636f,     // OCFS2
            0x5346414f,     // AFS
            0x6b414653,     // kAFS
            0x0bd00bd0,     // Lustre
            0x73757245,     // Coda
            0x564c,         // NCP
            0x19830326,     // BeeGFS
            0x47504653,     // GPFS
            0x20030528,     // OrangeFS
        };

        /** Whether a lock on a file in the folder shows to every save that could take its
            temporary: false where the folder may be shared with other machines. */
        bool locksShowEverywhere (int folder)
        {
            struct statfs status {};

            if (systemCalls().fileSystemOf (folder, &status) != 0)
                return false;

            for (const auto kind : sharedFileSystems)
                if ((unsigned long) status.f_type == kind)
                    return false;

            return true;
        }

        bool isRunningHere (int pid)
        {
            return pid > 0 && (::kill (pid, 0) == 0 || errno != ESRCH);
        }

        std::string temporaryPrefix (const std::string& fileName)
        {
            return "." + fileName + ".";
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

        /** Removes the temporary file name in folder, of process pid, when no save of it runs:
            nobody holds its lock (a save holds it until its temporary is renamed or removed) and
            pid does not run here (a save in the moment between making its temporary and locking
            it). Where locks may not show (lockTells false), it must be old as well. The lock is
            told through a descriptor of the file: one this process may not open is left alone,
            unless it is the user's own (a save killed after giving its file a mode that keeps its
            owner out): then its lock cannot be told, and the rest decides. Anything that is not
            a regular file is left alone. */
        void removeIfStale (int folder, const std::string& name, int pid, bool lockTells)
        {
            auto& calls = systemCalls();
            struct stat seen {};

            if (calls.statAt (folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISREG (seen.st_mode))
                return;

            Descriptor file (calls.openAt (folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));

            if (! file.isOpen() && errno == EACCES && seen.st_uid == ::geteuid())
                file = Descriptor (calls.openAt (folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0));
            else if (file.isOpen() && calls.lock (file.fd, LOCK_EX | LOCK_NB) != 0)
            {
                if (errno == EWOULDBLOCK || errno == EINTR)
                    return;

                // A file system without locks.
                lockTells = false;
            }

            struct stat opened {};

            if (! file.isOpen() || ::fstat (file.fd, &opened) != 0 || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
                return;

            if (! lockTells && ::time (nullptr) - opened.st_mtime < unlockedStaleSeconds)
                return;

            if (! isRunningHere (pid))
                (void) calls.unlinkAt (folder, name.c_str(), 0);
        }
    }

    //==============================================================================
    std::string temporaryName (const std::string& fileName, int pid, const std::string& unique)
    {
        return temporaryPrefix (fileName) + std::to_string (pid) + "." + unique + temporarySuffix;
    }

    SaveTemporary::SaveTemporary (int heldFolder, std::string temporaryName, Descriptor writtenTo, Descriptor holdingTheLock) noexcept
        : folder (heldFolder), name (std::move (temporaryName)), written (std::move (writtenTo)), locked (std::move (holdingTheLock))
    {
    }

    std::optional<SaveTemporary> SaveTemporary::create (int folder, const std::string& fileName, mode_t permissions)
    {
        auto& calls = systemCalls();

        // Another save's sweep may take a temporary in the moment between its making and its
        // lock (when this program runs in another process namespace, its id means nothing
        // there): then another one is made.
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            const auto unique = juce::String::toHexString (juce::Random().nextInt64()).toStdString();
            auto made = temporaryName (fileName, (int) ::getpid(), unique);
            Descriptor written (calls.openAt (folder, made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));

            if (! written.isOpen())
                return std::nullopt;

            // Never waiting: a lock somebody else holds on it (whoever may open the new file
            // can take one) keeps the sweeps off it as this save's own would. A file system
            // without locks still takes the save; its sweeps go by age instead.
            (void) calls.lock (written.fd, LOCK_EX | LOCK_NB);

            struct stat status {};

            if (::fstat (written.fd, &status) != 0)
            {
                (void) calls.unlinkAt (folder, made.c_str(), 0);
                return std::nullopt;
            }

            if (status.st_nlink == 0)
                continue;

            // A second descriptor of the same open file keeps the lock once the first is closed
            // (its close says whether the writes reached the file) until the rename is done.
            Descriptor locked (::fcntl (written.fd, F_DUPFD_CLOEXEC, 0));

            if (! locked.isOpen())
            {
                (void) calls.unlinkAt (folder, made.c_str(), 0);
                return std::nullopt;
            }

            return SaveTemporary (folder, std::move (made), std::move (written), std::move (locked));
        }

        return std::nullopt;
    }

    bool SaveTemporary::renameOver (const std::string& fileName)
    {
        return systemCalls().renameAt (folder, name.c_str(), folder, fileName.c_str(), 0) == 0;
    }

    void SaveTemporary::remove()
    {
        // Only this save's own file: the name could have been taken for another meanwhile.
        struct stat own {}, named {};

        if (::fstat (locked.fd, &own) == 0 && systemCalls().statAt (folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0
            && own.st_dev == named.st_dev && own.st_ino == named.st_ino)
            (void) systemCalls().unlinkAt (folder, name.c_str(), 0);
    }

    //==============================================================================
    void removeStaleTemporaryFilesIn (int folder, const std::string& fileName)
    {
        // The folder is read whole and each name compared as bytes: the file's name is not a
        // pattern (a ',' or ';' in it would split one).
        const auto prefix = temporaryPrefix (fileName);
        std::vector<std::pair<std::string, int>> found;

        for (auto& name : namesInFolder (folder))
            if (const auto pid = temporaryFileOwner (name, prefix))
                found.emplace_back (std::move (name), *pid);

        if (found.empty())
            return;

        const bool lockTells = locksShowEverywhere (folder);

        for (const auto& [name, pid] : found)
            removeIfStale (folder, name, pid, lockTells);
    }
}
