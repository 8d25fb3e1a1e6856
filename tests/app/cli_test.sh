#!/bin/sh
# End-to-end cases of kvadrik-cli: one table of inputs and command lines with
# the standard output, standard error and exit code each must give.
# Usage: cli_test.sh PATH-TO-kvadrik-cli VERSION [PATH-TO-ITS-EXACT-MODULE]
#
# KVADRIK_CLI_RUNNER, when set, is the command (shell words) that runs the
# tool: for kvadrik-cli.exe, Wine (scripts/wine-run.sh). The table is the
# same; where the systems differ (their error texts, the limits a Linux
# shell sets, a module of the other kind) each has its own cases.
#
# Every case runs in a comma locale for numbers (LC_NUMERIC=ru_RU.UTF-8,
# which Qt reads from the environment, installed or not) and English system
# messages (LANG=C.UTF-8), so strerror texts are the same on every machine.
set -u
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
version=$2
module=${3:+$(cd "$(dirname "$3")" && pwd)/$(basename "$3")}
runner=${KVADRIK_CLI_RUNNER:-}
# Each case runs with nothing inherited: the runner gets back what Wine needs.
[ -n "$runner" ] && runner="env HOME=$HOME ${WINEPREFIX:+WINEPREFIX=$WINEPREFIX} $runner"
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
awk 'BEGIN { srand(1); for (i = 0; i < 25; i++) { for (j = 0; j < 25; j++) printf "%d,%07d%07d ", 1 + int(rand() * 9), int(rand() * 1e7), int(rand() * 1e7); printf "\n" } }' >decimals25
zeros400=$(printf '%0400d' 0)
# Order 30, upper triangular: 0,5 on the diagonal, so the value is 2^-30.
awk 'BEGIN { for (i = 0; i < 30; i++) { for (j = 0; j < 30; j++) printf "%s ", i == j ? "0.5" : (j > i ? "7" : "0"); printf "\n" } }' >order30
# Order 100, each row from 10^-4999 to 10^4932: numbers far too long.
awk 'BEGIN { for (i = 0; i < 100; i++) { for (j = 0; j < 100; j++) printf "%s ", (i + j) % 2 ? "1E-4999" : "1E4932"; printf "\n" } }' >spread100
awk 'BEGIN { for (i = 0; i < 1001; i++) printf "1\n" }' >order1001
# Order 25 of two-digit integers: expanded along a column, 25 minors of order
# 24, each eliminated with all its matrices, held at once (some 700 MB).
awk 'BEGIN { srand(3); for (i = 0; i < 25; i++) { for (j = 0; j < 25; j++) printf "%d ", 10 + int(rand() * 89); printf "\n" } }' >twodigits25
# Order 1000 of -99..99: a few hundred MB for the exact value on every core.
awk 'BEGIN { srand(3); for (i = 0; i < 1000; i++) { for (j = 0; j < 1000; j++) printf "%d ", int(rand() * 199) - 99; printf "\n" } }' >dense1000
# Order 1: 0,000…01 with 16 million zeros, a value of 16 million digits.
{ printf '0,'; head -c 16000000 /dev/zero | tr '\0' '0'; printf '1\n'; } >zeros16m
awk 'BEGIN { for (i = 0; i < 30; i++) { for (j = 0; j < 30; j++) printf "%s;", i + j == 0 ? "" : "1"; printf "\n" } }' >semicolon30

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
# Under Wine the limits would hold Wine itself, not the Windows program.
if [ -n "$runner" ]; then memory_limit=; stack_limit=; fi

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
    out=$(printf '%b' "$input" | eval "${limit:+ulimit $limit;} env -i PATH=\"\$PATH\" LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 $runner \"\$cli\" $args" 2>"$work/err")
    rc=$?
    err=$(cat "$work/err")
    # Wine itself now and then loses its server as a program starts: once
    # more, then.
    case "$runner:$err" in ?*:"wine client error"*)
        out=$(printf '%b' "$input" | eval "env -i PATH=\"\$PATH\" LANG=C.UTF-8 LC_NUMERIC=ru_RU.UTF-8 $runner \"\$cli\" $args" 2>"$work/err")
        rc=$?
        err=$(cat "$work/err") ;;
    esac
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
# The system's words for a missing file (Wine's on Windows).
no_such_file="No such file or directory"
[ -n "$runner" ] && no_such_file="File not found"
help="Справка: kvadrik-cli --help"
nbsp=$(printf '\302\240')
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
check "a lone decimal separator is the number 0" 0 "Результат: 0" "" ",\n"
check "an E without digits is the exponent 0" 0 "Результат: 1" "" "1e 0\n0 1E+\n"
check "a value below the smallest double is 0, not an error" 0 "0
0x0p+0" "" "1E-400\n" "--plain --hex"
check "thread count" 0 "Результат: -14" "" "3 4\n8 6\n" "--threads 2"
check "the most threads the engine takes" 0 "Результат: 0" "" "" "--threads 256 order18"

# The exact value.
check "exact value of a decimal matrix" 0 "Точное значение: -3,75
80-битный результат точен" "" "1,5 0\n0 -2.5\n" --exact
check "exact value, plain: only the value, with a point" 0 "-3.75" "" "1,5 0\n0 -2.5\n" "--exact --plain"
check "exact tenths beside the 80-bit result" 0 "Точное значение: -0,02
80-битный результат отличается на 3,05E-18 (относительно 1,53E-16)" "" "0.1 0.2\n0.3 0.4\n" --exact
check "exact value longer than 15 digits is also rounded" 0 "Точное значение: 0,333333333333333333
Округлённо до 15 цифр: 0,333333333333333
80-битный результат отличается на 1,82E-17 (относительно 5,45E-17)" "" "0,333333333333333333 0\n0 1\n" --exact
check "exact value where the 80-bit result overflows" 0 "Точное значение: 1$(printf '%0400d' 0)
80-битный расчёт переполнился" "" "1E400 0\n0 1\n" --exact
check "exact value where the 80-bit result underflows" 0 "Точное значение: 1E-400
80-битный результат отличается на 1E-400 (относительно 1)" "" "1E-400 0\n0 1\n" --exact
check "exact value of an order above 25" 0 "Точное значение: 0,000000000931322574615478515625
Округлённо до 15 цифр: 9,31322574615479E-10
80-битный расчёт для порядка выше 25 не выполняется" "" "" "--exact order30"
check "exact value of an order above 25, plain" 0 "0.000000000931322574615478515625" "" "" "--exact --plain order30"
check "exact value: numbers too long are refused" 2 "" "$p числа слишком длинные для точного результата: у определителя порядка 100 может быть до 993231 цифр" "" "--exact spread100"
check "exact value: an incomplete sheet as without it" 1 "" "Заполнены не все ячейки!
$p строка 2, столбец 2: «x» — не число" "1 2\n3 x\n" --exact
check "exact value: an order above 25 with an empty cell" 1 "" "Заполнены не все ячейки!
$p строка 1, столбец 1: пусто" "" "--exact -d ';' semicolon30"
check "exact value: memory short is told before any work, nothing on standard output" 71 "" "$p недостаточно памяти" "" "--exact dense1000" "${memory_limit:+-v 150000}"
check "exact value, plain: memory short as well" 71 "" "$p недостаточно памяти" "" "--exact --plain dense1000" "${memory_limit:+-v 250000}"
check "exact value: the module that cannot be mapped is memory short, not broken" 71 "" "$p недостаточно памяти" "1 2\n3 4\n" --exact "${memory_limit:+-v 12000}"
check "exact value: order 1000 at most" 1 "" "$p порядок 1001 больше наибольшего (1000): такую матрицу программа не считает" "" "--exact order1001"
check "without --exact the order stays 25 at most" 1 "" "$p порядок 30 больше наибольшего (25): такую матрицу программа не считает" "" order30
check "exact value and hex do not go together" 64 "" "$p ключ --hex нельзя сочетать с --exact: у точного значения нет записи %a
$help" "1\n" "--exact --hex"

# Solutions step by step.
check "a solution of order 2 in text, with the comma" 0 "Определитель второго порядка: произведение элементов главной диагонали минус произведение элементов побочной.
Δ = | 1,5  2 | = 1,5 · 4 - 2 · 3 = 6 - 6 = 0
    |   3  4 |

Ответ: Δ = 0." "" "1,5 2\n3 4\n" --steps
check "the rule of Sarrus in JSON" 0 '{"order":3,"matrix":[["2","1","3"],["1","0","1"],["-1","2","4"]],"method":"sarrus","products":[{"cells":[[1,1],[2,2],[3,3]],"sign":1,"value":"0"},{"cells":[[1,2],[2,3],[3,1]],"sign":1,"value":"-1"},{"cells":[[1,3],[2,1],[3,2]],"sign":1,"value":"6"},{"cells":[[1,3],[2,2],[3,1]],"sign":-1,"value":"0"},{"cells":[[1,1],[2,3],[3,2]],"sign":-1,"value":"-4"},{"cells":[[1,2],[2,1],[3,3]],"sign":-1,"value":"-4"}],"determinant":"-3","decimal":"-3"}' "" "2 1 3\n1 0 1\n-1 2 4\n" "--steps=sarrus --format=json"
check "order 1 in LaTeX, an exponent read exactly" 0 "\\begingroup\\sloppy

Определитель первого порядка равен своему элементу: \$\\Delta  = -0{,}725\$.

Ответ: \$\\Delta  = -0{,}725\$.
\\par\\endgroup" "" "-7,25E-1\n" "--steps --format=latex"
check "a complete LaTeX document" 0 "\\documentclass[a4paper]{article}
\\usepackage[T2A]{fontenc}
\\usepackage[utf8]{inputenc}
\\usepackage[russian]{babel}
\\usepackage{amsmath}
\\usepackage[a4paper,margin=2cm]{geometry}

\\begin{document}

\\section*{Определитель матрицы 1-го порядка}

\\begingroup\\sloppy

Определитель первого порядка равен своему элементу: \$\\Delta  = 1{,}50\$.

Ответ: \$\\Delta  = 1{,}50\$.
\\par\\endgroup

\\end{document}" "" "1,50\n" "--steps --format=latex-document"
check "the digits as typed, and a stop at proportional rows" 0 "    | 2,0  3  1 |
Δ = |   4  6  2 |
    |   1  5  7 |

Вторая строка пропорциональна первой (она равна первой, умноженной на 2), поэтому Δ = 0.

Ответ: Δ = 0." "" "2,0 3 1\n4 6 2\n1 5 7\n" "--steps=gauss"
check "an expansion: the minors and their values" 0 '{"order":3,"matrix":[["0","1","0"],["2","0","3"],["0","4","5"]],"method":"col","index":1,"terms":[{"row":2,"col":1,"entry":"2","sign":-1,"minor":[["1","0"],["4","5"]],"value":"5","solution":{"order":2,"matrix":[["1","0"],["4","5"]],"method":"formula","products":[{"cells":[[1,1],[2,2]],"sign":1,"value":"5"},{"cells":[[1,2],[2,1]],"sign":-1,"value":"0"}],"determinant":"5","decimal":"5"}}],"determinant":"-10","decimal":"-10"}' "" "0 1 0\n2 0 3\n0 4 5\n" "--steps=col:1 --format=json"
check "the 80-bit overflow does not stop the exact solution" 0 "{\"order\":1,\"matrix\":[[\"1$zeros400\"]],\"method\":\"formula\",\"products\":[{\"cells\":[[1,1]],\"sign\":1,\"value\":\"1$zeros400\"}],\"determinant\":\"1$zeros400\",\"decimal\":\"1$zeros400\"}" "" "1E400\n" "--steps=gauss --format=json"
check "the rule of Sarrus at order 4 is a usage error" 64 "" "$p ключ --steps: правило Саррюса годится только для определителя третьего порядка, а порядок матрицы 4
$help" "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n" --steps=sarrus
check "a row past the order is a usage error" 64 "" "$p ключ --steps: у матрицы порядка 2 нет строки 7: строки нумеруются от 1 до 2
$help" "1 2\n3 4\n" --steps=row:7
check "row 0 is a row past the order too" 64 "" "$p ключ --steps: у матрицы порядка 2 нет строки 0: строки нумеруются от 1 до 2
$help" "1 2\n3 4\n" --steps=row:0
check "a row's number may have leading zeros" 0 "$(printf '1 2\n3 4\n' | $runner "$cli" --steps=row:1)" "" "1 2\n3 4\n" --steps=row:00001
check "the rule of Sarrus at order 2 is a usage error" 64 "" "$p ключ --steps: правило Саррюса годится только для определителя третьего порядка, а порядок матрицы 2
$help" "1 2\n3 4\n" --steps=sarrus
check "a method after a space is a file, with a hint" 74 "" "$p gauss: $no_such_file
$p метод решения задается после знака =: --steps=gauss (а «gauss» прочитано как имя файла)" "1 2\n3 4\n" "--steps gauss"
check "an unknown method" 64 "" "$p ключ --steps: неизвестный метод «lu»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle
$help" "1 2\n3 4\n" --steps=lu
check "an unknown method is written out" 64 "" "$p ключ --steps: неизвестный метод «\\x1B[2J\\u{202E}»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle
$help" "1 2\n3 4\n" "\"--steps=\$(printf '\\033[2J\\342\\200\\256')\""
check "an unknown format is written out" 64 "" "$p ключ --format ждет text, latex, latex-document или json, а не «\\x1B]0;x\\x07»
$help" "1 2\n3 4\n" "--steps \"--format=\$(printf '\\033]0;x\\007')\""
check "an unknown format" 64 "" "$p ключ --format ждет text, latex, latex-document или json, а не «xml»
$help" "1 2\n3 4\n" "--steps --format=xml"
check "a format without the solution" 64 "" "$p ключ --format задает вид решения и действует только вместе с --steps
$help" "1 2\n3 4\n" --format=json
check "the solution with the exact value" 64 "" "$p ключ --steps выводит решение вместо результата и не сочетается с --plain, --hex и --exact
$help" "1 2\n3 4\n" "--exact --steps"
check "the solution keeps the order of 25 at most" 1 "" "$p порядок 30 больше наибольшего (25): такую матрицу программа не считает" "" "--steps order30"
check "the solution with the plain value" 64 "" "$p ключ --steps выводит решение вместо результата и не сочетается с --plain, --hex и --exact
$help" "1 2\n3 4\n" "--steps --plain"
check "an incomplete sheet under --steps is told as without it" 1 "" "Заполнены не все ячейки!
$p строка 2, столбец 2: «x» — не число" "1 2\n3 x\n" --steps=gauss
check "a matrix wider than tall under --steps" 1 "" "$p строка 1: 3 ячейки, а строк 2
$p строка 2: 3 ячейки, а строк 2" "1 2 3\n4 5 6\n" --steps
check "numbers too long for the solution are refused" 2 "" "$p числа решения слишком длинные: пошаговое решение этой матрицы заняло бы слишком много памяти; возьмите другой метод или числа с меньшим количеством цифр" "" "--steps=row:1 decimals25"
check "a value of millions of digits is refused by the solution as by the exact value" 2 "" "$p числа решения слишком длинные: пошаговое решение этой матрицы заняло бы слишком много памяти; возьмите другой метод или числа с меньшим количеством цифр" "" "--steps --format=json zeros16m"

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
check "comments are '#' then a blank, a tab, '#', '!' or nothing" 0 "Результат: -2" "" "#\tx\n##\n#!\n#\n1 2\n3 4\n"
check "numbers grouped and signed as a spreadsheet copies them" 0 "Результат: -2469" "" "1\0302\0240234,5 0\n0 \0342\0210\0222\062\n"
check "a narrow no-break space and a thin space group digits too" 0 "Результат: 1000000" "" "1\0342\0200\0257000\t0\n0\t1\0342\0200\0211000\n"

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
# How a user has a decimal point instead of the comma: Linux's locale for
# the one command, Windows' regional settings.
comma_cells_hint="запятая здесь - десятичный разделитель; файл, где запятая разделяет ячейки, читается с LC_ALL=C и ключом -d ,"
[ -n "$runner" ] && comma_cells_hint="запятая здесь - десятичный разделитель; файл, где запятая разделяет ячейки, читается с ключом -d , когда в региональных параметрах Windows разделитель целой и дробной части - точка"
check "comma-separated values under a comma separator" 1 "" "$p строка 1: 1 ячейка, а строк 2
$p строка 2: 1 ячейка, а строк 2
$p $comma_cells_hint" "1,2\n3,4\n"
check "a spreadsheet's error value in the first column is a row, not a comment" 1 "" "$p строка 1: 2 ячейки, а строк 3
$p строка 2: 2 ячейки, а строк 3
$p строка 3: 2 ячейки, а строк 3" "1;2\n#N/A;4\n5;6\n"
check "error values are cells that are no numbers" 1 "" "Заполнены не все ячейки!
$p строка 2, столбец 1: «#DIV/0!» — не число
$p строка 3, столбец 1: «#N/A» — не число
$p строка 3, столбец 2: «#N/A» — не число
$p строка 3, столбец 3: «#N/A» — не число" "1\t2\t3\n#DIV/0!\t4\t5\n#N/A #N/A #N/A\n"
check "'#' as the delimiter keeps a line that begins with it" 1 "" "Заполнены не все ячейки!
$p строка 1, столбец 1: пусто" "#5\n2#3\n" "-d '#'"
check "the line whose semicolon chose the delimiter is named" 1 "" "$p строка 1: 1 ячейка, а строк 2
$p точка с запятой в строке 2 делает ее разделителем ячеек во всех строках без табуляции; другой разделитель задает ключ -d" "2 0\n0 1;5\n"
check "a grouping space beside no group of three digits stays in the cell" 1 "" "Заполнены не все ячейки!
$p строка 1, столбец 1: «12${nbsp}34» — не число" "12\0302\024034 0\n0 1\n"
check "control, bidirectional and invisible characters in cells are written out" 1 "" "Заполнены не все ячейки!
$p строка 1, столбец 1: «\\u{009B}2J» — не число
$p строка 2, столбец 1: «\\u{202E}1» — не число
$p строка 2, столбец 2: «\\u{FEFF}3» — не число" "\0302\02332J 1\n\0342\0200\02561 \0357\0273\02773\n"
check "overflow" 2 "" "Floating point overflow." "1E400 0\n0 1\n"
check "too large an order" 1 "" "$p порядок 26 больше наибольшего (25): такую матрицу программа не считает" "" order26
check "a million lines are refused by their count" 1 "" "$p порядок 1000000 больше наибольшего (25): такую матрицу программа не считает" "" lines-1e6
check "empty input names no matrix" 1 "" "$p матрица не задана: во вводе нет ни одной непустой строки" "\n  \n"
check "invalid UTF-8 is refused by its line" 1 "" "$p строка 2: текст не в кодировке UTF-8; сохраните файл в UTF-8 или UTF-16" "1 2\n\0377\01\n3 4\n"
check "a NUL byte is no text" 1 "" "$p строка 1: нулевой байт, это не текст (может быть, UTF-16 без метки порядка байтов)" "1\0 2\n"
check "UTF-32 little-endian is named" 1 "" "$p текст в кодировке UTF-32 (по метке порядка байтов), она не поддерживается; сохраните файл в UTF-8 или UTF-16" "\0377\0376\0000\00001\0000\0000\0000"
check "UTF-32 big-endian is named" 1 "" "$p текст в кодировке UTF-32 (по метке порядка байтов), она не поддерживается; сохраните файл в UTF-8 или UTF-16" "\0000\0000\0376\0377\0000\0000\00001"
check "more than 16 MiB" 1 "" "$p over-16mib: ввод больше 16 МиБ: такую матрицу программа не читает" "" over-16mib

# Command line.
check "unknown option" 64 "" "$p неизвестный ключ «--frobnicate»
$help" "" --frobnicate
check "an ambiguous abbreviation names what it may stand for" 64 "" "$p ключ «--he» неоднозначен: --help или --hex
$help" "" --he
check "option without its value" 64 "" "$p ключу «-d» нужно значение
$help" "" -d
check "a bad thread count" 64 "" "$p ключ --threads ждет целое число от 1 до 256, а не «0»
$help" "1\n" "--threads 0"
check "one thread more than the engine takes" 64 "" "$p ключ --threads ждет целое число от 1 до 256, а не «257»
$help" "1\n" "--threads 257"
check "comma as delimiter under a comma separator" 64 "" "$p разделитель ячеек «,» совпадает с десятичным разделителем; задайте другой, например -d ';'
$help" "1,2\n3,4\n" "-d ,"
check "a control character as the delimiter is written out" 64 "" "$p разделитель ячеек должен быть одним символом ASCII (или \\t), а не «\\x0D»
$help" "" "-d \"\$(printf '\\r')\""
check "an unknown option is written out" 64 "" "$p неизвестный ключ «--\\x1B[2J\\u{202E}»
$help" "" "\"--\$(printf '\\033[2J\\342\\200\\256')\""
check "two files" 64 "" "$p задано больше одного файла
$help" "" "a b"
check "-- ends the options" 0 "Результат: -2" "" "" "-- -x"
check "- is standard input" 0 "Результат: -14" "" "3 4\n8 6\n" "-"

if [ -z "$runner" ]; then
# Input and output failures.
check "a missing file's name is written out" 74 "" "$p \\x1B[2J\\xE0.txt: No such file or directory" "" "\"\$(printf '\\033[2J\\340.txt')\""
check "missing file" 74 "" "$p /nonexistent/matrix.txt: No such file or directory" "" /nonexistent/matrix.txt
check "directory as the file" 74 "" "$p /: Is a directory" "" /
check "closed standard input" 74 "" "$p стандартный ввод: Bad file descriptor" "" "<&-"
check "full disk" 74 "" "$p стандартный вывод: No space left on device" "3 4\n8 6\n" ">/dev/full"
check "16 MiB of input without the memory to hold it" 71 "" "$p недостаточно памяти" "" all-16mib "$memory_limit"
check "order 25 without the memory for its layers" 71 "" "$p недостаточно памяти" "" "--threads 1 order25" "$memory_limit"
check "order 25 on every core without the memory for its layers" 71 "" "$p недостаточно памяти" "" order25 "$memory_limit"
check "a solution without the memory for its numbers" 71 "" "$p недостаточно памяти" "" "--steps=col:25 twodigits25" "${memory_limit:+-v 150000}"
check "a small stack" 0 "Результат: -14" "" "3 4\n8 6\n" "" "$stack_limit"
check "order 25 on every core on a small stack" 0 "Результат: 26" "" "" order25 "$stack_limit"
check "closed pipe" 74 "" "$p стандартный вывод: Broken pipe" "3 4\n8 6\n" ">&4"
check "help to a closed pipe" 74 "" "$p стандартный вывод: Broken pipe" "" "--help >&4"

# A file-size limit (ulimit -f) on the output: the write fails with EFBIG
# instead of the signal ending the tool without a word. Standard error goes
# to the pipe, which the limit does not touch.
got=$( (ulimit -f 0; printf '3 4\n8 6\n' | env -i PATH="$PATH" LANG=C.UTF-8 "$cli" 2>&1 >"$work/limited"); echo "exit $?")
if [ "$got" = "$p стандартный вывод: File too large
exit 74" ]; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: file-size limit: got [$got]"; fi

# The exact arithmetic is a module of its own, found beside the program at
# a fixed relative place and loaded only for --exact and --steps. A copy of
# the tool in a scratch tree, first without the module, then with a shared
# object that is no module of the tool at that place: every other run works
# there, and --exact and --steps are told unavailable with exit code 70.
if [ -n "$module" ]; then
    relative=$(realpath --relative-to="$(dirname "$cli")" "$module")
    mkdir -p "$work/alone/bin"
    cp "$cli" "$work/alone/bin/kvadrik-cli"
    placed=$(realpath -m "$work/alone/bin/$relative")
    full_cli=$cli
    cli=$work/alone/bin/kvadrik-cli
    check "without the module the value is computed" 0 "Результат: -14" "" "3 4\n8 6\n"
    check "without the module a method is still read" 64 "" "$p ключ --steps: неизвестный метод «lu»; методы: auto, gauss, bareiss, row:I, col:J, sarrus, triangle
$help" "1 2\n3 4\n" --steps=lu
    check "without the module the exact value is unavailable" 70 "" "$p точный расчёт недоступен: $placed: cannot open shared object file: No such file or directory" "1 2\n3 4\n" --exact
    check "without the module the solution is unavailable" 70 "" "$p точный расчёт недоступен: $placed: cannot open shared object file: No such file or directory" "1 2\n3 4\n" --steps
    mkdir -p "$(dirname "$placed")"
    cp "$(ldd "$full_cli" | awk '/libm\.so/ { print $3 }')" "$placed"
    check "a foreign shared object in the module's place is refused" 70 "" "$p точный расчёт недоступен: $placed: это не модуль kvadrik-cli (нет входа kvadrik_cli_exact_module)" "1 2\n3 4\n" "--steps=gauss"
    cli=$full_cli
fi

else
# The same failures on Windows, in the system's words (as Wine words them:
# these cases run under Wine). A Windows file name cannot hold a control
# character, so such a name is refused as invalid, and written out safely.
# The help names where Windows keeps the decimal separator, and no variable
# of a Linux locale.
windows_help=$($runner "$cli" --help)
case $windows_help in
    *LC_ALL* | *LANG*) failures=$((failures + 1)); echo "FAIL: the help on Windows names the Linux locale" ;;
    *"десятичный разделитель берется из региональных параметров Windows;"*) passes=$((passes + 1)) ;;
    *) failures=$((failures + 1)); echo "FAIL: the help on Windows names no regional settings" ;;
esac
printf '1 2\n3 4\n' >матрица.txt
check "a Cyrillic file name opens" 0 "Результат: -2" "" "" матрица.txt
check "a missing file" 74 "" "$p nofile.txt: File not found" "" nofile.txt
check "missing file" 74 "" "$p /nonexistent/matrix.txt: Path not found" "" /nonexistent/matrix.txt
check "a missing file's name is written out" 74 "" "$p \\x1B[2J.txt: Invalid name" "" "\"\$(printf '\\033[2J.txt')\""
check "directory as the file" 74 "" "$p C:\\windows: Access denied" "" "'C:\\windows'"
check "closed standard input" 74 "" "$p стандартный ввод: Invalid function" "" "<&-"
check "full disk" 74 "" "$p стандартный вывод: Disk full" "3 4\n8 6\n" ">/dev/full"
check "closed pipe" 74 "" "$p стандартный вывод: Pipe not connected" "3 4\n8 6\n" ">&4"
check "help to a closed pipe" 74 "" "$p стандартный вывод: Pipe not connected" "" "--help >&4"

# The module is a DLL beside the tool (and its core DLL): a copy of both in
# a folder of their own, first without the module, then with a DLL that is
# no module of the tool in its place.
if [ -n "$module" ]; then
    mkdir -p "$work/alone"
    cp "$cli" "$work/alone/kvadrik-cli.exe"
    for dll in "$(dirname "$cli")"/*.dll; do
        [ "$(basename "$dll")" = "$(basename "$module")" ] || cp "$dll" "$work/alone/"
    done
    placed="Z:$(printf '%s' "$work/alone/$(basename "$module")" | tr / '\\')"
    full_cli=$cli
    cli=$work/alone/kvadrik-cli.exe
    check "without the module the value is computed" 0 "Результат: -14" "" "3 4\n8 6\n"
    check "without the module the exact value is unavailable" 70 "" "$p точный расчёт недоступен: $placed: Module not found" "1 2\n3 4\n" --exact
    check "without the module the solution is unavailable" 70 "" "$p точный расчёт недоступен: $placed: Module not found" "1 2\n3 4\n" --steps
    cp "$work/alone/kvadrik-cli-core.dll" "$work/alone/$(basename "$module")"
    check "a foreign DLL in the module's place is refused" 70 "" "$p точный расчёт недоступен: $placed: это не модуль kvadrik-cli (нет входа kvadrik_cli_exact_module)" "1 2\n3 4\n" "--steps=gauss"
    cli=$full_cli
fi
fi

if $runner "$cli" --help | grep -q -- '--exact'; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: help names --exact"; fi
if $runner "$cli" --help | grep -q -- '--hex'; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: help"; fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
