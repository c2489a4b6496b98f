# ccache when it is installed. Precompiled headers need the sloppiness below to be cached at all:
# the header is rebuilt (new time stamps) in every build folder, and JUCE's core uses __DATE__.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)

if(CCACHE_PROGRAM AND ENV_PROGRAM)
    set(sonder_ccache_launcher ${ENV_PROGRAM}
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
    set(CMAKE_C_COMPILER_LAUNCHER ${sonder_ccache_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${sonder_ccache_launcher})
endif()
