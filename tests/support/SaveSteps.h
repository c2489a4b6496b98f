#pragma once

#include "tests/support/PermissionModel.h"

#include "model/fileaccess/FileSystemCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

/** What a save does, step by step, seen through the file-access library's system calls. */
namespace saveBench
{
    /** One look at the temporary file of a save: what decides who may use it, after or before
        one of the save's steps. */
    struct SaveStep
    {
        std::string name;
        Holders holders;
        std::string userNote;
    };

    namespace stepRecord
    {
        inline std::vector<SaveStep>& recorded()
        {
            static std::vector<SaveStep> all;
            return all;
        }

        /** Records a regular file's holders (not a folder's: the flush of the folder). */
        inline void record (const std::string& name, int fd)
        {
            struct stat status {};

            if (fd < 0 || ::fstat (fd, &status) != 0 || ! S_ISREG (status.st_mode))
                return;

            std::string note (256, '\0');
            const auto size = ::fgetxattr (fd, "user.note", note.data(), note.size());
            recorded().push_back ({ name, holdersOf (fd), size >= 0 ? note.substr (0, (size_t) size) : "<none>" });
        }

        template <typename Call>
        auto around (const std::string& name, int fd, Call&& call)
        {
            record ("before " + name, fd);
            const auto result = call();
            const int error = errno;
            record ("after " + name, fd);
            errno = error;
            return result;
        }
    }

    /** The holders of the temporary file of a save, before and after each of its steps that can
        change them, and at its rename, recorded through the file access's system calls while
        this lives. */
    class SaveSteps
    {
    public:
        SaveSteps()
        {
            using stepRecord::around;
            stepRecord::recorded().clear();
            auto& calls = fileAccess::systemCalls();
            calls.write = [] (int fd, const void* data, size_t size) { return around ("write", fd, [&] { return ::write (fd, data, size); }); };
            calls.fsync = [] (int fd) { return around ("flush", fd, [&] { return ::fsync (fd); }); };
            calls.changeOwner = [] (int fd, uid_t u, gid_t g) { return around ("owner", fd, [&] { return ::fchown (fd, u, g); }); };
            calls.changeMode = [] (int fd, mode_t mode) { return around ("mode", fd, [&] { return ::fchmod (fd, mode); }); };
            calls.removeAttribute = [] (int fd, const char* name)
            {
                return around (std::string ("attribute ") + name + " removed", fd, [&] { return ::fremovexattr (fd, name); });
            };
            calls.setAttribute = [] (int fd, const char* name, const void* value, size_t size, int flags)
            {
                return around (std::string ("attribute ") + name + " set", fd, [&] { return ::fsetxattr (fd, name, value, size, flags); });
            };
            calls.renameAt = [] (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
            {
                const int fd = ::openat (fromFolder, from, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                stepRecord::record ("rename", fd);
                ::close (fd);
                return ::renameat2 (fromFolder, from, toFolder, to, flags);
            };
        }

        ~SaveSteps() { fileAccess::systemCalls() = fileAccess::realSystemCalls(); }

        /** What was recorded since the last take, taken. */
        std::vector<SaveStep> take() { return std::exchange (stepRecord::recorded(), {}); }

        SaveSteps (const SaveSteps&) = delete;
        SaveSteps& operator= (const SaveSteps&) = delete;
    };

    /** Every recorded step of a save grants nobody more than the replaced file did (before)
        and the new one does (after), and at its rename the temporary file is the new one in all
        that decides who may use it, its user attribute "user.note" (note) included, which the
        save gave it through the library's calls. */
    inline void expectNoStepGrantsMore (const std::vector<SaveStep>& steps, const Holders& before, const Holders& after,
                                        const std::string& note)
    {
        ASSERT_FALSE (steps.empty()) << "no step of the save was seen";
        int renames = 0, notesGiven = 0;

        for (const auto& step : steps)
        {
            EXPECT_EQ (grantsMore (step.holders, before, ::geteuid()), "") << step.name << ": " << step.holders << ", the replaced file " << before;
            EXPECT_EQ (grantsMore (step.holders, after, ::geteuid()), "") << step.name << ": " << step.holders << ", the new file " << after;
            notesGiven += step.name == "after attribute user.note set" ? 1 : 0;

            if (step.name == "rename")
            {
                ++renames;
                EXPECT_EQ (step.holders, after) << "the temporary file as it takes the name";
                EXPECT_EQ (step.userNote, note) << "the temporary file as it takes the name";
            }
        }

        EXPECT_EQ (renames, 1);
        EXPECT_EQ (notesGiven, note == "<none>" ? 0 : 1) << "the user attribute given as a step of the save";
    }

    /** The checked write cannot set an access list while it lives, as on a file system that
        takes no access lists for new files (user attributes it takes, through the call that was
        in place: a step recorder's too). */
    class FailingAttributes
    {
    public:
        FailingAttributes()
        {
            previous() = fileAccess::systemCalls().setAttribute;
            fileAccess::systemCalls().setAttribute = [] (int fd, const char* name, const void* value, size_t size, int flags)
            {
                if (std::strcmp (name, accessListName) != 0)
                    return previous() (fd, name, value, size, flags);

                errno = EOPNOTSUPP;
                return -1;
            };
        }

        ~FailingAttributes() { fileAccess::systemCalls().setAttribute = previous(); }

        FailingAttributes (const FailingAttributes&) = delete;
        FailingAttributes& operator= (const FailingAttributes&) = delete;

    private:
        using SetAttribute = decltype (fileAccess::SystemCalls::setAttribute);

        static SetAttribute& previous()
        {
            static SetAttribute call = nullptr;
            return call;
        }
    };
}
