#pragma once

#include <sched.h>
#include <sys/mount.h>

/** While it lives, the calling thread sees an empty folder at /proc, as in a chroot or a minimal
    container that mounts none: an empty file system over it, in a mount namespace of the
    thread's own (which it keeps, with /proc as before, once this goes). */
class HiddenProc
{
public:
    HiddenProc()
    {
        hidden = ::unshare (CLONE_NEWNS) == 0
                 && ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                 && ::mount ("none", "/proc", "tmpfs", 0, "size=16k") == 0;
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
