# ccache when it is installed. Precompiled headers need the sloppiness below to be cached at all:
# the header is rebuilt (new time stamps) in every build folder, and JUCE's core uses __DATE__.
# Paths are hashed relative to the source folder and the working folder is left out of the hash,
# so a clone in another folder (CI's) hits what the work tree built; cmake/CompileLauncher.sh keeps
# a rebuilt precompiled header's key free of the header it replaces. The three build kinds
# (checked, race checks, fuzz) together need more than the default 5 GB.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)

if(CCACHE_PROGRAM AND ENV_PROGRAM)
    set(sonder_ccache_launcher ${ENV_PROGRAM}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
        CCACHE_NOHASHDIR=1
        CCACHE_MAXSIZE=20G
        sh ${PROJECT_SOURCE_DIR}/cmake/CompileLauncher.sh
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${sonder_ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${sonder_ccache_launcher})
endif()
