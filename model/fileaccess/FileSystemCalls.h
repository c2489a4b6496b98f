#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/vfs.h>

/** The system calls under the file-access library's reads and writes, apart from its header so
    that only the library and the tests include them. A save names a file only relative to a
    folder its walk holds open: every call that takes a name, and every call that reads, writes,
    locks or changes a file, is one of these. Tests replace them to make the file system fail as
    a full disk or a failing drive would, to look at a save between its steps, or to change the
    path under it at any one step. What stays outside are the calls on a descriptor alone that
    only read its status or let it go (fstat, fcntl, close, readdir): nothing done to a path can
    reach them. Replaced, these would make the one checked write an unchecked one, so the
    file-write check refuses their names in every other object of the program. */
namespace fileAccess
{
    struct SystemCalls
    {
        // Names, each relative to a folder held open.
        int (*openAt) (int folder, const char* name, int flags, mode_t mode);
        int (*statAt) (int folder, const char* name, struct stat* status, int flags);
        int (*accessAt) (int folder, const char* name, int mode, int flags);
        ssize_t (*readLinkAt) (int folder, const char* name, char* text, size_t size);
        int (*makeFolderAt) (int folder, const char* name, mode_t mode);
        int (*renameAt) (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags);
        int (*linkAt) (int fromFolder, const char* from, int toFolder, const char* to, int flags);
        int (*unlinkAt) (int folder, const char* name, int flags);

        // Open files and folders.
        ssize_t (*read) (int fd, void* buffer, size_t size);
        ssize_t (*write) (int fd, const void* data, size_t size);
        int (*fsync) (int fd);
        int (*lock) (int fd, int operation);
        int (*fileSystemOf) (int fd, struct statfs* status);
        int (*changeOwner) (int fd, uid_t owner, gid_t group);
        int (*changeMode) (int fd, mode_t mode);

        // Extended attributes: read from the replaced file, by the name under /proc/self/fd of
        // the descriptor that holds it (which reaches that file without opening it) or from the
        // file open; set on the new one.
        ssize_t (*getNamedAttribute) (const char* path, const char* name, void* value, size_t size);
        ssize_t (*listNamedAttributes) (const char* path, char* names, size_t size);
        ssize_t (*getAttribute) (int fd, const char* name, void* value, size_t size);
        ssize_t (*listAttributes) (int fd, char* names, size_t size);
        int (*setAttribute) (int fd, const char* name, const void* value, size_t size, int flags);
        int (*removeAttribute) (int fd, const char* name);

        // One of the system's small files under /proc (a user namespace's id maps, the id it shows
        // for those it does not map): true with its text, false when it cannot be read.
        bool (*readSystemFile) (const char* path, std::string& text);
    };

    /** The calls in use; the system's own unless a test replaced them. */
    SystemCalls& systemCalls();

    /** The system's own calls. */
    SystemCalls realSystemCalls();
}
