# Run by cpack on the package's tree before it is packed. Debian wants its manual pages and
# changelog compressed as far as gzip goes without a time stamp, the licence in the copyright
# file of the package's document folder and nowhere else, and no compiler notes in programs.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${root})
    message(FATAL_ERROR "no package tree at ${root}")
endif()
find_program(GZIP gzip REQUIRED)

file(GLOB_RECURSE pages ${root}/share/man/*)
foreach(page ${pages})
    if(NOT page MATCHES "\\.gz$")
        execute_process(COMMAND ${GZIP} -9nf ${page} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()

set(docs ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(COPY ${CPACK_VORLASK_DEBIAN_DIR}/copyright DESTINATION ${docs}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND ${GZIP} -9nc ${CPACK_VORLASK_DEBIAN_DIR}/changelog
    OUTPUT_FILE ${docs}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${docs}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE ${docs}/LICENSE)

if(CPACK_VORLASK_STRIP)
    execute_process(COMMAND ${CPACK_VORLASK_STRIP} --remove-section=.comment
        --remove-section=.note ${root}/${CPACK_VORLASK_GAME} COMMAND_ERROR_IS_FATAL ANY)
endif()
