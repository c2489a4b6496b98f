#!/bin/sh
# skipped-tests.sh <where> <log>...: says how many tests the GoogleTest runs written in the logs
# (a program's output, or ctest's Testing/Temporary/LastTest.log) skipped, and which, under the
# reason each gave, so that a run's summary never counts a skipped test as one that passed.
where=$1
shift

awk -v where="$where" '
    # GoogleTest prints "<file>:<line>: Skipped", the reason, then "[  SKIPPED ] <test> (<n> ms)".
    /:[0-9]+: Skipped$/ { reading = 1; reason = ""; next }
    reading && /^\[  SKIPPED \] / { reading = 0 }
    reading { reason = (reason == "" ? $0 : reason); next }
    /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
        test = $0
        sub(/^\[  SKIPPED \] /, "", test)
        sub(/ \([0-9]+ ms\)$/, "", test)
        if (reason == "") reason = "(no reason given)"
        if (!(reason in tests)) reasons[++kinds] = reason
        tests[reason] = tests[reason] "    " test "\n"
        count++
        reason = ""
    }
    END {
        if (count == 0) { printf "%s: no test skipped\n", where; exit }
        printf "%s: %d test%s skipped:\n", where, count, (count == 1 ? "" : "s")
        for (i = 1; i <= kinds; i++) printf "  %s\n%s", reasons[i], tests[reasons[i]]
    }' "$@"
