#!/usr/bin/env bash
# Builds Sonder-Edit (Release) and starts it; arguments go to the program. On a built tree it adds
# nothing to what the program prints.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
source tools/build-jobs.sh

build=build/release

if [ -f "$build/build.ninja" ]; then
    # Configured already: ninja runs cmake itself when a CMakeLists or a globbed folder changed.
    # Ninja names its check of the globbed folders, and says when it has nothing to do, at every
    # run; only the lines of real work are shown.
    NINJA_STATUS='[%f/%t] ' cmake --build "$build" -j "$(build_jobs)" --target Sonder-Edit |
        { grep -vxE '\[[0-9]+/[0-9]+\] Re-checking globbed directories\.\.\.|ninja: no work to do\.' || true; }
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
    cmake --build "$build" -j "$(build_jobs)" --target Sonder-Edit
fi

exec "$build/Sonder-Edit" "$@"
