# Every file includes by folder from the source root ("console/Screen.h"). Each target declares
# its own headers as a header set, which puts the source root on the include path of whoever
# links it and has every public header compiled on its own (VERIFY_INTERFACE_HEADER_SETS), so
# that each one includes what it uses. The shared root cannot stop a file from including a
# header of a target that its own does not link: the include_floors test does, from the table
# that vorlask_write_target_table() leaves in the build folder.
set(CMAKE_VERIFY_INTERFACE_HEADER_SETS ON)
if(BUILD_TESTING)
    # CMake leaves the headers' own compilation out of the default build; a test build has it.
    add_custom_target(vorlask_verify_headers ALL)
    add_dependencies(vorlask_verify_headers all_verify_interface_header_sets)
endif()

# vorlask_publish_headers(target folder header...)
#   Declares the headers, given relative to the current folder, as target's own; folder is
#   where they sit under the source root, which is always the current folder.
function(vorlask_publish_headers target folder)
    file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder STREQUAL here)
        message(FATAL_ERROR "The headers of ${target} in ${folder} are declared in ${here}: "
            "declare them in ${folder}/CMakeLists.txt")
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    elseif(type STREQUAL "EXECUTABLE")
        set(scope PRIVATE)  # nobody links a program
    else()
        set(scope PUBLIC)
    endif()
    list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE files)
    target_sources(${target} ${scope} FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}
        FILES ${files})
endfunction()

# The headers directly in the current folder, not in its subfolders.
function(vorlask_own_headers out)
    file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The targets of this project that target links, directly (what it is built with) or only
# those that it passes on to whoever links it (INTERFACE), followed through every target
# that they pass on in turn.
function(vorlask_linked_targets out target which)
    if(which STREQUAL "INTERFACE")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(links ${target} LINK_LIBRARIES)
        endif()
    endif()
    # A static library's private links come back as $<LINK_ONLY:...>: linked, not included.
    list(FILTER links EXCLUDE REGEX "^\\$<LINK_ONLY:")
    set(found)
    foreach(link IN LISTS links)
        if(TARGET ${link})
            get_target_property(aliased ${link} ALIASED_TARGET)
            if(aliased)
                set(link ${aliased})
            endif()
        endif()
        if(TARGET ${link} AND NOT link IN_LIST found)
            get_target_property(imported ${link} IMPORTED)
            if(NOT imported)
                vorlask_linked_targets(passed ${link} INTERFACE)
                list(APPEND found ${link} ${passed})
                list(REMOVE_DUPLICATES found)
            endif()
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# All targets of the folder and of its subfolders.
function(vorlask_targets_below out folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        vorlask_targets_below(below ${subfolder})
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes, for every target that compiles or declares headers, its files and the headers it may
# include, for the include_floors test: called last, once every folder has made its targets.
function(vorlask_write_target_table file)
    vorlask_targets_below(targets ${PROJECT_SOURCE_DIR})
    set(table "# Made by cmake/VorlaskTargets.cmake at configure time: do not edit.\n")
    set(listed)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            set(sources)
        endif()
        list(TRANSFORM sources PREPEND ${folder}/ REGEX "^[^/]")
        # A public header may include only what its target passes on to whoever links it; a
        # source or a private header whatever its target links.
        set(public_headers)
        set(private_headers)
        get_target_property(sets ${target} HEADER_SETS)
        get_target_property(public_sets ${target} INTERFACE_HEADER_SETS)
        if(NOT sets)
            set(sets)
        endif()
        if(NOT public_sets)
            set(public_sets)
        endif()
        foreach(name IN LISTS sets public_sets)
            if(name STREQUAL "HEADERS")
                get_target_property(headers ${target} HEADER_SET)
            else()
                get_target_property(headers ${target} HEADER_SET_${name})
            endif()
            if(name IN_LIST public_sets)
                list(APPEND public_headers ${headers})
            else()
                list(APPEND private_headers ${headers})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES public_headers)
        vorlask_linked_targets(links ${target} ALL)
        vorlask_linked_targets(passes ${target} INTERFACE)
        string(APPEND table
            "set(${target}_sources \"${sources}\")\n"
            "set(${target}_private \"${private_headers}\")\n"
            "set(${target}_headers \"${public_headers}\")\n"
            "set(${target}_links \"${target};${links}\")\n"
            "set(${target}_passes \"${target};${passes}\")\n")
        list(APPEND listed ${target})
    endforeach()
    string(APPEND table "set(targets \"${listed}\")\n")
    file(CONFIGURE OUTPUT ${file} CONTENT "${table}" @ONLY)
endfunction()

# The test of the floors, which every build that has tests runs: each file's includes against
# the rules of tests/floors/rules.txt and against the headers of the targets its own links.
# Called last, once every folder has made its targets.
function(vorlask_add_floors_test)
    set(table ${PROJECT_BINARY_DIR}/vorlask-targets.cmake)
    vorlask_write_target_table(${table})
    set(floors ${PROJECT_SOURCE_DIR}/tests/floors)
    add_test(NAME include_floors
        COMMAND ${CMAKE_COMMAND} -D SOURCE_ROOT=${PROJECT_SOURCE_DIR} -D TABLE=${table}
            -D RULES=${floors}/rules.txt -P ${floors}/check_includes.cmake)
    set_tests_properties(include_floors PROPERTIES TIMEOUT 60)
endfunction()

# vorlask_lean_program(target)
#   The terminal edition starts as fast and as small as it can: the linker drops the sections
#   that nothing calls (each function has its own, see the top CMakeLists.txt) and every library
#   that nothing uses. With VORLASK_STATIC, where the system has the static libraries (the
#   terminal's CMakeLists.txt looks), it needs no shared library at all: the loader then has
#   nothing to map or relocate, which is most of the start and of the memory of the game.
function(vorlask_lean_program target)
    if(VORLASK_SANITIZE OR EMSCRIPTEN OR WIN32)
        return()
    endif()
    # Those that the linker takes (Apple's takes none of them).
    include(CheckLinkerFlag)
    foreach(flag -O1 --as-needed --gc-sections)
        string(MAKE_C_IDENTIFIER "VORLASK_LINKER${flag}" takes)
        check_linker_flag(CXX "LINKER:${flag}" ${takes})
        if(${takes})
            target_link_options(${target} PRIVATE LINKER:${flag})
        endif()
    endforeach()
    if(VORLASK_STATIC AND VORLASK_LINKS_STATIC)
        target_link_options(${target} PRIVATE -static)
    endif()
endfunction()
