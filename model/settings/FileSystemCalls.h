#pragma once

#include <cstddef>
#include <sys/types.h>
#include <sys/vfs.h>

/** The system calls under the file-access library's reads and writes, apart from its header so
    that only the library and the tests include them: tests replace them to make the file system
    fail as a full disk or a failing drive would, or to look at a save between its steps. Replaced, they would make the one checked write
    an unchecked one, so the file-write check refuses their names in every other object of the
    program. */
namespace fileAccess
{
    struct SystemCalls
    {
        ssize_t (*read) (int fd, void* buffer, size_t size);
        ssize_t (*write) (int fd, const void* data, size_t size);
        int (*fsync) (int fd);
        int (*rename) (const char* from, const char* to);
        int (*setAttribute) (int fd, const char* name, const void* value, size_t size, int flags);
        int (*removeAttribute) (int fd, const char* name);
        int (*changeOwner) (int fd, uid_t owner, gid_t group);
        int (*changeMode) (int fd, mode_t mode);
        int (*lock) (int fd, int operation);
        int (*fileSystemOf) (const char* path, struct statfs* status);
    };

    /** The calls in use; the system's own unless a test replaced them. */
    SystemCalls& systemCalls();

    /** The system's own calls. */
    SystemCalls realSystemCalls();
}
