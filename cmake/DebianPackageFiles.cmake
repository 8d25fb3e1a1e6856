# Run by CPack after it has installed each package's files into its staging
# folder; prepares them as Debian ships them:
# - the programs stripped of their symbols and of the compiler's notes
#   (.comment, .note), as dh_strip does; the tool's module of exact
#   arithmetic likewise, keeping the dynamic symbols it is loaded by
#   (--strip-unneeded);
# - the man pages and the changelogs compressed with gzip -9n (best
#   compression, no name or time stamp).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")

set(programs ${staged})
list(FILTER programs INCLUDE REGEX "/bin/[^/]+$")
foreach(file IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_KVADRIK_STRIP}" --remove-section=.comment --remove-section=.note "${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${file}")
  endif()
endforeach()

set(modules ${staged})
list(FILTER modules INCLUDE REGEX "/lib/(.+/)?kvadrik/[^/]+\\.so$")
foreach(file IN LISTS modules)
  execute_process(
    COMMAND "${CPACK_KVADRIK_STRIP}" --strip-unneeded --remove-section=.comment --remove-section=.note
            "${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip failed on ${file}")
  endif()
endforeach()

list(FILTER staged INCLUDE REGEX "/share/man/.*\\.[1-9]$|/share/doc/[^/]+/changelog$")
find_program(GZIP gzip REQUIRED)
foreach(file IN LISTS staged)
  execute_process(COMMAND "${GZIP}" -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n failed on ${file}")
  endif()
endforeach()
