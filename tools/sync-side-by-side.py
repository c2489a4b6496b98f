#!/usr/bin/env python3
"""Runs the "sync" mode of two builds of the bench in turns on one set of processors and prints
their figures side by side: the sync time, the program's CPU per request, the minimal clients'
times and the ratios the bench prints.

The program's CPU is read from outside, the same way for both builds, so a build whose bench
cannot measure it still gets the figure: a sampler on a processor outside the set reads every
thread's CPU time from /proc about once a millisecond (a thread that ends keeps the last time
read), and each synchronisation is the span between the bench's line before it and the line it
prints after it. The threads that stand in for the mixer and measure are left out: the ones
the bench started before the program (the fake mixer's and the measuring one).

Run it inside a loopback-only namespace, e.g.
  unshare -rn sh -c 'ip link set lo up && tools/sync-side-by-side.py --cpus 0,1 \\
      old=/path/to/old/bench/sonder-bench new=build/release/bench/sonder-bench'
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import threading
import time

BENCH_THREADS = ("sonder-bench", "fake mixer")


class Sampler(threading.Thread):
    """Keeps the latest CPU time of every thread of one process, ended ones included."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid = pid
        self.lock = threading.Lock()
        self.cpu = {}       # tid -> seconds, the last time read
        self.files = {}     # tid -> open schedstat descriptor, while the thread lives
        self.stopping = False

    def run(self):
        while not self.stopping and self.poll():
            time.sleep(0.001)

    def poll(self):
        # The reader of the bench's lines polls too; one poll at a time.
        with self.lock:
            return self.poll_locked()

    def poll_locked(self):
        folder = "/proc/%d/task" % self.pid

        try:
            tids = [int(t) for t in os.listdir(folder)]
        except OSError:
            return False

        for tid in tids:
            if tid in self.files or tid in self.cpu:
                continue

            try:
                self.files[tid] = os.open("%s/%d/schedstat" % (folder, tid), os.O_RDONLY)
            except OSError:
                pass

        for tid, fd in list(self.files.items()):
            try:
                self.cpu[tid] = int(os.pread(fd, 128, 0).split()[0]) / 1e9
            except (OSError, ValueError, IndexError):
                os.close(fd)
                del self.files[tid]

        return True

    def thread_names(self):
        """The names of the live threads as they are now (a thread names itself after it starts)."""
        names = {}

        with self.lock:
            for tid in self.files:
                try:
                    with open("/proc/%d/task/%d/comm" % (self.pid, tid)) as comm:
                        names[tid] = comm.read().strip()
                except OSError:
                    pass

        return names

    def snapshot(self):
        with self.lock:
            self.poll_locked()
            return dict(self.cpu)

    def stop(self):
        self.stopping = True
        self.join()

        for fd in self.files.values():
            os.close(fd)


def find_bench(root_pid, bench_path):
    """The process below root_pid that runs the bench."""
    target = os.path.realpath(bench_path)
    deadline = time.time() + 30

    while time.time() < deadline:
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue

            try:
                if os.path.realpath("/proc/%s/exe" % entry) != target:
                    continue

                pid = int(entry)
                parent = pid

                while parent > 1:
                    if parent == root_pid:
                        return pid

                    with open("/proc/%d/stat" % parent) as stat:
                        parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue

        time.sleep(0.01)

    return None


def program_cpu(before, after, excluded):
    return sum(seconds - before.get(tid, 0.0) for tid, seconds in after.items() if tid not in excluded)


def run_once(label, bench, cpus):
    """One run of the bench's sync mode; returns its passes and the editor-to-mixer ratio."""
    command = ["taskset", "-c", cpus, "xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset",
               "stdbuf", "-oL", bench, "sync"]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    first = process.stdout.readline()
    pid = find_bench(process.pid, bench)

    if pid is None:
        process.kill()
        sys.exit("no bench process found for " + bench)

    sampler = Sampler(pid)
    sampler.start()

    passes = []
    excluded = None
    quiet = None            # the snapshot at the last line printed outside a synchronisation
    current = None
    to_mixer = None
    lines = [first]

    for line in process.stdout:
        now = sampler.snapshot()
        lines.append(line)

        if excluded is None and line.startswith("load average"):
            # The bench's own threads (the mixer's, the measuring one); the program's threads
            # have their names by now, and the message thread is the process's first.
            excluded = {tid for tid, name in sampler.thread_names().items() if name in BENCH_THREADS and tid != pid}

        if line.startswith(("minimal client", "load average")):
            quiet = now

        found = re.match(r"program, mixer -> editor \(([^)]*)\), (\d+) requests: ([\d.]+) ms until the transfer ended"
                         r".*, ([\d.]+) ms until every view", line)

        if found and quiet is not None and excluded is not None:
            requests = int(found.group(2))
            current = {"pass": found.group(1), "requests": requests, "sync_ms": float(found.group(3)),
                       "views_ms": float(found.group(4)),
                       "cpu_ms": 1000.0 * program_cpu(quiet, now, excluded)}
            current["cpu_per_request"] = current["cpu_ms"] / requests
            passes.append(current)

        own = re.match(r"program CPU: ([\d.]+) ms", line)

        if own and current is not None:
            current["own_cpu_ms"] = float(own.group(1))

        twice = re.match(r"minimal client sending each request twice at once.*: ([\d.]+) ms", line)

        if twice and current is not None and "twice_ms" not in current:
            current["twice_ms"] = float(twice.group(1))
            current["ratio_twice"] = current["sync_ms"] / current["twice_ms"]

        once = re.match(r"minimal client, \d+ requests one at a time: ([\d.]+) ms", line)

        if once and current is not None and "once_ms" not in current:
            current["once_ms"] = float(once.group(1))

        editor = re.match(r"GOAL sync editor -> mixer: ([\d.]+) x", line)

        if editor:
            to_mixer = float(editor.group(1))

    process.wait()
    sampler.stop()

    if not passes:
        sys.stderr.write("".join(lines))
        sys.exit(label + ": no synchronisation found in the bench's output")

    return passes, to_mixer


def spread(values, digits):
    values = [v for v in values if v is not None]

    if not values:
        return "-"

    form = "%%.%df" % digits
    return (form + " (" + form + " - " + form + ")") % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+", help="label=path of a bench program, e.g. old=/x/sonder-bench")
    parser.add_argument("--cpus", default="0,1", help="the processors the bench, its mixer and the display get")
    parser.add_argument("--rounds", type=int, default=5, help="runs of each build, taken in turns")
    parser.add_argument("--sampler-cpu", type=int, default=os.cpu_count() - 1,
                        help="the processor the sampler runs on, outside --cpus")
    arguments = parser.parse_args()

    builds = [b.split("=", 1) for b in arguments.builds]
    os.sched_setaffinity(0, {arguments.sampler_cpu})
    results = {label: {"passes": [], "to_mixer": []} for label, _ in builds}

    print("processors %s, sampler on %d, %d rounds" % (arguments.cpus, arguments.sampler_cpu, arguments.rounds))

    for round_number in range(arguments.rounds):
        # Each round changes which build goes first, so a drift in the machine's load meets both.
        order = builds if round_number % 2 == 0 else list(reversed(builds))

        for label, path in order:
            load = os.getloadavg()[0]
            passes, to_mixer = run_once(label, path, arguments.cpus)
            results[label]["passes"] += passes
            results[label]["to_mixer"].append(to_mixer)
            print("round %d %-4s load %5.2f: %s; editor -> mixer %s x" % (
                round_number + 1, label, load,
                ", ".join("%.0f ms %.3f ms/req x%.2f" % (p["sync_ms"], p["cpu_per_request"], p.get("ratio_twice", 0.0))
                          for p in passes),
                "%.3f" % to_mixer if to_mixer is not None else "-"), flush=True)

    print()
    print("medians (lowest - highest) over every synchronisation of every round, on processors %s:" % arguments.cpus)

    for label, _ in builds:
        passes = results[label]["passes"]
        print("%s (%d synchronisations):" % (label, len(passes)))
        print("  sync time, ms                       %s" % spread([p["sync_ms"] for p in passes], 1))
        print("  until every view had every change   %s" % spread([p["views_ms"] for p in passes], 1))
        print("  program CPU per request, ms         %s" % spread([p["cpu_per_request"] for p in passes], 3))
        print("    as the bench measures it itself   %s" % spread(
            [p["own_cpu_ms"] / p["requests"] for p in passes if "own_cpu_ms" in p], 3))
        print("  client sending once, ms             %s" % spread([p.get("once_ms") for p in passes], 1))
        print("  client sending twice, ms            %s" % spread([p.get("twice_ms") for p in passes], 1))
        print("  sync / client sending twice         %s" % spread([p.get("ratio_twice") for p in passes], 2))
        print("  editor -> mixer / pacing floor      %s" % spread(results[label]["to_mixer"], 3))

    if len(builds) == 2:
        (a, _), (b, _) = builds
        median = lambda label, key: statistics.median(p[key] for p in results[label]["passes"])
        print("%s / %s: CPU per request %.2f, sync time %.2f" % (
            b, a, median(b, "cpu_per_request") / median(a, "cpu_per_request"),
            median(b, "sync_ms") / median(a, "sync_ms")))


if __name__ == "__main__":
    main()
