# sonder_read_lines(<file> <out> [REGEX <regex>]): the file's lines as a list, one item a line;
# with REGEX only the lines it matches (each matched as it stands in the file). sonder_line_text
# gives an item back as its line, every byte as it is.
#
# file(STRINGS) takes any byte above 127 for the end of a line, so a path spelt in UTF-8 ("Bühne",
# "Música") comes back in two pieces. Here a line ends at its newline only; a carriage return
# before it goes, and the newline that ends the last line makes no empty line after it.
#
# A list cannot hold every line as it is: a '[' holds the items after it together up to a ']', a
# ';' splits an item, and a '\' before the ';' between two items joins them. In an item these
# stand in for them, and for the '<' that begins a stand-in, so that a line holding one is still
# given back whole.
function(sonder_read_lines file out)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "REGEX" "")
    file(READ "${file}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REGEX REPLACE "\n$" "" text "${text}")
    sonder_split_lines("${text}" lines)

    if(DEFINED ARG_REGEX)
        set(kept "")
        set(separator "")

        foreach(line IN LISTS lines)
            sonder_line_text("${line}" exact)

            if(exact MATCHES "${ARG_REGEX}")
                string(APPEND kept "${separator}${line}")
                set(separator ";")
            endif()
        endforeach()

        set(lines "${kept}")
    endif()

    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# sonder_split_lines(<text> <out>): the text's lines, split at each newline, as sonder_read_lines
# gives them.
function(sonder_split_lines text out)
    string(REPLACE "<" "<sonder-less>" text "${text}")
    string(REPLACE "[" "<sonder-open>" text "${text}")
    string(REPLACE "]" "<sonder-close>" text "${text}")
    string(REPLACE "\\" "<sonder-backslash>" text "${text}")
    string(REPLACE ";" "<sonder-semicolon>" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# sonder_line_text(<item> <out>): the line an item of sonder_read_lines stands for.
function(sonder_line_text item out)
    string(REPLACE "<sonder-semicolon>" ";" item "${item}")
    string(REPLACE "<sonder-backslash>" "\\" item "${item}")
    string(REPLACE "<sonder-close>" "]" item "${item}")
    string(REPLACE "<sonder-open>" "[" item "${item}")
    string(REPLACE "<sonder-less>" "<" item "${item}")
    set(${out} "${item}" PARENT_SCOPE)
endfunction()
