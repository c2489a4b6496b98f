#pragma once

#include "Descriptor.h"

#include <optional>
#include <string>
#include <sys/types.h>

namespace fileAccess
{
    /** The name a save gives its temporary file for the file named fileName, in the process pid
        (hidden, beside the file): bytes, as the file's name is. */
    std::string temporaryName (const std::string& fileName, int pid, const std::string& unique);

    /** A temporary file beside the file a save replaces, in the folder the save's walk holds,
        locked for as long as it lives: the sweep of another save of the same file, in another
        program, another process namespace or on another machine sharing the folder, leaves a
        locked one alone. The lock is taken without waiting: where somebody else already holds
        one on the new file (anyone who may open it can), that lock keeps the sweeps away as
        well, and the save goes on. */
    class SaveTemporary
    {
    public:
        /** A new temporary file for the file fileName in folder (a descriptor that outlives it),
            with the given permissions, created and locked; an empty optional when none could be
            made. */
        static std::optional<SaveTemporary> create (int folder, const std::string& fileName, mode_t permissions);

        SaveTemporary (SaveTemporary&& other) noexcept = default;
        SaveTemporary& operator= (SaveTemporary&&) = delete;
        SaveTemporary (const SaveTemporary&) = delete;
        SaveTemporary& operator= (const SaveTemporary&) = delete;

        /** The descriptor the content is written to, until closeForWriting. */
        int descriptor() const noexcept { return written.fd; }

        /** Closes the descriptor written to (its result says whether every byte reached the
            file); the lock stays until the temporary goes. */
        bool closeForWriting() { return written.closeNow(); }

        /** Renames it over the file fileName in its folder. */
        bool renameOver (const std::string& fileName);

        /** Removes the temporary file (after a failed save), when its name still holds it. */
        void remove();

    private:
        SaveTemporary (int folder, std::string name, Descriptor written, Descriptor locked) noexcept;

        int folder;
        std::string name;
        Descriptor written;
        Descriptor locked;  // the same open file: its lock stays once the other is closed
    };

    /** Removes the temporary files of the file fileName in folder that saves which no longer run
        left behind: named as this program names them, not locked, and of a process that does not
        run here (where other machines may share the folder, old as well). One that this process
        may not open, so its lock cannot be told, goes only where it is the user's own: a save
        killed after giving its file a mode that keeps its owner out leaves nothing its user
        cannot remove. */
    void removeStaleTemporaryFilesIn (int folder, const std::string& fileName);
}
