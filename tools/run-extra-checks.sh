#!/usr/bin/env bash
# The clang build of the whole tree, the bounded fuzz runs and the race checks (ThreadSanitizer) of
# the tests that run threads. The last two build only what they run; the JUCE compile under each
# sanitizer is most of the time.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/build-jobs.sh
source tools/stages.sh
jobs=$(build_jobs)
fuzz_seconds=${SONDER_FUZZ_SECONDS:-30}

in_sandbox() {
    unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
}

# 1. Every target (the programs, the tests, the race checks' program, the benchmark, the tools and
#    the fuzz targets) compiled by clang, warnings as errors: the checked build is GCC's, and clang
#    warns of things GCC does not. Debug without sanitizers, as it is only compiled: a cold build
#    takes under three minutes on two cores, about half of what building the same targets in the
#    instrumented fuzz configuration takes.
configure_clang() {
    CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DSONDER_FUZZ=ON -DSONDER_WERROR=ON > /dev/null
}
stage clang-configure configure_clang
stage clang-build cmake --build build/clang -j "$jobs" --target all sonder_race_tests

# 2. Fuzzers: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. All our code
#    (and JUCE with it) carries the fuzzer's coverage hooks; only the targets link its main. -O1 and
#    line tables: a short bounded run gains less from -O2 than the build costs.
configure_fuzz() {
    CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
        -DSONDER_FUZZ=ON -DBUILD_TESTING=OFF -DSONDER_WERROR=ON -DSONDER_SANITIZE=address,undefined \
        -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link > /dev/null
}
stage fuzz-configure configure_fuzz

targets=()
for source in fuzz/Fuzz*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done

stage fuzz-build cmake --build build/fuzz -j "$jobs" --target "${targets[@]}"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"; stage_report' EXIT

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A function run by `stage` runs where errors do not end the script: each step returns its failure.
fuzz_all() {
    for target in "${targets[@]}"; do
        echo "Fuzzing $target for ${fuzz_seconds}s"
        # Starts from the committed seeds (a copy: what the run adds stays out of the repository).
        mkdir -p "$workdir/$target/corpus"
        cp -r "fuzz/corpus/$target/." "$workdir/$target/corpus/" || return 1
        # libFuzzer exits non-zero on a crash, a leak or a sanitizer report, which fails the stage.
        # The link controller builds a window, so the targets run under Xvfb.
        (cd "$workdir/$target" && in_sandbox xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$OLDPWD/build/fuzz/fuzz/$target" \
            -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=1 corpus) || return 1
    done
}
stage fuzz-run fuzz_all

# 3. Race checks of the threaded tests (their names contain "Concurrent"), in the program of the
#    model and link suites that run threads and of the threads started at launch (fonts, pictures,
#    trees, discovery): the sanitizer build compiles no control, view, page or editor.
#    -O1 and line tables only: the checks need the race reports' lines, not full debug data.
#    Warnings are errors here too: the checked build does not build this program, whose files fall
#    into other batches (so other neighbours) than in the test program.
configure_tsan() {
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDER_SANITIZE=thread -DSONDER_WERROR=ON \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" > /dev/null
}
stage race-configure configure_tsan
stage race-build cmake --build build/tsan -j "$jobs" --target sonder_race_tests

# The sanitizer splits its options at blanks and colons: the quotes keep the folder's path whole.
race_run() {
    TSAN_OPTIONS="halt_on_error=1 suppressions=\"$PWD/tools/tsan-suppressions.txt\"" in_sandbox xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        build/tsan/tests/sonder_race_tests --gtest_filter='*Concurrent*'
}
stage race-run race_run
