// The system calls the file-access library makes, and the one place tests replace them.

#include "Descriptor.h"
#include "FileSystemCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace fileAccess
{
    namespace
    {
        int openAt (int folder, const char* name, int flags, mode_t mode)
        {
            return ::openat (folder, name, flags, mode);
        }

        ssize_t readLinkAt (int folder, const char* name, char* text, size_t size)
        {
            return ::readlinkat (folder, name, text, size);
        }

        int renameAt (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
        {
            return ::renameat2 (fromFolder, from, toFolder, to, flags);
        }

        bool readSystemFile (const char* path, std::string& text)
        {
            // Never waiting: a pipe put there would hold the save until a writer came.
            const Descriptor file (::open (path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            char bytes[4096];
            text.clear();

            if (file.fd < 0)
                return false;

            // Reads to end of file, retrying a read cut short by a signal; any other read error,
            // such as EAGAIN from a pipe with nothing in it yet, returns false with text holding
            // only what came before it.
            for (ssize_t got; (got = ::read (file.fd, bytes, sizeof (bytes))) != 0;)
            {
                if (got < 0 && errno != EINTR)
                    return false;

                if (got > 0)
                    text.append (bytes, (size_t) got);
            }

            return true;
        }
    }

    bool Descriptor::closeNow() noexcept
    {
        // The descriptor is set to -1 before it is closed, so a second closeNow or a later
        // destructor never closes that number again; closing nothing counts as success.
        const int result = fd >= 0 ? ::close (std::exchange (fd, -1)) : 0;
        return result == 0;
    }

    SystemCalls realSystemCalls()
    {
        // Aggregate initialisation: these must stay in the order SystemCalls declares its members.
        return { openAt, ::fstatat, ::faccessat, readLinkAt, ::mkdirat, renameAt, ::linkat, ::unlinkat,
                 ::read, ::write, ::fsync, ::flock, ::fstatfs, ::fchown, ::fchmod,
                 ::getxattr, ::listxattr, ::fgetxattr, ::flistxattr, ::fsetxattr, ::fremovexattr, readSystemFile };
    }

    SystemCalls& systemCalls()
    {
        // Made once, on the first call; tests swap calls through the returned reference.
        static SystemCalls calls = realSystemCalls();
        return calls;
    }
}
