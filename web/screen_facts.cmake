# The screen's facts for the page, read from the console library's headers, which stay their one
# source: the screen's size, the palette, the attribute byte's parts and the cursor's shape. The
# page gets them as js/screen_facts.js. Each fact is found by a strict pattern: a header that no
# longer has it in that form stops the configuration, and a changed header configures anew.

set(screen_model_header ${PROJECT_SOURCE_DIR}/console/include/console/screen_model.hpp)
set(colour_header ${PROJECT_SOURCE_DIR}/console/include/console/colour.hpp)
set(palette_header ${PROJECT_SOURCE_DIR}/console/src/picture/palette.hpp)
set(glyph_shapes_header ${PROJECT_SOURCE_DIR}/console/src/picture/box_glyph_shapes.hpp)
set(cursor_header ${PROJECT_SOURCE_DIR}/console/src/picture/cursor_shape.hpp)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${screen_model_header}
             ${colour_header} ${palette_header} ${glyph_shapes_header} ${cursor_header})

# A header's text, its semicolons written as " end." so that a match is one element of a list.
function(read_header header out)
  file(READ ${header} text)
  string(REPLACE ";" " end." text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The number of the header's one `constexpr <type> <name> = <number>;`, as it is written there.
function(read_screen_fact header name out)
  read_header(${header} text)
  string(REGEX MATCHALL "constexpr [A-Za-z0-9_:]+ ${name} = (0x[0-9A-Fa-f]+|[0-9]+) end\\."
         found "${text}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${header}: the page's screen facts need one `constexpr ... ${name} = "
                        "<number>;`, found ${count}")
  endif()
  string(REGEX REPLACE ".* = (.*) end\\.$" "\\1" value "${found}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

# The palette's colours as '#rrggbb', from the one initialiser `palette = {...};` that holds
# nothing but 0xRRGGBB numbers, one for each text colour.
function(read_screen_palette header colour_count out)
  read_header(${header} text)
  string(REGEX MATCHALL "palette = {[^}]*} end\\." found "${text}")
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${header}: the page's screen facts need one `palette = {...};`")
  endif()
  set(rgb "0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")
  string(REGEX MATCHALL "${rgb}" numbers "${found}")
  string(REGEX REPLACE "${rgb}|[ \n,]" "" rest "${found}")
  list(LENGTH numbers count)
  if(NOT count EQUAL colour_count OR NOT rest STREQUAL "palette={}end.")
    message(FATAL_ERROR "${header}: the palette must list ${colour_count} colours as 0xRRGGBB, "
                        "found ${count} and `${rest}`")
  endif()
  set(colours "")
  foreach(number IN LISTS numbers)
    string(SUBSTRING "${number}" 2 6 digits)
    string(TOLOWER "${digits}" digits)
    list(APPEND colours "'#${digits}'")
  endforeach()
  set(${out} "${colours}" PARENT_SCOPE)
endfunction()

read_screen_fact(${screen_model_header} columns screen_columns)
read_screen_fact(${screen_model_header} rows screen_rows)
read_screen_fact(${colour_header} foreground_mask screen_foreground_mask)
read_screen_fact(${colour_header} background_mask screen_background_mask)
read_screen_fact(${colour_header} background_shift screen_background_shift)
read_screen_fact(${colour_header} blink_bit screen_blink_bit)
read_screen_fact(${glyph_shapes_header} glyph_cell_height screen_cell_height)
read_screen_fact(${cursor_header} cursor_top screen_cursor_top)
read_screen_fact(${cursor_header} cursor_height screen_cursor_height)
math(EXPR screen_colour_count "${screen_foreground_mask} + 1")
math(EXPR screen_last_colour "${screen_colour_count} - 1")
read_screen_palette(${palette_header} ${screen_colour_count} screen_palette)

# Eight colours a line.
set(palette_lines "")
set(index 0)
foreach(colour IN LISTS screen_palette)
  math(EXPR column "${index} % 8")
  if(column EQUAL 0)
    string(APPEND palette_lines " ")
  endif()
  string(APPEND palette_lines " ${colour},")
  if(column EQUAL 7)
    string(APPEND palette_lines "\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()

set(screen_facts_js
"// Made by the build from the console library's headers (web/screen_facts.cmake): the facts of
// the screen that the page shares with the native programs and their pictures.

// The text screen in cells (screen_model.hpp).
export const columns = ${screen_columns};
export const rows = ${screen_rows};
// The text-mode palette, colours 0-${screen_last_colour} (palette.hpp).
export const palette = [
${palette_lines}];
// The attribute byte (colour.hpp): text colour, background, blink.
export const foreground_mask = ${screen_foreground_mask};
export const background_mask = ${screen_background_mask};
export const background_shift = ${screen_background_shift};
export const blink_bit = ${screen_blink_bit};
// A cell's pixel rows (box_glyph_shapes.hpp), and the cursor's bar over its lowest ones from
// cursor_top on (cursor_shape.hpp).
export const cell_height = ${screen_cell_height};
export const cursor_top = ${screen_cursor_top};
export const cursor_height = ${screen_cursor_height};
")
