# The warnings of the project's own code, one set for GCC and clang, and the
# floating-point flags that every build computing the engine's results needs.
#
# KVADRIK_WARNINGS is given to every target of this tree (there is no
# third-party source in it: GoogleTest, Qt, GMP and FLINT come from the
# system, whose headers are included as system headers and stay quiet).
# KVADRIK_CORE_WARNINGS is added for the libraries of core/, which are plain
# C++ and keep their casts named.
#
# KVADRIK_WERROR makes them errors. It is off by default: a user's newer
# compiler may warn about code that was clean here, and must not break the
# build. `make test` turns it on when CI=true (and with WERROR=ON).
option(KVADRIK_WERROR "Treat warnings in the project's own code as errors (the CI build)" OFF)

set(KVADRIK_WARNINGS
  -Wall -Wextra -Wpedantic
  -Wshadow            # a name that hides another one in scope
  -Wconversion        # implicit conversions that may change a value
  -Wnon-virtual-dtor
  -Woverloaded-virtual
  -Wcast-qual
  -Wformat=2
  -Wundef
  -Wimplicit-fallthrough)
# Clang's -Wconversion takes in sign conversions, GCC's (for C++) does not.
# The code indexes its containers with int throughout (some 170 places would
# need a cast and say nothing more), so both compilers leave them out.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND KVADRIK_WARNINGS -Wno-sign-conversion)
endif()
# The Windows build is the one optimised build with its warnings as errors
# (in CI), and Debian's MinGW GCC 12 at -O3 sees faults in std::string
# that are none, in the tests wherever its inliner puts them: an
# overlapping copy of exabytes in the assignment of a literal (-Wrestrict,
# GCC bug 105329, fixed in 13), and a string of an aggregate in a list of
# cases that may be used uninitialised (-Wmaybe-uninitialized).
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KVADRIK_WARNINGS -Wno-restrict -Wno-maybe-uninitialized)
endif()
set(KVADRIK_CORE_WARNINGS -Wold-style-cast)
if(KVADRIK_WERROR)
  list(APPEND KVADRIK_WARNINGS -Werror)
endif()
add_compile_options(${KVADRIK_WARNINGS})

# The number text and the engine compute in the x87 80-bit format. A compiler
# that contracts (a*b+c as one fused step) or reassociates floating-point
# operations would change the digits the user sees, so every build, with
# either compiler, the fuzz build included, asks for neither: no fast-math,
# no contraction (clang contracts within an expression by default, GCC across
# them unless told).
add_compile_options(-fno-fast-math -ffp-contract=off)
