#pragma once

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

/** The calling thread as another user, in the groups given (the first its own), while this lives:
    the program's own code runs as that user would run it. Ids belong to a thread for the system
    (the C library's calls change them for every thread: these are the system's own, for this one
    alone), and the saved ids stay the administrator's, so that they come back at the end. Only
    the machine's administrator can do this. */
class AsAnotherUser
{
public:
    AsAnotherUser (uid_t user, std::vector<gid_t> groups)
    {
        active = ! groups.empty() && ::geteuid() == 0
                 && ::syscall (SYS_setgroups, groups.size(), groups.data()) == 0
                 && ::syscall (SYS_setresgid, groups.front(), groups.front(), (gid_t) -1) == 0
                 && ::syscall (SYS_setresuid, user, user, (uid_t) -1) == 0;
    }

    ~AsAnotherUser()
    {
        (void) ::syscall (SYS_setresuid, 0, 0, (uid_t) -1);
        (void) ::syscall (SYS_setresgid, 0, 0, (gid_t) -1);
        (void) ::syscall (SYS_setgroups, 0, nullptr);

        // A change of ids leaves the process undumpable, which gives its /proc files to root
        // alone: as it was, now that it is root again.
        (void) ::prctl (PR_SET_DUMPABLE, 1);
    }

    bool isActive() const noexcept { return active; }

    AsAnotherUser (const AsAnotherUser&) = delete;
    AsAnotherUser& operator= (const AsAnotherUser&) = delete;

private:
    bool active = false;
};
