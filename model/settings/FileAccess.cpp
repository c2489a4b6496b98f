#include "FileAccess.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace fileAccess
{
    namespace
    {
        /** Closes a descriptor when it goes out of scope. */
        struct Descriptor
        {
            explicit Descriptor (int fdToOwn) noexcept : fd (fdToOwn) {}
            ~Descriptor() { closeNow(); }

            int closeNow() noexcept
            {
                const int result = fd >= 0 ? ::close (fd) : 0;
                fd = -1;
                return result;
            }

            int fd;
        };

        bool writeAll (int fd, const char* data, size_t size)
        {
            while (size > 0)
            {
                const auto written = systemCalls().write (fd, data, size);

                if (written < 0 && errno == EINTR)
                    continue;

                // A write that takes nothing (a full disk may say so) would never end.
                if (written <= 0)
                    return false;

                data += written;
                size -= (size_t) written;
            }

            return true;
        }

        bool isRunning (int pid)
        {
            return pid > 0 && (::kill (pid, 0) == 0 || errno != ESRCH);
        }

        juce::String temporaryPrefix (const juce::String& name)
        {
            return "." + name + ".";
        }

        const char* const temporarySuffix = ".tmp";

        /** Whether name is one replaceFile gave a temporary file of target's ("<pid>.<hex>" between
            the prefix and the suffix), and if so the process id in it. */
        std::optional<int> temporaryFileOwner (const juce::String& name, const juce::String& prefix)
        {
            if (! name.startsWith (prefix) || ! name.endsWith (temporarySuffix))
                return std::nullopt;

            const auto middle = name.substring (prefix.length(), name.length() - (int) std::strlen (temporarySuffix));
            const auto pid = middle.upToFirstOccurrenceOf (".", false, false);
            const auto unique = middle.fromFirstOccurrenceOf (".", false, false);

            if (pid.isEmpty() || pid.length() > 9 || ! pid.containsOnly ("0123456789")
                || unique.isEmpty() || ! unique.containsOnly ("0123456789abcdef"))
                return std::nullopt;

            return pid.getIntValue();
        }

        /** The file a save of path writes: path itself, or the file at the end of the chain of
            links it starts, each relative link read against its own folder. The folder part is
            the real one. Nothing when a link cannot be read, the chain does not end (a loop), or
            the final file's folder is missing. */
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

                std::string pointee (PATH_MAX, '\0');
                const auto length = ::readlink (path.c_str(), pointee.data(), pointee.size());

                if (length <= 0 || (size_t) length >= pointee.size())
                    return std::nullopt;

                pointee.resize ((size_t) length);
                const auto slash = path.rfind ('/');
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

        /** Removes the temporary files of file's that programs no longer running left behind. */
        void removeStaleTemporaryFilesOf (const juce::File& file)
        {
            const auto prefix = temporaryPrefix (file.getFileName());

            for (const auto& found : file.getParentDirectory().findChildFiles (juce::File::findFiles, false, prefix + "*" + temporarySuffix))
            {
                // A running program may be saving right now.
                if (const auto pid = temporaryFileOwner (found.getFileName(), prefix); pid && ! isRunning (*pid))
                    (void) ::unlink (found.getFullPathName().toRawUTF8());
            }
        }

        /** Gives the new file descriptor the owner and mode of the file it replaces. The owner
            only where the process may set it; the mode must hold, or a private file would be
            replaced by one that others can read, unless the new one already grants no more. */
        bool keepOwnerAndMode (int fd, const struct stat& replaced)
        {
            struct stat made {};

            if (::fstat (fd, &made) != 0)
                return false;

            // Before the mode: a change of owner clears the set-id bits.
            if ((made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid)
                && ::fchown (fd, replaced.st_uid, replaced.st_gid) != 0)
                (void) ::fchown (fd, (uid_t) -1, replaced.st_gid);

            const auto mode = replaced.st_mode & 07777;

            if (::fchmod (fd, mode) == 0)
                return true;

            return ::fstat (fd, &made) == 0 && (made.st_mode & 07777 & ~mode) == 0;
        }
    }

    SystemCalls realSystemCalls()
    {
        return { ::read, ::write, ::fsync, ::rename };
    }

    SystemCalls& systemCalls()
    {
        static SystemCalls calls = realSystemCalls();
        return calls;
    }

    //==============================================================================
    OpenedFile::OpenedFile (OpenedFile&& other) noexcept
        : outcome (other.outcome), size (other.size), fd (std::exchange (other.fd, -1))
    {
    }

    OpenedFile& OpenedFile::operator= (OpenedFile&& other) noexcept
    {
        if (this != &other)
        {
            if (fd >= 0)
                ::close (fd);

            outcome = other.outcome;
            size = other.size;
            fd = std::exchange (other.fd, -1);
        }

        return *this;
    }

    OpenedFile::~OpenedFile()
    {
        if (fd >= 0)
            ::close (fd);
    }

    int64_t OpenedFile::read (void* buffer, size_t capacity)
    {
        if (fd < 0)
            return -1;

        for (;;)
        {
            const auto got = systemCalls().read (fd, buffer, capacity);

            if (got < 0 && errno == EINTR)
                continue;

            return got < 0 ? -1 : (int64_t) got;
        }
    }

    OpenedFile openRegularFile (const juce::File& file, size_t maxBytes)
    {
        OpenedFile opened;

        // Without O_NONBLOCK, opening a named pipe would wait for a writer.
        Descriptor descriptor (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));

        if (descriptor.fd < 0)
        {
            if (errno == ENOENT || errno == ENOTDIR)
                opened.outcome = ReadOutcome::missing;
            else
                opened.outcome = errno == EISDIR ? ReadOutcome::folder : ReadOutcome::unreadable;

            return opened;
        }

        struct stat status {};

        if (::fstat (descriptor.fd, &status) != 0)
        {
            opened.outcome = ReadOutcome::unreadable;
            return opened;
        }

        if (S_ISDIR (status.st_mode))
        {
            opened.outcome = ReadOutcome::folder;
            return opened;
        }

        if (! S_ISREG (status.st_mode) || (uint64_t) status.st_size > (uint64_t) maxBytes)
        {
            opened.outcome = ReadOutcome::unreadable;
            return opened;
        }

        opened.outcome = ReadOutcome::read;
        opened.size = (uint64_t) status.st_size;
        opened.fd = std::exchange (descriptor.fd, -1);
        return opened;
    }

    ReadResult readRegularFile (const juce::File& file, size_t maxBytes)
    {
        auto opened = openRegularFile (file, maxBytes);

        if (opened.outcome != ReadOutcome::read)
            return { opened.outcome, {} };

        // Read to the end rather than to the size seen: the file may have grown meanwhile, and
        // what is past the limit still counts. The buffer starts at the size seen (one byte more
        // shows the end) and grows only for a file that grew; a buffer of the whole limit would
        // be filled for every small file.
        ReadResult result { ReadOutcome::read, {} };
        const size_t capacity = maxBytes + 1;
        result.bytes.resize ((size_t) std::min<uint64_t> (opened.size + 1, capacity));
        size_t total = 0;

        while (total < capacity)
        {
            if (total == result.bytes.size())
                result.bytes.resize (std::min (capacity, std::max<size_t> (2 * total, 4096)));

            const auto got = opened.read (result.bytes.data() + total, result.bytes.size() - total);

            if (got < 0)
                return { ReadOutcome::unreadable, {} };

            if (got == 0)
                break;

            total += (size_t) got;
        }

        if (total > maxBytes)
            return { ReadOutcome::unreadable, {} };

        result.bytes.resize (total);
        return result;
    }

    juce::File setAside (const juce::File& file)
    {
        const auto aside = file.getSiblingFile (file.getFileName() + ".unreadable").getNonexistentSibling (true);
        const bool moved = systemCalls().rename (file.getFullPathName().toRawUTF8(), aside.getFullPathName().toRawUTF8()) == 0;
        return moved ? aside : juce::File();
    }

    //==============================================================================
    juce::String temporaryFileName (const juce::File& target, int pid, const juce::String& unique)
    {
        return temporaryPrefix (target.getFileName()) + juce::String (pid) + "." + unique + temporarySuffix;
    }

    bool replaceFile (const juce::File& target, const void* data, size_t size)
    {
        // A link stays as it is: the file it leads to is the one replaced, in that file's folder.
        const auto resolved = fileToWrite (target.getFullPathName().toStdString());

        if (! resolved)
            return false;

        const juce::File file (*resolved);
        struct stat replaced {};
        const bool exists = ::stat (resolved->c_str(), &replaced) == 0;

        // A file the user may not write (one they protected) is not replaced, though its folder
        // would allow it; nor is a pipe or a device a link leads to.
        if (exists && (! S_ISREG (replaced.st_mode) || ::faccessat (AT_FDCWD, resolved->c_str(), W_OK, AT_EACCESS) != 0))
            return false;

        removeStaleTemporaryFilesOf (file);

        const auto temporary = file.getSiblingFile (temporaryFileName (file, (int) ::getpid(),
                                                                       juce::String::toHexString (juce::Random().nextInt64())));
        const auto temporaryPath = temporary.getFullPathName();

        // A replacement is private until it has the replaced file's mode; a new file gets what
        // the umask leaves.
        Descriptor descriptor (::open (temporaryPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666));

        if (descriptor.fd < 0)
            return false;

        const bool written = writeAll (descriptor.fd, static_cast<const char*> (data), size)
                             && (! exists || keepOwnerAndMode (descriptor.fd, replaced))
                             && systemCalls().fsync (descriptor.fd) == 0;
        const bool closed = descriptor.closeNow() == 0;

        if (! written || ! closed || systemCalls().rename (temporaryPath.toRawUTF8(), resolved->c_str()) != 0)
        {
            ::unlink (temporaryPath.toRawUTF8());
            return false;
        }

        // The new name itself reaches the disk with its folder; the file is in place either way.
        const Descriptor folder (::open (file.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        if (folder.fd >= 0)
            (void) systemCalls().fsync (folder.fd);

        return true;
    }

    void removeStaleTemporaryFiles (const juce::File& target)
    {
        if (const auto resolved = fileToWrite (target.getFullPathName().toStdString()))
            removeStaleTemporaryFilesOf (juce::File (*resolved));
    }
}
