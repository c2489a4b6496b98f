// Who may use the file a save makes: the replaced file's owner, group, mode, access list and user
// attributes, given to the temporary file in an order that never lets it be opened by anyone the
// replaced file kept out.

#include "SaveSurroundings.h"

#include "FileAccess.h"
#include "FileSystemCalls.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace fileAccess
{
    namespace
    {
        // The system's own name for a file's access list beyond its mode.
        const char* const accessListAttribute = "system.posix_acl_access";
        const char* const userAttributePrefix = "user.";

        enum class Attribute { read, absent, failed };

        /** Reads one extended attribute of the file at path (not following a link). */
        Attribute readAttribute (const char* path, const char* name, std::string& value)
        {
            // The attribute may grow between asking its size and reading it: then again.
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = ::lgetxattr (path, name, nullptr, 0);

                if (size < 0)
                    return errno == ENODATA || errno == ENOTSUP ? Attribute::absent : Attribute::failed;

                value.resize ((size_t) size + 1);
                const auto got = ::lgetxattr (path, name, value.data(), value.size());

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

        /** The names of the file's extended attributes, each followed by a zero byte. */
        std::string attributeNames (const char* path)
        {
            for (int tries = 0; tries < 4; ++tries)
            {
                const auto size = ::llistxattr (path, nullptr, 0);

                if (size <= 0)
                    return {};

                std::string names ((size_t) size + 1, '\0');
                const auto got = ::llistxattr (path, names.data(), names.size());

                if (got >= 0)
                {
                    names.resize ((size_t) got);
                    return names;
                }

                if (errno != ERANGE)
                    return {};
            }

            return {};
        }

        /** An access list as the system stores it: a 4-byte version, then entries of a 2-byte
            tag, 2-byte permissions and a 4-byte id, in the machine's byte order. */
        namespace accessEntries
        {
            constexpr size_t header = 4, size = 8;
            constexpr uint16_t owningGroup = 0x04, namedGroup = 0x08, others = 0x20;

            uint16_t read16 (const std::string& list, size_t at)
            {
                uint16_t value = 0;
                std::memcpy (&value, list.data() + at, sizeof (value));
                return value;
            }

            uint32_t read32 (const std::string& list, size_t at)
            {
                uint32_t value = 0;
                std::memcpy (&value, list.data() + at, sizeof (value));
                return value;
            }

            /** The permissions of the first entry with the tag (and id, for a named one). */
            std::optional<uint16_t> find (const std::string& list, uint16_t tag, uint32_t id = 0)
            {
                for (size_t at = header; at + size <= list.size(); at += size)
                    if (read16 (list, at) == tag && (tag != namedGroup || read32 (list, at + 4) == id))
                        return read16 (list, at + 2);

                return std::nullopt;
            }
        }

        /** The list with its owning group's entry made the others' one, for a file whose group
            is now newGroup, not the one the list was made for: those of newGroup had the others'
            entry before (or less: their named entry, where the list has one). */
        std::string withOwningGroupAsOthers (std::string list, gid_t newGroup)
        {
            using namespace accessEntries;
            auto permissions = find (list, others).value_or (0);

            if (const auto named = find (list, namedGroup, (uint32_t) newGroup))
                permissions &= *named;

            for (size_t at = header; at + size <= list.size(); at += size)
                if (read16 (list, at) == owningGroup)
                    std::memcpy (list.data() + at + 2, &permissions, sizeof (permissions));

            return list;
        }
    }

    //==============================================================================
    bool keepOwnerAndAccess (int fd, const char* replacedPath, const struct stat& replaced)
    {
        // The temporary file is made private (0600, and whatever list the folder's default gives
        // it masked to nothing). Each step below gives it no more than the replaced file grants,
        // and the last step gives the mode: the owner and group first (a change of owner clears
        // the set-id bits, and the group the mode's group bits are for must be the final one),
        // then the list, which sets the mode's permission bits at once, then the mode.
        struct stat made {};

        if (::fstat (fd, &made) != 0)
            return false;

        // The owner only where the process may set it; the group where the user is in it.
        if ((made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid)
            && systemCalls().changeOwner (fd, replaced.st_uid, replaced.st_gid) != 0)
            (void) systemCalls().changeOwner (fd, (uid_t) -1, replaced.st_gid);

        if (::fstat (fd, &made) != 0)
            return false;

        auto mode = replaced.st_mode & 07777;
        const bool groupKept = made.st_gid == replaced.st_gid;

        // The user's own attributes (tags, a checksum, where a file came from) go with the
        // content, as far as the folder's file system takes them.
        const auto names = attributeNames (replacedPath);

        for (size_t at = 0; at < names.size(); at += std::strlen (names.c_str() + at) + 1)
        {
            const char* name = names.c_str() + at;
            std::string value;

            if (std::strncmp (name, userAttributePrefix, std::strlen (userAttributePrefix)) == 0
                && readAttribute (replacedPath, name, value) == Attribute::read)
                (void) ::fsetxattr (fd, name, value.data(), value.size(), 0);
        }

        std::string accessList;
        const auto found = readAttribute (replacedPath, accessListAttribute, accessList);

        // A group that could not be kept (the user is not in it) gets what others get: its
        // members had no more before. With a list, the mode's group bits are the list's mask,
        // which stays for the users and groups it names.
        if (! groupKept && found == Attribute::read)
            accessList = withOwningGroupAsOthers (std::move (accessList), made.st_gid);
        else if (! groupKept)
            mode = (mode & ~(mode_t) S_IRWXG) | (mode & S_IRWXO) << 3;

        // With a list, the group bits of the mode are its mask, and the mode alone would open the
        // file to the owning group: the list goes first. Without one, a list the folder's default
        // gave the new file goes while the file is still private.
        const bool listKept = found == Attribute::read
                                  ? systemCalls().setAttribute (fd, accessListAttribute, accessList.data(), accessList.size(), 0) == 0
                                  : found == Attribute::absent
                                        && (systemCalls().removeAttribute (fd, accessListAttribute) == 0 || errno == ENODATA || errno == ENOTSUP);

        // Whoever the old list let in cannot be told: nobody but the owner, rather than more.
        if (! listKept)
        {
            (void) systemCalls().removeAttribute (fd, accessListAttribute);
            mode &= S_IRWXU;
        }

        // The mode must hold, or a file would be left wider or narrower than the one it replaces,
        // unless the new one already grants no more.
        return systemCalls().changeMode (fd, mode) == 0
               || (::fstat (fd, &made) == 0 && (made.st_mode & 07777 & ~mode) == 0);
    }
}
