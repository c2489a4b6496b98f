#!/usr/bin/env bash
# Saves pictures of the program's windows, to look them over: builds the Release configuration,
# starts the program under Xvfb inside a loopback-only network namespace and lets it capture
# each of its pages (app/ScreenshotPages.cpp, one row per window or page) at scale 1 and 1.5,
# then adds the look sheet (every style the look and feel draws) and a contact sheet of every
# effect picture.
#
# Usage: tools/screenshots.sh [--with-mixer] <folder>
#   --with-mixer  also runs the stand-in mixer on 127.0.0.2 and points the program at it.
# The program runs with a settings folder of its own, so the user's settings stay untouched.
# SONDER_SCREENSHOTS_ONLY=<prefix>[,<prefix>...] captures only the pages whose names start so.
set -euo pipefail

with_mixer=0
folder=""

for arg in "$@"; do
    case "$arg" in
        --with-mixer) with_mixer=1 ;;
        -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
        -*) echo "Unknown option: $arg" >&2; exit 2 ;;
        *) [ -z "$folder" ] || { echo "One folder only" >&2; exit 2; }; folder=$arg ;;
    esac
done

[ -n "$folder" ] || { echo "Usage: tools/screenshots.sh [--with-mixer] <folder>" >&2; exit 2; }
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)

cd "$(dirname "$0")/.."
tools/install-deps.sh
source tools/build-jobs.sh

build=build/release
targets=(Sonder-Edit sonder-look-sheet sonder_imagegen)
configure=(-S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release)

if [ "$with_mixer" -eq 1 ]; then
    configure+=(-DBUILD_TESTING=ON)   # the stand-in mixer is built with the tests
    targets+=(fake-mixer)
fi

cmake "${configure[@]}" > /dev/null
cmake --build "$build" -j "$(build_jobs)" --target "${targets[@]}"

"$build/tools/looksheet/sonder-look-sheet" "$folder"
"$build/resources/sonder_imagegen" --contact-sheet="$folder/effect-images.png" --subsystem=6

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Inside the namespace: the mixer (when asked) in the background, then the program, which
# quits by itself once every page is saved.
run_inside='
    set -e
    ip link set lo up
    mixer=""
    if [ "$WITH_MIXER" -eq 1 ]; then
        "$BUILD/tests/fake-mixer" 127.0.0.2 Kite > "$SCRATCH/fake-mixer.log" 2>&1 &
        mixer=$!
        set -- -i 127.0.0.2
    fi
    status=0
    timeout 900 xvfb-run -a -s "-screen 0 1920x1200x24" "$BUILD/Sonder-Edit" "$@" || status=$?
    [ -z "$mixer" ] || kill "$mixer"
    exit $status
'

HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" SONDER_SCREENSHOTS="$folder" \
WITH_MIXER="$with_mixer" BUILD="$PWD/$build" SCRATCH="$scratch" \
    unshare -rn sh -c "$run_inside"

echo "Pictures in $folder:"
ls -1 "$folder"
