include(${CMAKE_CURRENT_LIST_DIR}/ReadLines.cmake)

# sonder_read_link_line(<record> <prefix> ROOTS <folders...> EXEMPT <files...>)
#
# Reads a link command written down by cmake/RecordLink.sh (its folder, then one argument a
# line) the way the compiler and the linker read it, and sets:
#   <prefix>_inputs    the objects, archives and shared libraries on it that lie in the ROOTS
#                      folders (ours: the system's are not), less the EXEMPT files; a library
#                      named by -l is looked for in the -L folders among the ROOTS;
#   <prefix>_scripts   the other files of ours it gives the linker (linker scripts, as inputs
#                      or by -T, and the compiler's spec files), which can make one name stand
#                      for another;
#   <prefix>_aliases   "<option>\t<names>" for each option that makes names stand for others
#                      (--defsym's expression, --wrap's function);
#   <prefix>_unread    the options whose content is not read here (a linker's @file).
# A record it cannot read in full stops the check: an argument that a list cannot carry whole, a
# -L folder or an input that is not there (the link that wrote the record found them all), as a
# record read otherwise than the linker read it would show.
function(sonder_read_link_line record prefix)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "ROOTS;EXEMPT")

    if(NOT EXISTS "${record}")
        message(FATAL_ERROR "CheckFileWrites: ${record} is not written: the program is not linked")
    endif()

    sonder_read_lines("${record}" lines)
    set(arguments "")

    foreach(line IN LISTS lines)
        sonder_line_text("${line}" argument)
        # Its own item, and only that, beside another: no ';' in it, no '\' at its end, and its
        # brackets paired.
        set(probe "${argument};next")
        list(LENGTH probe length)
        list(GET probe 0 first)

        if(NOT length EQUAL 2 OR NOT first STREQUAL argument)
            sonder_unread_link_line("${record}" "the argument \"${argument}\" would not stay one")
        endif()

        list(APPEND arguments "${argument}")
    endforeach()

    list(POP_FRONT arguments folder)
    list(POP_FRONT arguments) # the compiler

    set(exempt "")

    foreach(file IN LISTS ARG_EXEMPT)
        file(REAL_PATH "${file}" file)
        list(APPEND exempt "${file}")
    endforeach()

    # What the compiler hands the linker, in order: "-Wl,a,b" and "-Xlinker a" pass options
    # through, its own -L, -l and -T are the linker's too, its spec files can add options as a
    # script can, and an option of its own that takes a value takes the next argument.
    set(linker "")
    set(value_of "")
    set(compiler_values -o -x -Xassembler -Xpreprocessor -u -e -z -B -include -imacros -isystem
        -idirafter -iquote -I -D -U -MF -MT -MQ --param -aux-info)

    foreach(argument IN LISTS arguments)
        if(value_of STREQUAL "-Xlinker")
            list(APPEND linker "${argument}")
        elseif(value_of MATCHES "^-[LlT]$")
            list(APPEND linker "${value_of}" "${argument}")
        elseif(value_of)
        elseif(argument MATCHES "^-Wl,(.*)$")
            string(REPLACE "," ";" passed "${CMAKE_MATCH_1}")
            list(APPEND linker ${passed})
        elseif(argument MATCHES "^-(Xlinker|[LlT])$" OR argument IN_LIST compiler_values)
            set(value_of "${argument}")
            continue()
        elseif(argument MATCHES "^--?specs=(.*)$")
            list(APPEND linker "-T" "${CMAKE_MATCH_1}")
        elseif(argument MATCHES "^-[LlT]." OR NOT argument MATCHES "^-")
            list(APPEND linker "${argument}")
        endif()

        set(value_of "")
    endforeach()

    # The linker's own options, the same way: each gives a kind of thing and its name.
    set(given "")
    set(aliases "")
    set(unread "")
    set(value_of "")
    set(skipped -o -e -u -y -m -z -h -soname -rpath -rpath-link -Map --dynamic-linker
        -plugin-opt --sysroot --version-script --dynamic-list --retain-symbols-file --entry
        --undefined --trace-symbol --hash-style --output -a -A -b -c -f -F -G -P -Y)

    foreach(argument IN LISTS linker)
        if(value_of)
            if(value_of MATCHES "^(-L|--library-path)$")
                list(APPEND given "folder\t${argument}")
            elseif(value_of MATCHES "^(-l|--library)$")
                list(APPEND given "library\t${argument}")
            elseif(value_of MATCHES "^(-T|--script|-dT|--default-script)$")
                list(APPEND given "script\t${argument}")
            elseif(value_of MATCHES "defsym|wrap")
                string(REGEX REPLACE "^[^=]*=" "" names "${argument}")
                list(APPEND aliases "${value_of} ${argument}\t${names}")
            endif()

            set(value_of "")
        elseif(argument MATCHES "^(-L|--library-path=)(.+)$")
            list(APPEND given "folder\t${CMAKE_MATCH_2}")
        elseif(argument MATCHES "^(-l|--library=)(.+)$")
            list(APPEND given "library\t${CMAKE_MATCH_2}")
        elseif(argument MATCHES "^(-T|--script=|-dT|--default-script=)(.+)$")
            list(APPEND given "script\t${CMAKE_MATCH_2}")
        elseif(argument MATCHES "^--?(defsym|wrap)=(.+)$")
            string(REGEX REPLACE "^[^=]*=" "" names "${CMAKE_MATCH_2}")
            list(APPEND aliases "${argument}\t${names}")
        elseif(argument MATCHES "^@")
            list(APPEND unread "${argument}")
        elseif(argument MATCHES "^(-L|--library-path|-l|--library|-T|--script|-dT|--default-script|--?defsym|--?wrap)$"
               OR argument IN_LIST skipped)
            set(value_of "${argument}")
        elseif(NOT argument MATCHES "^-")
            list(APPEND given "file\t${argument}")
        endif()
    endforeach()

    # A library named by -l is looked for in the -L folders of ours; the system's are not ours.
    set(folders "")

    foreach(item IN LISTS given)
        if(item MATCHES "^folder\t(.*)$")
            get_filename_component(path "${CMAKE_MATCH_1}" ABSOLUTE BASE_DIR "${folder}")

            if(NOT IS_DIRECTORY "${path}")
                sonder_unread_link_line("${record}" "its library folder ${path} is not there")
            endif()

            list(APPEND folders "${path}")
        endif()
    endforeach()

    set(inputs "")
    set(scripts "")

    foreach(item IN LISTS given)
        set(paths "")

        if(item MATCHES "^(file|script)\t(.*)$")
            set(kind "${CMAKE_MATCH_1}")
            set(paths "${CMAKE_MATCH_2}")
        elseif(item MATCHES "^library\t(.*)$")
            set(kind file)
            set(library "${CMAKE_MATCH_1}")

            foreach(path IN LISTS folders)
                if(library MATCHES "^:(.*)$")
                    list(APPEND paths "${path}/${CMAKE_MATCH_1}")
                else()
                    list(APPEND paths "${path}/lib${library}.so" "${path}/lib${library}.a")
                endif()
            endforeach()
        endif()

        foreach(path IN LISTS paths)
            get_filename_component(path "${path}" ABSOLUTE BASE_DIR "${folder}")

            # Of a library named by -l, the folders may hold any of the names looked for, or none.
            if(item MATCHES "^library\t" AND NOT EXISTS "${path}")
                continue()
            elseif(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
                sonder_unread_link_line("${record}" "it gives the linker ${path}, which is no file")
            elseif(path IN_LIST inputs OR path IN_LIST scripts)
                continue()
            endif()

            file(REAL_PATH "${path}" real)
            sonder_is_ours("${real}" inside ${ARG_ROOTS})

            if(NOT inside OR real IN_LIST exempt)
                continue()
            endif()

            # The linker takes an input that is neither an object nor an archive for a script.
            file(READ "${path}" magic LIMIT 8 HEX)

            if(kind STREQUAL "script" OR NOT magic MATCHES "^(7f454c46|213c617263683e0a|213c7468696e3e0a)")
                list(APPEND scripts "${path}")
            else()
                list(APPEND inputs "${path}")
            endif()
        endforeach()
    endforeach()

    set(${prefix}_inputs "${inputs}" PARENT_SCOPE)
    set(${prefix}_scripts "${scripts}" PARENT_SCOPE)
    set(${prefix}_aliases "${aliases}" PARENT_SCOPE)
    set(${prefix}_unread "${unread}" PARENT_SCOPE)
endfunction()

# sonder_unread_link_line(<record> <why>): stops the check, which cannot read the record in full.
function(sonder_unread_link_line record why)
    message(FATAL_ERROR "CheckFileWrites: ${record} cannot be read as the linker read it: ${why}")
endfunction()

# sonder_is_ours(<path> <out> <folders...>): whether <path> lies in one of the folders.
function(sonder_is_ours path out)
    set(${out} FALSE PARENT_SCOPE)

    foreach(root IN LISTS ARGN)
        file(REAL_PATH "${root}" root)
        string(FIND "${path}/" "${root}/" at)

        if(at EQUAL 0)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()
