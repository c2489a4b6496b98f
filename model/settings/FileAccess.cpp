#include "FileAccess.h"

#include "FileSystemCalls.h"
#include "SaveSurroundings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace fileAccess
{
    namespace
    {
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
    }

    SystemCalls realSystemCalls()
    {
        return { ::read, ::write, ::fsync, ::rename, ::fsetxattr, ::fremovexattr, ::fchown, ::fchmod, ::flock, ::statfs };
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

    //==============================================================================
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

        // A replacement is private until it has the replaced file's mode and access list; a new
        // file gets what the umask (and the folder's default access list) leaves.
        auto temporary = SaveTemporary::create (file, exists ? 0600 : 0666);

        if (! temporary)
            return false;

        const int fd = temporary->descriptor();
        const bool written = writeAll (fd, static_cast<const char*> (data), size)
                             && (! exists || keepOwnerAndAccess (fd, resolved->c_str(), replaced))
                             && systemCalls().fsync (fd) == 0;
        const bool closed = temporary->closeForWriting();

        if (! written || ! closed || systemCalls().rename (temporary->path().c_str(), resolved->c_str()) != 0)
        {
            temporary->remove();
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
