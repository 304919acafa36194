# The viewers run on desktops that have neither the suite nor Qt. Their toolkit, the JPEG and MIDI libraries
# and the C++ runtime are linked in statically; only the C library and the X client libraries stay shared.

set(_viewer_lib_dir /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})

add_library(viewer_static_libraries INTERFACE)
target_link_libraries(viewer_static_libraries INTERFACE
    ${_viewer_lib_dir}/libfltk.a
    ${_viewer_lib_dir}/libjpeg.a
    ${_viewer_lib_dir}/libsonivox-static.a
    Xrender Xcursor Xfixes Xext Xft fontconfig Xinerama X11 ${CMAKE_DL_LIBS} pthread m)

# tessaly_viewer(name libraries...): a viewer program of the install folder, built without Qt.
function(tessaly_viewer name)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" target ${folder})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
    file(GLOB_RECURSE nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    foreach(list IN LISTS nested)
        cmake_path(GET list PARENT_PATH subfolder)
        list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
    endforeach()
    add_executable(${target} ${sources})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PRIVATE ${root})
    target_link_libraries(${target} PRIVATE ${ARGN} viewer_static_libraries)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc
        $<$<CONFIG:Release>:-s> LINKER:--as-needed)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${TESSALY_INSTALL_FOLDER})
    add_dependencies(${target} install_folder)
endfunction()

# tessaly_embed_viewer(target viewer symbol): links the bytes of the viewer program into `target`, between the
# symbols <symbol>_start and <symbol>_end. The generated source names the program's checksum, so that a compiler
# cache sees each new program.
function(tessaly_embed_viewer target viewer symbol)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
    add_custom_command(OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=$<TARGET_FILE:${viewer}> -DOUTPUT=${source} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        DEPENDS ${viewer} ${PROJECT_SOURCE_DIR}/cmake/EmbedFile.cmake
        COMMENT "Embedding ${viewer} in ${target}" VERBATIM)
    set_source_files_properties(${source} PROPERTIES SKIP_AUTOGEN ON SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE ${source})
endfunction()
