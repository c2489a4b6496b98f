#!/bin/sh
# Runs a compile (through the compiler cache). A precompiled header about to be rebuilt is removed
# first: the cache takes a header it finds beside the one included as an input, so the previous
# build's header would be part of the new one's key, and a work tree that rebuilt its header would
# never share it with a fresh clone.
. "${0%/*}/OutputOption.sh"

case $output in
    *.gch) rm -f "$output" ;;
esac

exec "$@"
