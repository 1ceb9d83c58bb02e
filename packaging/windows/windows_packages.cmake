# The Windows packages (cpack in build-windows/): a zip of the programs, the menu, a short
# LIESMICH/README and the licence, and a 64-bit installer that puts the same files under Program
# Files, with the menu in the Start menu, an uninstaller in Windows' list of programs, and /S for
# a silent install and uninstall. Both hold one flat folder: the menu finds the programs beside
# itself.
set(windows_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
set(windows_packaging_sources ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${windows_packaging_sources}/LIESMICH.txt.in ${windows_packaging_sources}/README.txt.in
             ${PROJECT_SOURCE_DIR}/LICENSE)

install(TARGETS ${SUITE_PROGRAMS} ${SUITE_MENU_NAME} RUNTIME DESTINATION .)

# The texts with Windows' line ends, so that every editor there shows their lines; written only
# when they change.
function(write_with_windows_line_ends input output)
  file(READ ${input} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${output}.new "${text}")
  configure_file(${output}.new ${output} COPYONLY)
  file(REMOVE ${output}.new)
endfunction()
set(program_lines_german "")
set(program_lines_english "")
foreach(name IN LISTS SUITE_CATALOGUE)
  string(APPEND program_lines_german "  ${name}.exe\n      ${SUITE_MENU_LINE_${name}}\n")
  string(APPEND program_lines_english "  ${name}.exe\n      ${SUITE_SUMMARY_${name}}\n")
endforeach()
# The titles' rule: "für" and "for" are as wide.
string(LENGTH "Schulmathematik ${PROJECT_VERSION} for Windows" title_length)
string(REPEAT "=" ${title_length} title_rule)
foreach(text LIESMICH README)
  write_with_windows_line_ends(${windows_packaging_sources}/${text}.txt.in
                               ${windows_packaging_dir}/${text}.txt)
endforeach()
write_with_windows_line_ends(${PROJECT_SOURCE_DIR}/LICENSE ${windows_packaging_dir}/LICENSE.txt)
install(FILES ${windows_packaging_dir}/LIESMICH.txt ${windows_packaging_dir}/README.txt
              ${windows_packaging_dir}/LICENSE.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS64)
set(CPACK_PACKAGE_NAME ${SUITE_MENU_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Schulmathematik")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school mathematics programs for an 80x25 text screen")
set(CPACK_RESOURCE_FILE_LICENSE ${windows_packaging_dir}/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# Each package's name: the zip's (and its folder's) says the platform, the installer's is setup.
set(CPACK_PROJECT_CONFIG_FILE ${windows_packaging_dir}/package_names.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT [[
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "@SUITE_MENU_NAME@-@PROJECT_VERSION@-windows-x64")
else()
  set(CPACK_PACKAGE_FILE_NAME "@SUITE_MENU_NAME@-@PROJECT_VERSION@-setup")
endif()
]] @ONLY)

# The installer: 64-bit itself (NSIS's amd64-unicode stubs), so that it writes to the 64-bit
# Program Files and registry.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Schulmathematik")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Schulmathematik")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Schulmathematik")
set(CPACK_NSIS_DISPLAY_NAME "Schulmathematik ${PROJECT_VERSION}")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES ${SUITE_MENU_NAME} "Schulmathematik")
set(CPACK_NSIS_INSTALLED_ICON_NAME ${SUITE_MENU_NAME}.exe)
if(windows_icon)
  set(CPACK_NSIS_MUI_ICON ${windows_icon})
  set(CPACK_NSIS_MUI_UNIICON ${windows_icon})
endif()
include(CPack)
