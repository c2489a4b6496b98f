// save-elsewhere [--pid PID] [--sandbox] [--map LINES] [--user UID:GID[,GID...]] [--hold flush|rename]
//                [--kill-before N] [--without-capability NAME] [--with-capability NAME] TARGET TEXT
//
// Saves TEXT to TARGET through the program's checked write as another copy of the program would:
// with --pid, from a process namespace of its own under the process id PID there; with --sandbox,
// in a user namespace that maps only its user (as `unshare -r` makes); with --map (run as root), in
// a user namespace whose user and group maps are LINES ("inner outer count" each, ',' between
// them), written from outside as a container's tools write them; with --user (run as root), as
// that user, in the first group given and the others besides (a team's group beside the user's
// own). With --without-capability (chown, dac_override, fowner or fsetid) it saves without that
// capability, gone from every set, as a service or container that drops it runs; with
// --with-capability, given with --user, that user keeps that one capability, as one given it as an
// ambient capability runs. With --hold it stops before the temporary file's flush (printing "writing") or before its
// rename ("renaming") and waits for a line on its input; with --kill-before it kills itself right
// before its save's call to the system numbered N (from 1), as a power cut or a kill would end it
// there. Then it prints "saved" or "failed". Exits 0 once saved, 1 when the save failed, 2 for a
// wrong call and 3 when no namespace or user could be made here.

#include "model/fileaccess/FileAccess.h"
#include "model/fileaccess/FileSystemCalls.h"
#include "tests/support/SaveCalls.h"

#include <grp.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <utility>
#include <vector>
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

    /** Says where the save stands and waits for the caller's go. */
    bool holdHere (const char* where)
    {
        std::printf ("%s\n", where);
        std::fflush (stdout);

        char line[16];
        return std::fgets (line, sizeof (line), stdin) != nullptr;
    }

    /** The first flush is the temporary file's: the save is running, its temporary made. */
    int heldFsync (int fd)
    {
        static bool held = false;

        if (! std::exchange (held, true) && ! holdHere ("writing"))
            return -1;

        return ::fsync (fd);
    }

    /** Everything is written, flushed and closed; the temporary file waits to take the name. */
    int heldRename (int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags)
    {
        if (! holdHere ("renaming"))
            return -1;

        return ::renameat2 (fromFolder, from, toFolder, to, flags);
    }

    int waitFor (pid_t child)
    {
        int status = 0;

        while (::waitpid (child, &status, 0) < 0)
            if (errno != EINTR)
                return 1;

        return WIFEXITED (status) ? WEXITSTATUS (status) : 1;
    }

    /** Where the save stops: held at a step ("flush" or "rename"), or killed before a call. */
    struct Stop
    {
        std::string hold;
        int killBefore = 0;
    };

    int save (const char* target, const char* text, const Stop& stop)
    {
        if (stop.hold == "flush")
            fileAccess::systemCalls().fsync = heldFsync;
        else if (stop.hold == "rename")
            fileAccess::systemCalls().renameAt = heldRename;

        bool saved = false;

        if (stop.killBefore > 0)
        {
            const saveBench::BeforeCall killing (stop.killBefore, [] { ::raise (SIGKILL); });
            saved = fileAccess::replaceFile (juce::File (juce::String::fromUTF8 (target)), text, std::strlen (text));
        }
        else
        {
            saved = fileAccess::replaceFile (juce::File (juce::String::fromUTF8 (target)), text, std::strlen (text));
        }

        std::printf (saved ? "saved\n" : "failed\n");
        std::fflush (stdout);
        return saved ? 0 : 1;
    }

    /** The same user in a user namespace of its own, which maps that user alone. */
    bool enterSandbox (int flags)
    {
        const auto uid = ::geteuid();
        const auto gid = ::getegid();

        return ::unshare (CLONE_NEWUSER | flags) == 0
               && writeTo ("/proc/self/uid_map", "0 " + std::to_string (uid) + " 1\n")
               && writeTo ("/proc/self/setgroups", "deny")
               && writeTo ("/proc/self/gid_map", "0 " + std::to_string (gid) + " 1\n");
    }

    /** A capability's number by its name, as the system's tools spell it; -1 for another. */
    int capabilityNamed (const std::string& name)
    {
        return name == "chown" ? CAP_CHOWN : name == "dac_override" ? CAP_DAC_OVERRIDE : name == "fowner" ? CAP_FOWNER
             : name == "fsetid" ? CAP_FSETID : -1;
    }

    /** Every set (effective, permitted and inheritable) holding no more than the capabilities
        whose bits are in what (held: the first two hold them), or all it held but those. */
    bool setCapabilities (uint32_t what, bool held)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] {};

        if (::syscall (SYS_capget, &header, sets) != 0)
            return false;

        for (auto* set : { &sets[0].effective, &sets[0].permitted, &sets[0].inheritable })
            *set = held ? *set & what : *set & ~what;

        if (held)
            sets[0].effective = sets[0].permitted = what;

        return ::syscall (SYS_capset, &header, sets) == 0;
    }

    /** Without the capability from now on, nor at any later program this one starts. */
    bool dropCapability (int capability)
    {
        return ::prctl (PR_CAPBSET_DROP, capability, 0, 0, 0) == 0 && setCapabilities (1u << capability, false);
    }

    /** "UID:GID[,GID...]": that user, in the first group and the rest besides, holding the one
        capability given (a number; -1 for none). */
    bool becomeUser (const std::string& ids, int keptCapability)
    {
        const auto colon = ids.find (':');

        if (colon == std::string::npos)
            return false;

        const auto uid = (uid_t) std::strtoul (ids.substr (0, colon).c_str(), nullptr, 10);
        std::vector<gid_t> groups;

        for (size_t at = colon + 1; at <= ids.size();)
        {
            const auto comma = std::min (ids.find (',', at), ids.size());
            groups.push_back ((gid_t) std::strtoul (ids.substr (at, comma - at).c_str(), nullptr, 10));
            at = comma + 1;
        }

        // A change of user clears the capabilities unless asked to keep them; then all but the
        // one kept go.
        return ::prctl (PR_SET_KEEPCAPS, keptCapability >= 0 ? 1 : 0, 0, 0, 0) == 0
               && ::setgroups (groups.size(), groups.data()) == 0 && ::setgid (groups.front()) == 0 && ::setuid (uid) == 0
               && (keptCapability < 0 || setCapabilities (1u << keptCapability, true));
    }

    bool hasOption (int argc, char* argv[], const char* option)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp (argv[i], option) == 0)
                return true;

        return false;
    }

    int cannot (const char* what)
    {
        std::printf ("no %s: %s\n", what, std::strerror (errno));
        std::fflush (stdout);
        return 3;
    }

    /** Saves in a new user namespace whose maps this process, which stays outside, writes once
        the child has made it: the lines may map any ids, as only a privileged parent may. */
    int saveInMappedNamespace (std::string lines, const char* target, const char* text, const Stop& stop)
    {
        int toParent[2], toChild[2];

        if (::pipe (toParent) != 0 || ::pipe (toChild) != 0)
            return cannot ("namespace");

        const pid_t child = ::fork();

        if (child == 0)
        {
            const bool made = ::unshare (CLONE_NEWUSER) == 0;
            char mapped = 0;

            if (::write (toParent[1], made ? "u" : "x", 1) != 1 || ! made
                || ::read (toChild[0], &mapped, 1) != 1 || mapped != 'm')
                ::_exit (cannot ("namespace"));

            ::_exit (save (target, text, stop));
        }

        for (auto& c : lines)
            c = c == ',' ? '\n' : c;

        const auto folder = "/proc/" + std::to_string (child) + "/";
        char made = 0;
        const bool mapped = child > 0 && ::read (toParent[0], &made, 1) == 1 && made == 'u'
                            && writeTo ((folder + "uid_map").c_str(), lines + "\n")
                            && writeTo ((folder + "gid_map").c_str(), lines + "\n");

        if (child > 0 && ::write (toChild[1], mapped ? "m" : "x", 1) != 1)
            return cannot ("namespace");

        return child < 0 ? cannot ("namespace") : waitFor (child);
    }

    /** Saves from a new process namespace, as its process pid. */
    int saveAsProcess (int pid, const char* target, const char* text, const Stop& stop)
    {
        // The first child is the namespace's first process; it lives as long as the namespace must.
        const pid_t first = ::fork();

        if (first == 0)
        {
            // The next process made in the namespace gets the id asked for.
            if (! writeTo ("/proc/sys/kernel/ns_last_pid", std::to_string (pid - 1)))
                ::_exit (cannot ("namespace"));

            const pid_t saver = ::fork();

            if (saver == 0)
            {
                if (::getpid() == pid)
                    ::_exit (save (target, text, stop));

                std::printf ("no namespace: made process %d\n", (int) ::getpid());
                std::fflush (stdout);
                ::_exit (3);
            }

            ::_exit (saver < 0 ? 3 : waitFor (saver));
        }

        return first < 0 ? 3 : waitFor (first);
    }
}

// The processes in a namespace end with _exit: the leak check a checked build runs at exit reads
// the process list in /proc, which shows the ids of the namespace /proc was mounted in, not theirs,
// and fails.
int main (int argc, char* argv[])
{
    int pid = 0;
    bool sandbox = false;
    std::string user, map;
    int withoutCapability = -1, withCapability = -1;
    Stop stop;
    int at = 1;

    for (; at + 1 < argc && std::strncmp (argv[at], "--", 2) == 0; ++at)
    {
        const std::string option = argv[at];

        if (option == "--sandbox")
            sandbox = true;
        else if (option == "--pid")
            pid = std::atoi (argv[++at]);
        else if (option == "--map")
            map = argv[++at];
        else if (option == "--user")
            user = argv[++at];
        else if (option == "--hold")
            stop.hold = argv[++at];
        else if (option == "--kill-before")
            stop.killBefore = std::atoi (argv[++at]);
        else if (option == "--without-capability")
            withoutCapability = capabilityNamed (argv[++at]);
        else if (option == "--with-capability")
            withCapability = capabilityNamed (argv[++at]);
        else
            break;
    }

    const bool capabilitiesRight = (withoutCapability >= 0 || ! hasOption (argc, argv, "--without-capability"))
                                   && (withCapability >= 0 || ! hasOption (argc, argv, "--with-capability"))
                                   && (withCapability < 0 || ! user.empty());

    if (argc - at != 2 || (pid != 0 && pid <= 300) || (stop.hold != "" && stop.hold != "flush" && stop.hold != "rename")
        || ! capabilitiesRight)
    {
        std::fprintf (stderr, "usage: save-elsewhere [--pid PID(>300)] [--sandbox] [--map LINES] [--user UID:GID[,GID...]] "
                              "[--hold flush|rename] [--kill-before N] [--without-capability chown|dac_override|fowner|fsetid] "
                              "[--with-capability chown|dac_override|fowner|fsetid (with --user)] TARGET TEXT\n");
        return 2;
    }

    const char* target = argv[at];
    const char* text = argv[at + 1];

    if (! user.empty() && ! becomeUser (user, withCapability))
        return cannot ("user");

    if (withoutCapability >= 0 && ! dropCapability (withoutCapability))
        return cannot ("capability");

    if ((sandbox || pid != 0) && ! enterSandbox (pid != 0 ? CLONE_NEWPID : 0))
        return cannot ("namespace");

    if (pid != 0)
        ::_exit (saveAsProcess (pid, target, text, stop));

    if (! map.empty())
        ::_exit (saveInMappedNamespace (map, target, text, stop));

    const int status = save (target, text, stop);
    std::fflush (stdout);
    ::_exit (status);
}
