# Writes the site's service worker (sw.js) from its template: the list of the site's files, as
# the build lists them, each with the SHA-256 of its content, and a version that is the hash of
# all of them, so that any change of any file makes a new worker, and the worker can tell a
# file of its own build from another's.
#   cmake -DSITE_DIR=<site> -DFILE_LIST=<one file a line> -DTEMPLATE=<service_worker.js.in> -P write_service_worker.cmake
file(STRINGS ${FILE_LIST} listed)
list(SORT listed)
set(hashes "")
file(SHA256 ${SITE_DIR}/index.html index_hash)
# The site's folder itself is its menu.
set(SITE_FILES "  './': '${index_hash}'")
foreach(file ${listed})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
  string(APPEND SITE_FILES ",\n  './${file}': '${hash}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
