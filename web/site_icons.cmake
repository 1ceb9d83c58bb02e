# The site's icons for a home screen: the suite's icon (cmake/suite_icon.cmake), rendered at
# each size with rsvg-convert.
find_program(SUITE_RSVG_CONVERT rsvg-convert REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/suite_icon.cmake)
set(icon_source ${CMAKE_CURRENT_BINARY_DIR}/icon.svg)
file(GENERATE OUTPUT ${icon_source} CONTENT "${suite_icon_svg}")
set(site_icons "")
foreach(size 180 192 512)
  set(icon ${site_dir}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${site_dir}/icons
                     COMMAND ${SUITE_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${icon_source}
                     DEPENDS ${icon_source})
  list(APPEND site_icons ${icon})
endforeach()
