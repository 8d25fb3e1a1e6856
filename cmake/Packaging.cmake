# The two Debian packages (make package), one per install component, into
# build/.../packages/:
#   kvadrik      the component "gui": the window program, its man page, the
#                desktop entry, icons and metainfo;
#   kvadrik-cli  the component "cli": the command-line tool, its man page
#                and its module of exact arithmetic (FLINT, GMP) in the
#                private directory LIBDIR/kvadrik/.
# dpkg-shlibdeps finds the libraries each program links; the packages the
# window loads only at run time are named here: Qt's Russian texts and the
# fonts that stand in for Verdana and Courier New. Both packages carry the
# licence as a machine-readable copyright file and the changelog written
# from CHANGELOG.md; the programs are stripped and the man pages and
# changelogs compressed as Debian wants them (DebianPackageFiles.cmake).
#
# make package runs lintian on both packages and fails on any error or
# warning. The informational tags that remain, each with the reason it stays:
# - kvadrik-cli: hardening-no-fortify-functions: the tool is built with
#   _FORTIFY_SOURCE like the window, but the compiler proves each of its
#   fortifiable calls safe where it is compiled, so no checked variant is
#   linked for lintian to see.
include(GNUInstallDirs)

set(KVADRIK_PACKAGES_SOURCE kvadrik)

# The copyright file: the licence text of LICENSE in the machine-readable
# form, under the Debian name of the MIT licence (Expat).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
set(copyright_holders "")
set(license_text "")
set(in_text FALSE)
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Copyright \\(c\\) (.+)$")
    set(copyright_holders "${CMAKE_MATCH_1}")
    set(in_text TRUE)
  elseif(in_text AND line STREQUAL "")
    string(APPEND license_text " .\n")
  elseif(in_text)
    string(APPEND license_text " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "^ \\.\n" "" license_text "${license_text}")
if(NOT copyright_holders OR NOT license_text)
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) ...\" line followed by the licence text")
endif()
file(WRITE ${PROJECT_BINARY_DIR}/packaging/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${KVADRIK_MAINTAINER}
Source: ${PROJECT_HOMEPAGE_URL}

Files: *
Copyright: ${copyright_holders}
License: Expat

License: Expat
${license_text}")

foreach(package kvadrik kvadrik-cli)
  if(package STREQUAL "kvadrik")
    set(component gui)
  else()
    set(component cli)
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright ${KVADRIK_DEBIAN_CHANGELOG}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvadrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KVADRIK_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
# Each package's description below opens with its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
# Stripped by DebianPackageFiles.cmake, with the toolchain's strip.
set(CPACK_KVADRIK_STRIP "${CMAKE_STRIP}")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackageFiles.cmake)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL gui cli)
# A file installed outside these components would be in no package.
get_cmake_property(other_components COMPONENTS)
list(REMOVE_ITEM other_components ${CPACK_COMPONENTS_ALL})
if(other_components)
  message(FATAL_ERROR "Files are installed in the components ${other_components}, which no "
                      "package holds: give their install() rules COMPONENT gui or COMPONENT cli.")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE ${KVADRIK_PACKAGES_SOURCE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GUI_PACKAGE_NAME kvadrik)
# The libraries the programs link (Qt Widgets and Print Support, FLINT, GMP)
# come from dpkg-shlibdeps; named here is what the window loads without
# linking it: Qt's Russian texts and the fonts it draws and writes PDFs with.
set(CPACK_DEBIAN_GUI_PACKAGE_DEPENDS
    "qt6-translations-l10n, fonts-dejavu-core, fonts-liberation")
# Qt's Wayland platform plugin: without it the window opens only through X11.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_GUI_PACKAGE_SUGGESTS "kvadrik-cli")
set(CPACK_DEBIAN_GUI_DESCRIPTION "determinant of a square matrix by cofactor expansion
Kvadrik computes the determinant of a square matrix of order 2 to 18 by
cofactor expansion along the top row. The entries are typed into a grid,
and the result is shown with up to 15 significant digits. The interface is
in Russian.
.
The command-line tool is in the package kvadrik-cli.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME kvadrik-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION "determinant of a square matrix, on the command line
kvadrik-cli reads a square matrix from a file or standard input, one row a
line, and prints its determinant, computed by cofactor expansion along the
top row exactly as the Kvadrik window computes it.
.
The window program is in the package kvadrik.")

# A source tarball is what `git archive` gives: the tracked files as
# committed (SourceTree.cmake, read by cpack). The ignore list below serves a
# tree that is not a Git checkout, such as one unpacked from the tarball.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/SourceTree.cmake)
set(CPACK_KVADRIK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_KVADRIK_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_SOURCE_PACKAGE_FILE_NAME kvadrik-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_root "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
  "^${source_root}/\\\\.git$"
  "^${source_root}/\\\\.git/"
  "^${source_root}/build/"
  "^${source_root}/out/"
  "\\\\.user$"
  "^${PROJECT_BINARY_DIR}/")

include(CPack)
