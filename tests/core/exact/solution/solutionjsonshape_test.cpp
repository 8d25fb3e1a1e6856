// The JSON form read back by a small reader of its own: every solution in
// the shape kvadrik-cli(1) documents, every number the solution's own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <variant>

#include "core/decimalseparator.h"
#include "core/exact/decimaltext.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

using testing::EntryKind;
using testing::matrixOf;

// Run through both rules for order 3. Its determinant is -4 + 5 + 3 = 4, a whole number, so the
// JSON must write it without a slash.
const RationalMatrix kWithSwap = matrixOf({{"2", "-1", "3/2"}, {"1", "0", "1"}, {"-1", "2", "4"}});
// Expanded by its first row: 1·(-4 - 2/3) - 2·12 = -86/3. No finite decimal can write that, so
// this case reaches the branch where "decimal" has to be null.
const RationalMatrix kWithThird = matrixOf({{"1", "2", "0"}, {"3", "-1", "2"}, {"0", "1/3", "4"}});

// A small JSON reader: enough to take the output apart again.
struct Json;
using JsonObject = std::map<std::string, Json>;
using JsonArray = std::vector<Json>;
// One value of the document. Arrays and objects sit behind shared pointers because Json is still
// incomplete here, so copies share their contents. The accessors double as checks: a value of
// another kind throws std::bad_variant_access, and operator[] uses at(), so a missing key throws
// instead of being added. A key that may be absent has to be asked for with has() first.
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

// A recursive descent over one text with a single cursor, good for one call of document(). It
// knows objects, arrays, strings, null and integers that fit a long. Anything else throws: of
// "2.5" the 2 is read, and the ".5" left over fails at the next expected character or at the end
// of the document.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : text_(text) {}
    Json document()
    {
        // The blanks after the value are skipped before the end is compared, since SolutionJson
        // ends its text with a newline. Whatever else follows the value is an error.
        Json j = value();
        space();
        if (at_ != text_.size())
            throw std::runtime_error("text after the value");
        return j;
    }

private:
    void space()
    {
        // std::isspace is undefined for a negative char, and the bytes of UTF-8 text may be
        // negative, hence the cast.
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    // Consumes one character, skipping blanks before it but not after it; string() relies on this
    // to keep the blanks that open a string's text. The end of the text counts as a mismatch.
    void expect(char c)
    {
        space();
        if (at_ >= text_.size() || text_[at_] != c)
            throw std::runtime_error(std::string("expected ") + c + " at " + std::to_string(at_));
        ++at_;
    }
    // Looks without consuming the character, though the cursor does move past blanks. At the end
    // of the text the answer is false.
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
            // The backslash is dropped and the next character taken as it stands, so an escaped
            // quote joins the string instead of ending it.
            if (text_[at_] == '\\')
                ++at_;
            out += text_[at_++];
        }
        // The loop also stops at the end of the text; an unclosed string then throws here.
        expect('"');
        return out;
    }
    // The first character that is not blank picks the branch, and what matches none of them is
    // read as a number. Nested values come back through this method, so the cursor must stand just
    // past a value when it returns.
    Json value()
    {
        space();
        if (peek('{')) {
            expect('{');
            auto object = std::make_shared<JsonObject>();
            // The comma is consumed inside the loop's condition, so another key must follow it: in
            // {"a":1,} string() meets the brace and throws.
            if (!peek('}'))
                do {
                    const std::string key = string();
                    expect(':');
                    // std::map would silently keep the first of two equal keys; the result of
                    // emplace turns a repeated key into an error.
                    if (!object->emplace(key, value()).second)
                        throw std::runtime_error("a key twice: " + key);
                } while (peek(',') && (expect(','), true));
            expect('}');
            return {object};
        }
        if (peek('[')) {
            expect('[');
            auto array = std::make_shared<JsonArray>();
            // As with objects, a comma promises another value: in [1,] the bracket reaches
            // std::stol, which throws.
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
        // The copy is cut to 24 characters so that a number does not copy the rest of the
        // document; a 64-bit long needs at most 20 with its sign. std::stol reports how many it
        // used, 2 for "-1,", and throws on no digits or on overflow.
        const long n = std::stol(text_.substr(at_, 24), &used);
        at_ += used;
        return {n};
    }

    // Only a reference: the caller's string must outlive the reader.
    const std::string& text_;
    std::size_t at_ = 0;
};

// A rational as the JSON writes it: "p" or "p/q", reduced, q > 1.
Rational rationalOf(const Json& j)
{
    EXPECT_TRUE(j.isString());
    const std::string& text = j.str();
    // GMP does not reduce a fraction built from a string, so "2/4" stays 2/4 here while its copy
    // becomes 1/2, and the comparisons of numerator and denominator see the difference.
    Rational r(text);
    Rational reduced = r;
    reduced.canonicalize();
    EXPECT_EQ(r.get_num(), reduced.get_num()) << text << " is reduced";
    EXPECT_EQ(r.get_den(), reduced.get_den()) << text << " is reduced";
    // Catches what those comparisons cannot: "3/1" is reduced already, but a whole number must
    // have no slash.
    EXPECT_EQ(text.find('/') == std::string::npos, reduced.get_den() == 1) << text;
    return reduced;
}

// Rows keep the lengths they have in the JSON, so comparing the result with a solution's matrix
// checks the shape too. Each entry passes through rationalOf and is checked for reduction on the
// way.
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

// Compares one solution with its JSON and calls itself for the solution of each minor. An ASSERT
// that fails leaves only the current call, so the calls above it go on; `where` grows with each
// term to tell the levels apart.
void expectJsonMatches(const Json& j, const Solution& s, const std::string& where)
{
    EXPECT_EQ(j["order"].number(), long(s.matrix.size())) << where;
    EXPECT_EQ(matrixFromJson(j["matrix"]), s.matrix) << where;
    EXPECT_EQ(rationalOf(j["determinant"]), s.determinant) << where;
    if (decimalDigits(s.determinant)) {
        // "-3.75", or "1.2345E-60" past 40 characters: every digit, a point.
        std::string decimal = j["decimal"].str();
        long exponent = 0;
        // The exponent is cut off first, because the digits after the point are counted from the
        // end of the string.
        if (const std::size_t e = decimal.find('E'); e != std::string::npos) {
            exponent = std::stol(decimal.substr(e + 1));
            decimal.erase(e);
        }
        // Dropping the point moves the exponent down by the digits behind it: "-3.75" becomes -375
        // with exponent -2, "1.2345E-60" becomes 12345 with exponent -64.
        if (const std::size_t point = decimal.find('.'); point != std::string::npos) {
            exponent -= long(decimal.size() - point - 1);
            decimal.erase(point, 1);
        }
        Integer power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, (unsigned long)(std::labs(exponent)));
        // The power is built from the absolute exponent, so the sign decides between dividing and
        // multiplying: -375/100 here, then -15/4 once canonical. GMP's equality needs canonical
        // fractions.
        Rational value = exponent < 0 ? Rational(Integer(decimal), power) : Rational(Integer(decimal) * power);
        value.canonicalize();
        EXPECT_EQ(value, s.determinant) << where << ": the decimal " << j["decimal"].str();
        EXPECT_EQ(j["decimal"].str().find(','), std::string::npos) << where;
    } else {
        EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(j["decimal"].value)) << where;
    }
    const std::string method = j["method"].str();
    // The flag comes before the kind: a solution that has it set must be named "formula" whatever
    // its method holds.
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
                // The size is asserted before indexing, since operator[] of a vector does not
                // check its range.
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
        // Counts the keys this step may have, starting from the three of every step: op, matrix
        // and factor. Each case adds its own, so an add with a pivot column comes to 3 + 3 + 1 =
        // 7. A new key in the JSON must be counted here too, or the size check below fails.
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
            // A pivotColumn of 0 means none, and the key must then be absent, not written as 0.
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
            // The key "by" is filled from st.value here, whereas in a combine step it comes from
            // st.by and st.value goes to "times".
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
    // The optional keys are checked both ways: present when the solution has the value, absent
    // when it does not.
    EXPECT_EQ(j.has("zeroColumn"), s.zeroColumn.has_value()) << where;
    if (s.zeroColumn) {
        EXPECT_EQ(j["zeroColumn"].number(), *s.zeroColumn) << where;
    }
    EXPECT_EQ(j.has("stop"), s.linesStop.has_value()) << where;
    if (s.linesStop) {
        const Json& stop = j["stop"];
        EXPECT_EQ(stop["lines"].str(), s.linesStop->columns ? "cols" : "rows") << where;
        EXPECT_EQ(stop["line"].number(), s.linesStop->line) << where;
        // With no second line, other is 0 and "of" is left out; "times" is expected in either
        // case.
        EXPECT_EQ(stop.has("of"), s.linesStop->other > 0) << where;
        if (s.linesStop->other > 0) {
            EXPECT_EQ(stop["of"].number(), s.linesStop->other) << where;
        }
        EXPECT_EQ(rationalOf(stop["times"]), s.linesStop->times) << where;
    }
}

TEST(SolutionJson, ReadBackItHoldsTheSolutionInItsDocumentedShape)
{
    // A fixed seed, so that a failure comes back on the next run. The generator is shared by the
    // random cases below, so adding or reordering them changes the matrices drawn afterwards.
    std::mt19937 random(5);
    std::vector<std::pair<RationalMatrix, Method>> cases = {
        {kWithSwap, {MethodKind::Sarrus, 0}},
        {kWithSwap, {MethodKind::Triangle, 0}},
        {kWithThird, {MethodKind::Row, 1}},
        {matrixOf({{"-1/3"}}), {MethodKind::Auto, 0}},
        {matrixOf({{"1", "2"}, {"3", "4"}}), {MethodKind::Gauss, 0}},
        // A determinant of 1E-50 is past 40 characters written plainly.
        {matrixOf({{"1/10000000000", "0"}, {"0", "1/10000000000000000000000000000000000000000"}}),
         {MethodKind::Auto, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}),
         {MethodKind::Gauss, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}),
         {MethodKind::Bareiss, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}),
         {MethodKind::Auto, 0}},
    };
    // Three kinds of entries by four methods: twelve matrices of order 5, a new one drawn for each
    // pair.
    for (const EntryKind kind : {EntryKind::Fractions, EntryKind::Decimals, EntryKind::ManyZeros})
        for (const Method method : {Method{MethodKind::Gauss, 0}, Method{MethodKind::Bareiss, 0},
                                    Method{MethodKind::Col, 2}, Method{MethodKind::Auto, 0}})
            cases.push_back({testing::randomMatrix(random, 5, kind), method});
    for (const auto& [m, method] : cases) {
        const Solution s = Solve(m, method);
        const std::string text = SolutionJson(s);
        const std::string where = methodName(method) + " of order " + std::to_string(m.size());
        // Asserted first because back() of an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        Json j;
        // Only reading is guarded, to show the whole text when it does not parse. FAIL returns
        // from the test, so the cases after it are not run.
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
    // The separator is global state. It is set back to the point right after the text is built,
    // before any check can leave the test.
    setDecimalSeparator(",");
    const std::string text = SolutionJson(
        Solve(matrixOf({{"1/2", "0", "0", "0"}, {"0", "3/2", "0", "0"}, {"0", "0", "1", "0"}, {"0", "0", "0", "5"}}),
              {MethodKind::Auto, 0}));
    setDecimalSeparator(".");
    const Json j = JsonReader(text).document();
    // 1/2 · 3/2 · 1 · 5 = 15/4 = 3.75, with a point although the comma was in force.
    EXPECT_EQ(j["decimal"].str(), "3.75");
    EXPECT_EQ(j["determinant"].str(), "15/4");
    EXPECT_EQ(j["reason"].str(), "в ней больше всего нулей");
}

} // namespace
} // namespace kvadrik::exact
