# Checks that every version the build generates is the build's own version:
# the manifest and the resource script of the window program, the metainfo's
# newest release, the man page, the packages' changelog, the package version
# and what each program prints for --version ("<name> VERSION").
# cmake -DVERSION=<version> -DBUILD=<build dir> -DGUI_BUILD=<build dir of app/gui>
#       -DAPP_ID=<id> -DDEBIAN_CHANGELOG=<file> -DPROGRAMS=<program|program...>
#       -P check_versions.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
function(expect what file pattern)
  if(NOT EXISTS "${file}")
    set(failures "${failures}\n  ${what}: ${file} is missing" PARENT_SCOPE)
    return()
  endif()
  file(READ "${file}" text)
  if(NOT text MATCHES "${pattern}")
    set(failures "${failures}\n  ${what}: ${file} does not carry ${VERSION}" PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "." "\\." version "${VERSION}")
string(REPLACE "." "," commas "${VERSION}")

expect("manifest" "${GUI_BUILD}/kvadrik.manifest"
       "<assemblyIdentity type=\"win32\" name=\"[^\"]+\" version=\"${version}\"")
expect("resource file version" "${GUI_BUILD}/kvadrik.rc" "\nFILEVERSION ${commas}\n")
expect("resource product version" "${GUI_BUILD}/kvadrik.rc" "\nPRODUCTVERSION ${commas}\n")
expect("resource version strings" "${GUI_BUILD}/kvadrik.rc"
       "\"FileVersion\", \"${version}\".*\"ProductVersion\", \"${version}\"")
# The newest release comes first.
expect("metainfo" "${GUI_BUILD}/${APP_ID}.metainfo.xml"
       "<releases>[ \t\n]*<release version=\"${version}\"")
expect("man page" "${GUI_BUILD}/kvadrik.1" "\n\\.TH KVADRIK 1 \"[0-9-]+\" \"Kvadrik ${version}\"")
expect("tool's man page" "${GUI_BUILD}/kvadrik-cli.1" "\n\\.TH KVADRIK-CLI 1 \"[0-9-]+\" \"Kvadrik ${version}\"")
expect("packages' changelog" "${DEBIAN_CHANGELOG}" "^kvadrik \\(${version}\\) ")
expect("package version" "${BUILD}/CPackConfig.cmake"
       "\nset\\(CPACK_PACKAGE_VERSION \"${version}\"\\)")

string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name "${program}" NAME_WE)
  execute_process(COMMAND "${program}" --version RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "${name} ${VERSION}\n")
    set(failures "${failures}\n  ${name} --version: exit ${status}, printed [${output}${errors}]")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Versions that are not ${VERSION}:${failures}")
endif()
message(STATUS "Every generated version is ${VERSION}")
