#pragma once

#include "UnseenIds.h"

#include <string>

namespace fileAccess
{
    /** Whether /proc is the kernel's own: a procfs, which only the machine's administrator (or a
        namespace's) can mount there. In a chroot or an image without one, /proc may be a plain
        folder that its users fill with files and links of their choosing: what it says of this
        process is then nobody's word, and the program works as without /proc. */
    bool procIsTheKernels();

    /** What the system tells this process of itself, asked once for a save and handed to each of
        its steps: whether /proc is the kernel's, and the ids its namespace cannot tell apart
        (read from /proc only where it is the kernel's). */
    struct KernelView
    {
        bool kernelsProc = false;
        UnseenIds unseen;

        /** What the system tells now. */
        static KernelView now();

        /** The name under /proc that reaches the file open at fd without opening it, where /proc
            is the kernel's; empty elsewhere. */
        std::string procNameOf (int fd) const;
    };
}
