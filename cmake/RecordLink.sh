#!/bin/sh
# sh RecordLink.sh <link command...>
#
# Runs a link and writes down what it was given, in "<output>.link-line" beside what it makes:
# the folder it runs in, then each argument on a line of its own, a response file (@file)
# replaced by the arguments it holds (LinkArguments.awk reads them as the compiler does). The
# file-write check reads the objects and libraries of that record, so it sees what the linker sees
# however the build spelt them.

. "${0%/*}/OutputOption.sh"

# Written once the link has made the program (while a Ninja response file is still there), so a
# record older than the program tells of a link that no longer writes one. It is written aside
# and moved into place whole; whatever stops it (a response file that cannot be read as the
# compiler read it, a full disk, an interruption) leaves nothing aside, and the link fails.
"$@" || exit
record=$output.link-line
trap 'rm -f "$record.$$"' EXIT
trap 'exit 1' HUP INT TERM
awk -f "${0%/*}/LinkArguments.awk" -- "$(pwd)" "$@" > "$record.$$" && mv -f "$record.$$" "$record"
