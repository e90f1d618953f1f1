# The Debian package, built by `cpack` in the build folder. Best from a release build that
# puts the game in games (the package preset), so that it lands in /usr/games.
set(VORLASK_PACKAGE_MAINTAINER "The Vorlask authors <authors@vorlask.example>" CACHE STRING
    "Maintainer of the Debian package, a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlask)
set(CPACK_PACKAGE_VENDOR "the Vorlask authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORLASK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dice game of five coloured dice and fifteen scoring areas")
set(CPACK_PACKAGE_DESCRIPTION
    "A dice game for one player in the look of the IBM PC text screen: five dice
rolled up to three times a turn with holds, fifteen scoring areas, and pips
whose colour matters. It is drawn in the PC's character set and its sixteen
colours in any terminal of at least 80x24.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian's own files, laid into the package's tree before it is packed, and the strip of
# the game that Debian's tools make.
set(CPACK_VORLASK_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(CPACK_VORLASK_GAME ${VORLASK_INSTALL_BINDIR}/vorlask)
set(CPACK_VORLASK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/debian/Staging.cmake)

include(CPack)
