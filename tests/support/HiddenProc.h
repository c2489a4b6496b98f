#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

/** While it lives, the calling thread sees an empty folder at /proc, as in a chroot or a minimal
    container that mounts none: an empty file system over it, in a mount namespace of the
    thread's own (which it keeps, with /proc as before, once this goes). */
class HiddenProc
{
public:
    explicit HiddenProc (const char* options = "size=16k")
    {
        hidden = ::unshare (CLONE_NEWNS) == 0
                 && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                 && ::mount ("none", "/proc", "tmpfs", 0, options) == 0;
    }

    ~HiddenProc()
    {
        if (hidden)
            ::umount2 ("/proc", MNT_DETACH);
    }

    bool isHidden() const noexcept { return hidden; }

    HiddenProc (const HiddenProc&) = delete;
    HiddenProc& operator= (const HiddenProc&) = delete;

private:
    bool hidden = false;
};

/** While it lives, the calling thread sees at /proc a plain folder that another user filled, as in
    a chroot or an image without the kernel's /proc where anybody may write that folder: every
    descriptor's name under self/fd is a link to a file of theirs, and the id maps there say that
    every id is mapped. */
class PlantedProc
{
public:
    explicit PlantedProc (const juce::File& theirs) : proc ("size=1m,mode=0777")
    {
        planted = proc.isHidden() && ::mkdir ("/proc/self", 0777) == 0 && ::mkdir ("/proc/self/fd", 0777) == 0
                  && ::mkdir ("/proc/sys", 0777) == 0 && ::mkdir ("/proc/sys/kernel", 0777) == 0;

        for (int fd = 0; planted && fd < descriptors; ++fd)
            planted = ::symlink (theirs.getFullPathName().toRawUTF8(), ("/proc/self/fd/" + std::to_string (fd)).c_str()) == 0;

        for (const char* name : { "self/uid_map", "self/gid_map" })
            planted = planted && write (name, "0 0 4294967295\n");

        for (const char* name : { "sys/kernel/overflowuid", "sys/kernel/overflowgid" })
            planted = planted && write (name, "4242\n");
    }

    bool isPlanted() const noexcept { return planted; }

    /** How many descriptors' names lead to their file: more than a test process holds. */
    static constexpr int descriptors = 2048;

private:
    static bool write (const char* name, const std::string& text)
    {
        const int fd = ::open ((std::string ("/proc/") + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const bool written = fd >= 0 && ::write (fd, text.data(), text.size()) == (ssize_t) text.size();
        return fd >= 0 && ::close (fd) == 0 && written;
    }

    HiddenProc proc;
    bool planted = false;
};
