#pragma once

#include "tests/support/AccessLists.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <fcntl.h>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

/** Who may use a file, decided as the system decides it, for users in any number of groups. */
namespace saveBench
{
    /** What decides who may use a file: owner, group, mode and access list ("" for none). */
    struct Holders
    {
        uid_t owner = 0;
        gid_t group = 0;
        int mode = 0;
        std::string accessList;

        bool operator== (const Holders& other) const
        {
            return owner == other.owner && group == other.group && mode == other.mode && accessList == other.accessList;
        }
    };

    inline std::ostream& operator<< (std::ostream& out, const Holders& holders)
    {
        out << holders.owner << ":" << holders.group << " 0" << std::oct << holders.mode << std::dec;

        for (const auto& entry : entriesOf (holders.accessList))
            out << " " << entry.tag << ":" << (entry.id == 0xffffffffu ? std::string() : std::to_string (entry.id)) << ":" << entry.permissions;

        return out;
    }

    inline Holders holdersOf (int fd)
    {
        struct stat status {};
        Holders holders;

        if (::fstat (fd, &status) != 0)
            return holders;

        holders = { status.st_uid, status.st_gid, (int) (status.st_mode & 07777), {} };
        std::string list (4096, '\0');
        const auto size = ::fgetxattr (fd, accessListName, list.data(), list.size());
        holders.accessList = size > 0 ? list.substr (0, (size_t) size) : std::string();
        return holders;
    }

    inline Holders holdersOf (const juce::File& file)
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        const auto holders = holdersOf (fd);
        ::close (fd);
        return holders;
    }

    /** The permissions (4 read, 2 write, 1 execute) a user in the given groups has on a file with
        these holders, as the system decides them for anyone but its administrator: the owner's;
        else a named user's entry; else, when the user matches any group entry, those entries
        together (never the others' then); else the others'. */
    inline int permissionsOf (const Holders& holders, uid_t user, const std::set<uint32_t>& groups)
    {
        const auto entries = entriesOf (holders.accessList);
        const bool inOwningGroup = groups.count (holders.group) != 0;

        if (entries.empty())
        {
            const int shift = user == holders.owner ? 6 : inOwningGroup ? 3 : 0;
            return (holders.mode >> shift) & 7;
        }

        int mask = 7, others = 0, matched = 0;
        bool inAGroup = false;

        for (const auto& e : entries)
        {
            if (e.tag == AccessEntry::owner && user == holders.owner)
                return e.permissions;

            mask = e.tag == AccessEntry::mask ? e.permissions : mask;
            others = e.tag == AccessEntry::others ? e.permissions : others;
        }

        for (const auto& e : entries)
        {
            if (e.tag == AccessEntry::user && e.id == user)
                return e.permissions & mask;

            if ((e.tag == AccessEntry::owningGroup && inOwningGroup) || (e.tag == AccessEntry::group && groups.count (e.id) != 0))
            {
                inAGroup = true;
                matched |= e.permissions;
            }
        }

        return inAGroup ? matched & mask : others;
    }

    /** The first user (with the groups they are in) to whom wider grants a permission that
        narrower does not, told in words; empty when there is none. Asks for everyone either
        names and for one whom neither names, each in every combination of the groups either
        names (and one neither names), but the user saving (saver), who has the content anyway. */
    inline std::string grantsMore (const Holders& wider, const Holders& narrower, uid_t saver = (uid_t) -1)
    {
        constexpr uint32_t stranger = 0x7ffffff0u;
        std::set<uint32_t> users { wider.owner, narrower.owner, stranger }, groups { wider.group, narrower.group, stranger };

        for (const auto* holders : { &wider, &narrower })
            for (const auto& e : entriesOf (holders->accessList))
            {
                if (e.tag == AccessEntry::user)
                    users.insert (e.id);

                if (e.tag == AccessEntry::group)
                    groups.insert (e.id);
            }

        users.erase (saver);
        const std::vector<uint32_t> named (groups.begin(), groups.end());

        for (const auto user : users)
            for (size_t combination = 0; combination < ((size_t) 1 << named.size()); ++combination)
            {
                std::set<uint32_t> memberOf;

                for (size_t g = 0; g < named.size(); ++g)
                    if ((combination >> g) & 1)
                        memberOf.insert (named[g]);

                if (const int more = permissionsOf (wider, user, memberOf) & ~permissionsOf (narrower, user, memberOf); more != 0)
                {
                    std::string told = "user " + std::to_string (user) + " in groups {";

                    for (const auto g : memberOf)
                        told += " " + std::to_string (g);

                    return told + " } gains permission " + std::to_string (more);
                }
            }

        return {};
    }
}
