# Reads programs/catalogue.tsv into SUITE_CATALOGUE (the names in the menu's order) and, for each
# name, SUITE_MENU_LINE_<name> (German) and SUITE_SUMMARY_<name> (English), so that the menu, the
# programs' --help and the manual page all come from the one file; writes the whole table as
# JSON to SUITE_CATALOGUE_JSON for the gallery and the web tests; and names the programs' count
# in words for the texts that say how many there are.
set(SUITE_CATALOGUE_FILE ${PROJECT_SOURCE_DIR}/programs/catalogue.tsv)
set(SUITE_CATALOGUE_JSON ${PROJECT_BINARY_DIR}/catalogue.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_CATALOGUE_FILE})

# A text in double quotes, its backslashes and quotes escaped: a string literal as C++, JSON
# and JavaScript all read it.
function(quoted_text text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

# A field of keys (steps separated by single spaces, with the escapes of the file's header) as a
# JSON array of strings, one per step; a malformed field stops the configuration.
function(catalogue_keys_json field line out)
  set(steps "")
  set(step "")
  set(rest "${field}")
  while(TRUE)
    if(rest MATCHES "^([^\\\\\" ]+)(.*)$")
      string(APPEND step "${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
    elseif(rest MATCHES "^\"(.*)$")
      string(APPEND step "\\\"")
      set(rest "${CMAKE_MATCH_1}")
    elseif(rest MATCHES "^\\\\([rntb\\\\])(.*)$")
      # JSON writes these four and the backslash alike.
      string(APPEND step "\\${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
    elseif(rest MATCHES "^\\\\e(.*)$")
      string(APPEND step "\\u001b")
      set(rest "${CMAKE_MATCH_1}")
    elseif(rest MATCHES "^\\\\x([0-7][0-9a-fA-F])(.*)$")
      string(APPEND step "\\u00${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
    elseif(rest STREQUAL "" OR rest MATCHES "^ ")
      # The end of a step. (A string, not a list: keys may hold ';'.)
      if(step STREQUAL "")
        message(FATAL_ERROR "catalogue.tsv: an empty step of keys in '${field}': ${line}")
      endif()
      if(NOT steps STREQUAL "")
        string(APPEND steps ", ")
      endif()
      string(APPEND steps "\"${step}\"")
      set(step "")
      if(rest STREQUAL "")
        break()
      endif()
      string(SUBSTRING "${rest}" 1 -1 rest)
    else()
      message(FATAL_ERROR "catalogue.tsv: not keys as the header describes them: '${rest}' in: ${line}")
    endif()
  endwhile()
  set(${out} "[${steps}]" PARENT_SCOPE)
endfunction()

# The settings field (name=value pairs of the settings both runs know, or -) as a JSON object.
function(catalogue_settings_json field line out)
  if(field STREQUAL "-")
    set(${out} "{}" PARENT_SCOPE)
    return()
  endif()
  set(pair "(clock|attribute)=[^ \"\\\\]+")
  if(NOT field MATCHES "^${pair}( ${pair})*$")
    message(FATAL_ERROR "catalogue.tsv: settings are clock= or attribute= pairs, or -: ${line}")
  endif()
  string(REGEX REPLACE "([a-z]+)=([^ ]+)" "\"\\1\": \"\\2\"" pairs "${field}")
  string(REPLACE "\" \"" "\", \"" pairs "${pairs}")
  set(${out} "{${pairs}}" PARENT_SCOPE)
endfunction()

# The file is read whole and split by hand: as a CMake list, a line's ';' or an unmatched '['
# (as in the keys \e[A) would split or join the lines.
file(READ ${SUITE_CATALOGUE_FILE} catalogue_text)
string(ASCII 13 carriage_return)
set(SUITE_CATALOGUE "")
set(catalogue_json "")
while(NOT catalogue_text STREQUAL "")
  string(FIND "${catalogue_text}" "\n" line_end)
  if(line_end EQUAL -1)
    message(FATAL_ERROR "catalogue.tsv: the last line has no line end")
  endif()
  string(SUBSTRING "${catalogue_text}" 0 ${line_end} line)
  math(EXPR line_end "${line_end} + 1")
  string(SUBSTRING "${catalogue_text}" ${line_end} -1 catalogue_text)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "${carriage_return}")
    message(FATAL_ERROR "catalogue.tsv: a carriage return in: ${line}")
  endif()
  if(NOT line MATCHES "^([a-z_]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)\t([^\t]+)$")
    message(FATAL_ERROR "catalogue.tsv: not six tab-separated fields: ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(menu_line "${CMAKE_MATCH_2}")
  set(summary "${CMAKE_MATCH_3}")
  set(gallery "${CMAKE_MATCH_4}")
  set(dialogue "${CMAKE_MATCH_5}")
  set(settings "${CMAKE_MATCH_6}")
  if(name IN_LIST SUITE_CATALOGUE)
    message(FATAL_ERROR "catalogue.tsv: ${name} is listed twice")
  endif()
  list(APPEND SUITE_CATALOGUE ${name})
  set(SUITE_MENU_LINE_${name} "${menu_line}")
  set(SUITE_SUMMARY_${name} "${summary}")
  quoted_text("${menu_line}" menu_line)
  quoted_text("${summary}" summary)
  catalogue_keys_json("${gallery}" "${line}" gallery)
  catalogue_keys_json("${dialogue}" "${line}" dialogue)
  catalogue_settings_json("${settings}" "${line}" settings)
  if(NOT catalogue_json STREQUAL "")
    string(APPEND catalogue_json ",\n")
  endif()
  string(APPEND catalogue_json
         "  {\"name\": \"${name}\", \"menu_line\": ${menu_line}, \"summary\": ${summary},\n"
         "   \"gallery\": ${gallery}, \"dialogue\": ${dialogue}, \"settings\": ${settings}}")
endwhile()
file(WRITE ${SUITE_CATALOGUE_JSON}
     "{\"comment\": \"Made by the build from programs/catalogue.tsv: edit that.\",\n"
     " \"programs\": [\n${catalogue_json}\n]}\n")

# The programs' count in words, as the texts print it: English and German, capitalised where it
# starts a sentence; from two to twenty, digits beyond.
list(LENGTH SUITE_CATALOGUE SUITE_PROGRAM_COUNT)
set(english_numbers two three four five six seven eight nine ten eleven twelve thirteen fourteen
                    fifteen sixteen seventeen eighteen nineteen twenty)
set(german_numbers zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn
                   fünfzehn sechzehn siebzehn achtzehn neunzehn zwanzig)
if(SUITE_PROGRAM_COUNT GREATER_EQUAL 2 AND SUITE_PROGRAM_COUNT LESS_EQUAL 20)
  math(EXPR number_index "${SUITE_PROGRAM_COUNT} - 2")
  list(GET english_numbers ${number_index} SUITE_PROGRAM_COUNT_ENGLISH)
  list(GET german_numbers ${number_index} SUITE_PROGRAM_COUNT_GERMAN)
else()
  set(SUITE_PROGRAM_COUNT_ENGLISH ${SUITE_PROGRAM_COUNT})
  set(SUITE_PROGRAM_COUNT_GERMAN ${SUITE_PROGRAM_COUNT})
endif()
foreach(language ENGLISH GERMAN)
  string(SUBSTRING "${SUITE_PROGRAM_COUNT_${language}}" 0 1 initial)
  string(SUBSTRING "${SUITE_PROGRAM_COUNT_${language}}" 1 -1 others)
  string(TOUPPER "${initial}" initial)
  set(SUITE_PROGRAM_COUNT_${language}_CAPITAL "${initial}${others}")
endforeach()

# The menu's own line, for its --help and the manual page.
set(SUITE_MENU_NAME schulmathematik)
set(SUITE_SUMMARY_${SUITE_MENU_NAME}
    "a menu of the ${SUITE_PROGRAM_COUNT_ENGLISH} programs that starts the one chosen")

# The text that --help and the manual page share.
set(SUITE_HELP_FILE ${PROJECT_SOURCE_DIR}/packaging/help.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_HELP_FILE})
set(SUITE_MENU_HELP_FILE ${PROJECT_SOURCE_DIR}/packaging/menu_help.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUITE_MENU_HELP_FILE})
