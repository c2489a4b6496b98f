// The path a save writes to, walked a name at a time as the system walks it: links anywhere on the
// path (folders on the way included) followed where the rule allows, "." and ".." read against
// the real folder reached, a name before a "/" taken for a folder's, the folder reached held open,
// and nothing where the path cannot end in a file of an existing folder (or one the path itself
// names, made on the way). No walk keeps a descriptor it does not hand over, and every folder it
// passes is opened as a folder, which is what mounts one that is mounted on demand.

#include "tests/support/OpenDescriptors.h"
#include "tests/support/TemporaryFolder.h"

#include "model/fileaccess/FileSystemCalls.h"
#include "model/fileaccess/SavePath.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
    /** "@/a" links to "@/b", which links on, count links in all, the last to "@/folder". */
    std::map<std::string, std::string> chainOfLinks (int count)
    {
        std::map<std::string, std::string> links;

        for (int i = 1; i <= count; ++i)
            links["@/hop" + std::to_string (i)] = i == count ? "@/folder" : "@/hop" + std::to_string (i + 1);

        return links;
    }

    /** While it lives, each folder the file-access library opens is noted, with whether it was
        opened as a folder (O_DIRECTORY): one that is not, is not mounted where the system mounts
        it on demand. */
    class FolderOpens
    {
    public:
        FolderOpens()
        {
            notOpenedAsFolders().clear();
            fileAccess::systemCalls().openAt = [] (int folder, const char* name, int flags, mode_t mode)
            {
                const int fd = ::openat (folder, name, flags, mode);
                struct stat status {};

                if (fd >= 0 && ::fstat (fd, &status) == 0 && S_ISDIR (status.st_mode) && (flags & O_DIRECTORY) == 0)
                    notOpenedAsFolders().push_back (name);

                return fd;
            };
        }

        ~FolderOpens() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        /** The names of the folders opened otherwise. */
        static std::vector<std::string>& notOpenedAsFolders()
        {
            static std::vector<std::string> names;
            return names;
        }

        FolderOpens (const FolderOpens&) = delete;
        FolderOpens& operator= (const FolderOpens&) = delete;
    };

    /** Every name under a folder, as paths relative to it. */
    std::set<std::string> pathsUnder (const std::string& root)
    {
        std::set<std::string> paths;
        std::error_code error;

        for (const auto& entry : std::filesystem::recursive_directory_iterator (root, error))
            paths.insert (entry.path().lexically_relative (root).string());

        return paths;
    }
}

TEST (SavePath, EveryNameOfThePathIsWalkedAsTheSystemWalksIt)
{
    // "@" stands for the test's folder. Links are made before each walk; "file", "folder" and
    // "folder/inner" are there in every case.
    using fileAccess::MissingFolders;

    struct Case
    {
        const char* name;
        std::map<std::string, std::string> links;   // where -> what it holds
        const char* path;
        std::optional<std::string> written;         // the file written, or nothing
        MissingFolders missing = MissingFolders::refused;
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
        { "as many links as the system follows", chainOfLinks (40),                          "@/hop1/file",          "@/folder/file" },
        { "a missing folder",                  {},                                           "@/missing/file",       std::nullopt },
        { "a file as a folder",                {},                                           "@/folder/file/new",    std::nullopt },
        { "a folder's name ends the path",     {},                                           "@/folder/..",          std::nullopt },
        { "a loop of links",                   { { "@/loop", "loop2" }, { "@/loop2", "loop" } }, "@/loop/file",      std::nullopt },
        { "one link more than the system follows", chainOfLinks (41),                        "@/hop1/file",          std::nullopt },
        { "a link that leads to a missing folder", { { "@/gone", "missing/inner" } },        "@/gone/file",          std::nullopt },
        // A "/" after a name makes it a folder's, in a link's text as in a path: the system
        // refuses to open such a name as a file ("Not a directory", "Is a directory").
        { "a link to a file, its text ending in '/'", { { "@/folder/slash", "file/" } },     "@/folder/slash",       std::nullopt },
        { "a link to a new name, ending in '/'",  { { "@/folder/slash", "new/" } },          "@/folder/slash",       std::nullopt },
        { "a link to a link to a file, ending in '/'", { { "@/folder/slash", "link/" }, { "@/folder/link", "file" } },
                                                                                              "@/folder/slash",       std::nullopt },
        { "a link to a folder, ending in '/', on the way", { { "@/slash", "folder/" } },     "@/slash/file",         "@/folder/file" },
        { "a path ending in '/'",              {},                                           "@/folder/file/",       std::nullopt },
        { "a folder's name ending the path with '/'", {},                                    "@/folder/inner/",      std::nullopt },
        // Folders the path names are made; those a link names are not.
        { "missing folders, made",             {},                                           "@/new/newer/file",     "@/new/newer/file", MissingFolders::made },
        { "a missing folder behind a link",    { { "@/gone", "missing/inner" } },            "@/gone/file",          std::nullopt, MissingFolders::made },
        { "a missing folder after a linked one", { { "@/linked", "folder" } },               "@/linked/new/file",    "@/folder/new/file", MissingFolders::made },
        // Folders made on a walk that then fails are not left behind.
        { "missing folders, then a file in the way", {},                                     "@/new/../folder/file/x", std::nullopt, MissingFolders::made },
        { "a new name ending in '/', to be made", {},                                        "@/folder/new/",        std::nullopt, MissingFolders::made },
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

        const auto pathsBefore = pathsUnder (root);
        const auto descriptorsBefore = openDescriptors();
        const FolderOpens folderOpens;
        auto walked = fileAccess::walkPath (spell (c.path), fileAccess::KernelView::now(), c.missing);
        EXPECT_EQ (walked ? std::optional<std::string> (walked->path) : std::nullopt,
                   c.written ? std::optional<std::string> (spell (*c.written)) : std::nullopt);
        EXPECT_EQ (FolderOpens::notOpenedAsFolders(), std::vector<std::string>()) << "folders opened only as names";

        // The folder held is the real one the file is in.
        if (walked && c.written)
        {
            const auto expected = spell (*c.written);
            struct stat held {}, named {};
            ASSERT_EQ (::fstat (walked->folder.fd, &held), 0);
            ASSERT_EQ (::stat (expected.substr (0, expected.rfind ('/')).c_str(), &named), 0);
            EXPECT_TRUE (held.st_dev == named.st_dev && held.st_ino == named.st_ino);
            EXPECT_EQ (walked->name, expected.substr (expected.rfind ('/') + 1));
        }

        if (c.missing == MissingFolders::made)
        {
            EXPECT_FALSE (juce::File (root + "/missing").exists());
        }

        // Once what it handed over goes (folders it made not kept, as for a save that failed),
        // a walk leaves no descriptor open and nothing on the disk.
        walked.reset();
        EXPECT_EQ (openDescriptors(), descriptorsBefore);
        EXPECT_EQ (pathsUnder (root), pathsBefore);
    }
}
