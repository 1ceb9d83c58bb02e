# The site's icons for a home screen: the suite's icon (packaging/suite_icon.svg, the desktop's
# too), rendered at each size with rsvg-convert.
find_program(SUITE_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${PROJECT_SOURCE_DIR}/packaging/suite_icon.svg)
set(site_icons "")
foreach(size 180 192 512)
  set(icon ${site_dir}/icons/icon-${size}.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${site_dir}/icons
                     COMMAND ${SUITE_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${icon_source}
                     DEPENDS ${icon_source})
  list(APPEND site_icons ${icon})
endforeach()
