# Installation (cmake --install) and the Debian package (cpack -G DEB): the programs and the menu
# in bin/, the README, its pictures and the licence in share/doc/<package>/, one manual page for
# the suite that every program's name opens. The package's programs are stripped.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/man_page.cmake)

set(SUITE_PACKAGE ${SUITE_MENU_NAME})

install(TARGETS ${SUITE_PROGRAMS} ${SUITE_MENU_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE})
# Each program's screen, where the README's links look for it.
set(screens "")
foreach(name IN LISTS SUITE_CATALOGUE)
  list(APPEND screens ${PROJECT_SOURCE_DIR}/docs/screens/${name}.svg)
endforeach()
install(FILES ${screens} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE}/docs/screens)
# Debian's name for the licence file of a package.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${SUITE_PACKAGE}
        RENAME copyright)
write_manual_page(${PROJECT_BINARY_DIR}/man1)
install(DIRECTORY ${PROJECT_BINARY_DIR}/man1 DESTINATION ${CMAKE_INSTALL_MANDIR})

set(SUITE_MAINTAINER "The authors of the suite <maintainers@schulmathematik.invalid>"
    CACHE STRING "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUITE_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the authors of the suite")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school mathematics programs for an 80x25 text screen")
set(CPACK_PACKAGE_DESCRIPTION
    "${SUITE_PROGRAM_COUNT_ENGLISH_CAPITAL} small interactive programs for school mathematics "
    "(Fibonacci terms, factorials, binomial coefficients, quadratic equations, fractions, primes, "
    "divisors, the greatest common divisor, digit sums, bases, a guessing game, sorting), "
    "each with a German dialogue on an 80x25 colour text screen, and the menu schulmathematik "
    "that starts them. Every program also runs scripted, with its keys from standard input and "
    "its final screen on standard output.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUITE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
