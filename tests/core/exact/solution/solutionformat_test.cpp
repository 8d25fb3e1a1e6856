// The written forms of a solution: hand-checked texts of a 3 × 3, the
// alignment and the digits of large ones, JSON read back, and LaTeX run
// through pdflatex where it is installed.
#include <gtest/gtest.h>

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

К строке 2 прибавим строку 1, умноженную на -2.
     |  1   0     1 |
Δ = -|  0  -1  -0,5 |
     | -1   2     4 |

К строке 3 прибавим строку 1.
     | 1   0     1 |
Δ = -| 0  -1  -0,5 |
     | 0   2     5 |

К строке 3 прибавим строку 2, умноженную на 2.
     | 1   0     1 |
Δ = -| 0  -1  -0,5 |
     | 0   0     4 |

Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:
Δ = -1 · (-1) · 4 = 4

Ответ: Δ = 4.
)golden"},
        {"auto, LaTeX: the rule of triangles", kWithSwap, {MethodKind::Auto, 0}, SolutionLatex, R"golden(По правилу треугольников: со знаком «$+$» — произведение элементов главной диагонали и двух треугольников с основанием, параллельным ей; со знаком «$-$» — то же для побочной диагонали.
\[
\Delta = \left|\begin{array}{rrr}
2 & -1 & 1{,}5 \\
1 & 0 & 1 \\
-1 & 2 & 4
\end{array}\right|
\]
\[
\Delta = 2 \cdot 0 \cdot 4 + (-1) \cdot 1 \cdot (-1) + 1 \cdot 2 \cdot 1{,}5 - 1{,}5 \cdot 0 \cdot (-1) - (-1) \cdot 1 \cdot 4 - 1 \cdot 2 \cdot 2 = 0 + 1 + 3 - 0 - (-4) - 4 = 4
\]

Ответ: $\Delta = 4$.
)golden"},
        {"sarrus, text: a fraction", kWithThird, {MethodKind::Sarrus, 0}, SolutionText, R"golden(По правилу Саррюса: допишем справа первые два столбца; произведения по главным диагоналям берём со знаком «+», по побочным — со знаком «-».
    | 1    2  0 | 1    2
Δ = | 3   -1  2 | 3   -1
    | 0  1/3  4 | 0  1/3
Δ = 1 · (-1) · 4 + 2 · 2 · 0 + 0 · 3 · 1/3 - 0 · (-1) · 0 - 1 · 2 · 1/3 - 2 · 3 · 4 = -4 + 0 + 0 - 0 - 2/3 - 24 = -86/3

Ответ: Δ = -86/3.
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
            const std::string answer = "Ответ: Δ = " + decimalText(s.determinant, ",").value_or(fractionText(s.determinant)) + ".\n";
            ASSERT_GE(text.size(), answer.size());
            EXPECT_EQ(text.substr(text.size() - answer.size()), answer) << methodName(method);
        }
    }
}

TEST_F(SolutionTextTest, AFormLongerThanItsPiecesHoldsEveryStepOnceAndInOrder)
{
    // Order 25 of 30-digit integers: about 77 MB of text, past one piece.
    const Solution s = Solve(testing::decimalMatrix(25, 30, 0, 7), {MethodKind::Gauss, 0});
    const std::string text = SolutionText(s);
    ASSERT_GT(text.size(), std::size_t(64) << 20);
    std::size_t at = 0;
    std::size_t adds = 0;
    for (const Step& step : s.steps) {
        if (step.op != StepOp::Add)
            continue;
        ++adds;
        const std::string sentence = "К строке " + std::to_string(step.row) + " прибавим строку " + std::to_string(step.other);
        const std::size_t found = text.find(sentence, at);
        ASSERT_NE(found, std::string::npos) << "step " << adds;
        at = found + sentence.size();
    }
    EXPECT_GT(adds, 250u);
    const std::string answer = "Ответ: Δ = " + decimalText(s.determinant, ",").value_or(fractionText(s.determinant)) + ".\n";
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
