# Run by cmake --install (and so by cpack): the web build's site, as its own list names the
# files, into share/<package>/site, where a school's web server can serve it. Without a web
# build nothing is installed.
#   SITE_LIST: the web build's site_files.txt; SITE_DESTINATION: the folder under the prefix
get_filename_component(site_dir ${SITE_LIST} DIRECTORY)
set(site_dir ${site_dir}/site)
if(EXISTS ${SITE_LIST} AND EXISTS ${site_dir}/sw.js)
  file(STRINGS ${SITE_LIST} site_files)
  foreach(file IN LISTS site_files ITEMS sw.js)
    get_filename_component(folder ${file} DIRECTORY)
    file(INSTALL ${site_dir}/${file}
         DESTINATION ${CMAKE_INSTALL_PREFIX}/${SITE_DESTINATION}/${folder})
  endforeach()
else()
  message(STATUS "No web build in ${site_dir}: the site is not installed")
endif()
