# Runs CheckLayerIncludes.cmake before anything of ours is compiled, and again whenever a file of
# a layer changes, so an include against the arrows fails the build.
set(sonder_layer_folders model link resources controls views setup effects app)
set(sonder_layer_files "")

foreach(folder IN LISTS sonder_layer_folders)
    sonder_glob(folder_files ${PROJECT_SOURCE_DIR}/${folder} *.h *.hpp *.cpp *.inc RECURSE CONFIGURE_DEPENDS)
    list(APPEND sonder_layer_files ${folder_files})
endforeach()

set(sonder_layer_stamp ${PROJECT_BINARY_DIR}/layer-includes.checked)

add_custom_command(OUTPUT ${sonder_layer_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${sonder_layer_stamp}
    DEPENDS ${sonder_layer_files} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the layers' includes"
    VERBATIM)

add_custom_target(sonder_layer_includes ALL DEPENDS ${sonder_layer_stamp})

foreach(folder IN LISTS sonder_layer_folders)
    if(TARGET sonder_${folder})
        add_dependencies(sonder_${folder} sonder_layer_includes)
    endif()
endforeach()
