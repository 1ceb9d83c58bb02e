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

foreach(kind zip installer)
  add_test(NAME windows_${kind}_under_wine
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/windows_package_test.sh ${kind}
                   ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${windows_expected_list} ${WINE_LOADER}
                   ${WINESERVER_PROGRAM} ${wine_prefix})
  set_tests_properties(windows_${kind}_under_wine PROPERTIES TIMEOUT 300)
endforeach()
