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

# The stand-ins, one table: each character a list cannot hold as it is, by its code, and the name
# in its stand-in "<sonder-name>". "<" comes first: the lines are made with the table walked
# forwards, so the "<" of a stand-in is never taken for one of the line's, and given back with it
# walked backwards.
function(sonder_line_stand_ins out)
    set(${out} "60 less" "91 open" "93 close" "92 backslash" "59 semicolon" PARENT_SCOPE)
endfunction()

# sonder_replace_stand_ins(<text> <out> FORWARDS|BACKWARDS): the text with every character of the
# table made its stand-in (FORWARDS), or every stand-in made its character again (BACKWARDS).
function(sonder_replace_stand_ins text out direction)
    sonder_line_stand_ins(table)

    if(direction STREQUAL "BACKWARDS")
        list(REVERSE table)
    endif()

    foreach(row IN LISTS table)
        string(REPLACE " " ";" row "${row}")
        list(GET row 0 code)
        list(GET row 1 name)
        string(ASCII ${code} character)

        if(direction STREQUAL "BACKWARDS")
            string(REPLACE "<sonder-${name}>" "${character}" text "${text}")
        else()
            string(REPLACE "${character}" "<sonder-${name}>" text "${text}")
        endif()
    endforeach()

    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# sonder_split_lines(<text> <out>): the text's lines, split at each newline, as sonder_read_lines
# gives them.
function(sonder_split_lines text out)
    sonder_replace_stand_ins("${text}" text FORWARDS)
    string(REPLACE "\n" ";" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# sonder_line_text(<item> <out>): the line an item of sonder_read_lines stands for.
function(sonder_line_text item out)
    sonder_replace_stand_ins("${item}" item BACKWARDS)
    set(${out} "${item}" PARENT_SCOPE)
endfunction()
