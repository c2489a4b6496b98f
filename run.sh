#!/usr/bin/env bash
# Builds Sonder-Edit (Release) and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
source tools/build-jobs.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > /dev/null
cmake --build build/release -j "$(build_jobs)" --target Sonder-Edit

exec build/release/Sonder-Edit "$@"
