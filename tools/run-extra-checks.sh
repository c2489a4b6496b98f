#!/usr/bin/env bash
# Race checks (ThreadSanitizer) of the tests that run threads, and the bounded fuzz runs.
# Both build only what they run; the JUCE compile under each sanitizer is most of the time.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/build-jobs.sh
jobs=$(build_jobs)
fuzz_seconds=${SONDER_FUZZ_SECONDS:-30}

in_sandbox() {
    unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
}

# 1. Fuzzers: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer. All our code
#    (and JUCE with it) carries the fuzzer's coverage hooks; only the targets link its main.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSONDER_FUZZ=ON -DBUILD_TESTING=OFF -DSONDER_SANITIZE=address,undefined \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link > /dev/null

targets=()
for source in fuzz/Fuzz*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done

cmake --build build/fuzz -j "$jobs" --target "${targets[@]}"

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
    echo "Fuzzing $target for ${fuzz_seconds}s"
    # Starts from the committed seeds (a copy: what the run adds stays out of the repository).
    mkdir -p "$workdir/$target/corpus"
    cp -r "fuzz/corpus/$target/." "$workdir/$target/corpus/"
    # libFuzzer exits non-zero on a crash, a leak or a sanitizer report, which ends the script.
    # The link controller builds a window, so the targets run under Xvfb.
    (cd "$workdir/$target" && in_sandbox xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$OLDPWD/build/fuzz/fuzz/$target" \
        -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=1 corpus)
done

# 2. Race checks of the threaded tests (their names contain "Concurrent").
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDER_SANITIZE=thread > /dev/null
cmake --build build/tsan -j "$jobs" --target sonder_tests

TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan-suppressions.txt" in_sandbox xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    build/tsan/tests/sonder_tests --gtest_filter='*Concurrent*'
