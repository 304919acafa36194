# One folder is one target, named after its path: shared/picture is shared_picture. Every source and form
# below the folder belongs to it, except those of subfolders that have a CMakeLists.txt of their own.

include(GoogleTest)

set(TESSALY_INSTALL_FOLDER ${PROJECT_BINARY_DIR}/bin)

# Adds each folder below `root` that has a CMakeLists.txt.
function(tessaly_add_subfolders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Sets `folder` and `target` for the calling CMakeLists.txt.
macro(_tessaly_name_folder)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" target ${folder})
endmacro()

# Sets `sources` too.
macro(_tessaly_describe_folder)
    _tessaly_name_folder()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h *.ui)
    file(GLOB_RECURSE nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    list(REMOVE_ITEM nested CMakeLists.txt)
    foreach(list IN LISTS nested)
        cmake_path(GET list PARENT_PATH subfolder)
        list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
    endforeach()

    set(forms ${sources})
    list(FILTER forms INCLUDE REGEX "\\.ui$")
    qt_wrap_ui(sources ${forms})
endmacro()

# Headers are included by their path from the top of the tree, but a target sees only its own folder and
# those of the targets it links: each folder is published through a link in an include folder of its own.
function(_tessaly_configure target folder precompiled)
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})

    if(NOT folder MATCHES "^(tests|bench)/") # they declare no signals, and moc costs each target seconds
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
    get_target_property(libraries ${precompiled} LINK_LIBRARIES)
    target_link_libraries(${target} PUBLIC ${libraries})
    target_precompile_headers(${target} REUSE_FROM ${precompiled})
endfunction()

# tessaly_library([WIDGETS] [OPTIMIZED] [PUBLIC libraries...] [PRIVATE libraries...])
# OPTIMIZED is for pixel loops, which are too slow to test without the optimiser.
function(tessaly_library)
    cmake_parse_arguments(ARG "WIDGETS;OPTIMIZED" "" "PUBLIC;PRIVATE" ${ARGN})
    _tessaly_describe_folder()
    add_library(${target} STATIC ${sources})
    if(ARG_WIDGETS)
        _tessaly_configure(${target} ${folder} pch_widgets)
    elseif(ARG_OPTIMIZED)
        _tessaly_configure(${target} ${folder} pch_optimized)
        target_compile_options(${target} PRIVATE ${TESSALY_OPTIMIZED})
    else()
        _tessaly_configure(${target} ${folder} pch_core)
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# tessaly_plain_library([PUBLIC libraries...] [PRIVATE libraries...]): code without Qt, for the viewers that run
# where neither the suite nor Qt is installed. Its headers are published as for any other folder.
function(tessaly_plain_library)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    _tessaly_describe_folder()
    add_library(${target} STATIC ${sources})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# tessaly_program(name libraries...): a program of the install folder.
function(tessaly_program name)
    _tessaly_describe_folder()
    add_executable(${target} ${sources})
    _tessaly_configure(${target} ${folder} pch_widgets)
    target_link_libraries(${target} PRIVATE ${ARGN})
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${TESSALY_INSTALL_FOLDER})
    add_dependencies(${target} install_folder)
endfunction()

# tessaly_tool(libraries...): a program that only tests or benchmarks run; built into tools/.
function(tessaly_tool)
    _tessaly_describe_folder()
    add_executable(${target} ${sources})
    _tessaly_configure(${target} ${folder} pch_widgets)
    target_link_libraries(${target} PRIVATE ${ARGN})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
    add_dependencies(${target} install_folder)
endfunction()

# tessaly_tests(libraries...): the folder's test program. CTest runs each case in a process of its own.
function(tessaly_tests)
    _tessaly_describe_folder()
    add_executable(${target} ${sources})
    _tessaly_configure(${target} ${folder} pch_tests)
    target_link_libraries(${target} PRIVATE tests_kit ${ARGN})
    target_compile_options(${target} PRIVATE ${TESSALY_UNOPTIMIZED})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
    add_dependencies(${target} install_folder)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${target})
endfunction()

# tessaly_interfaces(target): the folder's interfaces/<name>.xml becomes the header "interfaces/<name>.h".
function(tessaly_interfaces target)
    set(generator ${PROJECT_SOURCE_DIR}/scripts/generate_automation.py)
    set(root ${CMAKE_CURRENT_BINARY_DIR}/generated)
    file(GLOB interfaces CONFIGURE_DEPENDS interfaces/*.xml)
    foreach(interface IN LISTS interfaces)
        cmake_path(GET interface STEM name)
        set(header ${root}/interfaces/${name}.h)
        add_custom_command(OUTPUT ${header} COMMAND Python3::Interpreter ${generator} ${interface} ${header}
            DEPENDS ${generator} ${interface} COMMENT "Generating interfaces/${name}.h")
        list(APPEND headers ${header})
    endforeach()
    add_custom_target(${target}_interfaces DEPENDS ${headers})
    add_library(${target}_headers INTERFACE)
    add_dependencies(${target}_headers ${target}_interfaces)
    target_include_directories(${target}_headers INTERFACE ${root})
    target_link_libraries(${target} PUBLIC ${target}_headers platform_automation)
endfunction()

# tessaly_menu_ids(target folder files...): checks menu files and writes a header of ids for each to `folder`.
function(tessaly_menu_ids target folder)
    set(generator ${PROJECT_SOURCE_DIR}/scripts/generate_menu_ids.py)
    list(TRANSFORM ARGN REPLACE "^.*/(.*)\\.xml$" "${folder}/\\1.h" OUTPUT_VARIABLE headers)
    add_custom_command(OUTPUT ${headers} COMMAND Python3::Interpreter -B ${generator} --headers ${folder} ${ARGN}
        DEPENDS ${generator} ${ARGN} COMMENT "Generating the command ids")
    add_custom_target(${target} DEPENDS ${headers})
endfunction()

# tessaly_module(name output_folder libraries...): <name>.so, to be loaded at run time.
function(tessaly_module name output_folder)
    _tessaly_describe_folder()
    add_library(${target} MODULE ${sources})
    _tessaly_configure(${target} ${folder} pch_widgets)
    target_link_libraries(${target} PRIVATE ${ARGN})
    target_link_options(${target} PRIVATE LINKER:--no-undefined)
    # The definition that CMake would add rules out sharing the precompiled header.
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${output_folder} DEFINE_SYMBOL "")
endfunction()

# tessaly_benchmark(libraries...): the folder's benchmark program, built only for the target `benchmarks`.
function(tessaly_benchmark)
    tessaly_tool(bench_kit ${ARGN})
    _tessaly_name_folder()
    set_target_properties(${target} PROPERTIES
        EXCLUDE_FROM_ALL ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
    add_dependencies(benchmarks ${target})
endfunction()
add_custom_target(benchmarks)

# tessaly_fuzzer(libraries...): a libFuzzer target, which scripts/fuzz.sh runs.
function(tessaly_fuzzer)
    _tessaly_describe_folder()
    add_executable(${target} ${sources})
    _tessaly_configure(${target} ${folder} pch_core)
    target_link_libraries(${target} PRIVATE -fsanitize=fuzzer ${ARGN})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tools)
    # A fuzzer that opens databases starts from the empty ones of the install folder.
    add_dependencies(${target} empty_Tessaly.mdb empty_Archive.tsz)
endfunction()

# What programs load at run time makes itself a dependency of this target.
add_custom_target(install_folder)

# The target `suite` is everything but the tests and the benchmarks.
function(_tessaly_add_suite)
    add_custom_target(suite)
    get_directory_property(folders SUBDIRECTORIES)
    foreach(folder IN LISTS folders)
        file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${folder})
        get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
        if(targets AND NOT name MATCHES "^(tests|bench)(/|$)")
            add_dependencies(suite ${targets})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER CALL _tessaly_add_suite)
