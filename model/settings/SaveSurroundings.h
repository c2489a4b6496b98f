#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

/** What fileAccess::replaceFile keeps around the file it replaces: the link that leads to it, who
    may read and write it, and the temporary files of other saves of it. Only the file-access unit
    uses these; they are apart so each stays short. */
namespace fileAccess
{
    /** Closes a descriptor when it goes out of scope. */
    struct Descriptor
    {
        explicit Descriptor (int fdToOwn) noexcept : fd (fdToOwn) {}
        ~Descriptor() { closeNow(); }

        /** Closes it now; the close's result (0, or -1 with errno set). */
        int closeNow() noexcept;

        int fd;

        JUCE_DECLARE_NON_COPYABLE (Descriptor)
    };

    /** Whether a link owned by linkOwner, in a folder of folderOwner with folderMode, may be
        followed for user: the rule the system applies to links in shared folders. In a folder
        that is sticky and writable by all (the system's temporary folder), anybody can plant a
        link; only the user's own, or the folder owner's, leads anywhere. */
    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user) noexcept;

    /** The file a save of path writes: path itself, or the file at the end of the chain of links
        it starts, each relative link read against its own folder. The folder part is the real
        one. Nothing when a link cannot be read or may not be followed, the chain does not end (a
        loop), or the final file's folder is missing. */
    std::optional<std::string> fileToWrite (std::string path);

    /** Gives the new file open at fd what decides who may use the file it replaces (at
        replacedPath, with the status replaced): its owner and group where the process may set
        them, its mode, its access list and its user attributes, so nobody gains or loses access
        through a save. Where the access list cannot be made the old one's, the new file is left
        to its owner alone. False when not even that could be done. */
    bool keepOwnerAndAccess (int fd, const char* replacedPath, const struct stat& replaced);

    /** A temporary file beside the file a save replaces, locked for as long as it lives: the
        sweep of another save of the same file, in another program, another process namespace or
        on another machine sharing the folder, leaves a locked one alone. */
    class SaveTemporary
    {
    public:
        /** A new temporary file for file with the given permissions, created and locked; an
            empty optional when none could be made. */
        static std::optional<SaveTemporary> create (const juce::File& file, mode_t permissions);

        SaveTemporary (SaveTemporary&& other) noexcept;
        SaveTemporary& operator= (SaveTemporary&&) = delete;
        ~SaveTemporary();

        /** The descriptor the content is written to, until closeForWriting. */
        int descriptor() const noexcept { return fd; }

        const std::string& path() const noexcept { return name; }

        /** Closes the descriptor written to (its result says whether every byte reached the
            file); the lock stays until the temporary goes. */
        bool closeForWriting();

        /** Removes the temporary file (after a failed save). */
        void remove();

    private:
        SaveTemporary (std::string path, int written, int locked) noexcept;

        std::string name;
        int fd = -1;        // written to
        int lockFd = -1;    // holds the lock: the same open file, closed last

        JUCE_DECLARE_NON_COPYABLE (SaveTemporary)
    };

    /** Removes the temporary files of file that saves which no longer run left behind: named as
        this program names them, not locked, and of a process that does not run here. */
    void removeStaleTemporaryFilesOf (const juce::File& file);
}
