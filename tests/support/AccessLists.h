#pragma once

#include "tests/support/FileFacts.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <sys/xattr.h>
#include <vector>

/** Access lists and user attributes of files, as the system keeps them. */
namespace saveBench
{
    /** An access list's entry, as the system keeps it in a file's "system.posix_acl_access" or a
        folder's "system.posix_acl_default" attribute: a version, then each entry's tag,
        permissions and id, in the order of their tags. */
    struct AccessEntry
    {
        enum Tag : uint16_t { owner = 0x01, user = 0x02, owningGroup = 0x04, group = 0x08, mask = 0x10, others = 0x20 };

        Tag tag;
        uint16_t permissions;   // 4 read, 2 write, 1 execute
        uint32_t id = 0xffffffffu;
    };

    inline std::string accessList (std::initializer_list<AccessEntry> entries)
    {
        std::string bytes;
        const auto append = [&bytes] (auto value) { bytes.append (reinterpret_cast<const char*> (&value), sizeof (value)); };
        append (uint32_t { 2 });

        for (const auto& entry : entries)
        {
            append (static_cast<uint16_t> (entry.tag));
            append (entry.permissions);
            append (entry.id);
        }

        return bytes;
    }

    /** The entries of a list in the system's form. */
    inline std::vector<AccessEntry> entriesOf (const std::string& list)
    {
        std::vector<AccessEntry> entries;

        for (size_t at = 4; at + 8 <= list.size(); at += 8)
        {
            AccessEntry entry { AccessEntry::owner, 0 };
            std::memcpy (&entry.tag, list.data() + at, 2);
            std::memcpy (&entry.permissions, list.data() + at + 2, 2);
            std::memcpy (&entry.id, list.data() + at + 4, 4);
            entries.push_back (entry);
        }

        return entries;
    }

    inline const char* const accessListName = "system.posix_acl_access";
    inline const char* const folderDefaultName = "system.posix_acl_default";

    /** An extended attribute of a file, or "<none>". */
    inline std::string attributeOf (const juce::File& file, const char* name)
    {
        std::string value (4096, '\0');
        const auto size = ::getxattr (file.getFullPathName().toRawUTF8(), name, value.data(), value.size());
        return size < 0 ? std::string ("<none>") : value.substr (0, (size_t) size);
    }

    inline bool setAttribute (const juce::File& file, const char* name, const std::string& value)
    {
        return ::setxattr (file.getFullPathName().toRawUTF8(), name, value.data(), value.size(), 0) == 0;
    }

    /** A file's mode, access list and the user attribute "user.note". */
    struct Access
    {
        int mode;
        std::string accessList;
        std::string userNote;

        bool operator== (const Access& other) const
        {
            return mode == other.mode && accessList == other.accessList && userNote == other.userNote;
        }
    };

    inline std::ostream& operator<< (std::ostream& out, const Access& access)
    {
        return out << "mode 0" << std::oct << access.mode << std::dec << ", access list of " << access.accessList.size()
                   << " bytes, note \"" << access.userNote << "\"";
    }

    inline Access accessOf (const juce::File& file)
    {
        return { modeOf (file), attributeOf (file, accessListName), attributeOf (file, "user.note") };
    }
}
