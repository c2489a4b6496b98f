# Compiles JUCE once, into two static libraries: sonder_juce_core (juce_core, juce_events), all
# that the model needs, and sonder_juce_gui (data structures, graphics, GUI basics and extras) on
# top of it. JUCE's module targets must be linked PRIVATE, so their definitions and include
# folders are re-exported by hand; the folders as SYSTEM ones, so that warnings and -Werror
# apply to our own code only.

function(sonder_reexport_juce_modules target)
    foreach(module IN LISTS ARGN)
        target_compile_definitions(${target} INTERFACE
            $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
        target_include_directories(${target} SYSTEM INTERFACE
            $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
endfunction()

add_library(sonder_juce_core STATIC)

# The framework's own code, which the checks of our objects leave out.
set(SONDER_FRAMEWORK_TARGETS sonder_juce_core sonder_juce_gui)

# Linking juce_events brings its sources and those of juce_core, with their system libraries.
target_link_libraries(sonder_juce_core PRIVATE juce::juce_events juce::juce_recommended_config_flags)
sonder_reexport_juce_modules(sonder_juce_core juce_core juce_events)

# The one place that holds the JUCE settings.
target_compile_definitions(sonder_juce_core PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_APPLICATION_NAME_STRING="Sonder-Edit"
    JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")

target_link_libraries(sonder_juce_core PUBLIC Threads::Threads ${CMAKE_DL_LIBS})

# The GUI modules take only their own sources: linking their module targets would compile
# juce_core and juce_events a second time.
set(SONDER_JUCE_GUI_MODULES juce_data_structures juce_graphics juce_gui_basics juce_gui_extra)

add_library(sonder_juce_gui STATIC)

foreach(module IN LISTS SONDER_JUCE_GUI_MODULES)
    get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
    target_sources(sonder_juce_gui PRIVATE ${module_sources})
endforeach()

sonder_reexport_juce_modules(sonder_juce_gui ${SONDER_JUCE_GUI_MODULES})

foreach(module IN LISTS SONDER_JUCE_GUI_MODULES)
    target_compile_definitions(sonder_juce_gui PRIVATE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    target_include_directories(sonder_juce_gui SYSTEM PRIVATE
        $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
endforeach()

# Debian strips JUCE's bundled libpng and libjpeg: the image formats link the system's.
target_link_libraries(sonder_juce_gui
    PUBLIC sonder_juce_core juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    PRIVATE juce::pkgconfig_juce_graphics_LINUX_DEPS juce::juce_recommended_config_flags)

# JUCE's own sources are not ours to warn about.
target_compile_options(sonder_juce_core PRIVATE -w)
target_compile_options(sonder_juce_gui PRIVATE -w)

# Under the sanitizers the framework is compiled with optimisation (and line tables only): its
# software renderer at -O0 was most of the CPU time of the tests that draw. Source options come
# after the framework's own "-g -O0", so they take effect.
if(SONDER_SANITIZE)
    foreach(module IN ITEMS juce_core juce_events ${SONDER_JUCE_GUI_MODULES})
        get_target_property(module_sources juce::${module} INTERFACE_SOURCES)
        set_source_files_properties(${module_sources} PROPERTIES COMPILE_OPTIONS "-O1;-g1")
    endforeach()
endif()
