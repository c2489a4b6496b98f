#pragma once

#include "tests/support/WaitBound.h"

#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/FileSystemCalls.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

/** The files a user (or someone who hands them a file) may point the program at instead of one
    it wrote: each reader of the program is run over this one table. A row makes its file at the
    path given; "unreadable" makes a good file whose reads fail, as on a failing disk, through the
    program's own read call (the tests run as root, for whom no mode bits stop a read). */
namespace oddfiles
{
    enum class Kind
    {
        empty,          // 0 bytes
        pipe,           // a named pipe nobody writes to
        deviceLink,     // a symbolic link to /dev/zero, endless zeros
        folder,         // a folder of the file's name
        unreadable,     // a file whose reads fail
        overLimit       // one byte over the limit of text files
    };

    struct Row
    {
        const char* name;
        Kind kind;
    };

    inline const std::vector<Row>& rows()
    {
        static const std::vector<Row> all {
            { "an empty file",               Kind::empty },
            { "a named pipe",                Kind::pipe },
            { "a link to /dev/zero",         Kind::deviceLink },
            { "a folder",                    Kind::folder },
            { "a file that cannot be read",  Kind::unreadable },
            { "a file over 1 MB",            Kind::overLimit },
        };

        return all;
    }

    /** Makes reads through the program's file access fail while it lives. */
    class FailingReads
    {
    public:
        FailingReads() { fileAccess::systemCalls().read = failRead; }
        ~FailingReads() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        FailingReads (const FailingReads&) = delete;
        FailingReads& operator= (const FailingReads&) = delete;

    private:
        static ssize_t failRead (int, void*, size_t) { errno = EIO; return -1; }
    };

    /** Where a named pipe stands at path (not through a link), a bound on a read of the program
        that is about to run (reader names it): once the bound has passed, a writer comes to the
        pipe and goes (its ends opened, without waiting, and closed), so that an open waiting for
        a writer, and a read after it, end; the bound then fails the test, saying the reader
        waited on the pipe. Nothing for anything else at path. */
    inline std::unique_ptr<WaitBound> boundReadOf (const juce::File& path, const std::string& reader)
    {
        const auto raw = path.getFullPathName().toStdString();
        struct stat status {};

        if (::lstat (raw.c_str(), &status) != 0 || ! S_ISFIFO (status.st_mode))
            return nullptr;

        return std::make_unique<WaitBound> (reader, "the named pipe at " + path.getFileName().toStdString() + " for a writer", [raw]
        {
            const int ends = ::open (raw.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);

            if (ends >= 0)
                ::close (ends);
        });
    }

    /** Whether the read a bound from boundReadOf watched ended before the bound (or no bound was
        needed): its failure says what waited. */
    inline ::testing::AssertionResult endedInTime (const std::unique_ptr<WaitBound>& bound)
    {
        return bound == nullptr ? ::testing::AssertionSuccess() : bound->ended();
    }

    /** Puts the row's file at path (which must not exist yet); good is the content of a file that
        would be read well, used for the unreadable row and repeated past the limit for the
        oversized one. Returns false when the file could not be made. */
    inline bool make (Kind kind, const juce::File& path, const std::string& good)
    {
        const auto raw = path.getFullPathName().toStdString();

        switch (kind)
        {
            case Kind::empty:       return path.create().wasOk() && path.getSize() == 0;
            case Kind::pipe:        return ::mkfifo (raw.c_str(), 0600) == 0;
            case Kind::deviceLink:  return ::symlink ("/dev/zero", raw.c_str()) == 0;
            case Kind::folder:      return path.createDirectory().wasOk();
            case Kind::unreadable:  return path.replaceWithData (good.data(), good.size());

            case Kind::overLimit:
            {
                std::string text;

                while (text.size() <= fileAccess::textFileSizeLimit)
                    text += good.empty() ? std::string ("x") : good;

                return path.replaceWithData (text.data(), text.size());
            }
        }

        return false;
    }
}
