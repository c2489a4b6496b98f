#!/bin/sh
# on-small-display.sh WIDTHxHEIGHT command...: runs the command on an X server of its own whose
# one screen has that size. The server picks a free display number itself (-displayfd), so runs
# in parallel never meet.
set -eu
size=$1
shift

dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
mkfifo "$dir/fd"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/fd" 2>"$dir/log" &
server=$!
read -r number <"$dir/fd"
DISPLAY=":$number" "$@"
