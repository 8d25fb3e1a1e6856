#!/bin/sh
# End-to-end cases of kvadrik-cli: output, exit codes and messages.
# Usage: cli_test.sh PATH-TO-kvadrik-cli
set -u
cli="$1"
failures=0
passes=0

# check NAME EXPECTED-RC EXPECTED-STDOUT EXPECTED-STDERR INPUT [ARGS...]
check() {
    name=$1; want_rc=$2; want_out=$3; want_err=$4; input=$5
    shift 5
    out=$(printf '%b' "$input" | LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "$cli" "$@" 2>/tmp/kvadrik-cli-err.$$)
    rc=$?
    err=$(cat /tmp/kvadrik-cli-err.$$)
    rm -f /tmp/kvadrik-cli-err.$$
    if [ "$rc" = "$want_rc" ] && [ "$out" = "$want_out" ] && [ "$err" = "$want_err" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        echo "FAIL: $name"
        echo "  rc:     got $rc, want $want_rc"
        echo "  stdout: got [$out], want [$want_out]"
        echo "  stderr: got [$err], want [$want_err]"
    fi
}

check "example of order 2" 0 "Результат: -14" "" "3 4\n8 6\n"
check "hex line" 0 "Результат: -14
-0x1.cp+3" "" "3\t4\n8\t6\n" --hex
check "incomplete sheet" 1 "" "Заполнены не все ячейки!" "3 4\n8\n"
check "overflow" 2 "" "Floating point overflow." "1E400 0\n0 1\n"
check "too large an order" 1 "" "Порядок 26 больше наибольшего (25): такую матрицу программа не считает." \
    "$(i=0; while [ $i -lt 26 ]; do printf '1\\n'; i=$((i + 1)); done)"
check "unknown option" 1 "" "Неизвестный ключ «--frobnicate». Справка: kvadrik-cli --help" "" --frobnicate
check "missing file" 1 "" "Не удалось открыть файл «/nonexistent/matrix.txt»." "" /nonexistent/matrix.txt
# A directory opens like a file, but reading it fails: no order-0 result.
check "directory as the file" 1 "" "Не удалось прочитать файл «/»." "" /
if "$cli" <&- >/dev/null 2>&1; then failures=$((failures + 1)); echo "FAIL: closed standard input"; else passes=$((passes + 1)); fi
check "empty input names no matrix" 1 "" "Матрица не задана: во вводе нет ни одной непустой строки." "\n  \n"
check "comma and point both denote the decimal point" 0 "Результат: 2,25" "" "1.5 0\n0 1,5\n"
check "nul bytes and garbage are refused by their line" 1 "" "Строка 2: это не текст UTF-8 или UTF-16." "1 2\n\0377\01\n3 4\n"

# Pasted floods: each answered without holding the input cell by cell.
flood=/tmp/kvadrik-cli-flood.$$
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "1 "; printf "\n" }' >"$flood"
check "a line of a million cells is a row of order 1" 0 "Результат: 1" "" "" "$flood"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "\t"; printf "\n" }' >"$flood"
check "a line of a million tabs is a row of empty cells" 1 "" "Заполнены не все ячейки!" "" "$flood"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf " "; printf "\n7\n" }' >"$flood"
check "a line of a million blanks is no row" 0 "Результат: 7" "" "" "$flood"
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "\t\n" }' >"$flood"
check "a million lines are refused by their count" 1 "" "Порядок 1000000 больше наибольшего (25): такую матрицу программа не считает." "" "$flood"
rm -f "$flood"

if "$cli" --help | grep -q -- '--hex'; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: help"; fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
