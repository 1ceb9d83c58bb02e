# What a Windows executable of the suite carries: the runtime linked in (no DLL beside it), a
# 64 MiB stack, a manifest that makes its code page UTF-8, a version resource and the suite's
# icon. Included after the programs and the menu are defined.
set(windows_resource_dir ${CMAKE_BINARY_DIR}/windows_resources)
file(MAKE_DIRECTORY ${windows_resource_dir})

# The icon: the suite's picture drawn as PNG in three sizes, packed into one ICO.
find_program(RSVG_CONVERT_PROGRAM rsvg-convert)
find_package(Python3 COMPONENTS Interpreter)
set(windows_icon "")
if(RSVG_CONVERT_PROGRAM AND Python3_Interpreter_FOUND)
  set(icon_source ${PROJECT_SOURCE_DIR}/packaging/suite_icon.svg)
  set(windows_icon ${windows_resource_dir}/${SUITE_MENU_NAME}.ico)
  set(icon_pngs "")
  set(icon_commands "")
  foreach(size 16 32 48 256)
    set(png ${windows_resource_dir}/icon_${size}.png)
    list(APPEND icon_pngs ${png})
    list(APPEND icon_commands COMMAND ${RSVG_CONVERT_PROGRAM} -w ${size} -h ${size} -o ${png}
         ${icon_source})
  endforeach()
  add_custom_command(
    OUTPUT ${windows_icon} ${icon_pngs}
    ${icon_commands}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/windows/png_to_ico.py ${windows_icon}
            ${icon_pngs}
    DEPENDS ${icon_source}
            ${PROJECT_SOURCE_DIR}/cmake/windows/png_to_ico.py
    COMMENT "Drawing the suite's icon for Windows")
  add_custom_target(windows_icon DEPENDS ${windows_icon})
else()
  message(WARNING "rsvg-convert or python3 is missing: the Windows executables have no icon")
endif()

foreach(resource_name ${SUITE_PROGRAMS} ${SUITE_MENU_NAME})
  string(REPLACE "\"" "\"\"" resource_description "${SUITE_SUMMARY_${resource_name}}")
  set(resource_manifest ${windows_resource_dir}/${resource_name}.manifest)
  if(windows_icon)
    set(resource_icon_line "1 ICON \"${windows_icon}\"")
  else()
    set(resource_icon_line "")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/manifest.xml.in ${resource_manifest} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/resources.rc.in
                 ${windows_resource_dir}/${resource_name}.rc @ONLY)
  target_sources(${resource_name} PRIVATE ${windows_resource_dir}/${resource_name}.rc)
  if(windows_icon)
    add_dependencies(${resource_name} windows_icon)
    set_source_files_properties(${windows_resource_dir}/${resource_name}.rc PROPERTIES
                                OBJECT_DEPENDS ${windows_icon})
  endif()
endforeach()
