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
    # run: it is asked first, quietly, and builds only when there is work, straight to the terminal
    # (its one status line and its colours as they are there).
    source tools/ninja-work.sh

    if ninja_has_work "$build" Sonder-Edit; then
        cmake --build "$build" -j "$(build_jobs)" --target Sonder-Edit
    fi
else
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
    cmake --build "$build" -j "$(build_jobs)" --target Sonder-Edit
fi

exec "$build/Sonder-Edit" "$@"
