# Warnings for our own code only: JUCE's recommended set for the compiler plus ours. The checked
# configuration (Debug with sanitizers) turns them into errors, so our code stays free of them;
# the extra checks ask the same of their clang, fuzz and race-check builds.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND SONDER_SANITIZE)
    set(sonder_werror_default ON)
else()
    set(sonder_werror_default OFF)
endif()

option(SONDER_WERROR "Treat warnings in our own code as errors" ${sonder_werror_default})

add_library(sonder_warnings INTERFACE)
target_compile_options(sonder_warnings INTERFACE
    $<TARGET_PROPERTY:juce::juce_recommended_warning_flags,INTERFACE_COMPILE_OPTIONS>
    -Wall -Wextra -Wshadow -Wno-missing-field-initializers
    $<$<BOOL:${SONDER_WERROR}>:-Werror>)
