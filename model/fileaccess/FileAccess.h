#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The program's own reading and writing of whole files, for files that must never be lost or
    cut: a read takes only a regular file below a size limit and tells a missing file from one
    that is there but cannot be read; a write goes to a temporary file beside the target, checks
    every write, the flush to the disk and the close, and only then renames it over the target.
    The names here (and in ScratchFolder.h) are the rest of the program's; the library's other parts
    are refused outside it by the file-write check (cmake/FileWrites.cmake lists the open names). */
namespace fileAccess
{
    /** The most any text file of the program is read to: scenes, presets, the settings and the
        key map. None comes near it; a larger file is refused, so a stray huge one cannot stall
        the program. */
    constexpr size_t textFileSizeLimit = 1 << 20;

    enum class ReadOutcome
    {
        read,           // the bytes are in ReadResult::bytes
        missing,        // nothing at the path (or a folder on the way is missing)
        folder,         // a folder stands at the path
        unreadable      // something is there that cannot be read as a whole file: a read error,
                        // not a regular file (a pipe, a device), larger than the limit, or not
                        // what the path says (a file where a folder should be, a link whose
                        // text ends in "/" to a file)
    };

    struct ReadResult
    {
        ReadOutcome outcome = ReadOutcome::missing;
        std::string bytes;
    };

    /** A regular file of at most a given size, opened for reading, for the files too large to be
        read whole (a firmware image). Closed when it goes. */
    class OpenedFile
    {
    public:
        OpenedFile() = default;
        OpenedFile (OpenedFile&& other) noexcept;
        OpenedFile& operator= (OpenedFile&& other) noexcept;
        ~OpenedFile();

        /** read when the file is open; otherwise why it is not. */
        ReadOutcome outcome = ReadOutcome::missing;

        /** The file's size when it was opened. */
        uint64_t size = 0;

        /** Reads up to capacity bytes from where the last read ended; 0 at the end, -1 on a read
            error. */
        int64_t read (void* buffer, size_t capacity);

    private:
        friend OpenedFile openRegularFile (const juce::File&, size_t);
        int fd = -1;

        JUCE_DECLARE_NON_COPYABLE (OpenedFile)
    };

    /** Opens file when it is a regular file of at most maxBytes bytes. Never blocks on a pipe or
        a device at the path (the open does not wait for a writer, and nothing but a regular
        file is read). */
    OpenedFile openRegularFile (const juce::File& file, size_t maxBytes);

    /** Reads the whole file when it is a regular file of at most maxBytes bytes, as
        openRegularFile opens it. An empty file is read, with no bytes. */
    ReadResult readRegularFile (const juce::File& file, size_t maxBytes);

    /** Writes the bytes to a new temporary file beside target and renames it over target once
        every write, the flush and the close have succeeded. On any failure the temporary file is
        removed, target stays exactly as it was (or missing, when it was), and the result is
        false. Every file the program writes goes through here (a check of the built objects,
        run as a test, holds the rest of the code to it).

        The path is walked once, a folder at a time, and every later step names the file only
        relative to the folder the walk holds: nothing done to the path meanwhile can lead the
        save elsewhere. Folders on the path that are missing are made on the way (not those a
        link names), and removed again when the save fails. A path (or a link's text) that ends
        in "/" names a folder, never a file, and is refused as the system refuses it.

        What surrounds the file stays: when target is a link (or a chain of them), the file it
        leads to is replaced in its own folder and the links stay; a link that leads nowhere
        gets the file it names when that folder exists. A link that another user planted in a
        folder shared by all is not followed, wherever on the path it lies. The new file keeps
        the replaced one's mode, access list and the user attributes the process may read (or the
        save fails), and its owner and group where the process may set them and can see them (a
        group it cannot keep gains nothing), and at no moment grants anyone more than the
        replaced file does. A file the process may not
        write is not replaced, nor a pipe or a device. The stale temporary files of the same
        target are removed first; the temporary file of a save still running (it holds a lock on
        it, or, where other machines may share the folder, is young) is not, but for one its user
        may not open (so its lock cannot be told) of a save of the same user in another process
        namespace, in the moment between giving it a mode that keeps that user out and its
        rename: that save then fails. Nothing another process does makes it wait: it ends, saved
        or not, whatever others hold. */
    bool replaceFile (const juce::File& target, const void* data, size_t size);

    /** Removes the temporary files that earlier saves of target (the file it leads to, when it
        is a link) left behind when their program was killed mid-save; those of a save still
        running, here or anywhere the folder is shared, are left alone, and so is every file of
        another name. */
    void removeStaleTemporaryFiles (const juce::File& target);

    /** The name replaceFile gives its temporary file for target in the process pid (hidden,
        beside target). */
    juce::String temporaryFileName (const juce::File& target, int pid, const juce::String& unique);

    /** Renames a file that is there but cannot be read out of the way, in its own folder, to its
        name with ".unreadable" (and a number when that is taken, even while it looks), so the
        user's file is kept while the program goes on without it and nothing is renamed over;
        a link there is renamed, not what it leads to.
        Returns the file as it is named now, or a default File when it could not be renamed. The
        one rename of the program outside a save. */
    juce::File setAside (const juce::File& file);
}
