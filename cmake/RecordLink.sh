#!/bin/sh
# sh RecordLink.sh <link command...>
#
# Runs a link after writing down what it was given, in "<output>.link-line" beside what it
# makes: the folder it runs in, then each argument on a line of its own, a response file (@file)
# replaced by the arguments it holds. The
# file-write check reads the objects and libraries of that record, so it sees what the linker
# sees however the build spelt them. The response files of a Ninja build are gone once the
# link succeeded, so they are read now.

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

previous=""
output=""

for argument in "$@"; do
    [ "$previous" = "-o" ] && output=$argument
    previous=$argument
done

record=$output.link-line
{ pwd && sh "$0" --expand "$@"; } > "$record.$$" && mv -f "$record.$$" "$record" || exit 1
exec "$@"
