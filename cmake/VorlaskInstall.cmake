# What `cmake --install` puts under the prefix: the terminal edition, its manual page and
# the documents.
include(GNUInstallDirs)

set(VORLASK_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Folder of the game under the prefix: games for Debian's /usr/games")

# The documents beside the game; a folder with documents of its own (the browser edition the
# credit of its font) installs them there itself.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page carries the version.
set(VORLASK_MANUAL_PAGE ${PROJECT_BINARY_DIR}/doc/vorlask.6)
configure_file(${PROJECT_SOURCE_DIR}/doc/vorlask.6.in ${VORLASK_MANUAL_PAGE} @ONLY)

if(TARGET vorlask)
    install(TARGETS vorlask RUNTIME DESTINATION ${VORLASK_INSTALL_BINDIR})
    install(FILES ${VORLASK_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
