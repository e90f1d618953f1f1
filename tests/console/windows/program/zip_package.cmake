# Packs the Windows edition into its .zip as a release would, and looks inside: vorlask.exe,
# the README and the licence, in one folder, and the packed game answers for its version.
#   cmake -DCPACK=... -DBUILD=... -DOUTPUT=... -DWINE=... -DVERSION=... -P zip_package.cmake
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${CPACK} -G ZIP -B ${OUTPUT} WORKING_DIRECTORY ${BUILD}
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${status}")
endif()
set(folder vorlask-${VERSION}-windows-x64)
set(zip ${OUTPUT}/${folder}.zip)
if(NOT EXISTS ${zip})
    message(FATAL_ERROR "no ${zip}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE listing)
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" files "${listing}")
list(FILTER files EXCLUDE REGEX "/$")
list(SORT files)
set(expected ${folder}/LICENSE ${folder}/README.md ${folder}/vorlask.exe)
if(NOT files STREQUAL expected)
    message(FATAL_ERROR "the .zip holds\n  ${files}\nnot\n  ${expected}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${WINE} ${OUTPUT}/${folder}/vorlask.exe --version
    OUTPUT_VARIABLE answer RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT answer STREQUAL "vorlask ${VERSION}\n")
    message(FATAL_ERROR "the packed game answered '${answer}' with status ${status}")
endif()
