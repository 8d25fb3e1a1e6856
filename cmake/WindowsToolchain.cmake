# Cross-compiling for 64-bit Windows from Debian with MinGW-w64. The posix
# thread model is the one whose libstdc++ has std::thread and std::mutex;
# the default (win32) compilers lack them. Used by the windows presets and by
# scripts/windows-deps.sh, which builds the libraries found here into
# KVADRIK_WINDOWS_DEPS.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(KVADRIK_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KVADRIK_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVADRIK_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KVADRIK_MINGW}-windres)
# The compilers' "-posix" suffix hides the binutils' prefix from CMake.
foreach(tool AR RANLIB NM OBJDUMP OBJCOPY STRIP DLLTOOL READELF ADDR2LINE)
  string(TOLOWER ${tool} name)
  find_program(CMAKE_${tool} ${KVADRIK_MINGW}-${name})
endforeach()

# The dependencies' folder: from the cache (the presets set it) or the
# environment, which is what reaches try_compile projects too.
if(NOT KVADRIK_WINDOWS_DEPS AND DEFINED ENV{KVADRIK_WINDOWS_DEPS})
  set(KVADRIK_WINDOWS_DEPS $ENV{KVADRIK_WINDOWS_DEPS})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KVADRIK_WINDOWS_DEPS)

# Headers, libraries and CMake packages come from the MinGW sysroot and the
# dependencies' folder only, never from the host; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KVADRIK_MINGW})
if(KVADRIK_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KVADRIK_WINDOWS_DEPS}/prefix ${KVADRIK_WINDOWS_DEPS}/qt)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config (GMP's files) likewise: the host's own .pc files describe the
# host's libraries.
if(KVADRIK_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${KVADRIK_WINDOWS_DEPS}/prefix/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Windows programs built here run under Wine (test discovery, ctest, checks
# that run a built program), in a prefix of the build's own.
# The emulator is told the dependencies' folder, whose Qt DLLs the programs
# load, whoever runs it (ctest, a build step).
if(KVADRIK_WINDOWS_DEPS)
  set(CMAKE_CROSSCOMPILING_EMULATOR env KVADRIK_WINDOWS_DEPS=${KVADRIK_WINDOWS_DEPS}
      ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
endif()
