# Read by cpack once for each generator it runs. For the source tarball
# (package_source) the tree to pack is what `git archive` gives of the
# checkout: the tracked files as last committed, so no build folder, editor
# file or other untracked file can slip in. Outside a Git checkout (a tree
# unpacked from such a tarball) the tree is packed as it stands, less the
# build folders (CPACK_SOURCE_IGNORE_FILES).
if(NOT CPACK_GENERATOR STREQUAL "TXZ" OR NOT CPACK_KVADRIK_SOURCE_DIR)
  return()
endif()
find_program(KVADRIK_GIT git)
if(NOT KVADRIK_GIT)
  return()
endif()
execute_process(
  COMMAND "${KVADRIK_GIT}" -C "${CPACK_KVADRIK_SOURCE_DIR}" rev-parse --show-toplevel
  RESULT_VARIABLE status OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT top STREQUAL CPACK_KVADRIK_SOURCE_DIR)
  return()
endif()

set(tree "${CPACK_KVADRIK_BINARY_DIR}/packaging/source-tree")
file(REMOVE_RECURSE "${tree}")
file(MAKE_DIRECTORY "${tree}")
execute_process(
  COMMAND "${KVADRIK_GIT}" -C "${CPACK_KVADRIK_SOURCE_DIR}" archive --format=tar
          "--output=${tree}.tar" HEAD
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "git archive failed: the source tarball needs a commit to pack")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar xf "${tree}.tar"
                WORKING_DIRECTORY "${tree}" RESULT_VARIABLE status)
file(REMOVE "${tree}.tar")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not unpack the archive of the checkout")
endif()
set(CPACK_INSTALLED_DIRECTORIES "${tree};/")
set(CPACK_IGNORE_FILES "")
