#!/usr/bin/env bash
# Builds the checked configuration (Debug, AddressSanitizer + UndefinedBehaviorSanitizer) and runs
# every test under Xvfb inside a network namespace that has only loopback, so nothing a test
# sends (discovery broadcasts included) can leave the machine. Then the race checks run under
# ThreadSanitizer and the fuzzers for a bounded time. Each stage's time is printed at the end.
set -euo pipefail
cd "$(dirname "$0")"

source tools/build-jobs.sh
source tools/stages.sh

stage install tools/install-deps.sh

configure_checked() {
    cmake -S . -B build/checked -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONDER_SANITIZE=address,undefined > /dev/null
}
stage configure configure_checked
stage checked-build cmake --build build/checked -j "$(build_jobs)"

in_sandbox() {
    unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The saves among other users' files need files of other owners, which the namespace below
# cannot make (it maps the one user running it): for the machine's administrator these tests run
# in a namespace of their own that has only loopback but keeps the machine's users (they open no
# socket and no display); for anyone else they run in the sandbox, where they say they were skipped.
with_other_owners() {
    if [ "$(id -u)" -eq 0 ]; then
        unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
    else
        in_sandbox "$@"
    fi
}
# Each run's skipped tests are named in the summary at the end, whether the run passed or not.
other_owners() {
    local log=build/checked/other-owners.log status=0
    with_other_owners env -u DISPLAY build/checked/tests/sonder_tests --gtest_filter='SaveWithOtherOwners.*' \
        2>&1 | tee "$log" || status=$?
    stage_note "$(tools/skipped-tests.sh other-owners "$log")"
    return "$status"
}
stage other-owners other_owners
# -noreset: the test processes share one X server. Left to itself the server resets whenever its
# last client leaves and drops a client that connected in that moment, which then dies of a broken
# pipe; with short tests running side by side that happens now and then.
suite() {
    local status=0
    in_sandbox xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest --test-dir build/checked --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
    stage_note "$(tools/skipped-tests.sh suite build/checked/Testing/Temporary/LastTest.log)"
    return "$status"
}
stage suite suite

# The Release configuration that ./run.sh builds, for the checks whose outcome depends on how
# objects are compiled (the write check reads the variants' symbols and line tables): only their
# objects are built, from the framework's headers, in half a minute on two cores. The rest of the
# suite runs in the checked build; building it again in Release would take as long as that build.
configure_release() {
    cmake -S . -B build/release-checks -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
}
stage release-configure configure_release
stage release-build cmake --build build/release-checks -j "$(build_jobs)" --target sonder_file_write_variants
stage release-checks ctest --test-dir build/release-checks --output-on-failure \
    -R '^CheckedFileWrites\.(Variants|UnreadRecord)$'

tools/run-extra-checks.sh
