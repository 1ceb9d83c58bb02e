# The tests of the Windows build, run under wine: the library's unit tests, the programs' and
# the menu's scripted runs, the library's whole runs, the programs in a pseudo console, and the
# zip and the installer. Left out: what needs POSIX (signals, terminals and ptys, tmux) and the
# real engine's comparison with GMP, which has no Windows build here; the gallery, the documents
# and the Debian package are the native build's.

# GoogleTest from its sources, built with the cross compiler.
set(SUITE_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${SUITE_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  add_test(NAME test_packages_missing
           COMMAND ${CMAKE_COMMAND}
                   "-DMESSAGE=The Windows tests need GoogleTest's sources: googletest" -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/fail_with_message.cmake)
  return()
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${SUITE_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# Wine in a prefix of the build's own, made once here (the tests' discovery runs the test
# executables while building); the 64-bit loader itself, since no 32-bit part is installed.
find_program(WINE_LOADER wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINE_LOADER wine64)
find_program(WINESERVER_PROGRAM wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(WINESERVER_PROGRAM wineserver)
if(NOT WINE_LOADER OR NOT WINESERVER_PROGRAM)
  add_test(NAME test_packages_missing
           COMMAND ${CMAKE_COMMAND} "-DMESSAGE=The Windows tests need wine: wine wine64" -P
                   ${CMAKE_CURRENT_SOURCE_DIR}/fail_with_message.cmake)
  return()
endif()
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
set(wine_environment WINEPREFIX=${wine_prefix} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
if(NOT EXISTS ${wine_prefix}/system.reg)
  message(STATUS "Making the wine prefix ${wine_prefix}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wine_environment} ${WINE_LOADER} wineboot -i
                  OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wine_environment} ${WINESERVER_PROGRAM} -w)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${wine_environment} ${WINE_LOADER})

# One wine server for the whole run, kept 30 s past its last program: every start is quicker, and
# none meets a server on its way out. (Already running, it says so, and is used as it is.) Its
# background services start here, apart from any test's output, which ctest would wait for.
add_test(NAME wine_server_kept
         COMMAND sh -c "\"$0\" -p30 </dev/null >/dev/null 2>&1; \"$1\" wineboot </dev/null >/dev/null 2>&1; exit 0"
                 ${WINESERVER_PROGRAM} ${WINE_LOADER})
set_tests_properties(wine_server_kept PROPERTIES ENVIRONMENT "${wine_environment}"
                                                 FIXTURES_SETUP wine_server)

include(GoogleTest)
function(suite_discover_tests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "${wine_environment}"
                                  FIXTURES_REQUIRED wine_server ${ARGN})
endfunction()

# The support: starting a program, reading its scripted run, the replay terminal.
set(suite_test_packages_found ON)
add_subdirectory(support)

# The library's unit tests, but those of POSIX's signals, processes, terminal and device choice,
# and the real engine's against GMP.
set(posix_unit_tests blocked_signals_test child_program_test choose_device_test terminal_device_test
                     patient_write_test terminal_modes_test real_engine_test)
file(GLOB unit_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/*_test.cpp)
foreach(source ${unit_tests})
  get_filename_component(name ${source} NAME_WE)
  if(name IN_LIST posix_unit_tests)
    continue()
  endif()
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/console/src support)
  target_link_libraries(${name} PRIVATE console replay_terminal GTest::gtest_main suite_warnings)
  suite_discover_tests(${name})
endforeach()

# The library's whole runs and the programs' and the menu's scripted runs.
file(GLOB run_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/library_runs/*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/programs/*_test.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/menu/${SUITE_MENU_NAME}_test.cpp)
foreach(source ${run_tests})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE test_support GTest::gtest_main suite_warnings)
  add_dependencies(${name} ${SUITE_PROGRAMS} ${SUITE_MENU_NAME})
  suite_discover_tests(${name})
endforeach()

# The programs in a pseudo console of the test's own, its cells read back, key records written.
add_executable(console_device_test windows/console_device_test.cpp windows/pseudo_console.cpp
                                   windows/console_picture.cpp)
target_include_directories(console_device_test PRIVATE ${PROJECT_SOURCE_DIR}/console/src)
target_link_libraries(console_device_test PRIVATE test_support GTest::gtest suite_warnings)
add_dependencies(console_device_test ${SUITE_PROGRAMS})
suite_discover_tests(console_device_test)

# The zip and the installer, unpacked and installed under wine.
include(install/windows_package_tests.cmake)

# The test executables read and write UTF-8 like the programs: the programs' manifest, under a
# name of their own.
set(resource_name suite_tests)
set(test_manifest ${CMAKE_BINARY_DIR}/windows_resources/suite_tests.manifest)
configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/manifest.xml.in ${test_manifest} @ONLY)
# (Written only when it changes, so that a new configuration relinks no test.)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/windows_resources/suite_tests.rc
     CONTENT "1 24 \"${test_manifest}\"\n")
get_property(test_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${test_targets})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/windows_resources/suite_tests.rc)
  endif()
endforeach()
