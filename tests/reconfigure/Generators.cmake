# What the reconfigure checks know of the generators they run under: which files CMake itself
# writes at every configure.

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
