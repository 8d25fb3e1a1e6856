// The written forms of a solution: hand-checked texts of a 3 × 3, the
// alignment and the digits of large ones, JSON read back, and LaTeX run
// through pdflatex where it is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <variant>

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
        {"gauss, text: a swap, additions, a decimal", kWithSwap, {MethodKind::Gauss, 0}, SolutionText, R"golden(Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие строки, умноженные на числа.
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
        {"auto, LaTeX: the rule of triangles", kWithSwap, {MethodKind::Auto, 0}, SolutionLatex, R"golden(\begingroup\sloppy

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
        {"sarrus, text: a fraction", kWithThird, {MethodKind::Sarrus, 0}, SolutionText, R"golden(По правилу Саррюса: допишем справа первые два столбца; произведения по главным диагоналям берём со знаком «+», по побочным — со знаком «-».
    | 1    2  0 | 1    2
Δ = | 3   -1  2 | 3   -1
    | 0  1/3  4 | 0  1/3
Δ = 1 · (-1) · 4 + 2 · 2 · 0 + 0 · 3 · 1/3 - 0 · (-1) · 0 - 1 · 2 · 1/3 - 2 · 3 · 4 = -4 + 0 + 0 - 0 - 2/3 - 24 = -86/3

Ответ: Δ = -86/3.
)golden"},
        {"gauss, text: integers kept, a pivot made 1 by an addition", kIntegers, {MethodKind::Gauss, 0}, SolutionText, R"golden(Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие строки, умноженные на числа.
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
        {"row, text: the minors and the terms collected", kSmall, {MethodKind::Row, 1}, SolutionText, R"golden(Разложим определитель по первой строке:
    |  2  -1  3 |
Δ = |  1   0  1 |
    | -1   2  4 |
Δ = a11 · A11 + a12 · A12 + a13 · A13 = 2 · M11 + 1 · M12 + 3 · M13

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
Δ = 2 · (-2) + 1 · 5 + 3 · 2 = -4 + 5 + 6 = 7

Ответ: Δ = 7.
)golden"},
        {"bareiss, text: the factor of each step", kIntegers, {MethodKind::Bareiss, 0}, SolutionText, R"golden(Метод Барейса (исключение без дробей): приведём определитель к треугольному виду, заменяя строки их комбинациями; все деления при этом выполняются нацело.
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
        for (const Method method : {Method{MethodKind::Gauss, 0}, Method{MethodKind::Bareiss, 0}, Method{MethodKind::Row, 3}}) {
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
    // Order 25 of 100-digit integers: about 80 MB of text, past one piece.
    const Solution s = Solve(testing::decimalMatrix(25, 100, 0, 7), {MethodKind::Gauss, 0});
    const std::string text = SolutionText(s);
    ASSERT_GT(text.size(), std::size_t(64) << 20);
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
        {"123456789012345678901234567890123456789012345678901234567890", "123456789012345678901234567890123456789012345678901234567890"},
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

// A small JSON reader: enough to take the output apart again.
struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;
struct Json {
    std::variant<std::nullptr_t, long, std::string, std::shared_ptr<JsonArray>, std::shared_ptr<JsonObject>> value;
    bool isString() const { return std::holds_alternative<std::string>(value); }
    const std::string& str() const { return std::get<std::string>(value); }
    long number() const { return std::get<long>(value); }
    const JsonArray& array() const { return *std::get<std::shared_ptr<JsonArray>>(value); }
    const JsonObject& object() const { return *std::get<std::shared_ptr<JsonObject>>(value); }
    const Json& operator[](const std::string& key) const { return object().at(key); }
    bool has(const std::string& key) const { return object().count(key) > 0; }
};

class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}
    Json document()
    {
        Json j = value();
        space();
        if (at_ != text_.size())
            throw std::runtime_error("text after the value");
        return j;
    }

private:
    void space()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    void expect(char c)
    {
        space();
        if (at_ >= text_.size() || text_[at_] != c)
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(at_));
        ++at_;
    }
    bool peek(char c)
    {
        space();
        return at_ < text_.size() && text_[at_] == c;
    }
    std::string string()
    {
        expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\')
                ++at_;
            out += text_[at_++];
        }
        expect('"');
        return out;
    }
    Json value()
    {
        space();
        if (peek('{')) {
            expect('{');
            auto object = std::make_shared<JsonObject>();
            if (!peek('}'))
                do {
                    const std::string key = string();
                    expect(':');
                    if (!object->emplace(key, value()).second)
                        throw std::runtime_error("a key twice: " + key);
                } while (peek(',') && (expect(','), true));
            expect('}');
            return {object};
        }
        if (peek('[')) {
            expect('[');
            auto array = std::make_shared<JsonArray>();
            if (!peek(']'))
                do
                    array->push_back(value());
                while (peek(',') && (expect(','), true));
            expect(']');
            return {array};
        }
        if (peek('"'))
            return {string()};
        if (text_.compare(at_, 4, "null") == 0) {
            at_ += 4;
            return {nullptr};
        }
        std::size_t used = 0;
        const long n = std::stol(text_.substr(at_, 24), &used);
        at_ += used;
        return {n};
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

// A rational as the JSON writes it: "p" or "p/q", reduced, q > 1.
Rational rationalOf(const Json& j)
{
    EXPECT_TRUE(j.isString());
    const std::string& text = j.str();
    Rational r(text);
    Rational reduced = r;
    reduced.canonicalize();
    EXPECT_EQ(r.get_num(), reduced.get_num()) << text << " is reduced";
    EXPECT_EQ(r.get_den(), reduced.get_den()) << text << " is reduced";
    EXPECT_EQ(text.find('/') == std::string::npos, reduced.get_den() == 1) << text;
    return reduced;
}

RationalMatrix matrixFromJson(const Json& j)
{
    RationalMatrix m;
    for (const Json& row : j.array()) {
        std::vector<Rational> line;
        for (const Json& x : row.array())
            line.push_back(rationalOf(x));
        m.push_back(line);
    }
    return m;
}

void expectJsonMatches(const Json& j, const Solution& s, const std::string& where)
{
    EXPECT_EQ(j["order"].number(), long(s.matrix.size())) << where;
    EXPECT_EQ(matrixFromJson(j["matrix"]), s.matrix) << where;
    EXPECT_EQ(rationalOf(j["determinant"]), s.determinant) << where;
    if (decimalDigits(s.determinant)) {
        // "-3.75", or "1.2345E-60" past 40 characters: every digit, a point.
        std::string decimal = j["decimal"].str();
        long exponent = 0;
        if (const std::size_t e = decimal.find('E'); e != std::string::npos) {
            exponent = std::stol(decimal.substr(e + 1));
            decimal.erase(e);
        }
        if (const std::size_t point = decimal.find('.'); point != std::string::npos) {
            exponent -= long(decimal.size() - point - 1);
            decimal.erase(point, 1);
        }
        Integer power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, (unsigned long)(std::labs(exponent)));
        Rational value = exponent < 0 ? Rational(Integer(decimal), power) : Rational(Integer(decimal) * power);
        value.canonicalize();
        EXPECT_EQ(value, s.determinant) << where << ": the decimal " << j["decimal"].str();
        EXPECT_EQ(j["decimal"].str().find(','), std::string::npos) << where;
    } else {
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(j["decimal"].value)) << where;
    }
    const std::string method = j["method"].str();
    if (s.formula) {
        EXPECT_EQ(method, "formula") << where;
    } else if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col) {
        EXPECT_EQ(method, s.method.kind == MethodKind::Row ? "row" : "col") << where;
        EXPECT_EQ(j["index"].number(), s.method.index) << where;
        const JsonArray& terms = j["terms"].array();
        ASSERT_EQ(terms.size(), s.terms.size()) << where;
        for (std::size_t k = 0; k < terms.size(); ++k) {
            const Term& t = s.terms[k];
            EXPECT_EQ(terms[k]["row"].number(), t.row) << where;
            EXPECT_EQ(terms[k]["col"].number(), t.col) << where;
            EXPECT_EQ(rationalOf(terms[k]["entry"]), t.entry) << where;
            EXPECT_EQ(terms[k]["sign"].number(), t.sign) << where;
            EXPECT_EQ(matrixFromJson(terms[k]["minor"]), t.minor) << where;
            EXPECT_EQ(rationalOf(terms[k]["value"]), t.value) << where;
            expectJsonMatches(terms[k]["solution"], *t.solution, where + ", term " + std::to_string(k + 1));
        }
        EXPECT_FALSE(j.has("steps") || j.has("products")) << where;
        return;
    } else {
        EXPECT_EQ(method, methodName(s.method)) << where;
    }
    if (s.formula || s.method.kind == MethodKind::Sarrus || s.method.kind == MethodKind::Triangle) {
        const JsonArray& products = j["products"].array();
        ASSERT_EQ(products.size(), s.products.size()) << where;
        for (std::size_t k = 0; k < products.size(); ++k) {
            const JsonArray& cells = products[k]["cells"].array();
            ASSERT_EQ(cells.size(), s.products[k].cells.size()) << where;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                ASSERT_EQ(cells[c].array().size(), 2u) << where;
                EXPECT_EQ(cells[c].array()[0].number(), s.products[k].cells[c].first) << where;
                EXPECT_EQ(cells[c].array()[1].number(), s.products[k].cells[c].second) << where;
            }
            EXPECT_EQ(products[k]["sign"].number(), s.products[k].sign) << where;
            EXPECT_EQ(rationalOf(products[k]["value"]), s.products[k].value) << where;
        }
        EXPECT_FALSE(j.has("steps") || j.has("terms")) << where;
        return;
    }
    const JsonArray& steps = j["steps"].array();
    ASSERT_EQ(steps.size(), s.steps.size()) << where;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Json& js = steps[k];
        const Step& st = s.steps[k];
        const std::string at = where + ", step " + std::to_string(k + 1);
        const std::string op = js["op"].str();
        std::size_t keys = 3;
        switch (st.op) {
        case StepOp::Swap:
            EXPECT_EQ(op, "swap") << at;
            ASSERT_EQ(js["rows"].array().size(), 2u) << at;
            EXPECT_EQ(js["rows"].array()[0].number(), st.row) << at;
            EXPECT_EQ(js["rows"].array()[1].number(), st.other) << at;
            keys += 1;
            break;
        case StepOp::Add:
            EXPECT_EQ(op, "add") << at;
            EXPECT_EQ(js["row"].number(), st.row) << at;
            EXPECT_EQ(js["from"].number(), st.other) << at;
            EXPECT_EQ(rationalOf(js["times"]), st.value) << at;
            keys += 3;
            EXPECT_EQ(js.has("pivotColumn"), st.pivotColumn > 0) << at;
            if (st.pivotColumn > 0) {
                EXPECT_EQ(js["pivotColumn"].number(), st.pivotColumn) << at;
                keys += 1;
            }
            break;
        case StepOp::Combine:
            EXPECT_EQ(op, "combine") << at;
            EXPECT_EQ(js["row"].number(), st.row) << at;
            EXPECT_EQ(rationalOf(js["by"]), st.by) << at;
            EXPECT_EQ(js["from"].number(), st.other) << at;
            EXPECT_EQ(rationalOf(js["times"]), st.value) << at;
            keys += 4;
            break;
        case StepOp::Scale:
            EXPECT_EQ(op, "scale") << at;
            EXPECT_EQ(js["row"].number(), st.row) << at;
            EXPECT_EQ(rationalOf(js["by"]), st.value) << at;
            keys += 2;
            break;
        case StepOp::Bareiss:
            EXPECT_EQ(op, "bareiss") << at;
            EXPECT_EQ(js["pivot"].number(), st.row) << at;
            keys += 1;
            break;
        }
        EXPECT_EQ(js.object().size(), keys) << at << ": no other keys";
        EXPECT_EQ(matrixFromJson(js["matrix"]), st.matrix) << at;
        EXPECT_EQ(rationalOf(js["factor"]), st.factor) << at;
    }
    EXPECT_EQ(j.has("zeroColumn"), s.zeroColumn.has_value()) << where;
    if (s.zeroColumn) {
        EXPECT_EQ(j["zeroColumn"].number(), *s.zeroColumn) << where;
    }
    EXPECT_EQ(j.has("stop"), s.linesStop.has_value()) << where;
    if (s.linesStop) {
        const Json& stop = j["stop"];
        EXPECT_EQ(stop["lines"].str(), s.linesStop->columns ? "cols" : "rows") << where;
        EXPECT_EQ(stop["line"].number(), s.linesStop->line) << where;
        EXPECT_EQ(stop.has("of"), s.linesStop->other > 0) << where;
        if (s.linesStop->other > 0) {
            EXPECT_EQ(stop["of"].number(), s.linesStop->other) << where;
        }
        EXPECT_EQ(rationalOf(stop["times"]), s.linesStop->times) << where;
    }
}

TEST(SolutionJson, ReadBackItHoldsTheSolutionInItsDocumentedShape)
{
    std::mt19937 random(5);
    std::vector<std::pair<RationalMatrix, Method>> cases = {
        {kWithSwap, {MethodKind::Sarrus, 0}},
        {kWithSwap, {MethodKind::Triangle, 0}},
        {kWithThird, {MethodKind::Row, 1}},
        {matrixOf({{"-1/3"}}), {MethodKind::Auto, 0}},
        {matrixOf({{"1", "2"}, {"3", "4"}}), {MethodKind::Gauss, 0}},
        // A determinant of 1E-50 is past 40 characters written plainly.
        {matrixOf({{"1/10000000000", "0"}, {"0", "1/10000000000000000000000000000000000000000"}}), {MethodKind::Auto, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), {MethodKind::Gauss, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), {MethodKind::Bareiss, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), {MethodKind::Auto, 0}},
    };
    for (const EntryKind kind : {EntryKind::Fractions, EntryKind::Decimals, EntryKind::ManyZeros})
        for (const Method method : {Method{MethodKind::Gauss, 0}, Method{MethodKind::Bareiss, 0},
                                    Method{MethodKind::Col, 2}, Method{MethodKind::Auto, 0}})
            cases.push_back({testing::randomMatrix(random, 5, kind), method});
    for (const auto& [m, method] : cases) {
        const Solution s = Solve(m, method);
        const std::string text = SolutionJson(s);
        const std::string where = methodName(method) + " of order " + std::to_string(m.size());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        Json j;
        try {
            j = JsonReader(text).document();
        } catch (const std::exception& error) {
            FAIL() << where << ": " << error.what() << "\n" << text;
        }
        expectJsonMatches(j, s, where);
    }
}

TEST(SolutionJson, TheDecimalKeepsThePointUnderTheCommaAndTheReasonIsText)
{
    setDecimalSeparator(",");
    const std::string text = SolutionJson(
        Solve(matrixOf({{"1/2", "0", "0", "0"}, {"0", "3/2", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "5"}}),
              {MethodKind::Auto, 0}));
    setDecimalSeparator(".");
    const Json j = JsonReader(text).document();
    EXPECT_EQ(j["decimal"].str(), "3.75");
    EXPECT_EQ(j["determinant"].str(), "15/4");
    EXPECT_EQ(j["reason"].str(), "в ней больше всего нулей");
}

// The LaTeX of solutions that use every construct, in the minimal document,
// through pdflatex.
TEST(SolutionLatex, CompilesWithPdflatexInAMinimalDocument)
{
    if (std::system("command -v pdflatex >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdflatex is not installed";
    std::mt19937 random(9);
    std::string body;
    const std::vector<std::pair<RationalMatrix, Method>> cases = {
        {kWithSwap, {MethodKind::Gauss, 0}},
        {kWithSwap, {MethodKind::Sarrus, 0}},
        {kWithThird, {MethodKind::Triangle, 0}},
        {kWithThird, {MethodKind::Row, 2}},
        {matrixOf({{"-7/2"}}), {MethodKind::Auto, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), {MethodKind::Bareiss, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), {MethodKind::Gauss, 0}},
        {testing::randomMatrix(random, 5, EntryKind::Fractions), {MethodKind::Bareiss, 0}},
        {testing::randomMatrix(random, 5, EntryKind::ManyZeros), {MethodKind::Auto, 0}},
        {testing::randomMatrix(random, 11, EntryKind::Decimals), {MethodKind::Col, 11}},
    };
    for (const char* separator : {",", "."}) {
        setDecimalSeparator(separator);
        for (const auto& [m, method] : cases)
            body += SolutionLatex(Solve(m, method)) + "\n";
    }
    setDecimalSeparator(".");
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("kvadrik-latex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
           + std::to_string(std::random_device()()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream tex(dir / "solution.tex");
        tex << "\\documentclass{article}\n\\usepackage[T2A]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
               "\\usepackage[russian]{babel}\n\\usepackage{amsmath}\n\\begin{document}\n"
            << body << "\\end{document}\n";
    }
    const std::string command = "cd '" + dir.string()
        + "' && pdflatex -interaction=nonstopmode -halt-on-error solution.tex >pdflatex.out 2>&1";
    const int status = std::system(command.c_str());
    std::string log;
    if (status != 0) {
        std::ifstream in(dir / "pdflatex.out");
        log.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(status, 0) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "solution.pdf"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kvadrik::exact
