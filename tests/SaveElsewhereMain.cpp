// save-elsewhere PID TARGET TEXT: saves TEXT to TARGET through the program's checked write from a
// process namespace of its own, as a sandboxed copy of the program would, under the process id
// PID there. It stops before the flush: prints "writing" and waits for a line on its input, then
// goes on and prints "saved" or "failed". Exits 0 once saved, 1 when the save failed, 2 for a wrong
// call and 3 when no namespace could be made here.

#include "model/settings/FileAccess.h"
#include "model/settings/FileSystemCalls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    bool writeTo (const char* path, const std::string& text)
    {
        const int fd = ::open (path, O_WRONLY | O_CLOEXEC);

        if (fd < 0)
            return false;

        const bool written = ::write (fd, text.data(), text.size()) == (ssize_t) text.size();
        return ::close (fd) == 0 && written;
    }

    /** Waits for the caller's go before the first flush, the temporary file's: the save is
        running, its temporary made. */
    int heldFsync (int fd)
    {
        static bool held = false;

        if (std::exchange (held, true))
            return ::fsync (fd);

        std::printf ("writing\n");
        std::fflush (stdout);

        char line[16];

        if (std::fgets (line, sizeof (line), stdin) == nullptr)
            return -1;

        return ::fsync (fd);
    }

    int waitFor (pid_t child)
    {
        int status = 0;

        while (::waitpid (child, &status, 0) < 0)
            if (errno != EINTR)
                return 1;

        return WIFEXITED (status) ? WEXITSTATUS (status) : 1;
    }

    /** The saving process, with the id asked for in the new namespace. */
    int save (const char* target, const char* text)
    {
        fileAccess::systemCalls().fsync = heldFsync;
        const bool saved = fileAccess::replaceFile (juce::File (target), text, std::strlen (text));
        std::printf (saved ? "saved\n" : "failed\n");
        std::fflush (stdout);
        return saved ? 0 : 1;
    }
}

// The processes in the namespace end with _exit: the leak check a checked build runs at exit reads
// the process list in /proc, which shows the ids of the namespace /proc was mounted in, not theirs,
// and fails.
int main (int argc, char* argv[])
{
    if (argc != 4 || std::atoi (argv[1]) <= 300)
    {
        std::fprintf (stderr, "usage: save-elsewhere PID(>300) TARGET TEXT\n");
        return 2;
    }

    const auto uid = ::geteuid();
    const auto gid = ::getegid();

    // The same user in a user namespace of its own, which may make a process namespace.
    if (::unshare (CLONE_NEWUSER | CLONE_NEWPID) != 0
        || ! writeTo ("/proc/self/uid_map", "0 " + std::to_string (uid) + " 1\n")
        || ! writeTo ("/proc/self/setgroups", "deny")
        || ! writeTo ("/proc/self/gid_map", "0 " + std::to_string (gid) + " 1\n"))
    {
        std::printf ("no namespace: %s\n", std::strerror (errno));
        return 3;
    }

    // The first child is the namespace's first process; it lives as long as the namespace must.
    const pid_t first = ::fork();

    if (first == 0)
    {
        // The next process made in the namespace gets the id asked for.
        if (! writeTo ("/proc/sys/kernel/ns_last_pid", std::to_string (std::atoi (argv[1]) - 1)))
        {
            std::printf ("no namespace: %s\n", std::strerror (errno));
            std::fflush (stdout);
            ::_exit (3);
        }

        const pid_t saver = ::fork();

        if (saver == 0)
        {
            if (::getpid() == std::atoi (argv[1]))
                ::_exit (save (argv[2], argv[3]));

            std::printf ("no namespace: made process %d\n", (int) ::getpid());
            std::fflush (stdout);
            ::_exit (3);
        }

        ::_exit (saver < 0 ? 3 : waitFor (saver));
    }

    ::_exit (first < 0 ? 3 : waitFor (first));
}
