// Who may use the file a save makes: the replaced file's user attributes, owner, group, mode and
// access list, given to the temporary file in an order that never lets it be opened by anyone the
// replaced file kept out.

#include "SaveAccess.h"

#include "FileSystemCalls.h"
#include "UnseenIds.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/capability.h>
#include <optional>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace fileAccess
{
    namespace
    {
        // The system's own name for a file's access list beyond its mode.
        const char* const accessListAttribute = "system.posix_acl_access";
        const char* const userAttributePrefix = "user.";

        enum class Attribute { read, absent, failed };

        ssize_t getAttribute (const AttributeSource& from, const char* name, void* value, size_t size)
        {
            return from.heldName.empty() ? systemCalls().getAttribute (from.opened.fd, name, value, size)
                                         : systemCalls().getNamedAttribute (from.heldName.c_str(), name, value, size);
        }

        ssize_t listAttributes (const AttributeSource& from, char* names, size_t size)
        {
            return from.heldName.empty() ? systemCalls().listAttributes (from.opened.fd, names, size)
                                         : systemCalls().listNamedAttributes (from.heldName.c_str(), names, size);
        }

        bool isReadable (const AttributeSource& from)
        {
            return ! from.heldName.empty() || from.opened.isOpen();
        }

        /** Reads one extended attribute of the replaced file. */
        Attribute readAttribute (const AttributeSource& from, const char* name, std::string& value)
        {
            if (! isReadable (from))
                return Attribute::failed;

            // The attribute may grow between asking its size and reading it: then again.
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = getAttribute (from, name, nullptr, 0);

                if (size < 0)
                    return errno == ENODATA || errno == ENOTSUP ? Attribute::absent : Attribute::failed;

                value.resize ((size_t) size + 1);
                const auto got = getAttribute (from, name, value.data(), value.size());

                if (got >= 0)
                {
                    value.resize ((size_t) got);
                    return Attribute::read;
                }

                if (errno != ERANGE)
                    return errno == ENODATA ? Attribute::absent : Attribute::failed;
            }

            return Attribute::failed;
        }

        /** The names of the replaced file's extended attributes, each followed by a zero byte:
            none where its file system keeps none or the file cannot be reached; nothing when they
            could not be listed. */
        std::optional<std::string> attributeNames (const AttributeSource& from)
        {
            if (! isReadable (from))
                return std::string();

            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = listAttributes (from, nullptr, 0);

                if (size <= 0)
                    return size == 0 || errno == ENOTSUP ? std::optional<std::string> (std::string()) : std::nullopt;

                std::string names ((size_t) size + 1, '\0');
                const auto got = listAttributes (from, names.data(), names.size());

                if (got >= 0)
                {
                    names.resize ((size_t) got);
                    return names;
                }

                if (errno != ERANGE)
                    return std::nullopt;
            }

            return std::nullopt;
        }

        /** Gives the file open at fd the user's own attributes of the replaced one (tags, a
            checksum, where a file came from): they go with the content, or the save fails, as
            it does for the content. Only those the user may read are theirs to carry: a user who
            may only write the file gets the file without them. Setting one needs the right to
            write the file, so this comes while the file is still the saver's to write. False
            when one could not be listed, read or set. */
        bool copyUserAttributes (const AttributeSource& from, int fd)
        {
            const auto names = attributeNames (from);

            if (! names)
                return false;

            for (size_t at = 0; at < names->size(); at += std::strlen (names->c_str() + at) + 1)
            {
                const char* name = names->c_str() + at;
                std::string value;

                if (std::strncmp (name, userAttributePrefix, std::strlen (userAttributePrefix)) != 0)
                    continue;

                switch (readAttribute (from, name, value))
                {
                    case Attribute::absent:
                        break;

                    case Attribute::failed:
                        if (errno != EACCES)
                            return false;

                        break;

                    case Attribute::read:
                        if (systemCalls().setAttribute (fd, name, value.data(), value.size(), 0) != 0 && errno != ENOTSUP)
                            return false;

                        break;
                }
            }

            return true;
        }

        /** Whether this process may give a file it made to another owner and finish it there:
            giving it away needs the right to change owners (CAP_CHOWN), and setting the list and
            the mode of a file no longer its own the right to act as any file's owner
            (CAP_FOWNER). The machine's administrator, or root in a namespace of its own (for the
            ids that namespace maps), holds both; a process that keeps the first alone (a service
            or a container that dropped the other) would leave the file shut to everybody, and
            saves as a teammate does; anybody else can change a file's group at most. */
        bool mayGiveFilesAway()
        {
            __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
            __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] {};
            constexpr auto needed = (1u << CAP_CHOWN) | (1u << CAP_FOWNER);
            return ::syscall (SYS_capget, &header, sets) == 0 && (sets[0].effective & needed) == needed;
        }

        /** An access list as the system stores it: a 4-byte version, then entries of a 2-byte
            tag, 2-byte permissions and a 4-byte id, in the machine's byte order. */
        namespace accessEntries
        {
            constexpr size_t header = 4, size = 8;
            constexpr uint16_t owningGroup = 0x04, namedGroup = 0x08, mask = 0x10, others = 0x20;

            uint16_t read16 (const std::string& list, size_t at)
            {
                uint16_t value = 0;
                std::memcpy (&value, list.data() + at, sizeof (value));
                return value;
            }

            void write16 (std::string& list, size_t at, uint16_t value)
            {
                std::memcpy (list.data() + at, &value, sizeof (value));
            }

            /** The permissions of the first entry with the tag. */
            std::optional<uint16_t> find (const std::string& list, uint16_t tag)
            {
                for (size_t at = header; at + size <= list.size(); at += size)
                    if (read16 (list, at) == tag)
                        return read16 (list, at + 2);

                return std::nullopt;
            }
        }

        /** The list for a file whose group is now one the list was not made for, and the mode's
            others' bits with it. What a group's entry lets its members do is the entry within the
            mask (a "chmod g=" on a listed file sets the mask to nothing); the others' entry is
            never masked. The system gives a user who matches any group entry those entries
            alone, never the others'. A member of the new group matched, before, the others' entry
            or the entries of the groups they are in besides: the owning group's entry gets no
            more than the others and than every group entry, the owning one and the named ones,
            could do. A member of the old group who is in no group the list names falls to the
            others' entry now: it gets no more than the old group could do. */
        std::string withGroupsBounded (std::string list, mode_t& mode)
        {
            using namespace accessEntries;
            const auto within = find (list, mask).value_or (7);
            const auto othersNow = (uint16_t) (find (list, others).value_or (0) & find (list, owningGroup).value_or (0) & within);
            auto groupNow = othersNow;

            for (size_t at = header; at + size <= list.size(); at += size)
                if (read16 (list, at) == namedGroup)
                    groupNow &= read16 (list, at + 2) & within;

            for (size_t at = header; at + size <= list.size(); at += size)
            {
                if (read16 (list, at) == owningGroup)
                    write16 (list, at + 2, groupNow);
                else if (read16 (list, at) == others)
                    write16 (list, at + 2, othersNow);
            }

            mode = (mode & ~(mode_t) S_IRWXO) | (othersNow & S_IRWXO);
            return list;
        }

        /** The mode for a file whose group is not the one the mode was made for, as above: the
            group's and the others' bits no more than either had. */
        mode_t withGroupBounded (mode_t mode)
        {
            const auto both = (mode >> 3) & mode & S_IRWXO;
            return (mode & ~(mode_t) (S_IRWXG | S_IRWXO)) | (both << 3) | both;
        }
    }

    //==============================================================================
    bool keepOwnerAndAccess (int fd, const AttributeSource& replacedFile, const struct stat& replaced)
    {
        auto& calls = systemCalls();

        // The temporary file is made private (0600, and whatever list the folder's default gives
        // it masked to nothing). That list goes first: it takes room in the file's attribute
        // space (one block on ext4) that the replaced file's attributes may need, and without
        // it the file is still its owner's alone. The user attributes come next, while it is the
        // saver's to write. Each step after them gives it no more than the replaced file grants,
        // and the last step gives the mode: the owner and group first (a change of owner clears
        // the set-id bits, and the group the mode's group bits are for must be the final one),
        // then the list, which sets the mode's permission bits at once, then the mode.
        struct stat made {};

        if (::fstat (fd, &made) != 0)
            return false;

        (void) calls.removeAttribute (fd, accessListAttribute);

        if (! copyUserAttributes (replacedFile, fd))
            return false;

        // An owner or group this process cannot see is not one to give the file: that id may be
        // one the namespace maps, a user of its own who never had the file.
        const auto unseen = unseenIds();
        const bool ownerSeen = replaced.st_uid != unseen.owner;
        const bool groupSeen = replaced.st_gid != unseen.group;
        const bool groupChanges = groupSeen && made.st_gid != replaced.st_gid;

        if (ownerSeen && made.st_uid != replaced.st_uid && mayGiveFilesAway())
        {
            // A file about to become another user's grants its owner class nothing until its
            // mode is final: the content is not theirs to read where the replaced file kept them
            // out.
            if (calls.changeMode (fd, 0) != 0)
                return false;

            if (calls.changeOwner (fd, replaced.st_uid, groupSeen ? replaced.st_gid : (gid_t) -1) != 0 && groupChanges)
                (void) calls.changeOwner (fd, (uid_t) -1, replaced.st_gid);
        }
        else if (groupChanges)
        {
            // A teammate's save: the group stays where the user is in it.
            (void) calls.changeOwner (fd, (uid_t) -1, replaced.st_gid);
        }

        if (::fstat (fd, &made) != 0)
            return false;

        const bool ownerKept = ownerSeen && made.st_uid == replaced.st_uid;
        const bool groupKept = groupSeen && made.st_gid == replaced.st_gid;
        auto mode = replaced.st_mode & 07777;

        // A program that runs as its file's owner or group runs so only where both are the ones
        // the file had.
        if (! ownerKept || ! groupKept)
            mode &= ~(mode_t) (S_ISUID | S_ISGID);

        std::string accessList;
        const auto found = readAttribute (replacedFile, accessListAttribute, accessList);

        // A group that could not be kept gains nothing, nor do those of the group the file had. With
        // a list, the mode's group bits are the list's mask, which stays for the users and groups
        // it names.
        if (! groupKept && found == Attribute::read)
            accessList = withGroupsBounded (std::move (accessList), mode);
        else if (! groupKept)
            mode = withGroupBounded (mode);

        // With a list, the group bits of the mode are its mask, and the mode alone would open the
        // file to the owning group: the list goes first. Without one, the new file must hold none:
        // the folder's default went at the start, and goes now if it could not then.
        const bool listKept = found == Attribute::read
                                  ? calls.setAttribute (fd, accessListAttribute, accessList.data(), accessList.size(), 0) == 0
                                  : found == Attribute::absent
                                        && (calls.removeAttribute (fd, accessListAttribute) == 0 || errno == ENODATA || errno == ENOTSUP);

        // Whoever the old list let in cannot be told: nobody but the owner, rather than more.
        if (! listKept)
        {
            (void) calls.removeAttribute (fd, accessListAttribute);
            mode &= S_IRWXU;
        }

        // The mode must hold: a file left wider or narrower than the one it replaces (shut to its
        // own owner, say) is no save, unless the new one has that mode already (a file system
        // that gives all its files one mode).
        return calls.changeMode (fd, mode) == 0 || (::fstat (fd, &made) == 0 && (made.st_mode & 07777) == mode);
    }
}
