#!/usr/bin/env python3
"""Runs two or more builds of the program idle in turns on one display and prints their CPU use
and wake-ups side by side: each round starts every build once with a fresh home, lets it settle,
then reads every thread's CPU time and voluntary context switches (each one a wake-up when the
thread comes back) from /proc over the same span, and ends it. Alternating, so a change of the
machine's load meets every build alike; the figures are the medians of the rounds.

The pointer should rest off the program's window (park it before, e.g. with xdotool). Run it
inside a loopback-only namespace under a display, e.g.
  unshare -rn sh -c 'ip link set lo up && xvfb-run -a -s "-screen 0 1920x1200x24" \\
      tools/idle-side-by-side.py old=/path/to/old/Sonder-Edit new=build/release/Sonder-Edit'
"""

import argparse
import os
import signal
import statistics
import subprocess
import tempfile
import time


def thread_figures(pid):
    """{tid: (name, cpu seconds, voluntary switches)} of every live thread of the process."""
    figures = {}
    folder = "/proc/%d/task" % pid

    for tid in os.listdir(folder):
        try:
            with open("%s/%s/schedstat" % (folder, tid)) as f:
                cpu = int(f.read().split()[0]) / 1e9
            with open("%s/%s/comm" % (folder, tid)) as f:
                name = f.read().strip()
            with open("%s/%s/status" % (folder, tid)) as f:
                switches = next(int(line.split(":")[1]) for line in f if line.startswith("voluntary_ctxt_switches:"))
        except (OSError, StopIteration):
            continue

        figures[int(tid)] = (name, cpu, switches)

    return figures


def idle_round(program, settle, seconds):
    """The program's CPU (ms a second), wake-ups a second and wake-ups a second by thread name."""
    with tempfile.TemporaryDirectory(prefix="sonder-idle-") as home:
        environment = dict(os.environ, HOME=home)
        environment.pop("XDG_CONFIG_HOME", None)
        child = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        try:
            time.sleep(settle)
            before = thread_figures(child.pid)
            start = time.monotonic()
            time.sleep(seconds)
            after = thread_figures(child.pid)
            span = time.monotonic() - start
        finally:
            child.send_signal(signal.SIGTERM)

            try:
                child.wait(10)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()

    cpu = wakeups = 0.0
    by_name = {}

    for tid, (name, seconds_used, switches) in after.items():
        _, cpu_before, switches_before = before.get(tid, (name, 0.0, 0))
        cpu += seconds_used - cpu_before
        woke = switches - switches_before
        wakeups += woke
        by_name[name] = by_name.get(name, 0.0) + woke / span

    return 1000.0 * cpu / span, wakeups / span, by_name


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=60.0, help="idle span measured in each round")
    parser.add_argument("--settle", type=float, default=10.0, help="seconds after the start before measuring")
    parser.add_argument("builds", nargs="+", help="name=path of a program")
    options = parser.parse_args()
    builds = [b.split("=", 1) for b in options.builds]
    results = {name: [] for name, _ in builds}

    for round_number in range(options.rounds):
        for name, program in builds:
            figures = idle_round(program, options.settle, options.seconds)
            results[name].append(figures)
            print("round %d %-8s %6.2f ms cpu/s  %6.1f wake-ups/s" % (round_number + 1, name, figures[0], figures[1]), flush=True)

    print("\nmedians over %d rounds of %.0f s each:" % (options.rounds, options.seconds))

    for name, _ in builds:
        rounds = results[name]
        threads = sorted({thread for r in rounds for thread in r[2]})
        print("  %-8s %6.2f ms cpu/s  %6.1f wake-ups/s" % (name, statistics.median(r[0] for r in rounds),
                                                          statistics.median(r[1] for r in rounds)))

        for thread in threads:
            rate = statistics.median(r[2].get(thread, 0.0) for r in rounds)

            if rate >= 0.5:
                print("      %-16s %6.1f wake-ups/s" % (thread, rate))


if __name__ == "__main__":
    main()
