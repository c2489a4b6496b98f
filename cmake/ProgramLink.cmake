# sonder_record_link(<program> <description> [EXEMPT <targets>...])
#
# Every link of <program> writes down its command line beside the program (cmake/RecordLink.sh
# runs the link), and <description> tells the file-write check where that record lies, which
# files on it are exempt (the EXEMPT targets' own) and which folders hold files of ours: the
# check reads the objects and libraries the linker was given, however the build named them.
function(sonder_record_link program description)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "EXEMPT")
    set(record "$<TARGET_FILE:${program}>.link-line")
    set(launcher sh ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RecordLink.sh)
    set_target_properties(${program} PROPERTIES C_LINKER_LAUNCHER "${launcher}" CXX_LINKER_LAUNCHER "${launcher}")
    # A changed recorder records anew.
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RecordLink.sh
                 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LinkArguments.awk ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/OutputOption.sh)

    set(exempt "")

    foreach(target IN LISTS ARG_EXEMPT)
        list(APPEND exempt "$<TARGET_FILE:${target}>")
    endforeach()

    file(GENERATE OUTPUT ${description} CONTENT
"# Generated: what the file-write check needs to know of ${program}.
set(PROGRAM_FILE [==[$<TARGET_FILE:${program}>]==])
set(LINK_RECORD [==[${record}]==])
set(EXEMPT [==[${exempt}]==])
set(ROOTS [==[${PROJECT_SOURCE_DIR};${PROJECT_BINARY_DIR}]==])
")
endfunction()
