#!/bin/sh
# End-to-end cases of kvadrik-cli: one table of inputs and command lines with
# the standard output, standard error and exit code each must give.
# Usage: cli_test.sh PATH-TO-kvadrik-cli VERSION
#
# Every case runs in a comma locale for numbers (LC_NUMERIC=ru_RU.UTF-8,
# which Qt reads from the environment, installed or not) and English system
# messages (LANG=C.UTF-8), so strerror texts are the same on every machine.
set -u
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2
failures=0
passes=0

work=$(mktemp -d)
trap 'exec 4>&-; rm -rf "$work"' EXIT
cd "$work" || exit 1

# Files the table names.
printf '1 2\n3 4\n' >-x
i=0
while [ $i -lt 26 ]; do printf '1\n'; i=$((i + 1)); done >order26
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "1 "; printf "\n" }' >cells-1e6
awk 'BEGIN { printf "7"; for (i = 0; i < 1000000; i++) printf "\t"; printf "\n" }' >tabs-1e6
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf " "; printf "\n7\n" }' >blanks-1e6
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "1\t\n" }' >lines-1e6
head -c 16777217 /dev/zero | tr '\0' '1' >over-16mib
head -c 16777216 /dev/zero | tr '\0' '1' >all-16mib
awk 'BEGIN { for (i = 0; i < 25; i++) { for (j = 0; j < 25; j++) printf "%d ", i == j ? 2 : 1; printf "\n" } }' >order25

# Descriptor 4: a pipe whose reader has gone, so every write to it fails
# with EPIPE (opened and left by a reader that exits at once).
mkfifo gone-reader
true <gone-reader &
exec 4>gone-reader
wait

awk 'BEGIN { for (i = 1; i <= 18; i++) { for (j = 1; j <= 18; j++) printf "%d ", (i * j + i) % 7 - 3; printf "\n" } }' >order18

# A limit on the address space (ulimit -v) that the tool's libraries fit in
# with room to spare, but not 16 MiB of input held, nor the engine's layers
# for order 25; and a stack far smaller than any system gives by default
# (ulimit -s, in KiB), which the tool and the engine's threads must do with:
# less than a 64 KiB buffer with the tool's environment and frames.
# AddressSanitizer reserves terabytes of address space and cannot start under
# any such limit, and its stack frames are larger: there the cases that set
# them are skipped.
memory_limit="-v 70000"
stack_limit="-s 48"
if ldd "$cli" 2>/dev/null | grep -q libasan; then memory_limit=; stack_limit=; fi

# check NAME EXPECTED-RC EXPECTED-STDOUT EXPECTED-STDERR INPUT [ARGS [LIMIT]]
# INPUT goes through printf %b (\0 and three octal digits give any byte);
# ARGS is one string of shell words, redirections allowed, evaluated after
# the tool; LIMIT, when given, is the tool's ulimit option and value ("-v
# 70000"). The tool runs in an environment of its own, nothing inherited.
check() {
    name=$1; want_rc=$2; want_out=$3; want_err=$4; input=$5; args=${6:-}; limit=${7:-}
    if [ $# -ge 7 ] && [ -z "$limit" ]; then
        echo "skipped: $name (no memory or stack limit with AddressSanitizer)"
        return
    fi
    out=$(printf '%b' "$input" | eval "${limit:+ulimit $limit;} env -i PATH=\"\$PATH\" LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 \"\$cli\" $args" 2>"$work/err")
    rc=$?
    err=$(cat "$work/err")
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

p="kvadrik-cli:"
help="Справка: kvadrik-cli --help"
utf16le='\0377\03761\0000 \00002\0000\n\00003\0000 \00004\0000\n\0000'

# Results and output forms.
check "example of order 2" 0 "Результат: -14" "" "3 4\n8 6\n"
check "hex line" 0 "Результат: -14
-0x1.cp+3" "" "3\t4\n8\t6\n" --hex
check "comma and point both denote the decimal point" 0 "Результат: 2,25" "" "1.5 0\n0 1,5\n"
check "plain value keeps a point under a comma locale" 0 "1.5E-20" "" "1,5 0\n0 1e-20\n" --plain
check "plain and hex: the value, then its exact form" 0 "-14
-0x1.cp+3" "" "3 4\n8 6\n" "--hex --plain"
check "version" 0 "kvadrik-cli $version" "" "" --version
check "thread count" 0 "Результат: -14" "" "3 4\n8 6\n" "--threads 2"
check "the most threads the engine takes" 0 "Результат: 0" "" "" "--threads 256 order18"

# Input rules.
check "rows end at lone CRs" 0 "Результат: -2" "" "1 2\r3 4\r"
check "semicolons with CRLF and padding cells" 0 "Результат: -2" "" "1;2;;\r\n3;4;;\r\n"
check "explicit delimiter" 0 "Результат: -2" "" "1:2\n3:4\n" "-d :"
check "tab by name" 0 "Результат: -2" "" "1\t2\n3\t4\n" "--delimiter=tab"
check "a comment line is no row" 0 "Результат: -2" "" "# матрица 2 x 2\n1 2\n  # конец\n3 4\n"
check "a comment may follow tabs" 0 "Результат: -2" "" "1 2\n\t # конец\n3 4\n"
check "a semicolon in a comment decides no delimiter" 0 "Результат: -2" "" "# a;b\n1 2\n3 4\n"
check "a spreadsheet's empty rows are blank lines" 0 "Результат: -2" "" "1\t2\n\t\n3\t4\n;;\r\n \t \n"
check "an empty row's semicolons decide no delimiter" 0 "Результат: -2" "" "1 2\n;;\n3 4\n"
check "UTF-16 with its mark" 0 "Результат: -2" "" "$utf16le"
check "a line of a million cells is a row of order 1" 1 "" "$p строка 1: 1000000 ячеек, а строк 1" "" cells-1e6
check "a million tabs after a cell pad a row of order 1" 0 "Результат: 7" "" "" tabs-1e6
check "a line of a million blanks is no row" 0 "Результат: 7" "" "" blanks-1e6

# Malformed matrices.
check "wider than tall" 1 "" "$p строка 1: 3 ячейки, а строк 2
$p строка 2: 3 ячейки, а строк 2" "1 2 3\n4 5 6\n"
check "taller than wide" 1 "" "$p строка 1: 2 ячейки, а строк 3
$p строка 2: 2 ячейки, а строк 3
$p строка 3: 2 ячейки, а строк 3" "1 2\n3 4\n5 6\n"
check "a short row is no row with empty cells" 1 "" "$p строка 2: 1 ячейка, а строк 2" "3 4\n8\n"
check "a trailing empty cell pads a row but does not shorten it" 1 "" "Заполнены не все ячейки!
$p строка 1, столбец 2: пусто" "1;\n3;4\n"
check "incomplete sheet names its cells" 1 "" "Заполнены не все ячейки!
$p строка 2, столбец 2: «x» — не число
$p строка 3, столбец 1: пусто" "3;4;1\n8;x;1\n;1;1\n\n"
check "only the first few cells are named" 1 "" "Заполнены не все ячейки!
$p строка 1, столбец 1: «a» — не число
$p строка 1, столбец 2: «b\\x01» — не число
$p строка 1, столбец 3: «c» — не число
$p строка 2, столбец 1: «d» — не число
$p строка 2, столбец 2: «e» — не число
$p и еще 4 ячейки" "a b\01 c\nd e f\ng h i\n"
check "comma-separated values under a comma separator" 1 "" "$p строка 1: 1 ячейка, а строк 2
$p строка 2: 1 ячейка, а строк 2
$p запятая здесь - десятичный разделитель; файл, где запятая разделяет ячейки, читается с LC_ALL=C и ключом -d ," "1,2\n3,4\n"
check "overflow" 2 "" "Floating point overflow." "1E400 0\n0 1\n"
check "too large an order" 1 "" "$p порядок 26 больше наибольшего (25): такую матрицу программа не считает" "" order26
check "a million lines are refused by their count" 1 "" "$p порядок 1000000 больше наибольшего (25): такую матрицу программа не считает" "" lines-1e6
check "empty input names no matrix" 1 "" "$p матрица не задана: во вводе нет ни одной непустой строки" "\n  \n"
check "invalid UTF-8 is refused by its line" 1 "" "$p строка 2: текст не в кодировке UTF-8; сохраните файл в UTF-8 или UTF-16" "1 2\n\0377\01\n3 4\n"
check "a NUL byte is no text" 1 "" "$p строка 1: нулевой байт, это не текст (может быть, UTF-16 без метки порядка байтов)" "1\0 2\n"
check "more than 16 MiB" 1 "" "$p over-16mib: ввод больше 16 МиБ: такую матрицу программа не читает" "" over-16mib

# Command line.
check "unknown option" 64 "" "$p неизвестный ключ «--frobnicate»
$help" "" --frobnicate
check "option without its value" 64 "" "$p ключу «-d» нужно значение
$help" "" -d
check "a bad thread count" 64 "" "$p ключ --threads ждет целое число от 1 до 256, а не «0»
$help" "1\n" "--threads 0"
check "one thread more than the engine takes" 64 "" "$p ключ --threads ждет целое число от 1 до 256, а не «257»
$help" "1\n" "--threads 257"
check "comma as delimiter under a comma separator" 64 "" "$p разделитель ячеек «,» совпадает с десятичным разделителем; задайте другой, например -d ';'
$help" "1,2\n3,4\n" "-d ,"
check "two files" 64 "" "$p задано больше одного файла
$help" "" "a b"
check "-- ends the options" 0 "Результат: -2" "" "" "-- -x"
check "- is standard input" 0 "Результат: -14" "" "3 4\n8 6\n" "-"

# Input and output failures.
check "missing file" 74 "" "$p /nonexistent/matrix.txt: No such file or directory" "" /nonexistent/matrix.txt
check "directory as the file" 74 "" "$p /: Is a directory" "" /
check "closed standard input" 74 "" "$p стандартный ввод: Bad file descriptor" "" "<&-"
check "full disk" 74 "" "$p стандартный вывод: No space left on device" "3 4\n8 6\n" ">/dev/full"
check "16 MiB of input without the memory to hold it" 71 "" "$p недостаточно памяти" "" all-16mib "$memory_limit"
check "order 25 without the memory for its layers" 71 "" "$p недостаточно памяти" "" "--threads 1 order25" "$memory_limit"
check "order 25 on every core without the memory for its layers" 71 "" "$p недостаточно памяти" "" order25 "$memory_limit"
check "a small stack" 0 "Результат: -14" "" "3 4\n8 6\n" "" "$stack_limit"
check "order 25 on every core on a small stack" 0 "Результат: 26" "" "" order25 "$stack_limit"
check "closed pipe" 74 "" "$p стандартный вывод: Broken pipe" "3 4\n8 6\n" ">&4"
check "help to a closed pipe" 74 "" "$p стандартный вывод: Broken pipe" "" "--help >&4"

if "$cli" --help | grep -q -- '--hex'; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: help"; fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
