# What the reconfigure checks know of the generators they run under: which files CMake itself
# writes at every configure, and how a build that had nothing to do tells so.

# reconfigure_cmake_own(<out> <generator>): patterns of the paths, from the build folder, of the
# files CMake itself writes again at every configure under <generator>, whatever changed: its
# cache, its bookkeeping at the top of CMakeFiles/, the compile database and the generator's rule
# files. They are named one by one, so a file that the project's configuration writes (a generated
# source, the image list) is still seen wherever it lies. Empty for a generator not listed here.
# (A list, not one pattern: CMake's patterns hold at most nine groups.)
function(reconfigure_cmake_own out generator)
    set(own "CMakeCache\\.txt" "compile_commands\\.json" "CMakeFiles/[^/]+"
        "(.*/)?(cmake_install|CTestTestfile)\\.cmake")

    if(generator STREQUAL "Ninja")
        list(APPEND own "build\\.ninja")
    elseif(generator STREQUAL "Unix Makefiles")
        # Each folder's Makefile and progress count, and a few of each target's rule files.
        list(APPEND own "(.*/)?Makefile" "(.*/)?CMakeFiles/progress\\.marks"
            "(.*/)?CMakeFiles/[^/]+\\.dir/(cmake_clean(_target)?\\.cmake|(compiler_)?depend\\.make|progress\\.make)")
    else()
        set(${out} "" PARENT_SCOPE)
        return()
    endif()

    list(TRANSFORM own PREPEND "^(")
    list(TRANSFORM own APPEND ")$")
    set(${out} "${own}" PARENT_SCOPE)
endfunction()

# reconfigure_build_idle(<out> <generator> <build> <target>): builds <target> in <build>, which
# was built before; <out> is empty when the build had nothing to do, and otherwise says what it did.
# A dry run cannot tell: the build checks the globs of the framework's configuration at every run.
function(reconfigure_build_idle out generator build target)
    set(build_target ${CMAKE_COMMAND} --build "${build}" --target ${target})

    if(generator STREQUAL "Ninja")
        # Ninja explains each step it redoes, and says when there is none.
        execute_process(COMMAND ${build_target} -- -d explain
            OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)
        set(idle FALSE)

        if(result EQUAL 0 AND said MATCHES "no work to do")
            set(idle TRUE)
        endif()
    elseif(generator STREQUAL "Unix Makefiles")
        # Make names every target it passes ("Built target ..."), idle or not, and each rule that
        # runs prints a line of its own: a custom command its comment, a compile or a link its
        # object. Idle, it prints no other line than those names (and where it is, when nested).
        execute_process(COMMAND ${build_target}
            OUTPUT_VARIABLE said ERROR_VARIABLE said RESULT_VARIABLE result)
        string(REGEX REPLACE "\n$" "" lines "${said}")
        string(REPLACE ";" "\\;" lines "${lines}")
        string(REPLACE "\n" ";" lines "${lines}")
        set(idle TRUE)

        if(NOT result EQUAL 0)
            set(idle FALSE)
        endif()

        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^\\[ *[0-9]+%\\] Built target [^ ]+$|^g?make(\\[[0-9]+\\])?: (Entering|Leaving) directory ")
                set(idle FALSE)
            endif()
        endforeach()
    else()
        set(${out} "no check of an idle build under ${generator}" PARENT_SCOPE)
        return()
    endif()

    if(idle)
        set(${out} "" PARENT_SCOPE)
    else()
        set(${out} "built again, ${build} had work to do (${result}):\n${said}" PARENT_SCOPE)
    endif()
endfunction()
