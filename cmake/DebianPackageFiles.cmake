# Run by CPack after it has installed each package's files into its staging
# folder: compresses the man pages and the changelogs with gzip -9n (best
# compression, no name or time stamp), which is how Debian ships them.
file(GLOB_RECURSE staged LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/*"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
find_program(GZIP gzip REQUIRED)
foreach(file IN LISTS staged)
  if(file MATCHES "\\.gz$")
    continue()
  endif()
  execute_process(COMMAND "${GZIP}" -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip -9n failed on ${file}")
  endif()
endforeach()
