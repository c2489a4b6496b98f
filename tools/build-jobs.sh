# Sourced by the build scripts. The machines are shared: builds run at most 4 jobs unless JOBS
# or CMAKE_BUILD_PARALLEL_LEVEL asks for another number, and never more than there are cores.
build_jobs() {
    local wanted=${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-4}}
    local cores
    cores=$(nproc)
    echo $(( wanted < cores ? wanted : cores ))
}
