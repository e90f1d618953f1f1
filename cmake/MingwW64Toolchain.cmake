# Cross-builds the Windows edition with Debian's mingw-w64 (the POSIX threads flavour, for
# std::thread and std::mutex) and runs what it builds under wine, so that ctest runs the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORLASK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORLASK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORLASK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VORLASK_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORLASK_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program links the C++ runtime in, so that it runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine in a prefix of the build folder's own, quiet, without the .NET and HTML runtimes that a
# new prefix would offer to download.
find_program(VORLASK_WINE wine NO_CMAKE_FIND_ROOT_PATH)
set(VORLASK_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(VORLASK_WINE_ENVIRONMENT
    WINEPREFIX=${VORLASK_WINE_PREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
if(VORLASK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env ${VORLASK_WINE_ENVIRONMENT} ${VORLASK_WINE})
endif()
