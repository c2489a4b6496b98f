#include "ScratchFolder.h"

#include "Descriptor.h"
#include "FolderNames.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fileAccess
{
    namespace
    {
        /** Removes everything in the folder open at fd, each name taken relative to it, so no
            link on the way is followed: a link is removed as a name. A folder of another file
            system (mounted there) is left as it is. */
        void removeContents (int fd, dev_t device)
        {
            for (const auto& name : namesInFolder (fd))
            {
                struct stat status {};

                if (::fstatat (fd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;

                if (S_ISDIR (status.st_mode))
                {
                    const Descriptor inner (::openat (fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                    struct stat opened {};

                    if (inner.fd < 0 || ::fstat (inner.fd, &opened) != 0 || opened.st_dev != device
                        || opened.st_ino != status.st_ino)
                        continue;

                    removeContents (inner.fd, device);
                    (void) ::unlinkat (fd, name.c_str(), AT_REMOVEDIR);
                }
                else
                {
                    (void) ::unlinkat (fd, name.c_str(), 0);
                }
            }
        }
    }

    ScratchFolder::ScratchFolder (const juce::File& parent, const juce::String& prefix)
    {
        auto pattern = parent.getChildFile (prefix + "-XXXXXX").getFullPathName().toStdString();
        struct stat status {};

        if (::mkdtemp (pattern.data()) == nullptr || ::lstat (pattern.c_str(), &status) != 0)
            return;

        folder = juce::File (juce::String::fromUTF8 (pattern.c_str()));
        device = status.st_dev;
        inode = status.st_ino;
    }

    ScratchFolder::~ScratchFolder()
    {
        if (folder == juce::File())
            return;

        // The folder is opened by its name in its parent, not followed there if that name is a
        // link now, and must be the one made: one renamed away and replaced is not touched.
        const Descriptor parent (::open (folder.getParentDirectory().getFullPathName().toRawUTF8(),
                                         O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const auto name = folder.getFileName().toStdString();
        const Descriptor made (parent.fd < 0 ? -1 : ::openat (parent.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};

        if (made.fd < 0 || ::fstat (made.fd, &status) != 0 || status.st_dev != device || status.st_ino != inode)
            return;

        removeContents (made.fd, device);
        (void) ::unlinkat (parent.fd, name.c_str(), AT_REMOVEDIR);
    }
}
