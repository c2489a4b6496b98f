/*
 * Reads each thread's CPU time and voluntary context switches from /proc and turns two snapshots
 * into a CPU share and a wake-up count. sampleThreadLoads walks a process's task folder and fills
 * one ThreadLoad per thread through readThread. cpuSecondsBetween, wakeupsBetween and printLoad
 * compare an earlier snapshot with a later one, skipping the excluded thread id.
 * measureSettledLoad chains these steps: wait, sample, wait ten seconds, sample, print.
 * processCpuSeconds and printLoadAverage read process-wide figures through getrusage and
 * getloadavg.
 */
#include "ProcessLoad.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sys/resource.h>
#include <sstream>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace
{
    std::string readFile (const std::string& path)
    {
        std::ifstream in (path);
        return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
    }

    bool readThread (const std::string& folder, ThreadLoad& load)
    {
        const auto stat = readFile (folder + "/stat");
        // The thread name in parentheses may itself hold spaces or ')', so the last ')' marks
        // where the fixed fields begin; an unreadable file gives an empty string and npos.
        const auto close = stat.rfind (')');

        if (close == std::string::npos)
            return false;

        // After the name the state is field 3; utime and stime are fields 14 and 15.
        std::istringstream fields (stat.substr (close + 2));
        std::string field;
        double ticks = 0.0;

        // n starts at 3 because the first token after ") " is the state; with 100 ticks per
        // second, 250 ticks give 2.5 s.
        for (int n = 3; n <= 15 && fields >> field; ++n)
            if (n == 14 || n == 15)
                ticks += std::stod (field);

        load.cpuSeconds = ticks / (double) ::sysconf (_SC_CLK_TCK);

        // The scheduler's own count is in nanoseconds; the tick count above only in 10 ms steps,
        // too coarse for a tenth of a percent over ten seconds.
        std::istringstream schedstat (readFile (folder + "/schedstat"));
        double nanoseconds = 0.0;

        // The first schedstat field replaces the tick figure only when it parses; otherwise the
        // coarser ticks stand.
        if (schedstat >> nanoseconds)
            load.cpuSeconds = nanoseconds / 1.0e9;

        std::istringstream status (readFile (folder + "/status"));

        for (std::string line; std::getline (status, line);)
            if (line.rfind ("voluntary_ctxt_switches:", 0) == 0)
                load.wakeups = std::stol (line.substr (line.find (':') + 1));

        load.name = readFile (folder + "/comm");

        // comm ends in a newline, which would otherwise break the per-thread line that printLoad
        // prints.
        if (! load.name.empty() && load.name.back() == '\n')
            load.name.pop_back();

        return true;
    }
}

std::map<long, ThreadLoad> sampleThreadLoads (long processId)
{
    std::map<long, ThreadLoad> loads;
    // A processId of 0 or below selects this process through /proc/self.
    const auto folder = "/proc/" + (processId > 0 ? std::to_string (processId) : std::string ("self")) + "/task";

    if (auto* tasks = ::opendir (folder.c_str()))
    {
        while (auto* entry = ::readdir (tasks))
        {
            // Skips "." and ".."; every other entry is named by its thread id.
            if (entry->d_name[0] == '.')
                continue;

            ThreadLoad load;

            // A thread that ends before its files are read yields no ')' and is left out.
            if (readThread (folder + "/" + entry->d_name, load))
                loads[std::stol (entry->d_name)] = load;
        }

        ::closedir (tasks);
    }

    return loads;
}

long currentThreadId()
{
    // The kernel thread id is the number that names the task folder, so it can be matched against
    // snapshot keys.
    return (long) ::syscall (SYS_gettid);
}

double cpuSecondsBetween (const std::map<long, ThreadLoad>& before, const std::map<long, ThreadLoad>& after,
                          long excludedThread)
{
    double seconds = 0.0;

    for (const auto& [id, load] : after)
    {
        if (id == excludedThread)
            continue;

        const auto earlier = before.find (id);
        // A thread that started between the samples has no earlier entry and counts from zero,
        // while a thread that ended is absent from after and adds nothing.
        seconds += load.cpuSeconds - (earlier != before.end() ? earlier->second.cpuSeconds : 0.0);
    }

    return seconds;
}

long wakeupsBetween (const std::map<long, ThreadLoad>& before, const std::map<long, ThreadLoad>& after,
                     long excludedThread)
{
    long wakeups = 0;

    for (const auto& [id, load] : after)
    {
        if (id == excludedThread)
            continue;

        const auto earlier = before.find (id);
        wakeups += load.wakeups - (earlier != before.end() ? earlier->second.wakeups : 0);
    }

    return wakeups;
}

void printLoad (const char* title, const std::map<long, ThreadLoad>& before, const std::map<long, ThreadLoad>& after,
                double seconds, long excludedThread, const char* goal)
{
    // The share is CPU seconds over wall seconds, so 0.5 s over 10 s prints 5.00 %; several busy
    // threads can push it past 100.
    std::printf ("%s: %.2f %% of one core over %.1f s%s%s%s\n", title,
                 100.0 * cpuSecondsBetween (before, after, excludedThread) / seconds, seconds,
                 goal != nullptr ? " (goal: " : "", goal != nullptr ? goal : "", goal != nullptr ? ")" : "");

    for (const auto& [id, load] : after)
    {
        if (id == excludedThread)
            continue;

        const auto earlier = before.find (id);
        const auto cpu = load.cpuSeconds - (earlier != before.end() ? earlier->second.cpuSeconds : 0.0);
        const auto wakeups = load.wakeups - (earlier != before.end() ? earlier->second.wakeups : 0);

        if (cpu > 0.0 || wakeups > 0)
            std::printf ("    %-16s %6.2f %% cpu  %7.1f wake-ups/s\n", load.name.c_str(), 100.0 * cpu / seconds,
                         (double) wakeups / seconds);
    }
}

double processCpuSeconds()
{
    // The kernel adds an ended thread's time to the process's; /proc keeps no entry for it.
    rusage usage {};

    if (::getrusage (RUSAGE_SELF, &usage) != 0)
        return 0.0;

    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec / 1.0e6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

double threadCpuSeconds (long threadId)
{
    ThreadLoad load;
    return readThread ("/proc/self/task/" + std::to_string (threadId), load) ? load.cpuSeconds : 0.0;
}

double measureSettledLoad (const char* title, const char* goal, long excludedThread)
{
    using namespace std::chrono;
    // Elapsed wall time is measured, not assumed to be ten seconds, so oversleeping does not
    // inflate the share.
    std::this_thread::sleep_for (seconds (4));

    const auto before = sampleThreadLoads();
    const auto start = steady_clock::now();
    std::this_thread::sleep_for (seconds (10));
    const auto after = sampleThreadLoads();
    const auto elapsed = duration<double> (steady_clock::now() - start).count();

    printLoad (title, before, after, elapsed, excludedThread, goal);
    std::fflush (stdout);
    return 100.0 * cpuSecondsBetween (before, after, excludedThread) / elapsed;
}

void printLoadAverage()
{
    double load[3] = {};

    // getloadavg returns how many averages it filled, and the line prints only when all three come
    // back.
    if (::getloadavg (load, 3) == 3)
        std::printf ("load average: %.2f %.2f %.2f\n", load[0], load[1], load[2]);
}
