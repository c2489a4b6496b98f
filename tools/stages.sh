# Sourced by the test scripts. `stage <name> <command>...` runs the command and notes how long it
# took; the script that sourced this first prints every stage's time when it ends, passed or not,
# so a run's split (build, suite, fuzz, race checks) can be read off its last lines, and after
# them what `stage_note <line>...` gave (which tests a stage skipped).
if [ -z "${SONDER_STAGE_LOG:-}" ]; then
    SONDER_STAGE_LOG=$(mktemp)
    SONDER_STAGE_OWNER=$$
    export SONDER_STAGE_LOG SONDER_STAGE_OWNER
    trap 'stage_report' EXIT
fi

stage() {
    local name=$1 start=$SECONDS status=0
    shift
    "$@" || status=$?
    echo "$name $((SECONDS - start)) $status" >> "$SONDER_STAGE_LOG"
    return "$status"
}

stage_note() {
    printf '%s\n' "$@" >> "$SONDER_STAGE_LOG.notes"
}

stage_report() {
    [ "${SONDER_STAGE_OWNER:-}" = "$$" ] && [ -f "$SONDER_STAGE_LOG" ] || return 0
    echo "Stage times ($(nproc) cores):"
    awk '{ printf "  %-22s %6d s%s\n", $1, $2, ($3 == 0 ? "" : "  (failed)"); total += $2 }
         END { printf "  %-22s %6d s\n", "total", total }' "$SONDER_STAGE_LOG"
    [ ! -f "$SONDER_STAGE_LOG.notes" ] || cat "$SONDER_STAGE_LOG.notes"
    rm -f "$SONDER_STAGE_LOG" "$SONDER_STAGE_LOG.notes"
}
