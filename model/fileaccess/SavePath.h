#pragma once

#include "Descriptor.h"
#include "KernelProc.h"

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

/** The path a save writes to, walked a name at a time as the system walks it. The walk holds each
    folder it reaches open, judges every link on the way before it follows it, and hands over the
    last folder held: every later step of the save names the file relative to that folder, never
    by its path again, so nothing done to the path after the judgement can steer the save. */
namespace fileAccess
{
    /** Whether a link owned by linkOwner, in a folder of folderOwner with folderMode, may be
        followed for user: the rule the system applies to links in shared folders. In a folder
        that is sticky and writable by all (the system's temporary folder), anybody can plant a
        link; only the user's own, or the folder owner's, leads anywhere. An owner shown as
        unseen is nobody known: not the user, and two such are not taken for one. */
    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user, uid_t unseen) noexcept;

    /** The folders a walk made on its way, each known by its parent, held open, its name there
        and what it is. Unless kept, they go when this does, last made first: each only while it
        is still the one made and empty, so a save that fails leaves no trace of its own and
        takes nothing that somebody else put there. Nothing in them is ever removed (unlike a
        ScratchFolder, whose contents are the program's own). */
    class EmptyFoldersMade
    {
    public:
        EmptyFoldersMade() = default;
        EmptyFoldersMade (EmptyFoldersMade&&) noexcept = default;
        EmptyFoldersMade& operator= (EmptyFoldersMade&&) = delete;
        EmptyFoldersMade (const EmptyFoldersMade&) = delete;
        EmptyFoldersMade& operator= (const EmptyFoldersMade&) = delete;
        ~EmptyFoldersMade();

        /** Adds the folder name, made in parent (held open by the caller), as it is now. */
        void add (int parent, const std::string& name, const struct stat& made);

        /** The save they were made for is done: they stay. */
        void keep() noexcept { made.clear(); }

    private:
        struct Made
        {
            Descriptor parent;
            std::string name;
            dev_t device;
            ino_t inode;
        };

        std::vector<Made> made;
    };

    /** The folder a save writes in, held open (without the right to read or write it: only to
        name files in it), and the file's name there. */
    struct WalkedPath
    {
        Descriptor folder;
        std::string name;

        /** The real path the walk reached, without links: the folder's and the name. */
        std::string path;

        /** The folders the walk made to get there. */
        EmptyFoldersMade made;
    };

    enum class MissingFolders
    {
        refused,    // a folder on the way that is not there ends the walk
        made        // one the path names itself is made (not one a link names)
    };

    enum class LastName
    {
        followed,   // a link at the end leads on, as for a save through it
        kept        // the end is taken as it stands, link or not
    };

    /** The folder and name a save of path writes: path itself, or where the links on it lead,
        "." and ".." read against the real folder reached, and every link on the way, the
        folders' included, judged by mayFollowLink (an owner view shows as unseen is nobody
        known). Each folder on the way is opened as a folder,
        so that one the system mounts on demand is mounted. Nothing when a link cannot be read or
        may not be followed, the links do not end (a loop), a folder on the way is missing (and
        not made) or not a folder, the path ends in "." or "..", or it ends in "/" (a link's
        text too): such a name is a folder's, never a file's. Folders made on a walk that then
        fails are gone again. */
    std::optional<WalkedPath> walkPath (const std::string& path, const KernelView& view, MissingFolders missing,
                                        LastName last = LastName::followed);
}
