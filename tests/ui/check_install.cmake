# Installs the build into a scratch root as a package would (prefix /usr) and
# checks that the program, the desktop entry, the icons and the metainfo land
# where a Linux desktop looks for them, named by the program's id; then has
# AppStream check the installed tree as a whole.
# cmake -DBUILD=<build dir> -DROOT=<scratch dir> -DAPP_ID=<id>
#       [-DAPPSTREAMCLI=<appstreamcli>] -P check_install.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${ROOT}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${ROOT}/usr"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}${errors}")
endif()

set(expected
  usr/bin/kvadrik
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size 16 32 48 64 128)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

set(missing "")
foreach(file IN LISTS expected)
  if(NOT EXISTS "${ROOT}/${file}")
    string(APPEND missing "\n  ${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "Not installed:${missing}")
endif()

if(APPSTREAMCLI)
  # Checks the metainfo together with the desktop entry and icons it names.
  execute_process(
    COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${ROOT}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate-tree failed:\n${output}${errors}")
  endif()
endif()
message(STATUS "Installed tree checked: ${ROOT}")
