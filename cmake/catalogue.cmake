# Reads programs/catalogue.tsv into SUITE_CATALOGUE (the names in the menu's order) and, for each
# name, SUITE_MENU_LINE_<name> (German) and SUITE_SUMMARY_<name> (English), so that the menu, the
# programs' --help and the manual page all come from the one file.
set(SUITE_CATALOGUE_FILE ${PROJECT_SOURCE_DIR}/programs/catalogue.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_CATALOGUE_FILE})

file(STRINGS ${SUITE_CATALOGUE_FILE} catalogue_lines ENCODING UTF-8)
set(SUITE_CATALOGUE "")
foreach(line IN LISTS catalogue_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z_]+)\t([^\t]+)\t([^\t]+)$")
    message(FATAL_ERROR "catalogue.tsv: not three tab-separated fields: ${line}")
  endif()
  list(APPEND SUITE_CATALOGUE ${CMAKE_MATCH_1})
  set(SUITE_MENU_LINE_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  set(SUITE_SUMMARY_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
endforeach()

# The menu's own line, for its --help and the manual page.
set(SUITE_MENU_NAME schulmathematik)
set(SUITE_SUMMARY_${SUITE_MENU_NAME} "a menu of the fifteen programs that starts the one chosen")

# The text that --help and the manual page share.
set(SUITE_HELP_FILE ${PROJECT_SOURCE_DIR}/packaging/help.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_HELP_FILE})
set(SUITE_MENU_HELP_FILE ${PROJECT_SOURCE_DIR}/packaging/menu_help.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_MENU_HELP_FILE})
