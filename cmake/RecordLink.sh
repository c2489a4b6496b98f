#!/bin/sh
# sh RecordLink.sh <link command...>
#
# Runs a link and writes down what it was given, in "<output>.link-line" beside what it makes:
# the folder it runs in, then each argument on a line of its own, a response file (@file)
# replaced by the arguments it holds. The file-write check reads the objects and libraries of
# that record, so it sees what the linker sees however the build spelt them.

if [ "$1" = "--expand" ]; then
    shift

    for argument in "$@"; do
        case $argument in
            @*)
                if [ -f "${argument#@}" ]; then
                    # The compiler splits a response file at blanks, with quotes and backslashes
                    # as a shell has them, and reads any response file named inside; xargs splits
                    # alike.
                    xargs sh "$0" --expand < "${argument#@}" || exit 1
                    continue
                fi
                ;;
        esac

        printf '%s\n' "$argument"
    done

    exit 0
fi

. "${0%/*}/OutputOption.sh"

# Written once the link has made the program (while a Ninja response file is still there), so a
# record older than the program tells of a link that no longer writes one. It is written aside
# and moved into place whole; whatever stops it (a response file that cannot be read, a full
# disk, an interruption) leaves nothing aside, and the link fails.
"$@" || exit
record=$output.link-line
trap 'rm -f "$record.$$"' EXIT
trap 'exit 1' HUP INT TERM
{ pwd && sh "$0" --expand "$@"; } > "$record.$$" && mv -f "$record.$$" "$record"
