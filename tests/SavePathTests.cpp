// The path a save writes to, walked a name at a time as the system walks it: links anywhere on the
// path (folders on the way included) followed where the rule allows, "." and ".." read against
// the real folder reached, and nothing where the path cannot end in a file of an existing folder.

#include "tests/support/TemporaryFolder.h"

#include "model/settings/SaveSurroundings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

TEST (SavePath, EveryNameOfThePathIsWalkedAsTheSystemWalksIt)
{
    // "@" stands for the test's folder. Links are made before each walk; "file" and "folder" are
    // there in every case.
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> links;   // where -> what it holds
        const char* path;
        std::optional<std::string> written;         // the file written, or nothing
    };

    const Case cases[] =
    {
        { "a plain file",                      {},                                           "@/folder/file",        "@/folder/file" },
        { "a new file",                        {},                                           "@/folder/new",         "@/folder/new" },
        { "'.' and '..' on the way",           {},                                           "@/./folder/../folder/./file", "@/folder/file" },
        { "a linked folder on the way",        { { "@/linked", "folder" } },                 "@/linked/file",        "@/folder/file" },
        { "'..' after a linked folder",        { { "@/deep", "folder/inner" } },             "@/deep/../file",       "@/folder/file" },
        { "links on the way to links",         { { "@/a", "b/" }, { "@/b", "@/folder" } },   "@/a/file",             "@/folder/file" },
        { "a file link in a linked folder",    { { "@/linked", "folder" }, { "@/folder/link", "../folder/file" } },
                                                                                              "@/linked/link",        "@/folder/file" },
        { "a link that leads nowhere",         { { "@/folder/dangling", "new" } },           "@/folder/dangling",    "@/folder/new" },
        { "a missing folder",                  {},                                           "@/missing/file",       std::nullopt },
        { "a file as a folder",                {},                                           "@/folder/file/new",    std::nullopt },
        { "a folder's name ends the path",     {},                                           "@/folder/..",          std::nullopt },
        { "a loop of links",                   { { "@/loop", "loop2" }, { "@/loop2", "loop" } }, "@/loop/file",      std::nullopt },
        { "a link that leads to a missing folder", { { "@/gone", "missing/inner" } },        "@/gone/file",          std::nullopt },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemporaryFolder temporary { "save-path" };
        char real[PATH_MAX];
        ASSERT_NE (::realpath (temporary.get().getFullPathName().toRawUTF8(), real), nullptr);
        const std::string root = real;
        const auto spell = [&root] (std::string text) { return text[0] == '@' ? root + text.substr (1) : text; };

        ASSERT_EQ (::mkdir ((root + "/folder").c_str(), 0700), 0);
        ASSERT_EQ (::mkdir ((root + "/folder/inner").c_str(), 0700), 0);
        ASSERT_TRUE (juce::File (root + "/folder/file").replaceWithText ("old"));

        for (const auto& [where, text] : c.links)
            ASSERT_EQ (::symlink (spell (text).c_str(), spell (where).c_str()), 0) << where;

        const auto written = fileAccess::fileToWrite (spell (c.path));
        EXPECT_EQ (written, c.written ? std::optional<std::string> (spell (*c.written)) : std::nullopt);
    }
}
