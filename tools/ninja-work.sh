# shellcheck shell=bash
# Sourced by the build scripts. ninja_has_work <build folder> <target>: succeeds when ninja has
# anything to do for <target>, its own build files included; prints nothing and builds nothing, so
# that a real build, when there is one, can run straight to the terminal.
#
# A dry run alone cannot tell: ninja first brings its build files up to date, and CMake's check of
# the globbed folders (CONFIGURE_DEPENDS) is a step that is always due, so a dry run stops there as
# if CMake had to run again. The check goes as ninja's own, a step at a time:
#   1. the glob check runs for real: it writes nothing but a stamp that the build files depend on,
#      and that only when a glob finds other files;
#   2. the build files are stale when one of their inputs is newer than they are (a CMakeLists
#      edit, the stamp), as ninja judges them;
#   3. the target: a dry run with the build file named by its absolute path, which is none of
#      ninja's targets (they are relative), so ninja goes to the target at once. It needs nothing
#      of the first two steps and runs beside them. (A ninja that took that path for its own would
#      stop at the glob step again and report work: the build would run, never skipped.)
ninja_has_work() {
    local build=$1 target=$2
    local globs=$build/CMakeFiles/VerifyGlobs.cmake
    local dry_run dry inputs input stale=""

    exec {dry_run}< <(cd "$build" && ninja -f "$(pwd -P)/build.ninja" -n "$target" 2>&1; echo "status $?")

    if [ -f "$globs" ] && ! cmake -P "$globs" > /dev/null 2>&1; then
        stale=yes
    fi

    # "ninja -t query" names the inputs a line each: the first plain, the others after "|" or "||".
    if [ -z "$stale" ] && ! inputs=$(ninja -C "$build" -t query build.ninja 2> /dev/null); then
        stale=yes
    fi

    if [ -z "$stale" ]; then
        while IFS= read -r input; do
            case $input in
                /*) ;;
                *) input=$build/$input ;;
            esac

            if [[ "$input" -nt "$build/build.ninja" ]]; then
                stale=yes
                break
            fi
        done < <(sed -n '/^  input: /,/^  outputs:/{s/^    \(|| \|| \)\{0,1\}//p}' <<< "$inputs")
    fi

    dry=$(cat <&"$dry_run")
    exec {dry_run}<&-
    [ -n "$stale" ] || [ "$dry" != $'ninja: no work to do.\nstatus 0' ]
}
