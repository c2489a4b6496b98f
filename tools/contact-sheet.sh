#!/usr/bin/env bash
# Draws every built-in picture onto one labelled sheet, to look the whole set over: each picture
# at half, its own and twice its size, grouped by table. Usage: tools/contact-sheet.sh [sheet.png]
# (default build/checked/images-contact-sheet.png; SONDER_BUILD_DIR picks another build folder).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${SONDER_BUILD_DIR:-build/checked}
sheet=${1:-$build/images-contact-sheet.png}

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSONDER_SANITIZE=address,undefined > /dev/null
fi

source tools/build-jobs.sh
cmake --build "$build" -j "$(build_jobs)" --target sonder_imagegen
ASAN_OPTIONS=detect_leaks=0 "$build/resources/sonder_imagegen" --contact-sheet="$sheet"
