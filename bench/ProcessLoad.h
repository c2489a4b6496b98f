#pragma once

#include <map>
#include <string>

/** What each thread of a process has used so far, read from /proc: CPU seconds and how often
    it went to sleep on its own (a wake-up each time it came back). */
struct ThreadLoad
{
    std::string name;
    double cpuSeconds = 0.0;
    long wakeups = 0;
};

/** Every live thread of a process by its id: this process, or the one with the given id (a
    child, the display server). Empty when the process is gone. */
std::map<long, ThreadLoad> sampleThreadLoads (long processId = 0);

/** The id of the calling thread, as /proc names it. */
long currentThreadId();

/** Prints the process's CPU use between two samples over seconds of wall time, as a share of one
    core, leaving out one thread (a stand-in device of its own, or 0 for none); then one line per
    thread that used any CPU or woke up. goal, when given, is printed beside the figure. */
void printLoad (const char* title, const std::map<long, ThreadLoad>& before, const std::map<long, ThreadLoad>& after,
                double seconds, long excludedThread, const char* goal);

/** The process's CPU seconds between two samples, leaving out one thread. */
double cpuSecondsBetween (const std::map<long, ThreadLoad>& before, const std::map<long, ThreadLoad>& after,
                          long excludedThread);

/** How often the process's threads went to sleep on their own between two samples (each came
    back with a wake-up), leaving out one thread. */
long wakeupsBetween (const std::map<long, ThreadLoad>& before, const std::map<long, ThreadLoad>& after,
                     long excludedThread);

/** The CPU seconds (user and system) the whole process has used so far, those of threads that
    have ended included. */
double processCpuSeconds();

/** The CPU seconds one thread of this process has used so far; 0 once it is gone. */
double threadCpuSeconds (long threadId);

/** Waits for a program to settle (past its first paints and the subscription thread's first
    second), then prints its load over ten seconds as printLoad does and returns it in percent of
    one core. */
double measureSettledLoad (const char* title, const char* goal, long excludedThread = 0);

/** Prints the machine's load average: the figures beside it mean little on a busy machine. */
void printLoadAverage();
