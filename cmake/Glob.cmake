# sonder_glob(<out> <folder> <pattern>... [RECURSE] [RELATIVE] [CONFIGURE_DEPENDS])
# The files (and, without RECURSE, folders) below <folder> whose path from it matches one of the
# patterns, found as file(GLOB) or file(GLOB_RECURSE) finds them; with RELATIVE as paths from
# <folder>.
#
# file(GLOB) reads its whole expression as a pattern, the folder's path as well, even where the
# expression is relative (it is taken from the current folder then): a folder named "[draft]" would
# be a class of five letters and match nothing. The folder goes in with each character a pattern
# reads bracketed, so that it matches itself only.
function(sonder_glob out folder)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "RECURSE;RELATIVE;CONFIGURE_DEPENDS" "" "")
    sonder_glob_literal("${folder}" literal)
    set(command GLOB)
    set(options "")
    set(expressions "")

    if(ARG_RECURSE)
        set(command GLOB_RECURSE)
    endif()

    if(ARG_RELATIVE)
        list(APPEND options RELATIVE "${folder}")
    endif()

    if(ARG_CONFIGURE_DEPENDS)
        list(APPEND options CONFIGURE_DEPENDS)
    endif()

    foreach(pattern IN LISTS ARG_UNPARSED_ARGUMENTS)
        list(APPEND expressions "${literal}/${pattern}")
    endforeach()

    file(${command} found ${options} ${expressions})
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# sonder_glob_literal(<text> <out>): a pattern that matches the text and nothing else.
function(sonder_glob_literal text out)
    string(REGEX REPLACE "([][*?])" "[\\1]" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
