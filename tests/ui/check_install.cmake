# Installs the build into a scratch root as a package would (prefix /usr) and
# checks the installed tree:
# - the programs, man pages, copyright files and changelogs, the desktop
#   entry, the icons and the metainfo are where a Linux system looks for
#   them, named by the program's id;
# - the installed programs carry no RUNPATH, and, in a hardened build, are
#   position-independent and bound at start-up (BIND_NOW), and the tool
#   links no Qt library;
# - the tool's module of exact arithmetic is in its private directory, linked
#   to FLINT without a RUNPATH either (bound at start-up in a hardened
#   build), the tool itself names no FLINT or GMP, and the installed tool
#   finds the module from where it is installed (--exact computes);
# - desktop-file-validate passes the desktop entry, and AppStream the tree
#   as a whole (metainfo, the entry and the icons it names), clean even of
#   pedantic hints, and each screenshot the metainfo
#   links to is a file of the repository's docs/screenshots/;
# - what the desktop entry claims holds: Icon names an installed icon,
#   StartupWMClass is the window's real class and the entry's name the app
#   id the program reports (both as the program's application object sets
#   them, printed by WINDOW_IDENTITY), and Exec (and TryExec) name an
#   installed program.
# cmake -DBUILD=<build dir> -DROOT=<scratch dir> -DAPP_ID=<id>
#       -DDESKTOP_FILE_VALIDATE=<desktop-file-validate> -DAPPSTREAMCLI=<appstreamcli>
#       -DREADELF=<readelf> -DHARDENED=<ON|OFF> -DWINDOW_IDENTITY=<program>
#       -DEXACT_MODULE=<the module's path under the prefix, lib/kvadrik/...>
#       -DSOURCE=<source dir> -DSCREENSHOTS_URL=<where docs/screenshots is published>
#       -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

foreach(tool DESKTOP_FILE_VALIDATE APPSTREAMCLI READELF WINDOW_IDENTITY)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found (${${tool}}): the installed tree cannot be checked. "
                        "scripts/install-deps.sh test installs the validators.")
  endif()
endforeach()

file(REMOVE_RECURSE "${ROOT}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${ROOT}/usr"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}${errors}")
endif()

set(failures "")
macro(fail text)
  string(APPEND failures "\n  ${text}")
endmacro()

set(expected
  usr/bin/kvadrik
  usr/bin/kvadrik-cli
  usr/${EXACT_MODULE}
  usr/share/man/man1/kvadrik.1
  usr/share/man/man1/kvadrik-cli.1
  usr/share/doc/kvadrik/copyright
  usr/share/doc/kvadrik/changelog
  usr/share/doc/kvadrik-cli/copyright
  usr/share/doc/kvadrik-cli/changelog
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size 16 32 48 64 128)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file IN LISTS expected)
  if(NOT EXISTS "${ROOT}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()

# What readelf said of an installed program or of the tool's module (in
# elf): no search path of its own, and in a hardened build bound at start-up.
macro(check_linking name)
  if(elf MATCHES "\\((RUNPATH|RPATH)\\)[^\n]*")
    fail("${name} carries a search path: ${CMAKE_MATCH_0}")
  endif()
  if(HARDENED AND NOT elf MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW|\\(FLAGS_1\\)[^\n]*NOW")
    fail("${name} is not bound at start-up (BIND_NOW)")
  endif()
endmacro()

file(GLOB programs "${ROOT}/usr/bin/*")
foreach(program IN LISTS programs)
  get_filename_component(name "${program}" NAME)
  execute_process(COMMAND "${READELF}" --wide --file-header --dynamic "${program}"
                  OUTPUT_VARIABLE elf RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    fail("${name}: readelf cannot read it")
    continue()
  endif()
  check_linking("${name}")
  if(HARDENED AND NOT elf MATCHES "Type: +DYN")
    fail("${name} is not position-independent")
  endif()
  # The tool starts in a few milliseconds only without Qt's libraries to
  # load and bind, and its package depends on no Qt; FLINT and GMP belong
  # in its module.
  if(name STREQUAL "kvadrik-cli")
    if(elf MATCHES "\\(NEEDED\\)[^\n]*\\[libQt[^\n]*")
      fail("kvadrik-cli links Qt: ${CMAKE_MATCH_0}")
    endif()
    if(elf MATCHES "\\(NEEDED\\)[^\n]*\\[lib(flint|gmp)[^\n]*")
      fail("kvadrik-cli links ${CMAKE_MATCH_0}: the exact arithmetic belongs in its module")
    endif()
  endif()
endforeach()

# The module of exact arithmetic: a shared object that the tool opens by
# path, so like the programs it must find its libraries without a search
# path of its own; and the installed tool finds it.
set(module "${ROOT}/usr/${EXACT_MODULE}")
if(EXISTS "${module}")
  execute_process(COMMAND "${READELF}" --wide --file-header --dynamic "${module}"
                  OUTPUT_VARIABLE elf RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT elf MATCHES "Type: +DYN")
    fail("${EXACT_MODULE} is not a shared object")
  elseif(NOT elf MATCHES "\\(NEEDED\\)[^\n]*\\[libflint\\.")
    fail("${EXACT_MODULE} is not linked to FLINT")
  else()
    check_linking("${EXACT_MODULE}")
  endif()
endif()
set(cli "${ROOT}/usr/bin/kvadrik-cli")
if(EXISTS "${cli}")
  set(matrix "${ROOT}/matrix.txt")
  file(WRITE "${matrix}" "3 4\n8 6\n")
  execute_process(COMMAND "${cli}" --exact --plain "${matrix}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "-14\n")
    fail("the installed kvadrik-cli --exact gave ${status}: ${output}${errors}")
  endif()
  file(REMOVE "${matrix}")
endif()

set(entry "${ROOT}/usr/share/applications/${APP_ID}.desktop")
if(EXISTS "${entry}")
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${entry}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT "${output}${errors}" STREQUAL "")
    fail("desktop-file-validate:\n${output}${errors}")
  endif()
endif()
execute_process(
  COMMAND "${APPSTREAMCLI}" validate-tree --pedantic --strict --no-net "${ROOT}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR "${output}${errors}" MATCHES "(^|\n)[EWIP]: ")
  fail("appstreamcli validate-tree:\n${output}${errors}")
endif()

set(metainfo "${ROOT}/usr/share/metainfo/${APP_ID}.metainfo.xml")
if(EXISTS "${metainfo}")
  file(READ "${metainfo}" text)
  string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${text}")
  if(NOT images)
    fail("the metainfo has no screenshot")
  endif()
  foreach(image IN LISTS images)
    string(REGEX REPLACE "^<image[^>]*>([^<]*)</image>$" "\\1" url "${image}")
    string(FIND "${url}" "${SCREENSHOTS_URL}/" at)
    string(LENGTH "${SCREENSHOTS_URL}/" base_length)
    string(SUBSTRING "${url}" ${base_length} -1 name)
    if(NOT at EQUAL 0 OR NOT EXISTS "${SOURCE}/docs/screenshots/${name}")
      fail("screenshot ${url} is not a file of docs/screenshots/")
    endif()
  endforeach()
endif()

# The keys of the [Desktop Entry] group, without their translations.
set(keys "")
if(EXISTS "${entry}")
  file(STRINGS "${entry}" lines)
  set(in_group FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[(.*)\\]$")
      set(in_group FALSE)
      if(CMAKE_MATCH_1 STREQUAL "Desktop Entry")
        set(in_group TRUE)
      endif()
    elseif(in_group AND line MATCHES "^([A-Za-z0-9-]+)[ \t]*=[ \t]*(.*)$")
      set(key_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
  endforeach()

  # Icon: a name looked up in the icon theme, or an absolute path.
  if(key_Icon MATCHES "^/")
    if(NOT EXISTS "${ROOT}${key_Icon}")
      fail("Icon=${key_Icon}: no such file is installed")
    endif()
  else()
    file(GLOB icons
         "${ROOT}/usr/share/icons/hicolor/*/apps/${key_Icon}.png"
         "${ROOT}/usr/share/icons/hicolor/*/apps/${key_Icon}.svg"
         "${ROOT}/usr/share/pixmaps/${key_Icon}.png"
         "${ROOT}/usr/share/pixmaps/${key_Icon}.svg")
    if(key_Icon STREQUAL "" OR NOT icons)
      fail("Icon=${key_Icon}: no installed icon has that name")
    endif()
  endif()

  execute_process(COMMAND "${WINDOW_IDENTITY}" RESULT_VARIABLE status
                  OUTPUT_VARIABLE identity ERROR_VARIABLE errors)
  string(REPLACE "\n" ";" identity "${identity}")
  list(LENGTH identity fields)
  if(NOT status EQUAL 0 OR fields LESS 2)
    fail("the window's class could not be read:\n${errors}")
  else()
    list(GET identity 0 window_class)
    list(GET identity 1 app_id)
    if(NOT key_StartupWMClass STREQUAL window_class)
      fail("StartupWMClass=${key_StartupWMClass}, but the window's class is ${window_class}")
    endif()
    if(NOT app_id STREQUAL APP_ID)
      fail("the program reports the app id ${app_id}, but its desktop entry is ${APP_ID}.desktop")
    endif()
  endif()

  # Exec and TryExec: the program is the first word, a name on the PATH
  # (here usr/bin) or an absolute path.
  foreach(key Exec TryExec)
    if(key STREQUAL "TryExec" AND NOT DEFINED key_TryExec)
      continue()
    endif()
    string(REGEX MATCH "^(\"[^\"]*\"|[^ \t]*)" command "${key_${key}}")
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" command "${command}")
    if(command MATCHES "^/")
      set(installed "${ROOT}${command}")
    else()
      set(installed "${ROOT}/usr/bin/${command}")
    endif()
    if(command STREQUAL "" OR NOT EXISTS "${installed}" OR IS_DIRECTORY "${installed}")
      fail("${key}=${key_${key}}: ${command} is not an installed program")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "The installed tree is not as it should be:${failures}")
endif()
message(STATUS "Installed tree checked: ${ROOT}")
