# The shipped plug-ins.

set(TESSALY_REGISTRATIONS ${PROJECT_BINARY_DIR}/registrations)
set(TESSALY_WRITE_MACHINE_SETTINGS ${CMAKE_COMMAND} -DREGISTRATIONS=${TESSALY_REGISTRATIONS}
    -DOUTPUT=${TESSALY_INSTALL_FOLDER}/machine.ini -P ${CMAKE_CURRENT_LIST_DIR}/WriteMachineSettings.cmake)

# tessaly_plugin_library(libraries...): code that several plug-ins share, in plugins/<name>. Its strings.txt
# gives the ids of "plugins/<name>/strings.h" in the namespace <name>_ids; each plug-in that links the library,
# directly or not, names it among its libraries so that its own table carries those texts.
function(tessaly_plugin_library)
    tessaly_library(WIDGETS PUBLIC plugins_framework ${ARGN})
    _tessaly_name_folder()
    cmake_path(GET folder FILENAME name)
    set(generator ${PROJECT_SOURCE_DIR}/scripts/generate_strings.py)
    set(table ${CMAKE_CURRENT_SOURCE_DIR}/strings.txt)
    set(root ${CMAKE_CURRENT_BINARY_DIR}/generated)
    set(ids ${root}/${folder}/strings.h)
    add_custom_command(OUTPUT ${ids}
        COMMAND Python3::Interpreter ${generator} --namespace ${name}_ids --headers ${root}/${folder} ${table}
        DEPENDS ${generator} ${table} COMMENT "Generating the string ids of ${name}")
    set_source_files_properties(${ids} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${ids})
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# tessaly_plugin(libraries...): the folder plugins/<name> becomes plugins/<name>.so of the install folder,
# registered in machine.ini. That is the target plugins_<name>_module; plugins_<name> is its code as a static
# library, for tests of its parts.
#   strings.txt   its texts: include "plugins/<name>/strings.h", and use plugin_ids::Name
#   art/<x>.svg   its drawings, named "<name>/<x>"
function(tessaly_plugin)
    tessaly_library(WIDGETS PUBLIC plugins_framework ${ARGN})
    _tessaly_name_folder()
    cmake_path(GET folder FILENAME name)
    set(module ${target}_module)

    set(generator ${PROJECT_SOURCE_DIR}/scripts/generate_strings.py)
    set(table ${CMAKE_CURRENT_SOURCE_DIR}/strings.txt)
    set(root ${CMAKE_CURRENT_BINARY_DIR}/generated)
    set(texts ${root}/strings.cpp ${root}/${folder}/strings.h)
    set(borrowed)
    foreach(library IN LISTS ARGN)
        # The match comes first: a path in the same condition would be expanded with the previous match.
        if(library MATCHES "^plugins_(.+)$")
            set(library_table ${PROJECT_SOURCE_DIR}/plugins/${CMAKE_MATCH_1}/strings.txt)
            if(EXISTS ${library_table})
                list(APPEND borrowed ${library_table})
            endif()
        endif()
    endforeach()
    add_custom_command(OUTPUT ${texts}
        COMMAND Python3::Interpreter ${generator} --namespace plugin_ids --headers ${root}/${folder}
            --source ${root}/strings.cpp ${table} --borrowed ${borrowed}
        DEPENDS ${generator} ${table} ${borrowed} COMMENT "Generating the string table of ${name}")
    set_source_files_properties(${texts} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${texts})
    target_include_directories(${target} PUBLIC ${root})

    file(CONFIGURE OUTPUT ${root}/module.cpp CONTENT "")
    add_library(${module} MODULE ${root}/module.cpp)
    target_link_libraries(${module} PRIVATE $<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>)
    target_link_options(${module} PRIVATE LINKER:--no-undefined,--undefined=DllGetClassObject)
    set_target_properties(${module} PROPERTIES
        PREFIX "" OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${TESSALY_INSTALL_FOLDER}/plugins)

    file(GLOB_RECURSE art CONFIGURE_DEPENDS art/*.svg)
    if(art)
        qt_add_resources(${module} ${name}_art PREFIX /art/${name} BASE ${CMAKE_CURRENT_SOURCE_DIR}/art FILES ${art})
    endif()

    # Registration writes the user's overlay of the machine settings, so it gets a configuration folder of its own.
    # The result is renamed into place, since another plug-in's step may be reading all of them.
    set(registration ${TESSALY_REGISTRATIONS}/${name})
    add_custom_command(TARGET ${module} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${registration}
        COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${registration} TESSALY_INSTALL_FOLDER=${TESSALY_INSTALL_FOLDER}
            $<TARGET_FILE:plugins_register> $<TARGET_FILE:${module}>
        COMMAND ${CMAKE_COMMAND} -E rename ${registration}/Velmora/Machine.ini ${registration}.ini
        COMMAND ${TESSALY_WRITE_MACHINE_SETTINGS}
        VERBATIM)
    add_dependencies(${module} plugins_register)
endfunction()
