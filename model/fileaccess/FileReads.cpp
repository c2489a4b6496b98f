// The program's reads of whole files: regular files only, up to a limit, never waiting on a pipe.

#include "FileAccess.h"

#include "Descriptor.h"
#include "FileSystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fileAccess
{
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

        // Only a name that is not there is missing. "Not a directory" is something there that
        // cannot be read as the path says: a file where a folder should be, or a link whose text
        // ends in "/" to a file.
        if (! descriptor.isOpen())
        {
            if (errno == ENOENT)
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
}
