# The licence as Debian's machine-readable copyright file: the holder and years from the licence's
# "Copyright (c)" line, its text as the licence's paragraph (each line indented, blank lines as
# " .").
function(write_debian_copyright licence target)
  file(STRINGS ${licence} lines ENCODING UTF-8)
  set(holder "")
  set(text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holder "${CMAKE_MATCH_1}")
    endif()
    if(line STREQUAL "")
      string(APPEND text " .\n")
    else()
      string(APPEND text " ${line}\n")
    endif()
  endforeach()
  if(holder STREQUAL "")
    message(FATAL_ERROR "${licence} has no \"Copyright (c) <years> <holder>\" line")
  endif()
  file(WRITE ${target}
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: ${SUITE_MENU_NAME}\n\n"
       "Files: *\n"
       "Copyright: ${holder}\n"
       "License: Expat\n"
       "${text}")
endfunction()
