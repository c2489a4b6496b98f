#pragma once

#include <string>

namespace fileAccess
{
    /** Whether /proc is the kernel's own: a procfs, which only the machine's administrator (or a
        namespace's) can mount there. In a chroot or an image without one, /proc may be a plain
        folder that its users fill with files and links of their choosing: what it says of this
        process is then nobody's word, and the program works as without /proc. */
    bool procIsTheKernels();

    /** The name under /proc that reaches the file open at fd without opening it, where /proc is
        the kernel's; empty elsewhere. */
    std::string procNameOf (int fd);
}
