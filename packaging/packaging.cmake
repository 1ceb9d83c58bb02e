# Installation (cmake --install) and the Debian package (cpack -G DEB): the programs and the menu
# in bin/, the README, the pages of docs/, its pictures, the changelog and the licence in share/doc/<package>/, one
# manual page for the suite that every program's name opens, and the menu's entry in a desktop's
# application menu with the suite's icon, and the site if the web build has made it. The
# package's programs are stripped.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/compress.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/man_page.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/debian_copyright.cmake)

set(SUITE_PACKAGE ${SUITE_MENU_NAME})
set(documents_dir ${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE})
set(packaging_dir ${PROJECT_BINARY_DIR}/packaging)
set(packaging_sources ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging_sources}/changelog
             ${packaging_sources}/desktop_entry.in ${PROJECT_SOURCE_DIR}/LICENSE)

install(TARGETS ${SUITE_PROGRAMS} ${SUITE_MENU_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${documents_dir})
# Each program's screen, where the README's links look for it.
set(screens "")
foreach(name IN LISTS SUITE_CATALOGUE)
  list(APPEND screens ${PROJECT_SOURCE_DIR}/docs/screens/${name}.svg)
endforeach()
install(FILES ${screens} DESTINATION ${documents_dir}/docs/screens)
# The pages it leads to, beside it as in the source.
file(GLOB pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${pages} DESTINATION ${documents_dir}/docs)
# The licence, in the form Debian reads; the changelog under the name of a package that is its
# own upstream.
write_debian_copyright(${PROJECT_SOURCE_DIR}/LICENSE ${packaging_dir}/copyright)
compress_with_gzip(${packaging_sources}/changelog ${packaging_dir}/changelog.gz)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz DESTINATION ${documents_dir})
write_manual_page(${PROJECT_BINARY_DIR}/man1)
install(DIRECTORY ${PROJECT_BINARY_DIR}/man1 DESTINATION ${CMAKE_INSTALL_MANDIR})
# The menu in a desktop's application menu, started in a terminal, with the suite's icon.
configure_file(${packaging_sources}/desktop_entry.in ${packaging_dir}/${SUITE_MENU_NAME}.desktop
               @ONLY)
install(FILES ${packaging_dir}/${SUITE_MENU_NAME}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_sources}/suite_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${SUITE_MENU_NAME}.svg)

# The site, when the web build (its own preset) has made it: for a school's web server.
set(SUITE_SITE_DESTINATION ${CMAKE_INSTALL_DATADIR}/${SUITE_PACKAGE}/site)
install(CODE "set(SITE_LIST \"${SUITE_WEB_BUILD_DIR}/site_files.txt\")
set(SITE_DESTINATION \"${SUITE_SITE_DESTINATION}\")
include(\"${packaging_sources}/install_site.cmake\")")

# The Maintainer: whoever builds the package, by Debian's usual variables (as dch reads them),
# unless set; else the suite's authors.
if(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND "$ENV{DEBEMAIL}" MATCHES "^[^<> ]+@[^<> ]+$")
  set(maintainer_default "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
elseif("$ENV{DEBEMAIL}" MATCHES "^[^<]+ <[^>]+@[^>]+>$")
  set(maintainer_default "$ENV{DEBEMAIL}")
else()
  set(maintainer_default "The authors of the suite <maintainers@schulmathematik.invalid>")
endif()
set(SUITE_MAINTAINER "${maintainer_default}" CACHE STRING "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUITE_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the authors of the suite")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school mathematics programs for an 80x25 text screen")
# One paragraph, in lines short enough for a package manager's window.
set(CPACK_PACKAGE_DESCRIPTION
    "${SUITE_PROGRAM_COUNT_ENGLISH_CAPITAL} small interactive programs for school mathematics"
    "(Fibonacci terms, factorials, binomial coefficients, quadratic equations,"
    "fractions, primes, divisors, the greatest common divisor, digit sums, bases,"
    "a guessing game, sorting), each with a German dialogue on an 80x25 colour"
    "text screen, and the menu schulmathematik that starts them, also from the"
    "desktop's application menu. Every program also runs scripted, with its keys"
    "from standard input and its final screen on standard output.")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUITE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
