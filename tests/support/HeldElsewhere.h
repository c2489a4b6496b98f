#pragma once

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

/** Another process that takes something on a file (what take does, in that process, with the
    file's path: true once it holds it) and holds it until told to let go, or for 20 s at most:
    what a process of somebody else's holds while a save runs. */
class HeldElsewhere
{
public:
    /** Starts the process and waits until it holds what it takes, or could not. take runs in a
        forked copy of a process that has other threads: it may make system calls only. */
    template <typename Take>
    HeldElsewhere (const std::string& path, Take take)
    {
        int taken[2], release[2];

        if (::pipe2 (taken, O_CLOEXEC) != 0)
            return;

        if (::pipe2 (release, O_CLOEXEC) != 0)
        {
            ::close (taken[0]);
            ::close (taken[1]);
            return;
        }

        holder = ::fork();

        if (holder == 0)
        {
            // Its exit status: 0 when told to let go, 1 when it let go after 20 s, 2 when it
            // could not take it.
            const bool held = take (path.c_str());

            if (::write (taken[1], held ? "y" : "n", 1) != 1 || ! held)
                ::_exit (2);

            pollfd told { release[0], POLLIN, 0 };
            ::_exit (::poll (&told, 1, 20000) == 1 ? 0 : 1);
        }

        ::close (taken[1]);
        ::close (release[0]);
        letGoWith = release[1];
        char answer = 0;
        heldAtFirst = holder > 0 && ::read (taken[0], &answer, 1) == 1 && answer == 'y';
        ::close (taken[0]);
    }

    ~HeldElsewhere() { (void) letGo(); }

    /** Whether the other process took what it takes. */
    bool took() const noexcept { return heldAtFirst; }

    /** Tells the other process to let go, and does not wait for it: for a thread that frees a
        call of the test's own waiting on what the other process holds (a WaitBound's), while
        the test's thread is in that call; letGo still comes after. */
    void letGoNow()
    {
        if (letGoWith >= 0)
            (void) ::write (letGoWith, "g", 1);
    }

    /** Tells the other process to let go. Whether it held on until now (false when it never
        took it, or let go on its own first). */
    bool letGo()
    {
        if (letGoWith >= 0)
        {
            (void) ::write (letGoWith, "g", 1);
            ::close (std::exchange (letGoWith, -1));
        }

        if (holder <= 0)
            return false;

        int status = 0;
        const bool ended = ::waitpid (std::exchange (holder, 0), &status, 0) > 0;
        return heldAtFirst && ended && WIFEXITED (status) && WEXITSTATUS (status) == 0;
    }

    HeldElsewhere (const HeldElsewhere&) = delete;
    HeldElsewhere& operator= (const HeldElsewhere&) = delete;

private:
    pid_t holder = 0;
    int letGoWith = -1;
    bool heldAtFirst = false;
};

/** What a process takes to hold a lease of the kind given (F_WRLCK: no other open may pass,
    F_RDLCK: no writer may) on a file, as a file server sharing its folder or any process of the
    file's owner may: for HeldElsewhere. */
inline auto leaseOfKind (int lease)
{
    return [lease] (const char* file)
    {
        // A lease broken tells its holder with SIGIO, which would end this process.
        (void) ::signal (SIGIO, SIG_IGN);
        const int opened = ::open (file, O_RDONLY | O_CLOEXEC);
        return opened >= 0 && ::fcntl (opened, F_SETLEASE, lease) == 0;
    };
}
