#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/types.h>
#include <unistd.h>

/** A tmpfs of the given size (or a file system of another kind that takes no size, such as
    ramfs) mounted at a folder, in a mount namespace of the calling thread alone, so nothing
    outside this thread sees it. */
class SmallFileSystem
{
public:
    SmallFileSystem (const juce::File& mountPoint, int kilobytes, const char* kind = "tmpfs") : folder (mountPoint)
    {
        const auto options = "size=" + std::to_string (kilobytes) + "k";

        mounted = folder.createDirectory()
                  && ::unshare (CLONE_NEWNS) == 0
                  && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                  && ::mount (kind, folder.getFullPathName().toRawUTF8(), kind, 0, options.c_str()) == 0;
    }

    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2 (folder.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    bool isMounted() const noexcept { return mounted; }

    /** Fills the file system up to all but `free` bytes with a file of its own. */
    bool fillLeaving (size_t free) const
    {
        const auto filler = folder.getChildFile ("filler").getFullPathName();
        const int fd = ::open (filler.toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

        if (fd < 0)
            return false;

        const std::string block (4096, 'f');
        off_t size = 0;

        for (ssize_t n; (n = ::write (fd, block.data(), block.size())) > 0;)
            size += n;

        const bool full = errno == ENOSPC && ::ftruncate (fd, size > (off_t) free ? size - (off_t) free : 0) == 0;
        ::close (fd);
        return full;
    }

private:
    juce::File folder;
    bool mounted = false;
};
