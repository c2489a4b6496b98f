#pragma once

#include "Descriptor.h"
#include "UnseenIds.h"

#include <string>
#include <sys/stat.h>

namespace fileAccess
{
    /** Where the user attributes and the access list of the file a save replaces are read: by
        heldName, the name under the kernel's /proc/self/fd of the descriptor that holds the file,
        where it is set; else from the file opened again (opened, for reading or writing), nowhere
        when neither could be had (none are kept then). */
    struct AttributeSource
    {
        std::string heldName;
        Descriptor opened;
    };

    /** Gives the new file open at fd what decides who may use the file it replaces (read from
        replacedFile; its status is replaced): its user attributes, its owner and group where the
        process may set them and does not see them as unseen, its mode and its access list, so
        nobody gains or loses access through a save. The new file must be private (as made for a
        replacement) and the saver's: each step grants no more than the replaced file does, so
        nobody it kept out can open the new one at any moment. An owner or group that is not
        kept keeps nothing but what the saver had: the set-id bits go, the group the file gets
        has no more than the others and than any group the replaced file named could do, and the
        others no more than the group it had could; where the access list cannot be read, the new
        file is left to its owner alone. True only where the new file then holds all of that, as
        the system shows it: false where a step failed (a user attribute the saver may read that
        could not be listed, read or set, a list that could not be set) or the system left the
        file with less (a mode it narrowed, a list that found no room). */
    bool keepOwnerAndAccess (int fd, const AttributeSource& replacedFile, const struct stat& replaced, const UnseenIds& unseen);
}
