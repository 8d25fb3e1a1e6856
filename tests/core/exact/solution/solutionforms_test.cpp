// The four written forms of one solution held against each other: the text,
// the LaTeX and the window's HTML say the same sentences and the same
// formulas in the same order, once each form's typesetting is taken off;
// the JSON holds the same steps, minors and determinant. For every method.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/exact/decimaltext.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "core/exact/solution/solutionhtml.h"
#include "tests/core/exact/samplematrices.h"

namespace kvadrik::exact {
namespace {

using testing::matrixOf;

// What a prose form says: its sentences (they have Russian words) and its
// formulas set apart (they have none), each in the text form's notation.
struct Said {
    std::vector<std::string> sentences;
    std::vector<std::string> formulas;
};

bool hasCyrillic(const std::string& text)
{
    // Cyrillic letters are U+0400 to U+04FF: lead bytes 0xD0 to 0xD3.
    for (const char c : text)
        if (const auto byte = static_cast<unsigned char>(c); byte >= 0xD0 && byte <= 0xD3)
            return true;
    return false;
}

std::vector<std::string> split(const std::string& text, const std::string& glue)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t next; (next = text.find(glue, at)) != std::string::npos; at = next + glue.size())
        parts.push_back(text.substr(at, next - at));
    parts.push_back(text.substr(at));
    return parts;
}

std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A paragraph a block: its first line the sentence, the lines after it its
// displays (matrix lines have bars).
Said fromText(const std::string& text)
{
    Said said;
    for (const std::string& block : split(text, "\n\n")) {
        const std::vector<std::string> lines = split(block, "\n");
        said.sentences.push_back(lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i)
            if (!lines[i].empty() && lines[i].find('|') == std::string::npos)
                said.formulas.push_back(lines[i]);
    }
    return said;
}

std::string plainLatex(std::string text)
{
    text = std::regex_replace(text, std::regex(R"(\\cdot 10\^\{(-?\d+)\})"), "E$1");
    text = std::regex_replace(text, std::regex(R"(\\frac\{(\d+)\}\{(\d+)\})"), "$1/$2");
    text = std::regex_replace(text, std::regex(R"(_\{([^}]*)\})"), "$1");
    text = replaced(text, "^{i+j}", "^(i+j)");
    text = replaced(text, "\\left(", "(");
    text = replaced(text, "\\right)", ")");
    text = replaced(text, "\\cdot", "·");
    text = replaced(text, "\\Delta", "Δ");
    text = replaced(text, "{,}", ",");
    return replaced(text, "$", "");
}

Said fromLatex(const std::string& latex)
{
    Said said;
    for (const std::string& block : split(latex, "\n\n")) {
        const std::vector<std::string> lines = split(block, "\n");
        said.sentences.push_back(plainLatex(lines.front()));
        for (std::size_t i = 1; i + 2 < lines.size(); ++i)
            if (lines[i] == "\\[" && lines[i + 2] == "\\]")
                said.formulas.push_back(plainLatex(lines[i + 1]));
    }
    return said;
}

std::string plainHtml(std::string html)
{
    html = replaced(html, "<sup>", "^(");
    html = replaced(html, "</sup>", ")");
    html = std::regex_replace(html, std::regex("<[^>]*>"), "");
    html = replaced(html, "&nbsp;", " ");
    html = replaced(html, "&lt;", "<");
    html = replaced(html, "&gt;", ">");
    html = replaced(html, "&quot;", "\"");
    html = replaced(html, "&amp;", "&");
    return replaced(html, "\u2212", "-");
}

// The paragraphs (not the captions of a drawing); several sentences of one
// paragraph are lines of it.
Said fromHtml(const std::string& html)
{
    Said said;
    std::size_t at = 0;
    while ((at = html.find("<p>", at)) != std::string::npos) {
        const std::size_t end = html.find("</p>", at);
        for (const std::string& part : split(html.substr(at + 3, end - at - 3), "<br>")) {
            const std::string plain = plainHtml(part);
            (hasCyrillic(plain) ? said.sentences : said.formulas).push_back(plain);
        }
        at = end;
    }
    return said;
}

Rational rationalOf(const nlohmann::json& j)
{
    Rational r(j.get<std::string>());
    r.canonicalize();
    return r;
}

std::string number(const Rational& r)
{
    return exactNumberText(r, ",");
}

// The JSON's steps, terms and value against the sentences of the text.
void expectJsonSaysTheSame(const nlohmann::json& j, const Solution& s, const Said& text, const std::string& where)
{
    EXPECT_EQ(text.sentences.back(), "Ответ: Δ = " + number(rationalOf(j["determinant"])) + ".") << where;
    if (j.contains("steps")) {
        const nlohmann::json& steps = j["steps"];
        // The opening sentence, one a step, the end of the elimination, the answer.
        ASSERT_EQ(text.sentences.size(), steps.size() + 3) << where;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const nlohmann::json& step = steps[k];
            const std::string& sentence = text.sentences[k + 1];
            const std::string op = step["op"];
            std::string expected;
            if (op == "swap") {
                const int a = step["rows"][0], b = step["rows"][1];
                expected = "Поменяем местами строки " + std::to_string(std::min(a, b)) + " и " + std::to_string(std::max(a, b));
            } else if (op == "add") {
                const Rational times = rationalOf(step["times"]);
                const std::string row = std::to_string(int(step["row"])), from = std::to_string(int(step["from"]));
                expected = times == -1 ? "Из строки " + row + " вычтем строку " + from
                                       : "К строке " + row + " прибавим строку " + from;
                if (abs(times) != 1) {
                    EXPECT_TRUE(sentence.ends_with("умноженную на " + number(times) + ".")) << where << ": " << sentence;
                }
            } else if (op == "scale") {
                expected = std::to_string(int(step["row"]));
                EXPECT_NE(sentence.find("строк"), std::string::npos) << where << ": " << sentence;
            } else {
                const int pivot = step["pivot"];
                const Rational value = rationalOf(step["matrix"][pivot - 1][pivot - 1]);
                expected = "Шаг Барейса с ведущим элементом " + number(value) + " в строке " + std::to_string(pivot);
            }
            EXPECT_NE(sentence.find(expected), std::string::npos) << where << ", step " << k + 1 << ": " << sentence;
        }
    }
    if (j.contains("terms")) {
        std::vector<std::string> minors;
        for (const std::string& sentence : text.sentences)
            if (sentence.starts_with("Минор "))
                minors.push_back(sentence);
        ASSERT_EQ(minors.size(), j["terms"].size()) << where;
        const std::size_t n = s.matrix.size();
        for (std::size_t k = 0; k < minors.size(); ++k) {
            const int row = j["terms"][k]["row"], col = j["terms"][k]["col"];
            const std::string index = n < 10 ? std::to_string(row) + std::to_string(col)
                                             : std::to_string(row) + "," + std::to_string(col);
            EXPECT_EQ(minors[k], "Минор M" + index + ":") << where;
        }
    }
    if (j.contains("products")) {
        ASSERT_FALSE(text.formulas.empty() && s.matrix.size() > 2) << where;
        EXPECT_EQ(j["products"].size(), s.products.size()) << where;
    }
}

TEST(SolutionForms, TextLatexHtmlAndJsonOfOneSolutionSayTheSame)
{
    const RationalMatrix four = matrixOf({{"1", "1/4", "2", "-1"}, {"1/2", "1", "-3", "5/2"},
                                          {"-2", "3/2", "3/4", "1"}, {"3", "-1", "4", "1/2"}});
    const RationalMatrix sparse = matrixOf({{"1", "0", "2", "3"}, {"0", "0", "5", "0"}, {"7", "0", "8", "9"}, {"1", "4", "1", "1"}});
    const RationalMatrix three = matrixOf({{"2", "-1", "3/2"}, {"1", "0", "1"}, {"-1", "2", "4"}});
    const struct {
        const char* name;
        RationalMatrix m;
        Method method;
    } cases[] = {
        {"gauss", four, {MethodKind::Gauss, 0}},
        {"bareiss", four, {MethodKind::Bareiss, 0}},
        {"a row", four, {MethodKind::Row, 2}},
        {"a column", four, {MethodKind::Col, 3}},
        {"auto: a column of zeros chosen, with its reason", sparse, {MethodKind::Auto, 0}},
        {"gauss stopped at a zero column", sparse, {MethodKind::Gauss, 0}},
        {"sarrus", three, {MethodKind::Sarrus, 0}},
        {"triangles", three, {MethodKind::Triangle, 0}},
        {"order 2", matrixOf({{"1/3", "2"}, {"3", "-4"}}), {MethodKind::Bareiss, 0}},
        {"order 1", matrixOf({{"-7/2"}}), {MethodKind::Auto, 0}},
        {"order 11 by a column: indices with commas", testing::decimalMatrix(11, 2, 1, 3), {MethodKind::Col, 11}},
    };
    WritingContext context;
    context.separator = ",";
    HtmlOptions everything;
    everything.shorten = false;
    for (const auto& c : cases) {
        const Solution s = Solve(c.m, c.method);
        const Said text = fromText(SolutionText(s, context));
        const Said latex = fromLatex(SolutionLatex(s, context));
        const Said html = fromHtml(SolutionHtml(s, context, {}, everything));
        EXPECT_EQ(latex.sentences, text.sentences) << c.name;
        EXPECT_EQ(html.sentences, text.sentences) << c.name;
        EXPECT_EQ(latex.formulas, text.formulas) << c.name;
        EXPECT_EQ(html.formulas, text.formulas) << c.name;
        ASSERT_GT(text.sentences.size(), 1u) << c.name;

        nlohmann::json j;
        ASSERT_NO_THROW(j = nlohmann::json::parse(SolutionJson(s, context))) << c.name;
        expectJsonSaysTheSame(j, s, text, c.name);
    }
}

} // namespace
} // namespace kvadrik::exact
