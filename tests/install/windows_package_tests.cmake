# The Windows packages, made by cpack and used under wine (windows_package_test.sh): the zip and
# the installer hold exactly the files listed here, each program and the menu as .exe, the two
# texts on how to start them and the licence.
set(windows_expected_files LIESMICH.txt LICENSE.txt README.txt)
foreach(name IN LISTS SUITE_CATALOGUE SUITE_MENU_NAME)
  list(APPEND windows_expected_files ${name}.exe)
endforeach()
list(SORT windows_expected_files)
list(JOIN windows_expected_files "\n" windows_expected_text)
set(windows_expected_list ${CMAKE_CURRENT_BINARY_DIR}/windows_package_files.txt)
file(CONFIGURE OUTPUT ${windows_expected_list} CONTENT "${windows_expected_text}\n")

# The installer needs NSIS; without it that test fails with a line that names the package.
find_program(MAKENSIS_PROGRAM makensis)
if(NOT MAKENSIS_PROGRAM)
  add_test(NAME windows_installer_needs_nsis
           COMMAND ${CMAKE_COMMAND} "-DMESSAGE=The Windows installer needs NSIS: nsis" -P
                   ${CMAKE_CURRENT_LIST_DIR}/../fail_with_message.cmake)
endif()
foreach(kind zip installer)
  if(kind STREQUAL "installer" AND NOT MAKENSIS_PROGRAM)
    continue()
  endif()
  add_test(NAME windows_${kind}_under_wine
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows_package_test.sh ${kind}
                   ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${windows_expected_list} ${WINE_LOADER}
                   ${WINESERVER_PROGRAM} ${wine_prefix})
  set_tests_properties(windows_${kind}_under_wine PROPERTIES TIMEOUT 300)
endforeach()
