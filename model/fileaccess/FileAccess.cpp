// The one checked write, and the setting aside of a file that cannot be read: each walks the path
// once and then names the file only relative to the folder the walk holds.

#include "FileAccess.h"

#include "FileSystemCalls.h"
#include "KernelProc.h"
#include "SaveAccess.h"
#include "SavePath.h"
#include "SaveTemporary.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fileAccess
{
    namespace
    {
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

        /** The new name reaches the disk with its folder; the file is in place either way. */
        void flushFolder (int folder)
        {
            const Descriptor readable (systemCalls().openAt (folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));

            if (readable.fd >= 0)
                (void) systemCalls().fsync (readable.fd);
        }

        std::string pathOf (const juce::File& file)
        {
            return file.getFullPathName().toStdString();
        }

        /** Where the replaced file's user attributes and access list are read. By the name
            under /proc/self/fd of the descriptor that holds it, it is reached without an open:
            an open waits for a lease another process holds on the file (a file server sharing
            the folder may), or fails at once and breaks the lease, and shows whoever watches the
            file an open and a close. Without the kernel's /proc (a chroot, a minimal container,
            or a plain folder in its place, whose links may lead anywhere) the file is opened
            again, for reading (or, where the user may only write it, for writing): the file
            held, never another put at its name since. */
        AttributeSource attributesOf (const KernelView& view, const Descriptor& held, int folder, const std::string& name,
                                      const struct stat& status)
        {
            AttributeSource source;
            source.heldName = view.procNameOf (held.fd);

            if (! source.heldName.empty() && systemCalls().listNamedAttributes (source.heldName.c_str(), nullptr, 0) >= 0)
                return source;

            source.heldName.clear();
            constexpr int opening = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

            for (const int access : { O_RDONLY, O_WRONLY })
            {
                Descriptor opened (systemCalls().openAt (folder, name.c_str(), access | opening, 0));
                struct stat reopened {};

                if (opened.isOpen() && ::fstat (opened.fd, &reopened) == 0 && reopened.st_dev == status.st_dev
                    && reopened.st_ino == status.st_ino)
                {
                    source.opened = std::move (opened);
                    break;
                }
            }

            return source;
        }

        /** Renames from to to in folder unless to is taken (false with EEXIST then). Where the
            file system cannot refuse a rename over a taken name, a link made under the new name
            (which refuses one) and the old name removed stand for it. */
        bool renameToFreeName (int folder, const std::string& from, const std::string& to)
        {
            auto& calls = systemCalls();

            if (calls.renameAt (folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
                return true;

            if (errno != EINVAL)
                return false;

            if (calls.linkAt (folder, from.c_str(), folder, to.c_str(), 0) != 0)
                return false;

            (void) calls.unlinkAt (folder, from.c_str(), 0);
            return true;
        }
    }

    //==============================================================================
    bool replaceFile (const juce::File& target, const void* data, size_t size)
    {
        // A link stays as it is: the file it leads to is the one replaced, in that file's folder.
        // What the system tells of this process is asked once, for every step.
        const auto view = KernelView::now();
        auto walked = walkPath (pathOf (target), view, MissingFolders::made);

        if (! walked)
            return false;

        auto& calls = systemCalls();
        const int folder = walked->folder.fd;
        const auto& name = walked->name;

        // The file replaced, held from here on: its status and who may use it are read from it.
        const Descriptor held (calls.openAt (folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0));
        const bool exists = held.isOpen();
        struct stat replaced {};

        if (! exists && errno != ENOENT)
            return false;

        // A file the user may not write (one they protected) is not replaced, though its folder
        // would allow it; nor is a pipe or a device a link leads to, nor a link put there since
        // the walk.
        if (exists && (::fstat (held.fd, &replaced) != 0 || ! S_ISREG (replaced.st_mode)
                       || calls.accessAt (folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0))
            return false;

        const auto attributes = exists ? attributesOf (view, held, folder, name, replaced) : AttributeSource();
        removeStaleTemporaryFilesIn (folder, name);

        // A replacement is private until it has the replaced file's mode and access list; a new
        // file gets what the umask (and the folder's default access list) leaves.
        auto temporary = SaveTemporary::create (folder, name, exists ? 0600 : 0666);

        if (! temporary)
            return false;

        const int fd = temporary->descriptor();
        const bool written = writeAll (fd, static_cast<const char*> (data), size)
                             && (! exists || keepOwnerAndAccess (fd, attributes, replaced, view.unseen))
                             && calls.fsync (fd) == 0;
        const bool closed = temporary->closeForWriting();

        if (! written || ! closed || ! temporary->renameOver (name))
        {
            temporary->remove();
            return false;
        }

        walked->made.keep();
        flushFolder (folder);
        return true;
    }

    void removeStaleTemporaryFiles (const juce::File& target)
    {
        if (const auto walked = walkPath (pathOf (target), KernelView::now(), MissingFolders::refused))
            removeStaleTemporaryFilesIn (walked->folder.fd, walked->name);
    }

    juce::String temporaryFileName (const juce::File& target, int pid, const juce::String& unique)
    {
        return juce::String::fromUTF8 (temporaryName (target.getFileName().toStdString(), pid, unique.toStdString()).c_str());
    }

    juce::File setAside (const juce::File& file)
    {
        const auto walked = walkPath (pathOf (file), KernelView::now(), MissingFolders::refused, LastName::kept);

        if (! walked)
            return {};

        const int folder = walked->folder.fd;

        // "name.unreadable", else "name (2).unreadable" and on, as the framework numbers a file;
        // never over a file of that name, not even one made while this looks for a free one.
        for (int number = 1; number < 1000; ++number)
        {
            const auto aside = walked->name + (number == 1 ? std::string() : " (" + std::to_string (number) + ")") + ".unreadable";

            if (renameToFreeName (folder, walked->name, aside))
                return file.getSiblingFile (juce::String::fromUTF8 (aside.c_str()));

            if (errno != EEXIST)
                return {};
        }

        return {};
    }
}
