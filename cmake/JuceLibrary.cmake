# Compiles the JUCE modules once into one static library. JUCE's module targets must be linked
# PRIVATE, so their definitions and include folders are re-exported by hand for our targets.
set(SONDER_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra)

add_library(sonder_juce STATIC)

foreach(module IN LISTS SONDER_JUCE_MODULES)
    target_link_libraries(sonder_juce PRIVATE juce::${module})
    target_compile_definitions(sonder_juce INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    target_include_directories(sonder_juce INTERFACE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()

# The one place that holds the JUCE settings.
target_compile_definitions(sonder_juce PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_APPLICATION_NAME_STRING="Sonder-Edit"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")

target_link_libraries(sonder_juce
    PRIVATE juce::juce_recommended_config_flags
    PUBLIC juce::pkgconfig_JUCE_IMG_LINUX_DEPS Threads::Threads ${CMAKE_DL_LIBS})

# JUCE's own sources are not ours to warn about.
target_compile_options(sonder_juce PRIVATE -w)
