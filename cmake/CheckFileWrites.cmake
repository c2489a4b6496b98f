# cmake -DNM=<nm> -DOBJECTS=<file listing objects> -P CheckFileWrites.cmake
#
# The program writes files through one checked write (model/settings/FileAccess.cpp): a temporary
# file beside the target, every write, the flush and the close checked, then a rename. The
# framework's and the system's other ways of writing a file check too little (a full disk leaves
# a cut or empty file), so no other object of the program may call them. The check reads the
# symbols each built object needs from elsewhere, so no spelling of a call in the source gets
# past it. Prints every such use and fails when there is one.
#
# OBJECTS names a file holding the objects, separated by ';' or new lines.

cmake_minimum_required(VERSION 3.22)

if(NOT NM OR NOT OBJECTS)
    message(FATAL_ERROR "CheckFileWrites: pass -DNM=<nm> -DOBJECTS=<file listing the objects>")
endif()

# What is matched: a symbol's demangled name with its parameters, after any "vtable for" and the
# like. C functions by their whole name; C++ ones by their qualified name anywhere before the
# parameters (a template function's name comes after its return type, and a template of ours
# made for one of these classes uses it too).
set(c_writers
    open open64 openat openat64 __open_2 __open64_2 __openat_2 __openat64_2 creat creat64
    fopen fopen64 freopen freopen64 fdopen tmpfile tmpfile64
    mkstemp mkstemp64 mkstemps mkstemps64 mkostemp mkostemp64 mkostemps mkostemps64
    rename renameat renameat2 truncate truncate64)

set(cpp_writers
    # The C++ file streams, whatever the compiler left of them outside the library.
    "std::basic_(i|o)?fstream<" "std::basic_filebuf<" "std::__basic_file<"
    "filesystem::(copy|copy_file|copy_symlink|rename|resize_file|create_hard_link|create_symlink|create_directory_symlink)\\("
    # The framework's writers.
    "juce::(FileOutputStream|PropertiesFile|ApplicationProperties|FileLogger|TemporaryFile)([^A-Za-z0-9_]|$)"
    "juce::File::(replaceWithText|replaceWithData|appendData|appendText|copyFileTo|moveFileTo|copyDirectoryTo|createOutputStream|create|replaceFileIn|createSymbolicLink)\\("
    "juce::XmlElement::writeTo\\(juce::File const&" "juce::XmlElement::writeToFile\\("
    "juce::ZipFile::(uncompressTo|uncompressEntry)\\(")

list(JOIN c_writers "|" c_writers)
list(JOIN cpp_writers "|" cpp_writers)

# An extended expression for grep, which also passes nm's line naming the object that follows.
set(symbol "^((vtable|VTT|typeinfo|typeinfo name|construction vtable) for )?((${c_writers}) [UwvV] *$|[^(]*(${cpp_writers}))")
set(header "^.*:$")

file(READ ${OBJECTS} objects)
string(REPLACE "\n" ";" objects "${objects}")
list(FILTER objects EXCLUDE REGEX "^[ \t]*$")
list(LENGTH objects count)

if(count EQUAL 0)
    message(FATAL_ERROR "CheckFileWrites: no objects listed in ${OBJECTS}")
endif()

foreach(object IN LISTS objects)
    if(NOT EXISTS ${object})
        message(FATAL_ERROR "CheckFileWrites: ${object} is not built")
    endif()
endforeach()

# One nm for all (it names each object before its symbols when given several), and grep to keep
# only the lines that matter: CMake itself would take a minute over every symbol of every object.
execute_process(COMMAND ${NM} -C --undefined-only --format=posix ${objects}
                COMMAND grep -E "${header}|${symbol}"
    OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULTS_VARIABLE results)
list(GET results 0 listed)
list(GET results 1 filtered)

if(NOT listed EQUAL 0 OR filtered GREATER 1)
    message(FATAL_ERROR "CheckFileWrites: reading the objects' symbols failed (${results}): ${errors}")
endif()

# Brackets would group list items: the text is taken line by line.
string(REPLACE "[" "<open>" found "${found}")
string(REPLACE "]" "<close>" found "${found}")
string(REPLACE ";" "<semicolon>" found "${found}")
string(REPLACE "\n" ";" found "${found}")
list(GET objects 0 current)
set(problems "")

foreach(line IN LISTS found)
    if(line MATCHES "^(.*):$")
        set(current "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(.+) [UwvV] *$")
        set(name "${CMAKE_MATCH_1}")
        string(REPLACE "<open>" "[" name "${name}")
        string(REPLACE "<close>" "]" name "${name}")
        string(REPLACE "<semicolon>" ";" name "${name}")
        string(APPEND problems "  ${current}: ${name}\n")
    endif()
endforeach()

if(problems)
    message(FATAL_ERROR "Files written past the one checked write (fileAccess::replaceFile):\n${problems}")
endif()

message(STATUS "${count} objects checked: none writes a file past the one checked write")
