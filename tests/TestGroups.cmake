# Run by ctest before it runs anything (a test include file): lists the test program's tests and
# adds one ctest test for each group of up to GROUP_SIZE tests of a suite, run in one process.
# Starting the checked program costs about a second of CPU (the sanitizers' set-up and, at exit,
# the leak check), so the suite starts it a few hundred times instead of once per test. Suites
# whose objects build a top-level window end in "WindowTest" and run without leak detection; the
# X libraries a window loads leave allocations that no suppression can match.
#
# A process whose tests were skipped, and none failed, ends with SKIPPED_STATUS, which ctest shows
# as skipped (a skip beside a failure shows the failure).
#
# Expects PROGRAM, WORKING_DIR, GROUP_SIZE, SKIPPED_STATUS and EXCLUDE (a regular expression of
# suites that run elsewhere).

execute_process(COMMAND ${PROGRAM} --gtest_list_tests
    WORKING_DIRECTORY ${WORKING_DIR}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listed
    TIMEOUT 60)

if(NOT listed EQUAL 0)
    add_test(sonder_tests.listing ${PROGRAM} --gtest_list_tests)
    return()
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(names "")

# Adds the tests gathered for the current suite, GROUP_SIZE to a process.
macro(sonder_flush_suite)
    if(NOT suite STREQUAL "" AND NOT suite MATCHES "${EXCLUDE}")
        if(suite MATCHES "WindowTest$")
            set(leaks 0)
        else()
            set(leaks 1)
        endif()

        list(LENGTH names count)
        set(first 0)
        set(group 1)

        while(first LESS count)
            set(filter "")
            set(index ${first})
            math(EXPR end "${first} + ${GROUP_SIZE}")

            while(index LESS end AND index LESS count)
                list(GET names ${index} name)
                string(APPEND filter "${suite}.${name}:")
                math(EXPR index "${index} + 1")
            endwhile()

            set(test_name "${suite}.${group}")
            add_test(${test_name} ${PROGRAM} --gtest_filter=${filter} --skipped-status=${SKIPPED_STATUS})
            set_tests_properties(${test_name} PROPERTIES
                WORKING_DIRECTORY ${WORKING_DIR}
                ENVIRONMENT "ASAN_OPTIONS=detect_leaks=${leaks}"
                SKIP_RETURN_CODE ${SKIPPED_STATUS})
            set(first ${index})
            math(EXPR group "${group} + 1")
        endwhile()
    endif()
endmacro()

foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
        set(next_suite ${CMAKE_MATCH_1})
        sonder_flush_suite()
        set(suite ${next_suite})
        set(names "")
    elseif(line MATCHES "^  ([^ ]+)")
        list(APPEND names ${CMAKE_MATCH_1})
    endif()
endforeach()

sonder_flush_suite()
