# sonder_read_lines(<file> <out> [REGEX <regex>]): the file's lines as a list, every byte kept as
# it is; with REGEX only the lines it matches.
#
# file(STRINGS) takes any byte above 127 for the end of a line, so a path spelt in UTF-8 ("Bühne",
# "Música") comes back in two pieces. Here a line ends at its newline only; a carriage return
# before it goes, a ';' in a line is escaped so it stays in its line (as file(STRINGS) has it),
# and the newline that ends the last line makes no empty line after it.
function(sonder_read_lines file out)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "REGEX" "")
    file(READ "${file}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")

    # A list holds its items from a '[' to the ']' after it together, and a '\' at the end of a
    # line would escape the ';' after it: they stand aside while REGEX picks the lines, so each
    # line is matched alone (a REGEX sees them in these stand-ins' spelling).
    string(REPLACE "\\" "<sonder-backslash>" text "${text}")
    string(REPLACE "[" "<sonder-open>" text "${text}")
    string(REPLACE "]" "<sonder-close>" text "${text}")
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" text "${text}")

    # (list(FILTER) would drop the escapes of the lines' own ';'.)
    if(DEFINED ARG_REGEX)
        set(lines "${text}")
        set(text "")
        set(separator "")

        foreach(line IN LISTS lines)
            if(line MATCHES "${ARG_REGEX}")
                string(REPLACE ";" "\\;" line "${line}")
                string(APPEND text "${separator}${line}")
                set(separator ";")
            endif()
        endforeach()
    endif()

    string(REPLACE "<sonder-close>" "]" text "${text}")
    string(REPLACE "<sonder-open>" "[" text "${text}")
    string(REPLACE "<sonder-backslash>" "\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
