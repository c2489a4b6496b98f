// The program's trust in /proc: only in the kernel's own.

#include "KernelProc.h"

#include "Descriptor.h"
#include "FileSystemCalls.h"

#include <fcntl.h>
#include <sys/vfs.h>

namespace fileAccess
{
    namespace
    {
        // What statfs tells of a procfs.
        constexpr unsigned long procFileSystem = 0x9fa0;
    }

    bool procIsTheKernels()
    {
        // /proc itself, not what a link there leads to: a link in its place is a plain folder's
        // doing too.
        auto& calls = systemCalls();
        const Descriptor proc (calls.openAt (AT_FDCWD, "/proc", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0));
        struct statfs status {};

        return proc.isOpen() && calls.fileSystemOf (proc.fd, &status) == 0 && (unsigned long) status.f_type == procFileSystem;
    }

    KernelView KernelView::now()
    {
        KernelView view;
        view.kernelsProc = procIsTheKernels();
        view.unseen = unseenIds (view.kernelsProc);
        return view;
    }

    std::string KernelView::procNameOf (int fd) const
    {
        return kernelsProc ? "/proc/self/fd/" + std::to_string (fd) : std::string();
    }
}
