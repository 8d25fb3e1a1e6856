# Compiles the window program's resource script with the MinGW resource
# compiler, then reads the compiled resources back and checks the manifest,
# the icon group and the version information in them; every version in them
# is the build's (VERSION, four numbers).
# cmake -DWINDRES=<windres> -DCPP=<cpp or empty> -DRC=<kvadrik.rc>
#       -DINCLUDES=<dir|dir...> -DWORK=<scratch dir> -DVERSION=<a.b.c.d>
#       -P check_windows_resources.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "-DVERSION=a.b.c.d is missing or malformed: '${VERSION}'")
endif()
string(REPLACE "." "\\." version_pattern "${VERSION}")
string(REPLACE "." ", " version_numbers "${VERSION}")

file(MAKE_DIRECTORY "${WORK}")
set(flags "")
string(REPLACE "|" ";" INCLUDES "${INCLUDES}")
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags "--include-dir=${dir}")
endforeach()
# Without a MinGW compiler to preprocess with, the host's C preprocessor will do.
if(CPP)
  list(APPEND flags "--preprocessor=${CPP}" "--preprocessor-arg=-xc"
       "--preprocessor-arg=-DRC_INVOKED")
endif()

foreach(format res coff)
  execute_process(
    COMMAND "${WINDRES}" ${flags} --input "${RC}" --output-format=${format}
            --output "${WORK}/kvadrik.${format}"
    RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "windres -O ${format} failed:\n${errors}")
  endif()
endforeach()

execute_process(
  COMMAND "${WINDRES}" --input "${WORK}/kvadrik.res" --output-format=rc
  RESULT_VARIABLE status OUTPUT_VARIABLE script ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read back the resources:\n${errors}")
endif()

# The images themselves are long runs of numbers; only the structure counts.
string(REGEX REPLACE "\n  0x[^\n]*" "" script "${script}")

set(failures "")
function(expect what pattern)
  string(REGEX MATCH "${pattern}" found "${script}")
  if(NOT found)
    set(failures "${failures}\n  missing: ${what}" PARENT_SCOPE)
  endif()
endfunction()
function(refuse what pattern)
  string(REGEX MATCH "${pattern}" found "${script}")
  if(found)
    set(failures "${failures}\n  unwanted: ${what}" PARENT_SCOPE)
  endif()
endfunction()

expect("manifest, type 24, id 1" "\n1 24 /\\* RT_MANIFEST \\*/")
expect("manifest declared standalone UTF-8 XML 1.0"
       "<\\?xml version=\"\"1.0\"\" encoding=\"\"UTF-8\"\" standalone=\"\"yes\"\"\\?>")
expect("assembly in urn:schemas-microsoft-com:asm.v1, manifestVersion 1.0"
       "<assembly xmlns=\"\"urn:schemas-microsoft-com:asm.v1\"\" manifestVersion=\"\"1.0\"\">")
expect("own assembly identity ${VERSION}"
       "assemblyIdentity type=\"\"win32\"\" name=\"\"[^\"]+\"\" version=\"\"${version_pattern}\"\" processorArchitecture=\"\"\\*\"\"")
expect("common controls 6.0.0.0"
       "name=\"\"Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0\"\"")
expect("common controls key token" "publicKeyToken=\"\"6595b64144ccf1df\"\" language=\"\"\\*\"\" processorArchitecture=\"\"\\*\"\"")
refuse("execution level" "requestedExecutionLevel|trustInfo")
refuse("compatibility list" "compatibility")
refuse("DPI awareness" "dpiAware|dpiAwareness")

expect("icon group MAINICON with 32 x 32 then 16 x 16, 32 bits each"
       "\"MAINICON\" 14 /\\* RT_GROUP_ICON \\*/[^\n]*\nBEGIN\n   0, 1, 2,[^\n]*\n[^\n]*\n    \"\\\\040\\\\040\\\\000\\\\000\", 1, 32,[^\n]*\n    \"\\\\020\\\\020\\\\000\\\\000\", 1, 32,")
# Each resource is listed under the last LANGUAGE statement before it.
string(FIND "${script}" "\"MAINICON\" 14" icon_at)
string(SUBSTRING "${script}" 0 ${icon_at} before_icon)
string(FIND "${before_icon}" "LANGUAGE " language_at REVERSE)
string(SUBSTRING "${before_icon}" ${language_at} -1 icon_language)
string(REGEX MATCH "^LANGUAGE [0-9]+, [0-9]+" icon_language "${icon_language}")
if(NOT icon_language STREQUAL "LANGUAGE 25, 1")
  set(failures "${failures}\n  icon group not in Russian (${icon_language})")
endif()
expect("file version ${VERSION}" "\n FILEVERSION ${version_numbers}\n")
expect("product version ${VERSION}" "\n PRODUCTVERSION ${version_numbers}\n")
expect("flags mask 0x3F" "\n FILEFLAGSMASK 0x3f\n")
refuse("version flags" "\n FILEFLAGS ")
expect("32-bit Windows" "\n FILEOS 0x4\n")
expect("application" "\n FILETYPE 0x1\n")
expect("string table Russian, code page 1251" "BLOCK \"041904E3\"")
expect("FileVersion ${VERSION}" "VALUE \"FileVersion\", \"${version_pattern}\"\n")
expect("ProductVersion ${VERSION}" "VALUE \"ProductVersion\", \"${version_pattern}\"\n")
foreach(empty FileDescription ProductName LegalTrademarks Comments)
  expect("empty ${empty}" "VALUE \"${empty}\", \"\"\n")
endforeach()
expect("translation 0x0419, 1251 alone" "VALUE \"Translation\", 0x419, 1251\n")

if(failures)
  message(FATAL_ERROR "The compiled resources are not as they should be:${failures}")
endif()
message(STATUS "Resources compiled and checked: ${RC}")
