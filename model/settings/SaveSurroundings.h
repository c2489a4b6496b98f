#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

/** What fileAccess::replaceFile keeps around the file it replaces: the links that lead to it
    (SavePath.cpp), who may read and write it (SaveAccess.cpp), and the temporary files of other
    saves of it (SaveTemporary.cpp). Only the file-access library uses these. */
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

    /** Stands for "no owner is hidden": every owner a file can have is seen as itself. */
    constexpr uid_t everyOwnerSeen = (uid_t) -1;

    /** The id the system shows as the owner of every file whose real owner this process's user
        namespace does not map (a sandbox that maps only its user shows all others as one id);
        everyOwnerSeen where every owner is seen (the machine's own namespace). */
    uid_t unseenOwner();

    /** Whether a link owned by linkOwner, in a folder of folderOwner with folderMode, may be
        followed for user: the rule the system applies to links in shared folders. In a folder
        that is sticky and writable by all (the system's temporary folder), anybody can plant a
        link; only the user's own, or the folder owner's, leads anywhere. An owner shown as
        unseen is nobody known: two such are not taken for one. */
    bool mayFollowLink (uid_t linkOwner, uid_t folderOwner, mode_t folderMode, uid_t user,
                        uid_t unseen = everyOwnerSeen) noexcept;

    /** The file a save of path writes: path itself, or where the links on it lead, each name of
        the path walked as the system walks it (a relative link read against the real folder it
        lies in) and every link on the way, the folders' included, judged by mayFollowLink. The
        folder part is the real one, without links. Nothing when a link cannot be read or may not
        be followed, the links do not end (a loop), or a folder on the way is missing. */
    std::optional<std::string> fileToWrite (std::string path);

    /** Gives the new file open at fd what decides who may use the file it replaces (at
        replacedPath, with the status replaced): its owner and group where the process may set
        them, its mode, its access list and its user attributes, so nobody gains or loses access
        through a save. The file must be private (as made for a replacement): each step grants
        no more than the replaced file does, so nobody it kept out can open the new one at any
        moment. A group that cannot be kept gets what others get; where the access list cannot
        be made the old one's, the new file is left to its owner alone. False when not even that
        could be done. */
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
