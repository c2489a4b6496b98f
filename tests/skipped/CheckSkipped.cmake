# cmake -DPROGRAM=<skip cases> -DGROUPS=<TestGroups.cmake> -DSKIPPED_STATUS=<n>
#       -DSUMMARY=<tools/skipped-tests.sh> -DWORK_DIR=<folder> -P CheckSkipped.cmake
#
# Runs ctest over the skip cases (SkipCases.cpp) grouped as the suite's tests are
# (tests/TestGroups.cmake), then the run summary's count over ctest's log: a process that skipped
# tests and failed none shows as skipped, whether or not others passed beside them; one with a
# failure beside a skip shows as failed; and the summary names every skipped test, with its reason.

cmake_minimum_required(VERSION 3.22)

string(RANDOM LENGTH 12 run)
set(dir "${WORK_DIR}/skipped-${run}")
file(MAKE_DIRECTORY "${dir}")
file(WRITE "${dir}/CTestTestfile.cmake" "set(PROGRAM [==[${PROGRAM}]==])
set(WORKING_DIR [==[${dir}]==])
set(GROUP_SIZE 8)
set(SKIPPED_STATUS ${SKIPPED_STATUS})
set(EXCLUDE \"^$\")
include([==[${GROUPS}]==])
")

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir "${dir}"
    OUTPUT_VARIABLE said ERROR_VARIABLE errors)
execute_process(COMMAND sh ${SUMMARY} suite "${dir}/Testing/Temporary/LastTest.log"
    OUTPUT_VARIABLE summary ERROR_VARIABLE summary_errors)
file(REMOVE_RECURSE "${dir}")

# Each process, and what ctest must call it.
set(expected SkipsAlone.1 Skipped SkipsBesidePass.1 Skipped SkipsBesideFailure.1 Failed Passes.1 Passed)
set(failures "")

while(expected)
    list(POP_FRONT expected test status)

    if(NOT said MATCHES "Test +#[0-9]+: ${test} [ .]*(\\*\\*\\*)?([A-Za-z]+)")
        string(APPEND failures "  ctest ran no ${test}\n")
    elseif(NOT CMAKE_MATCH_2 STREQUAL status)
        string(APPEND failures "  ctest calls ${test} ${CMAKE_MATCH_2}, not ${status}\n")
    endif()
endwhile()

set(listed "suite: 3 tests skipped:\n"
    "  skipped alone\n    SkipsAlone.Skips\n"
    "  skipped beside a pass\n    SkipsBesidePass.Skips\n"
    "  skipped beside a failure\n    SkipsBesideFailure.Skips\n")
string(CONCAT listed ${listed})

if(NOT summary STREQUAL listed)
    string(APPEND failures "  the summary says\n${summary}${summary_errors}  and not\n${listed}")
endif()

message(STATUS "ctest said:\n${said}\nthe summary:\n${summary}")
if(failures)
    message(FATAL_ERROR "Skipped tests:\n${failures}ctest said:\n${said}${errors}")
endif()
