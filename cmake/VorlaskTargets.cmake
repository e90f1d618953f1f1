# Every file includes by folder ("console/Screen.h"), but no folder may reach another's headers
# unless its target links that folder's target. So each target publishes its headers through a
# tree of its own in the build folder, holding links to those headers and nothing else; an
# include that is not declared by a link then fails to build.

# vorlask_publish_headers(target folder header...)
#   Makes "folder/header" includable by whoever links target.
function(vorlask_publish_headers target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    foreach(header ${ARGN})
        get_filename_component(subfolder ${header} DIRECTORY)
        file(MAKE_DIRECTORY ${root}/${folder}/${subfolder})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header}
            SYMBOLIC)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# The headers directly in the current folder, not in its subfolders.
function(vorlask_own_headers out)
    file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(${out} ${headers} PARENT_SCOPE)
endfunction()
