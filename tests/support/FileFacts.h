#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

/** The whole bytes of a file, or "<none>" when there is no regular file to read. */
inline std::string savedBytesOf (const juce::File& file)
{
    juce::MemoryBlock block;

    if (! file.existsAsFile() || ! file.loadFileAsData (block))
        return "<none>";

    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

/** What the tests of saves read off the files around them. */
namespace saveBench
{
    /** Whether the file holds exactly these bytes, told briefly: the texts are long. */
    inline ::testing::AssertionResult holdsBytes (const juce::File& file, const std::string& expected)
    {
        const auto actual = savedBytesOf (file);

        if (actual == expected)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << file.getFileName() << " holds "
                                             << (actual.size() < 16 ? "\"" + actual + "\"" : std::to_string (actual.size()) + " bytes")
                                             << " where " << (expected.size() < 16 ? "\"" + expected + "\"" : std::to_string (expected.size()) + " bytes")
                                             << " were expected";
    }

    /** What a link holds, or "<not a link>". */
    inline std::string linkTextOf (const juce::File& link)
    {
        char text[PATH_MAX] = {};
        const auto length = ::readlink (link.getFullPathName().toRawUTF8(), text, sizeof (text) - 1);
        return length < 0 ? std::string ("<not a link>") : std::string (text, (size_t) length);
    }

    inline bool isAPipe (const juce::File& file)
    {
        struct stat status {};
        return ::lstat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO (status.st_mode);
    }

    inline int modeOf (const juce::File& file)
    {
        struct stat status {};
        return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? (int) (status.st_mode & 07777) : -1;
    }

    /** Every name in a folder, hidden ones and links that lead nowhere included. */
    inline std::set<std::string> namesIn (const juce::File& folder)
    {
        std::set<std::string> names;
        std::error_code error;

        for (const auto& entry : std::filesystem::directory_iterator (folder.getFullPathName().toStdString(), error))
            names.insert (entry.path().filename().string());

        return names;
    }

    inline int processUmask()
    {
        // Read rather than set: setting it would race with the other threads' files.
        const auto status = juce::File ("/proc/self/status").loadFileAsString();
        const auto line = status.fromFirstOccurrenceOf ("Umask:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
        return (int) std::strtol (line.toRawUTF8(), nullptr, 8);
    }

    /** The id of a process that has ended: free (and would have to be taken again within this
        test to be alive). */
    inline int endedProcess()
    {
        const pid_t ended = ::fork();

        if (ended == 0)
            ::_exit (0);

        return ended > 0 && ::waitpid (ended, nullptr, 0) == ended ? (int) ended : -1;
    }
}
