# cmake -DSOURCE_DIR=<repository> -P CheckFileWrites.cmake
#
# The program writes files through one checked write (model/settings/FileAccess.cpp): a temporary
# file beside the target, every write, the flush and the close checked, then a rename. The
# framework's own ways of writing a file check too little (a full disk leaves a cut or empty
# file), so no other file of the program may use them. Prints every such use and fails when
# there is one. The build-time image generator writes into the build folder and is not checked.

cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckFileWrites: pass -DSOURCE_DIR=<repository>")
endif()

set(folders model link resources controls views setup effects app)
set(checked_write model/settings/FileAccess.cpp)
set(build_tools "^resources/generator/")

# The framework's file writers, C and C++ streams, and opening a descriptor for writing.
set(writers "replaceWithText|replaceWithData|appendData|[.>]appendText[ \t]*\\(|FileOutputStream|(^|[^A-Za-z])TemporaryFile([^s]|$)"
            "|createOutputStream|overwriteTargetFileWithTemporary|copyFileTo|moveFileTo|fopen|ofstream|fstream"
            "|O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")
string(JOIN "" writers ${writers})

set(problems "")

foreach(folder IN LISTS folders)
    file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.inc)

    foreach(file IN LISTS files)
        if(file IN_LIST checked_write OR file MATCHES "${build_tools}")
            continue()
        endif()

        file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "${writers}")

        foreach(line IN LISTS lines)
            # Comments may name them.
            if(NOT line MATCHES "^[ \t]*(//|/?\\*)")
                string(STRIP "${line}" line)
                string(APPEND problems "  ${file}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "Files written past the one checked write (fileAccess::replaceFile):\n${problems}")
endif()
