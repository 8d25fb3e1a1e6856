# What goes with the Windows programs so that their folder runs as it is,
# and how it is shipped. The folder holds the programs with the DLLs they
# load: Qt's four libraries, the windows platform plugin and the
# windowsvista style (in platforms/ and styles/, where Qt looks beside the
# program), Qt's Russian texts, qt.conf, and the MinGW runtime; nothing
# else. Every program and DLL is stripped at install.
#
#   windows_portable   the folder, installed into build/windows/Kvadrik/
#   package            (CPack) the installer Kvadrik-VERSION-win64-setup.exe
#                      (NSIS, from cmake/nsis/NSIS.template.in) and the
#                      portable Kvadrik-VERSION-win64-portable.zip
if(NOT TARGET kvadrik)
  return() # the tool alone (the CI build): nothing to ship
endif()

set(runtime_dir ${CMAKE_INSTALL_BINDIR})

# Qt: the libraries and plugins the window loads, as the imported targets
# name them (the release files of the dependencies' folder).
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport>
        DESTINATION ${runtime_dir} COMPONENT gui)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
        DESTINATION ${runtime_dir}/platforms COMPONENT gui)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>
        DESTINATION ${runtime_dir}/styles COMPONENT gui)
# Qt's own texts in Russian (its dialogs' buttons): the window loads
# qtbase_ru from Qt's translations folder, which qt.conf puts beside it.
install(FILES ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}/qtbase_ru.qm
        DESTINATION ${runtime_dir}/translations COMPONENT gui)
# Written aside, not beside the programs of the build folder: there it would
# point them and the window tests at plugins that lie only in the shipped
# folder, and Qt would stop in a modal box that nobody closes. Without it the
# build's programs find Qt's folders from where Qt6Core.dll lies.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/shipped/qt.conf
     "; Qt's folders for the programs beside this file: all of them here.\n"
     "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/shipped/qt.conf DESTINATION ${runtime_dir} COMPONENT gui)
# A build folder configured when qt.conf was written beside the programs
# still has it there: gone, for the reason above.
file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf)

# The MinGW runtime that the programs and Qt import: the C++ library, GCC's
# own, the POSIX threads that std::thread sits on, and the stack protector's
# checks (the hardening's -fstack-protector-strong).
set(mingw_runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
foreach(dll IN LISTS mingw_runtime)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${dll_path}")
    find_file(dll_path_${dll} ${dll} PATHS /usr/${KVADRIK_MINGW}/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(dll_path ${dll_path_${dll}})
  endif()
  install(FILES ${dll_path} DESTINATION ${runtime_dir} COMPONENT gui)
endforeach()

# Last of all install rules: every program and DLL stripped of its symbols
# (the targets' own and the copied ones alike).
install(CODE "
  set(top \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  file(GLOB_RECURSE binaries \"\${top}/*.exe\" \"\${top}/*.dll\")
  foreach(binary IN LISTS binaries)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"strip failed on \${binary}\")
    endif()
  endforeach()
" COMPONENT gui)

# The portable folder, made anew from the install rules.
set(KVADRIK_PORTABLE_DIR ${PROJECT_BINARY_DIR}/Kvadrik)
add_custom_target(windows_portable
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${KVADRIK_PORTABLE_DIR}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${KVADRIK_PORTABLE_DIR}
  DEPENDS kvadrik kvadrik-cli
  COMMENT "The portable folder: ${KVADRIK_PORTABLE_DIR}"
  VERBATIM)

# The installer and the zip. One package of everything; a Start-menu folder
# "Kvadrik" with the window's shortcut; for all users into Program
# Files\Kvadrik or for the current user into %LOCALAPPDATA%\Programs\Kvadrik,
# with the folder on PATH if chosen (all of it in the template); the
# uninstaller removes it all.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Kvadrik)
set(CPACK_PACKAGE_VENDOR Kvadrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Определитель квадратной матрицы")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kvadrik)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kvadrik)
# The Start-menu shortcut, to the program in the folder itself (CPack's own,
# from CPACK_PACKAGE_EXECUTABLES, would point into bin/). CPack reads the
# value once more as CMake code: each backslash is written four times.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "  CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Kvadrik.lnk' '$INSTDIR\\\\kvadrik.exe'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "  Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Kvadrik.lnk'")
set(CPACK_MONOLITHIC_INSTALL ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
set(CPACK_NSIS_PACKAGE_NAME Kvadrik)
# The licence page shows the program's own licence (CPack's default is a
# placeholder text).
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_DISPLAY_NAME Kvadrik)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/gui/icons/kvadrik.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/gui/icons/kvadrik.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME kvadrik.exe)
set(CPACK_NSIS_UNINSTALL_NAME uninstall)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The last page offers to start the program, from the folder itself.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN kvadrik.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# Each generator's file name (CPack asks this file once per generator).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackWindowsNames.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
     "  set(CPACK_PACKAGE_FILE_NAME Kvadrik-${PROJECT_VERSION}-win64-setup)\n"
     "else()\n"
     "  set(CPACK_PACKAGE_FILE_NAME Kvadrik-${PROJECT_VERSION}-win64-portable)\n"
     "  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)\n"
     "endif()\n")
include(CPack)
