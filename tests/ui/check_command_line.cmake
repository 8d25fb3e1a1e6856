# The window program's command line, through the built program and without
# any display: each row is the arguments, the exit code, and what stdout and
# stderr must start with.
# cmake -DGUI=<kvadrik> -DVERSION=<version> -P check_command_line.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")
# check(<name> <exit code> <stdout prefix> <stderr prefix> [<output file>] -- <args>...)
function(check name want_status want_out want_err)
  set(args ${ARGN})
  set(output_file "")
  list(FIND args "--" separator)
  if(separator GREATER 0)
    list(GET args 0 output_file)
  endif()
  math(EXPR first "${separator} + 1")
  list(SUBLIST args ${first} -1 args)
  set(redirect "")
  if(output_file)
    set(redirect OUTPUT_FILE "${output_file}")
  endif()
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            --unset=QT_QPA_PLATFORM "${GUI}" ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err ${redirect})
  string(LENGTH "${want_out}" out_length)
  string(LENGTH "${want_err}" err_length)
  string(SUBSTRING "${out}" 0 ${out_length} out_start)
  string(SUBSTRING "${err}" 0 ${err_length} err_start)
  if(NOT status STREQUAL want_status
     OR NOT out_start STREQUAL want_out OR NOT err_start STREQUAL want_err
     OR (want_err STREQUAL "" AND NOT err STREQUAL ""))
    set(failures "${failures}\n  ${name}: exit ${status} (want ${want_status})\n    stdout [${out}]\n    stderr [${err}]" PARENT_SCOPE)
  endif()
endfunction()

set(usage "Использование: kvadrik [ФАЙЛ]\n")
check("help" 0 "${usage}" "" -- --help)
check("short help" 0 "${usage}" "" -- -h)
check("version" 0 "kvadrik ${VERSION}\n" "" -- --version)
check("Qt's own options beside the help" 0 "${usage}" "" -- -platform offscreen -reverse --help)
check("unknown option" 64 "" "kvadrik: неизвестный ключ «--bogus»\nСправка: kvadrik --help\n" -- --bogus)
check("unknown option beside the help" 64 "" "kvadrik: неизвестный ключ «-x»" -- --help -x)
string(ASCII 27 escape)
check("an unknown option is written out, not sent to the terminal" 64 ""
      "kvadrik: неизвестный ключ «--\\x1B[2J»" -- "--${escape}[2J")
check("Qt option without its value" 64 "" "kvadrik: ключу «-platform» нужно значение" -- --version -platform)
check("two files" 64 "" "kvadrik: задано больше одного файла" -- a.txt b.txt)
check("options ended, then two files" 64 "" "kvadrik: задано больше одного файла" -- -- --help b.txt)
check("help on a full disk" 74 "" "kvadrik: не удалось вывести" /dev/full -- --help)
check("the window without a display" 69 "" "kvadrik: окну негде открыться" -- --)
check("a file without a display" 69 "" "kvadrik: окну негде открыться" -- matrix.txt)

# The help into a pipe whose reader has gone (it opened the pipe and left
# at once): a failed write with its exit code, not a death by SIGPIPE.
set(fifo "${CMAKE_CURRENT_BINARY_DIR}/kvadrik-closed-pipe")
file(REMOVE "${fifo}")
execute_process(
  COMMAND sh -c "mkfifo \"$1\" && { true <\"$1\" & exec 4>\"$1\"; wait; exec \"$0\" --help >&4; }"
          "${GUI}" "${fifo}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE "${fifo}")
if(NOT status STREQUAL "74" OR NOT err MATCHES "^kvadrik: не удалось вывести")
  set(failures "${failures}\n  help into a closed pipe: exit ${status} (want 74)\n    stderr [${err}]")
endif()

if(failures)
  message(FATAL_ERROR "kvadrik's command line:${failures}")
endif()
message(STATUS "kvadrik's command line checked")
