# sonder_program_objects(<file> <program> [EXEMPT <targets>...] [SKIP <targets>...])
#
# Writes to <file> the objects of <program> and of every library of ours it links, directly or
# through others, found by walking the link graph: a library or folder added later is listed as
# soon as the program links it. Interface and imported targets hold no objects of ours; EXEMPT
# targets are left out, SKIP targets are left out with everything they link (the framework).
function(sonder_program_objects file program)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "EXEMPT;SKIP")
    set(pending ${program})
    set(seen ${ARG_SKIP})
    set(objects "")

    while(pending)
        list(POP_FRONT pending target)

        if(target IN_LIST seen OR NOT TARGET ${target})
            continue()
        endif()

        list(APPEND seen ${target})
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)

        if(imported)
            continue()
        endif()

        if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$"
           AND NOT target IN_LIST ARG_EXEMPT)
            list(APPEND objects "$<TARGET_OBJECTS:${target}>")
        endif()

        set(links "")

        foreach(property IN ITEMS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            if(type STREQUAL "INTERFACE_LIBRARY" AND property STREQUAL "LINK_LIBRARIES")
                continue()
            endif()

            get_target_property(linked ${target} ${property})

            if(linked)
                list(APPEND links ${linked})
            endif()
        endforeach()

        foreach(link IN LISTS links)
            # A static library's private links are kept as $<LINK_ONLY:...>.
            string(REGEX REPLACE "^\\$<LINK_ONLY:([^<>$]+)>$" "\\1" link "${link}")

            if(NOT link MATCHES "[$<>]" AND NOT link MATCHES "::")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()

    list(JOIN objects "\n" content)
    file(GENERATE OUTPUT ${file} CONTENT "${content}\n")
endfunction()
