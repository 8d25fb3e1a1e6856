// The written forms of a solution: hand-checked texts of a 3 × 3 by every
// method, the alignment and the digits of large ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "core/decimalseparator.h"
#include "core/exact/decimaltext.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "core/exact/solution/solutionwords.h"
#include "tests/core/commaseparator.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

using kvadrik::testing::CommaSeparator;
using testing::EntryKind;
using testing::matrixOf;

const RationalMatrix kWithSwap = matrixOf({{"2", "-1", "3/2"}, {"1", "0", "1"}, {"-1", "2", "4"}});
const RationalMatrix kWithThird = matrixOf({{"1", "2", "0"}, {"3", "-1", "2"}, {"0", "1/3", "4"}});
const RationalMatrix kIntegers = matrixOf({{"4", "6", "3"}, {"6", "-4", "5"}, {"5", "7", "-2"}});
const RationalMatrix kSmall = matrixOf({{"2", "-1", "3"}, {"1", "0", "1"}, {"-1", "2", "4"}});

using SolutionTextTest = CommaSeparator;

TEST_F(SolutionTextTest, HandCheckedSolutionsOfAThreeByThree)
{
    const struct {
        const char* name;
        const RationalMatrix& m;
        Method method;
        std::string (*format)(const Solution&);
        const char* expected;
    } cases[] = {
        {"gauss, text: a swap, additions, a decimal",
         kWithSwap,
         {MethodKind::Gauss, 0},
         SolutionText,
         R"golden(Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие строки, умноженные на числа.
    |  2  -1  1,5 |
Δ = |  1   0    1 |
    | -1   2    4 |

Поменяем местами строки 1 и 2; знак определителя меняется на противоположный.
     |  1   0    1 |
Δ = -|  2  -1  1,5 |
     | -1   2    4 |

Из второй строки вычтем первую, умноженную на 2.
К третьей строке прибавим первую.
     | 1   0     1 |
Δ = -| 0  -1  -0,5 |
     | 0   2     5 |

К третьей строке прибавим вторую, умноженную на 2.
     | 1   0     1 |
Δ = -| 0  -1  -0,5 |
     | 0   0     4 |

Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:
Δ = -1 · (-1) · 4 = 4

Ответ: Δ = 4.
)golden"},
        {"auto, LaTeX: the rule of triangles",
         kWithSwap,
         {MethodKind::Auto, 0},
         SolutionLatex,
         R"golden(\begingroup\sloppy

По правилу треугольников: со знаком «$+$» берутся произведение элементов главной диагонали
и произведения элементов в вершинах двух треугольников с основаниями, параллельными ей;
со знаком «$-$» — то же для побочной диагонали.
\[
\Delta  = \left|\begin{array}{rrr}
2 & -1 & 1{,}5 \\
1 & 0 & 1 \\
-1 & 2 & 4
\end{array}\right|
\]
\begin{flushleft}
\hangindent=2em \hangafter=1 $\displaystyle \Delta  = 2 \cdot 0 \cdot 4 + (-1) \cdot 1 \cdot (-1) + 1 \cdot 2 \cdot 1{,}5 - 1{,}5 \cdot 0 \cdot (-1) - (-1)
 \cdot 1 \cdot 4 - 1 \cdot 2 \cdot 2 = 0 + 1 + 3 - 0 + 4 - 4 = 4$
\end{flushleft}

Ответ: $\Delta  = 4$.
\par\endgroup
)golden"},
        {"sarrus, text: a fraction",
         kWithThird,
         {MethodKind::Sarrus, 0},
         SolutionText,
         R"golden(По правилу Саррюса: допишем справа первые два столбца; произведения по главным диагоналям берём со знаком «+», по побочным — со знаком «-».
    | 1    2  0 | 1    2
Δ = | 3   -1  2 | 3   -1
    | 0  1/3  4 | 0  1/3
Δ = 1 · (-1) · 4 + 2 · 2 · 0 + 0 · 3 · 1/3 - 0 · (-1) · 0 - 1 · 2 · 1/3 - 2 · 3 · 4 = -4 + 0 + 0 - 0 - 2/3 - 24 = -86/3

Ответ: Δ = -86/3.
)golden"},
        {"gauss, text: integers kept, a pivot made 1 by an addition",
         kIntegers,
         {MethodKind::Gauss, 0},
         SolutionText,
         R"golden(Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие строки, умноженные на числа.
    | 4   6   3 |
Δ = | 6  -4   5 |
    | 5   7  -2 |

Чтобы без дробей получить в первом столбце ведущий элемент 1, из второй строки вычтем третью.
    | 4    6   3 |
Δ = | 1  -11   7 |
    | 5    7  -2 |

Поменяем местами строки 1 и 2; знак определителя меняется на противоположный.
     | 1  -11   7 |
Δ = -| 4    6   3 |
     | 5    7  -2 |

Из второй строки вычтем первую, умноженную на 4.
Из третьей строки вычтем первую, умноженную на 5.
     | 1  -11    7 |
Δ = -| 0   50  -25 |
     | 0   62  -37 |

Вынесем из второй строки общий множитель 25 за знак определителя.
          | 1  -11    7 |
Δ = -25 · | 0    2   -1 |
          | 0   62  -37 |

Из третьей строки вычтем вторую, умноженную на 31.
          | 1  -11   7 |
Δ = -25 · | 0    2  -1 |
          | 0    0  -6 |

Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:
Δ = -25 · 1 · 2 · (-6) = 300

Ответ: Δ = 300.
)golden"},
        {"row, text: the minors and the terms collected",
         kSmall,
         {MethodKind::Row, 1},
         SolutionText,
         R"golden(Разложим определитель по первой строке:
    |  2  -1  3 |
Δ = |  1   0  1 |
    | -1   2  4 |
Δ = a11 · A11 + a12 · A12 + a13 · A13 = 2 · M11 + M12 + 3 · M13

Здесь Aij = (-1)^(i+j) · Mij — алгебраическое дополнение, Mij — минор: определитель, оставшийся после вычёркивания i-й строки и j-го столбца.

Минор M11:

Определитель второго порядка: произведение элементов главной диагонали минус произведение элементов побочной.
M11 = | 0  1 | = 0 · 4 - 1 · 2 = 0 - 2 = -2
      | 2  4 |

Итак, M11 = -2.

Минор M12:
M12 = |  1  1 | = 1 · 4 - 1 · (-1) = 4 + 1 = 5
      | -1  4 |

Итак, M12 = 5.

Минор M13:
M13 = |  1  0 | = 1 · 2 - 0 · (-1) = 2 - 0 = 2
      | -1  2 |

Итак, M13 = 2.

Соберём слагаемые:
Δ = 2 · (-2) + 5 + 3 · 2 = -4 + 5 + 6 = 7

Ответ: Δ = 7.
)golden"},
        {"bareiss, text: the factor of each step",
         kIntegers,
         {MethodKind::Bareiss, 0},
         SolutionText,
         R"golden(Метод Барейса (исключение без дробей): приведём определитель к треугольному виду, заменяя строки их комбинациями; все деления при этом выполняются нацело.
    | 4   6   3 |
Δ = | 6  -4   5 |
    | 5   7  -2 |

Шаг с ведущим элементом a11 = 4: каждую строку ниже первой заменяем на (a11 · строка - ai1 · первая строка). Заменены вторая и третья строки, поэтому определитель умножился на 4^2 = 16; этот множитель учтём перед определителем.
           | 4    6    3 |
Δ = 1/16 · | 0  -52    2 |
           | 0   -2  -23 |

Шаг с ведущим элементом a22 = -52: каждую строку ниже второй заменяем на (a22 · строка - ai2 · вторая строка), делённую на предыдущий ведущий элемент a11 = 4; деление всегда нацело. Заменена третья строка, поэтому определитель умножился на -52/4 = -13; этот множитель учтём перед определителем.
             | 4    6    3 |
Δ = -1/208 · | 0  -52    2 |
             | 0    0  300 |

Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:
Δ = -1/208 · 4 · (-52) · 300 = 300

Ответ: Δ = 300.
)golden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format(Solve(c.m, c.method)), c.expected) << c.name;
}

TEST(SolutionText, UnderThePointDecimalsTakeThePointAndTheMinusIsAHyphen)
{
    const std::string text = SolutionText(Solve(kWithSwap, {MethodKind::Gauss, 0}));
    EXPECT_NE(text.find("|  2  -1  1.5 |"), std::string::npos) << text;
    EXPECT_EQ(text.find("1,5"), std::string::npos);
    EXPECT_EQ(text.find("\u2212"), std::string::npos);
}

// Every line of a matrix block has its bars in the same columns.
void expectAlignedBars(const std::string& text, const std::string& where)
{
    std::vector<std::vector<std::size_t>> block;
    auto check = [&] {
        for (const auto& bars : block)
            EXPECT_EQ(bars, block.front()) << where;
        block.clear();
    };
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        std::vector<std::size_t> bars;
        std::size_t column = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80)
                continue;
            if (line[i] == '|')
                bars.push_back(column);
            ++column;
        }
        if (bars.empty()) {
            check();
            continue;
        }
        block.push_back(bars);
    }
    check();
}

TEST_F(SolutionTextTest, MatricesKeepTheirColumnsAlignedAndEveryDigit)
{
    std::mt19937 random(3);
    for (const EntryKind kind : {EntryKind::Fractions, EntryKind::Decimals}) {
        const RationalMatrix m = testing::randomMatrix(random, 7, kind);
        for (const Method method :
             {Method{MethodKind::Gauss, 0}, Method{MethodKind::Bareiss, 0}, Method{MethodKind::Row, 3}}) {
            const Solution s = Solve(m, method);
            const std::string text = SolutionText(s);
            expectAlignedBars(text, methodName(method));
            const std::string answer = "Ответ: Δ = " + FormOf(s.determinant, Notation::Exact, ",").text + ".\n";
            ASSERT_GE(text.size(), answer.size());
            EXPECT_EQ(text.substr(text.size() - answer.size()), answer) << methodName(method);
        }
    }
}

TEST_F(SolutionTextTest, AFormLongerThanItsPiecesHoldsEveryStepOnceAndInOrder)
{
    // Order 25 of 100-digit integers: about 45 MB of text and 130 MB of
    // JSON, every step with its matrix, past one piece.
    const Solution s = Solve(testing::decimalMatrix(25, 100, 0, 7), {MethodKind::Gauss, 0});
    {
        const std::string json = SolutionJson(s);
        ASSERT_GT(json.size(), std::size_t(64) << 20);
        std::size_t at = 0;
        for (std::size_t k = 0; k < s.steps.size(); ++k) {
            const Step& step = s.steps[k];
            std::string head = "{\"op\":";
            if (step.op == StepOp::Swap)
                head += "\"swap\",\"rows\":[" + std::to_string(step.row) + "," + std::to_string(step.other) + "]";
            else if (step.op == StepOp::Add)
                head += "\"add\",\"row\":" + std::to_string(step.row) + ",\"from\":" + std::to_string(step.other);
            else
                head += "\"";
            const std::size_t found = json.find(head, at);
            ASSERT_NE(found, std::string::npos) << "step " << k + 1;
            ASSERT_EQ(json.find("{\"op\":", at), found) << "step " << k + 1 << ": none before it";
            at = found + head.size();
        }
        EXPECT_EQ(json.find("{\"op\":", at), std::string::npos);
    }
    const std::string text = SolutionText(s);
    // Each step that clears an entry has its line, naming its two rows, in
    // the order of the steps.
    const auto words = [](const Step& step) -> std::vector<std::string> {
        const std::string from = Ordinal(step.other, false, Case::Accusative);
        if (step.op == StepOp::Combine)
            return {Ordinal(step.row, false, Case::Accusative).substr(2) + " строку умножим на",
                    (step.value > 0 ? "к ней " : "из неё ") + from};
        if (step.value > 0)
            return {Ordinal(step.row, false, Case::Dative) + " строке прибавим " + from};
        return {Ordinal(step.row, false, Case::Genitive) + " строки вычтем " + from};
    };
    std::size_t at = 0;
    std::size_t clears = 0;
    for (const Step& step : s.steps) {
        if ((step.op != StepOp::Add && step.op != StepOp::Combine) || step.pivotColumn > 0)
            continue;
        ++clears;
        const std::vector<std::string> parts = words(step);
        bool found = false;
        while (!found && at < text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string line = text.substr(at, end - at);
            found = std::all_of(parts.begin(), parts.end(),
                                [&](const std::string& part) { return line.find(part) != std::string::npos; });
            at = end + 1;
        }
        ASSERT_TRUE(found) << "step " << clears << ": " << parts.front();
    }
    EXPECT_GT(clears, 250u);
    const std::string answer = "Ответ: Δ = " + FormOf(s.determinant, Notation::Exact, ",").text + ".\n";
    EXPECT_EQ(text.substr(text.size() - answer.size()), answer);
    EXPECT_EQ(text.find("Ответ"), text.size() - answer.size());
}

TEST(DecimalText, TerminatingValuesAreDecimalsWithEveryDigitOthersAreNot)
{
    const struct {
        const char* value;
        const char* text; // nullptr: not a terminating decimal
    } cases[] = {
        {"0", "0"},
        {"-15/4", "-3,75"},
        {"3/2000", "0,0015"},
        {"1/1024", "0,0009765625"},
        {"123456789012345678901234567890123456789012345678901234567890",
         "123456789012345678901234567890123456789012345678901234567890"},
        {"1/100000000000000000000000000000000000000", "0,00000000000000000000000000000000000001"},
        {"1/1000000000000000000000000000000000000000", "1E-39"},
        {"-12345678901234567890123456789012345678901/100", "-1,2345678901234567890123456789012345678901E38"},
        {"1/3", nullptr},
        {"-2/7", nullptr},
    };
    for (const auto& c : cases) {
        Rational r(c.value);
        r.canonicalize();
        const auto text = decimalText(r, ",");
        if (c.text) {
            EXPECT_EQ(text.value_or("(none)"), c.text) << c.value;
        } else {
            EXPECT_FALSE(text) << c.value;
        }
    }
}

} // namespace
} // namespace kvadrik::exact
