# The program's one version is project(VERSION); everything that shows a
# version is generated from it. Windows keeps a version as four numbers of
# 16 bits each (the resource script's FILEVERSION 1,1,0,0 and the manifest's
# 1.1.0.0), so the project's version must have that form.
if(NOT PROJECT_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "The version ${PROJECT_VERSION} must have four numbers (1.2.3.4): "
                      "the Windows resources and the manifest carry four.")
endif()
foreach(part 1 2 3 4)
  if(CMAKE_MATCH_${part} GREATER 65535)
    message(FATAL_ERROR "The version ${PROJECT_VERSION} has a number above 65535, "
                        "which the Windows version information cannot hold.")
  endif()
endforeach()
string(REPLACE "." "," KVADRIK_VERSION_COMMAS "${PROJECT_VERSION}")

# The version for the code: core/version.h under an include root of the
# build tree, which kvadrik_core gives every target that links it.
set(KVADRIK_GENERATED_INCLUDE_DIR "${PROJECT_BINARY_DIR}/generated")
configure_file("${PROJECT_SOURCE_DIR}/core/version.h.in"
               "${KVADRIK_GENERATED_INCLUDE_DIR}/core/version.h" @ONLY)
