# The suite's icon, for the site's home-screen icons and the desktop's menu: a Σ in yellow on the
# blue of the programs' screens, in a double frame, with the text cursor beside it, drawn from
# the screen's palette. Sets suite_icon_svg to the picture's SVG text.
if(NOT DEFINED screen_palette)
  include(${PROJECT_SOURCE_DIR}/web/screen_facts.cmake)
endif()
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
set(suite_icon_svg "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 64\" shape-rendering=\"crispEdges\">
<rect width=\"64\" height=\"64\" fill=\"${icon_blue}\"/>
<g fill=\"none\" stroke=\"${icon_cyan}\" stroke-width=\"1.5\"><rect x=\"4\" y=\"4\" width=\"56\" height=\"56\"/><rect x=\"7.5\" y=\"7.5\" width=\"49\" height=\"49\"/></g>
<g fill=\"${icon_yellow}\">${pixels}</g>
<rect x=\"47\" y=\"48\" width=\"7\" height=\"5\" fill=\"${icon_grey}\"/>
</svg>
")
