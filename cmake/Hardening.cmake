# The distribution's hardening for every build: position-independent
# executables, the strong stack protector, format-string errors, read-only
# relocations resolved at start-up (full RELRO, BIND_NOW; on Windows their
# PE counterparts), and fortified C library calls. _FORTIFY_SOURCE works only with optimisation, so it is set
# for the optimised build types alone (a Debug build goes without); the
# sanitizer and fuzz builds go without it too, since the sanitizers replace
# the same calls.
option(KVADRIK_HARDENING "Build with the distribution's hardening flags" ON)
if(NOT KVADRIK_HARDENING)
  return()
endif()

include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
if(WIN32)
  # The PE counterparts: relocatable at a random 64-bit base, data never
  # executed. MinGW's stack protector and fortified calls come from its
  # libssp, which the compiler links only when told at link time too.
  add_link_options(LINKER:--dynamicbase LINKER:--nxcompat LINKER:--high-entropy-va
                   -fstack-protector-strong)
else()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
if(NOT KVADRIK_SANITIZE AND NOT KVADRIK_TSAN AND NOT KVADRIK_FUZZ)
  # -U first: some compilers define it already, and a second definition warns.
  add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
