# The site's icons for a home screen, drawn in the screen's own look: a Σ in yellow on the blue
# of the programs' screens, in a double frame, with the text cursor beside it. The build writes
# the picture as SVG from the palette and renders each size with rsvg-convert.
find_program(SUITE_RSVG_CONVERT rsvg-convert REQUIRED)
list(GET screen_palette 1 icon_blue)
list(GET screen_palette 7 icon_grey)
list(GET screen_palette 11 icon_cyan)
list(GET screen_palette 14 icon_yellow)
foreach(colour icon_blue icon_grey icon_cyan icon_yellow)
  string(REPLACE "'" "" ${colour} "${${colour}}")  # the palette's entries are quoted for JavaScript
endforeach()
set(sigma_rows "#####" "#...." ".#..." "..#.." ".#..." "#...." "#####")
set(pixels "")
set(y 11)
foreach(sigma_row ${sigma_rows})
  foreach(x RANGE 4)
    string(SUBSTRING "${sigma_row}" ${x} 1 pixel)
    if(pixel STREQUAL "#")
      math(EXPR left "14 + 6 * ${x}")
      string(APPEND pixels "<rect x=\"${left}\" y=\"${y}\" width=\"6\" height=\"6\"/>")
    endif()
  endforeach()
  math(EXPR y "${y} + 6")
endforeach()
set(icon_svg "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" shape-rendering=\"crispEdges\">
<rect width=\"64\" height=\"64\" fill=\"${icon_blue}\"/>
<g fill=\"none\" stroke=\"${icon_cyan}\" stroke-width=\"1.5\"><rect x=\"4\" y=\"4\" width=\"56\" height=\"56\"/><rect x=\"7.5\" y=\"7.5\" width=\"49\" height=\"49\"/></g>
<g fill=\"${icon_yellow}\">${pixels}</g>
<rect x=\"47\" y=\"48\" width=\"7\" height=\"5\" fill=\"${icon_grey}\"/>
</svg>
")
set(icon_source ${CMAKE_CURRENT_BINARY_DIR}/icon.svg)
file(GENERATE OUTPUT ${icon_source} CONTENT "${icon_svg}")
set(site_icons "")
foreach(size 180 192 512)
  set(icon ${site_dir}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${site_dir}/icons
                     COMMAND ${SUITE_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${icon_source}
                     DEPENDS ${icon_source})
  list(APPEND site_icons ${icon})
endforeach()
