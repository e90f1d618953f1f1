# The Windows edition as a .zip, built by `cpack` in the build folder: vorlask.exe with the
# README and the licence beside it, in one folder.
install(TARGETS vorlask_exe RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vorlask)
set(CPACK_PACKAGE_VENDOR "the Vorlask authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME vorlask-${PROJECT_VERSION}-windows-x64)
set(CPACK_STRIP_FILES ON)
include(CPack)
