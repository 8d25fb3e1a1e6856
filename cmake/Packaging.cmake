# The Debian package of the window program (make package): what
# `cmake --install` puts under /usr. dpkg-shlibdeps finds the libraries the
# program links; the packages it loads only at run time are named here: Qt's
# Russian texts and the fonts that stand in for Verdana and Courier New.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvadrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "determinant of a square matrix by cofactor expansion")
set(CPACK_PACKAGE_DESCRIPTION "\
Kvadrik computes the determinant of a square matrix of order 2 to 18 by
cofactor expansion along the top row. The entries are typed into a grid,
and the result is shown with up to 15 significant digits. The interface is
in Russian.")
set(CPACK_PACKAGE_CONTACT "Kvadrik maintainers <maintainers@kvadrik.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-liberation")

include(CPack)
