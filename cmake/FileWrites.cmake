# What the file-write check refuses, and how it finds and names each use (included by
# CheckFileWrites.cmake and by the tests of it).
#
# The program writes files through one checked write (model/fileaccess/FileAccess.cpp): a temporary
# file beside the target, every write, the flush and the close checked, then a rename. The
# framework's and the system's other ways of writing a file check too little (a full disk leaves
# a cut or empty file), so no other object of the program may call them, nor anything that could
# reach them unseen: the raw system call, a symbol looked up by name, a shell or another program.
# Deleting a file and changing who may read or write it destroy or open a user's file as surely
# as a write: only the file-access library does either (removing the folders it made itself).
# Making a folder is left to all: it writes no byte, and replaces or shortens nothing. So are a
# file's times: they destroy nothing and open it to nobody.
# The check reads the symbols each built object needs from elsewhere, so no spelling of a call in
# the source gets past it.

include(${CMAKE_CURRENT_LIST_DIR}/Glob.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ReadLines.cmake)

# C functions, matched by their whole name (a regular expression each). This C library's
# exports (glibc 2.36, with its private aliases) that open a file for writing, create one or
# run a program, and the ways around the names: the raw system call and the symbol lookups.
set(sonder_refused_c_names
    # Opening and creating files.
    open open64 openat openat64 __open __open64 __open_2 __open64_2 __openat_2 __openat64_2
    __open_nocancel __open64_nocancel open_by_handle_at creat creat64
    fopen fopen64 freopen freopen64 fdopen _IO_fopen _IO_file_fopen _IO_file_open _IO_fdopen
    _IO_file_attach setmntent __setmntent tmpfile tmpfile64
    mkstemp mkstemp64 mkstemps mkstemps64 mkostemp mkostemp64 mkostemps mkostemps64
    rename renameat renameat2 truncate truncate64
    link linkat symlink symlinkat mkfifo mkfifoat mknod mknodat __xmknod __xmknodat
    shm_open sem_open mq_open __mq_open_2
    # Deleting files and folders, and changing a file's mode, owner or access list.
    unlink unlinkat remove rmdir chmod fchmod fchmodat lchmod chown fchown lchown fchownat
    setxattr lsetxattr fsetxattr removexattr lremovexattr fremovexattr
    acl_set_file acl_set_fd acl_delete_def_file
    # The access-list and attribute libraries' helpers that copy or set them onto a file.
    perm_copy_fd perm_copy_file attr_copy_fd attr_copy_file attr_set attr_setf attr_remove attr_removef
    # Writing the system's own files (login records, the trace and accounting files).
    utmpname utmpxname pututline pututxline updwtmp updwtmpx logwtmp login logout
    mtrace acct lckpwdf
    # Shells and other programs, here or on another host.
    system __libc_system popen _IO_popen _IO_proc_open wordexp
    "exec(l|le|lp|v|ve|vp|vpe|veat)" fexecve "posix_spawn[a-z_]*" rexec rexec_af rcmd rcmd_af
    # The raw system call, and what finds a function by its name or the loaded libraries' tables.
    syscall dlopen dlmopen dlsym dlvsym dlinfo dladdr dladdr1 dl_iterate_phdr
    _dl_find_object _dl_find_dso_for_object _r_debug _rtld_global _rtld_global_ro)

# C++ names, matched by their qualified name anywhere before the parameters (a template
# function's name comes after its return type, and a template of ours made for one of these
# classes uses it too).
set(sonder_refused_cpp_patterns
    # The C++ file streams, whatever the compiler left of them outside the library.
    "std::basic_(i|o)?fstream<" "std::basic_filebuf<" "std::__basic_file<"
    # The standard library's file system, and its older one (in an inline namespace "v1"), as
    # either compiler names them.
    "filesystem::((v1|__cxx11)::)*(copy|copy_file|copy_symlink|rename|resize_file|create_hard_link|create_symlink|create_directory_symlink|remove|remove_all|permissions)\\("
    # The framework's writers. A mapped file's mode and a performance counter's log file are
    # arguments, which no symbol shows: the classes are refused whole.
    "juce::(FileOutputStream|PropertiesFile|ApplicationProperties|FileLogger|TemporaryFile|MemoryMappedFile|InterProcessLock|NamedPipe|PerformanceCounter)([^A-Za-z0-9_]|$)"
    "juce::File::(replaceWithText|replaceWithData|appendData|appendText|copyFileTo|moveFileTo|moveToTrash|copyDirectoryTo|createOutputStream|create|replaceFileIn|createSymbolicLink|deleteFile|deleteRecursively|setReadOnly|setExecutePermission)\\("
    "juce::XmlElement::writeTo\\(juce::File const&" "juce::XmlElement::writeToFile\\("
    "juce::ZipFile::(uncompressTo|uncompressEntry)\\("
    # A URL naming a file opens it for writing in place (what is written to the stream, a
    # picture's encoding say, reaches the file unchecked), as a document of the framework's does.
    "juce::URL::(downloadToFile|createOutputStream)\\(" "juce::URL::DownloadTask([^A-Za-z0-9_]|$)"
    "juce::AndroidDocument([^A-Za-z0-9_]|$)"
    "juce::InterprocessConnection::(createPipe|connectToPipe)\\("
    # The framework's ways to other programs and to functions found by name.
    "juce::(ChildProcess|ChildProcessCoordinator|ChildProcessWorker|DynamicLibrary)([^A-Za-z0-9_]|$)"
    "juce::File::(startAsProcess|revealToUser)\\(" "juce::Process::openDocument\\("
    "juce::URL::launchInDefaultBrowser\\("
    # The file-access library's own names: those below (sonder_file_access_open_names) pass.
    "fileAccess::")

# The names of the file-access library that the rest of the program uses: its reads, the checked
# write, the sweep of a killed save's temporary files, the setting aside of a file that cannot be
# read and the folder it removes again. The rest
# of it (the temporary file, what it keeps around a file, the system calls a test replaces) would
# write, rename or delete a file past the checks, and is refused outside it like any other way.
set(sonder_file_access_open_names textFileSizeLimit ReadOutcome ReadResult OpenedFile openRegularFile
    readRegularFile replaceFile removeStaleTemporaryFiles temporaryFileName setAside ScratchFolder)

list(JOIN sonder_refused_c_names "|" sonder_c_names)
list(JOIN sonder_refused_cpp_patterns "|" sonder_cpp_patterns)
list(JOIN sonder_file_access_open_names "|" sonder_open_names)

# An extended expression for grep over nm's POSIX lines ("<name> <type> ...", with a tab and the
# place of the use after them under -l), which also passes nm's lines naming the object that
# follows. A C name may carry a symbol version ("fopen@GLIBC_2.2.5"), or the prefix a linker's
# --wrap gives the wrapped function its real name under.
set(sonder_refused_symbol "^((vtable|VTT|typeinfo|typeinfo name|construction vtable) for )?((__real_)?(${sonder_c_names})(@[^ ]*)? [UwvV] *(\t.*)?$|[^(]*(${sonder_cpp_patterns}))")
set(sonder_nm_header "^.*:$")
set(sonder_open_name "fileAccess::(${sonder_open_names})([^A-Za-z0-9_]|$)")

# sonder_open_lines(<lines> <out>): those of the lines that sonder_refused_symbol passed which it
# passes no more once the file-access library's open names in them are set aside. A refused name
# beside an open one (a template of both) stays refused. The C++ patterns are tried one at a time
# (CMake's expressions take too few groups for all at once); a C name is matched whole, and none
# holds "fileAccess::".
function(sonder_open_lines lines out)
    set(open "")

    foreach(line IN LISTS lines)
        if(NOT line MATCHES "fileAccess::")
            continue()
        endif()

        string(REGEX REPLACE "${sonder_open_name}" "open::\\1\\2" without "${line}")
        set(refused FALSE)

        foreach(pattern IN LISTS sonder_refused_cpp_patterns)
            if(without MATCHES "^[^(]*(${pattern})")
                set(refused TRUE)
                break()
            endif()
        endforeach()

        if(NOT refused)
            list(APPEND open "${line}")
        endif()
    endforeach()

    set(${out} "${open}" PARENT_SCOPE)
endfunction()

# sonder_refused_uses(<out> <first-key> <nm command...>)
# Runs nm through the refused-symbol filter and sets <out> to one "<key>\t<symbol>\t<place>" per
# refused use (place: nm -l's file:line, when asked for and known), and <out>_objects to the
# number of objects read. The key names the object: "<file>" or "<archive>[<member>]" as nm's
# headers give them, <first-key> where nm names none (a single object alone), and a member named
# twice in one archive gets "#<n>" for its n-th time; all in the stand-ins of sonder_split_lines.
function(sonder_refused_uses out first_key)
    execute_process(COMMAND ${ARGN} COMMAND grep -E "${sonder_nm_header}|${sonder_refused_symbol}"
        OUTPUT_VARIABLE found ERROR_VARIABLE errors RESULTS_VARIABLE results)
    list(GET results 0 listed)
    list(GET results 1 filtered)

    if(NOT listed EQUAL 0 OR filtered GREATER 1)
        message(FATAL_ERROR "CheckFileWrites: reading the objects' symbols failed (${results}): ${errors}")
    endif()

    sonder_split_lines("${found}" lines)
    sonder_open_lines("${lines}" open)
    sonder_split_lines("${first_key}" key)
    set(objects 0)
    set(uses "")

    foreach(line IN LISTS lines)
        if(line MATCHES "^(.*):$")
            set(key "${CMAKE_MATCH_1}")
            string(MD5 hash "${key}")

            if(DEFINED times_${hash})
                math(EXPR times_${hash} "${times_${hash}} + 1")
                string(APPEND key "#${times_${hash}}")
            else()
                set(times_${hash} 1)
            endif()

            math(EXPR objects "${objects} + 1")
        elseif(line IN_LIST open)
        elseif(line MATCHES "^(.+) [UwvV] *(\t(.*))?$")
            list(APPEND uses "${key}\t${CMAKE_MATCH_1}\t${CMAKE_MATCH_3}")
        endif()
    endforeach()

    if(objects EQUAL 0)
        set(objects 1)
    endif()

    set(${out} "${uses}" PARENT_SCOPE)
    set(${out}_objects ${objects} PARENT_SCOPE)
endfunction()

# sonder_relative_path(<path> <out> <folders...>): <path> below the first of the folders that
# holds it, or as it is.
function(sonder_relative_path path out)
    foreach(folder IN LISTS ARGN)
        string(FIND "${path}" "${folder}/" at)

        if(at EQUAL 0)
            file(RELATIVE_PATH path "${folder}" "${path}")
            break()
        endif()
    endforeach()

    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# sonder_unit_sources(<key> <out> SOURCE_DIR <folder> BINARY_DIR <folder>)
# The sources an object was compiled from, below the source folder: those a batch file of
# cmake/Unity.cmake includes, or its one source. Found from CMake's naming of objects
# ("<folder>/CMakeFiles/<target>.dir/<source>.o", an archive's member by its name below the
# archive's folder); empty when the object is not one CMake built here.
function(sonder_unit_sources key out)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "SOURCE_DIR;BINARY_DIR" "")
    set(${out} "" PARENT_SCOPE)
    sonder_line_text("${key}" object)

    if(key MATCHES "^(.*)<sonder-open>(.*)<sonder-close>(#[0-9]+)?$")
        sonder_line_text("${CMAKE_MATCH_1}" archive)
        sonder_line_text("${CMAKE_MATCH_2}" member)
        get_filename_component(folder "${archive}" DIRECTORY)
        get_filename_component(library "${archive}" NAME_WE)
        string(REGEX REPLACE "^lib" "" library "${library}")
        sonder_glob_literal("${member}" member)
        sonder_glob(candidates "${folder}/CMakeFiles" "${member}" RECURSE)
        set(object "")

        foreach(candidate IN LISTS candidates)
            string(FIND "${candidate}" "/CMakeFiles/${library}.dir/" at)

            if(at GREATER_EQUAL 0 OR NOT object)
                set(object "${candidate}")
            endif()
        endforeach()
    endif()

    if(NOT object MATCHES "^(.*)/CMakeFiles/[^/]+\\.dir/(\\./)?(.*)\\.o$")
        return()
    endif()

    set(folder "${CMAKE_MATCH_1}")
    set(source "${folder}/${CMAKE_MATCH_3}")

    if(NOT EXISTS "${source}" AND ARG_BINARY_DIR)
        file(RELATIVE_PATH below "${ARG_BINARY_DIR}" "${folder}")
        set(source "${ARG_SOURCE_DIR}/${below}/${CMAKE_MATCH_3}")
    endif()

    if(NOT EXISTS "${source}")
        return()
    endif()

    # A batch file includes its sources by their path from the source folder.
    sonder_read_lines("${source}" includes REGEX "^#include \"[^\"]+\\.(cpp|cc|cxx|c)\"$")
    set(sources "")

    foreach(include IN LISTS includes)
        sonder_line_text("${include}" include)
        string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" include "${include}")
        list(APPEND sources "${include}")
    endforeach()

    if(NOT sources)
        sonder_relative_path("${source}" source "${ARG_SOURCE_DIR}")
        set(sources "${source}")
    endif()

    set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# sonder_name_uses(<uses> <out> NM <nm> FILES <files...> SOURCE_DIR <folder> BINARY_DIR <folder>)
# Turns refused uses ("<key>\t<symbol>\t") of the given files into "<key>\t  <where>: <symbol>"
# (in the stand-ins of sonder_split_lines), <where> being the source and line of the use. nm -l finds them from the
# line tables (the checked build has them), only in the files with a refused use. The object,
# and the sources of its unit, stand in where there is no line (a build without debug data) or
# where the line lies outside the unit's sources (a header's inline function).
function(sonder_name_uses uses out)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "NM;SOURCE_DIR;BINARY_DIR" "FILES")
    set(lines "")

    if(NOT uses)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()

    # The files a refused use lies in, in the order nm was given them.
    set(files "")

    foreach(file IN LISTS ARG_FILES)
        sonder_split_lines("${file}" escaped)

        foreach(use IN LISTS uses)
            string(FIND "${use}" "${escaped}\t" at_object)
            string(FIND "${use}" "${escaped}<sonder-open>" at_member)

            if(at_object EQUAL 0 OR at_member EQUAL 0)
                list(APPEND files "${file}")
                break()
            endif()
        endforeach()
    endforeach()

    list(GET files 0 first)
    sonder_refused_uses(placed "${first}" ${ARG_NM} -l -C --undefined-only --format=posix ${files})
    set(named_keys "")

    foreach(use IN LISTS uses)
        string(REPLACE "\t" ";" fields "${use}")
        list(GET fields 0 key)
        list(GET fields 1 symbol)
        set(place "")

        foreach(candidate IN LISTS placed)
            string(REPLACE "\t" ";" candidate_fields "${candidate}")
            list(GET candidate_fields 0 candidate_key)
            list(GET candidate_fields 1 candidate_symbol)

            if(candidate_key STREQUAL key AND candidate_symbol STREQUAL symbol)
                list(GET candidate_fields 2 place)
                break()
            endif()
        endforeach()

        # Once for each object, which may have several uses.
        string(MD5 hash "${key}")

        if(NOT DEFINED sources_${hash})
            sonder_unit_sources("${key}" sources_${hash} SOURCE_DIR "${ARG_SOURCE_DIR}" BINARY_DIR "${ARG_BINARY_DIR}")
        endif()

        set(sources "${sources_${hash}}")
        set(where "")

        # Without line tables nm names the unit's file at line 0, which says nothing more.
        if(NOT place MATCHES "^(.*):([1-9][0-9]*)$")
            set(place "")
        else()
            set(line "${CMAKE_MATCH_2}")
            sonder_line_text("${CMAKE_MATCH_1}" path)
            # A cached object keeps the folders of the build it was first compiled in.
            cmake_path(SET path NORMALIZE "${path}")

            foreach(source IN LISTS sources)
                string(LENGTH "/${source}" length)
                string(LENGTH "${path}" path_length)

                if(path_length GREATER_EQUAL length)
                    math(EXPR from "${path_length} - ${length}")
                    string(SUBSTRING "${path}" ${from} -1 tail)

                    if(tail STREQUAL "/${source}")
                        set(where "${source}:${line}")
                        break()
                    endif()
                endif()
            endforeach()

            sonder_relative_path("${path}" path "${ARG_SOURCE_DIR}")
            set(place "${path}:${line}")
        endif()

        list(LENGTH sources count)

        if(where)
        elseif(count EQUAL 0 AND place)
            set(where "${place}")
        else()
            sonder_line_text("${key}" object)
            sonder_relative_path("${object}" where "${ARG_SOURCE_DIR}")

            if(count EQUAL 1)
                set(where "${sources}")
            elseif(count GREATER 1)
                list(JOIN sources ", " joined)
                string(APPEND where " (one unit of ${joined})")
            endif()

            if(place)
                string(APPEND where " (at ${place})")
            endif()
        endif()

        sonder_split_lines("${where}" where)
        list(APPEND lines "${key}\t  ${where}: ${symbol}")
    endforeach()

    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
