# The site archive: the build's own list of site files and the service worker, with the notes
# on serving them, in one folder named after the archive, zipped.
#   cmake -DSITE_DIR=... -DFILE_LIST=... -DNOTES=<file;file> -DARCHIVE=<path>.zip -P make_site_archive.cmake
get_filename_component(archive_folder ${ARCHIVE} DIRECTORY)
# The version's dots are not an extension.
string(REGEX REPLACE "\\.zip$" "" archive_name "${ARCHIVE}")
get_filename_component(archive_name ${archive_name} NAME)
set(work ${archive_folder}/archive)
set(top ${work}/${archive_name})
file(REMOVE_RECURSE ${work})
file(STRINGS ${FILE_LIST} files)
foreach(file IN LISTS files ITEMS sw.js)
  get_filename_component(folder ${top}/${file} DIRECTORY)
  file(COPY ${SITE_DIR}/${file} DESTINATION ${folder})
endforeach()
file(COPY ${NOTES} DESTINATION ${top})
file(REMOVE ${ARCHIVE})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip ${archive_name}
                WORKING_DIRECTORY ${work} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the site archive could not be written: ${result}")
endif()
file(REMOVE_RECURSE ${work})
