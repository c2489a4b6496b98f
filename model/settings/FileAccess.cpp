#include "FileAccess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

        juce::String temporaryPrefix (const juce::File& target)
        {
            return "." + target.getFileName() + ".";
        }

        const char* const temporarySuffix = ".tmp";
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
        return temporaryPrefix (target) + juce::String (pid) + "." + unique + temporarySuffix;
    }

    bool replaceFile (const juce::File& target, const void* data, size_t size)
    {
        const auto temporary = target.getSiblingFile (temporaryFileName (target, (int) ::getpid(),
                                                                         juce::String::toHexString (juce::Random().nextInt64())));
        const auto temporaryPath = temporary.getFullPathName();
        Descriptor descriptor (::open (temporaryPath.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));

        if (descriptor.fd < 0)
            return false;

        const bool written = writeAll (descriptor.fd, static_cast<const char*> (data), size)
                             && systemCalls().fsync (descriptor.fd) == 0;
        const bool closed = descriptor.closeNow() == 0;

        if (! written || ! closed || systemCalls().rename (temporaryPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
        {
            ::unlink (temporaryPath.toRawUTF8());
            return false;
        }

        // The new name itself reaches the disk with its folder; the file is in place either way.
        const Descriptor folder (::open (target.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

        if (folder.fd >= 0)
            (void) systemCalls().fsync (folder.fd);

        return true;
    }

    void removeStaleTemporaryFiles (const juce::File& target)
    {
        const auto folder = target.getParentDirectory();
        const auto prefix = temporaryPrefix (target);

        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, prefix + "*" + temporarySuffix))
        {
            // The process id follows the prefix: a running program may be saving right now.
            const auto pid = file.getFileName().substring (prefix.length()).upToFirstOccurrenceOf (".", false, false);

            if (pid.containsOnly ("0123456789") && pid.isNotEmpty() && ! isRunning (pid.getIntValue()))
                file.deleteFile();
        }

        // Earlier versions saved through the framework's temporary files: the target's name with
        // "_temp" and a number before its extension, hidden or not. Nothing makes those any more.
        const auto framework = target.getFileNameWithoutExtension() + "_temp*" + target.getFileExtension();

        for (const auto& pattern : { framework, "." + framework })
            for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, pattern))
                file.deleteFile();
    }
}
