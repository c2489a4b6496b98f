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
#include <map>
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

        /** Reads one extended attribute with get (a getxattr of one file). */
        template <typename Get>
        Attribute readAttributeWith (Get&& get, const char* name, std::string& value)
        {
            // The attribute may grow between asking its size and reading it: then again.
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = get (name, nullptr, 0);

                if (size < 0)
                    return errno == ENODATA || errno == ENOTSUP ? Attribute::absent : Attribute::failed;

                value.resize ((size_t) size + 1);
                const auto got = get (name, value.data(), value.size());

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

        /** The names of a file's extended attributes, listed with list (a listxattr of the file),
            each followed by a zero byte: none where its file system keeps none; nothing when they
            could not be listed. */
        template <typename List>
        std::optional<std::string> attributeNamesWith (List&& list)
        {
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = list (nullptr, 0);

                if (size <= 0)
                    return size == 0 || errno == ENOTSUP ? std::optional<std::string> (std::string()) : std::nullopt;

                std::string names ((size_t) size + 1, '\0');
                const auto got = list (names.data(), names.size());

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

        /** Reads one extended attribute of the replaced file. */
        Attribute readAttribute (const AttributeSource& from, const char* name, std::string& value)
        {
            if (! from.heldName.empty())
                return readAttributeWith ([&] (const char* n, void* v, size_t size)
                                          { return systemCalls().getNamedAttribute (from.heldName.c_str(), n, v, size); },
                                          name, value);

            if (from.opened.isOpen())
                return readAttributeWith ([&] (const char* n, void* v, size_t size)
                                          { return systemCalls().getAttribute (from.opened.fd, n, v, size); },
                                          name, value);

            return Attribute::failed;
        }

        /** The names of the replaced file's extended attributes: none where it cannot be reached. */
        std::optional<std::string> attributeNames (const AttributeSource& from)
        {
            if (! from.heldName.empty())
                return attributeNamesWith ([&] (char* names, size_t size)
                                           { return systemCalls().listNamedAttributes (from.heldName.c_str(), names, size); });

            if (from.opened.isOpen())
                return attributeNamesWith ([&] (char* names, size_t size)
                                           { return systemCalls().listAttributes (from.opened.fd, names, size); });

            return std::string();
        }

        bool isUserAttribute (const char* name)
        {
            return std::strncmp (name, userAttributePrefix, std::strlen (userAttributePrefix)) == 0;
        }

        /** Calls visit (name) for each user attribute among names (each followed by a zero byte)
            until it returns false; false then. */
        template <typename Visit>
        bool forEachUserAttribute (const std::string& names, Visit&& visit)
        {
            for (size_t at = 0; at < names.size(); at += std::strlen (names.c_str() + at) + 1)
                if (isUserAttribute (names.c_str() + at) && ! visit (names.c_str() + at))
                    return false;

            return true;
        }

        /** A file's user attributes, by name. */
        using UserAttributes = std::map<std::string, std::string>;

        /** The user attributes of the new file open at fd, as the system holds them, with their
            values (withValues) or with empty ones (listing the names needs no right to read the
            file, which its saver may have given up); nothing when one could not be listed or
            read. */
        std::optional<UserAttributes> userAttributesOf (int fd, bool withValues)
        {
            const auto names = attributeNamesWith ([fd] (char* list, size_t size) { return systemCalls().listAttributes (fd, list, size); });

            if (! names)
                return std::nullopt;

            UserAttributes attributes;
            const bool read = forEachUserAttribute (*names, [&] (const char* name)
            {
                std::string value;
                const auto got = withValues ? readAttributeWith ([fd] (const char* n, void* v, size_t size)
                                                                 { return systemCalls().getAttribute (fd, n, v, size); },
                                                                 name, value)
                                            : Attribute::read;

                if (got == Attribute::read)
                    attributes[name] = std::move (value);

                return got != Attribute::failed;
            });

            return read ? std::optional<UserAttributes> (std::move (attributes)) : std::nullopt;
        }

        /** The same attributes with empty values: what can be compared once the saver may no
            longer read the file. */
        UserAttributes namesOnly (UserAttributes attributes)
        {
            for (auto& attribute : attributes)
                attribute.second.clear();

            return attributes;
        }

        /** Gives the file open at fd the user's own attributes of the replaced one (tags, a
            checksum, where a file came from): they go with the content, or the save fails, as
            it does for the content. Only those the user may read are theirs to carry: a user who
            may only write the file gets the file without them. Setting one needs the right to
            write the file, so this comes while the file is still the saver's to write. The
            attributes given; nothing when one could not be listed, read or set. */
        std::optional<UserAttributes> copyUserAttributes (const AttributeSource& from, int fd)
        {
            const auto names = attributeNames (from);

            if (! names)
                return std::nullopt;

            UserAttributes copied;
            const bool done = forEachUserAttribute (*names, [&] (const char* name)
            {
                std::string value;

                switch (readAttribute (from, name, value))
                {
                    case Attribute::absent:
                        return true;

                    case Attribute::failed:
                        return errno == EACCES;

                    case Attribute::read:
                        break;
                }

                if (systemCalls().setAttribute (fd, name, value.data(), value.size(), 0) != 0)
                    return false;

                copied[name] = std::move (value);
                return true;
            });

            return done ? std::optional<UserAttributes> (std::move (copied)) : std::nullopt;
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
            constexpr uint16_t owner = 0x01, namedUser = 0x02, owningGroup = 0x04, namedGroup = 0x08, mask = 0x10, others = 0x20;

            // The id a list shows for a user or group this process's namespace does not map.
            constexpr uint32_t unmappedId = 0xffffffffu;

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

            /** Whether the list names a user or group this namespace does not map: the system
                takes no such list, so it cannot be given to another file. */
            bool namesAnUnmappedId (const std::string& list)
            {
                for (size_t at = header; at + size <= list.size(); at += size)
                {
                    uint32_t id = 0;
                    std::memcpy (&id, list.data() + at + 4, sizeof (id));

                    if ((read16 (list, at) == namedUser || read16 (list, at) == namedGroup) && id == unmappedId)
                        return true;
                }

                return false;
            }

            /** The list as the system leaves it when its file is given mode: the owner's entry,
                the mask (the owning group's entry where there is none) and the others' entry take
                the mode's three classes of permissions. */
            std::string withMode (std::string list, mode_t mode)
            {
                const auto groupClass = find (list, mask) ? mask : owningGroup;

                for (size_t at = header; at + size <= list.size(); at += size)
                {
                    const auto tag = read16 (list, at);

                    if (tag == owner || tag == groupClass || tag == others)
                        write16 (list, at + 2, (uint16_t) ((mode >> (tag == owner ? 6 : tag == others ? 0 : 3)) & 7));
                }

                return list;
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

        /** What the new file must hold once a save has given it all: the replaced file's, as far
            as this process may give it. */
        struct Holding
        {
            uid_t owner;
            gid_t group;
            mode_t mode;                            // with its set-id bits
            std::optional<std::string> accessList;  // none: the file holds no list
            UserAttributes userAttributes;         // their names: their values are read back as they are given
        };

        /** The new file's access list: none where it holds none, or its file system keeps none;
            an empty text where it could not be read. */
        std::optional<std::string> accessListOf (int fd)
        {
            std::string list;

            switch (readAttributeWith ([fd] (const char* n, void* v, size_t size) { return systemCalls().getAttribute (fd, n, v, size); },
                                       accessListAttribute, list))
            {
                case Attribute::read:   return list;
                case Attribute::absent: return std::nullopt;
                case Attribute::failed: break;
            }

            return std::string();
        }

        /** Whether the new file open at fd holds what it should, as the system shows it now. The
            system can leave a file with less than it was given, without an error: it narrows a
            mode (the setgid bit of a file whose group the saver is not in goes, unless the saver
            may keep it), and a list or attribute that finds no room is not there. */
        bool holds (int fd, const Holding& should)
        {
            struct stat now {};
            const auto attributes = userAttributesOf (fd, false);

            return ::fstat (fd, &now) == 0 && now.st_uid == should.owner && now.st_gid == should.group
                   && (now.st_mode & 07777) == should.mode && accessListOf (fd) == should.accessList
                   && attributes && *attributes == namesOnly (should.userAttributes);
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
    bool keepOwnerAndAccess (int fd, const AttributeSource& replacedFile, const struct stat& replaced, const UnseenIds& unseen)
    {
        auto& calls = systemCalls();

        // The temporary file is made private (0600, and whatever list the folder's default gives
        // it masked to nothing). That list takes room in the file's attribute space (one block on
        // ext4): the replaced file's own list takes its place at once, with its mask, its owner's
        // and its others' entries those of 0600, so the file stays private and what the replaced
        // file held fits in the same room. The user attributes come next, while the file is the
        // saver's to write. Each step after them gives it no more than the replaced file grants,
        // and the last step gives the mode: the owner and group first (a change of owner clears
        // the set-id bits, and the group the mode's group bits are for must be the final one),
        // then the list, which sets the mode's permission bits at once, then the mode. Last, what
        // the file holds is read back: the save is done only where it holds what it should.
        struct stat made {};

        if (::fstat (fd, &made) != 0)
            return false;

        // A list that names an id this namespace does not map cannot be given again: as one that
        // cannot be read.
        std::string accessList;
        auto found = readAttribute (replacedFile, accessListAttribute, accessList);

        if (found == Attribute::read && accessEntries::namesAnUnmappedId (accessList))
            found = Attribute::failed;

        const auto privateList = accessEntries::withMode (accessList, 0600);
        const bool roomTaken = found == Attribute::read
                                   ? calls.setAttribute (fd, accessListAttribute, privateList.data(), privateList.size(), 0) == 0
                                   : calls.removeAttribute (fd, accessListAttribute) == 0 || errno == ENODATA || errno == ENOTSUP;

        if (! roomTaken)
            return false;

        // Read back while the file is still the saver's to read.
        const auto attributes = copyUserAttributes (replacedFile, fd);

        if (! attributes || userAttributesOf (fd, true) != attributes)
            return false;

        // An owner or group this process cannot see is not one to give the file: that id may be
        // one the namespace maps, a user of its own who never had the file.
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

        // A group that could not be kept gains nothing, nor do those of the group the file had. With
        // a list, the mode's group bits are the list's mask, which stays for the users and groups
        // it names.
        if (! groupKept && found == Attribute::read)
            accessList = withGroupsBounded (std::move (accessList), mode);
        else if (! groupKept)
            mode = withGroupBounded (mode);

        // Whoever a list that could not be read let in cannot be told: nobody but the owner,
        // rather than more. With a list, the group bits of the mode are its mask, and the mode
        // alone would open the file to the owning group: the list goes first.
        if (found == Attribute::failed)
            mode &= S_IRWXU;

        if (found == Attribute::read && calls.setAttribute (fd, accessListAttribute, accessList.data(), accessList.size(), 0) != 0)
            return false;

        // Checked with the rest: a file system that gives all its files one mode refuses a change
        // and holds the mode already.
        (void) calls.changeMode (fd, mode);

        return holds (fd, { made.st_uid, made.st_gid, mode,
                            found == Attribute::read ? std::optional<std::string> (accessEntries::withMode (accessList, mode)) : std::nullopt,
                            *attributes });
    }
}
