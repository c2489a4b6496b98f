#!/usr/bin/env bash
# Builds the checked configuration (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test under Xvfb inside a network namespace that has only loopback, so nothing a test
# sends (discovery broadcasts included) can leave the machine. Then the race checks run under
# ThreadSanitizer and the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
source tools/build-jobs.sh

cmake -S . -B build/checked -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONDER_SANITIZE=address,undefined > /dev/null
cmake --build build/checked -j "$(build_jobs)"

in_sandbox() {
    unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
in_sandbox xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build/checked --output-on-failure -j "$(nproc)" --timeout 300

tools/run-extra-checks.sh
