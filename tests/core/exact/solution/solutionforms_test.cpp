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
#include "core/exact/solution/solutionwords.h"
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

// Whitespace is the forms' own (a LaTeX source breaks its lines anywhere
// in a formula): what they say is compared without it.
std::string unspaced(const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            out += c;
    return out;
}

void addSaid(Said& said, const std::string& line)
{
    if (line.empty())
        return;
    (hasCyrillic(line) ? said.sentences : said.formulas).push_back(unspaced(line));
}

// A line of words is a sentence, a line with bars a matrix's, any other a
// formula.
Said fromText(const std::string& text)
{
    Said said;
    for (const std::string& line : split(text, "\n"))
        if (line.find('|') == std::string::npos)
            addSaid(said, line);
    return said;
}

std::string plainLatex(std::string text)
{
    text = replaced(text, "%\n", "");
    text = std::regex_replace(text, std::regex(R"(\\allowbreak\s*)"), "");
    // A decimal in scientific form ("2{,}5 \cdot 10^{-60}", text "2,5E-60");
    // a product of an integer and a power of ten stays one.
    text = std::regex_replace(text, std::regex(R"((\{,\}\d+) ?\\cdot 10\^\{(-?\d+)\})"), "$1E$2");
    text = std::regex_replace(text, std::regex(R"(\\frac\{(\d+)\}\{(\d+)\})"), "$1/$2");
    text = std::regex_replace(text, std::regex(R"(_\{([^}]*)\})"), "$1");
    text = replaced(text, "^{i+j}", "^(i+j)");
    text = std::regex_replace(text, std::regex(R"(\^\{([^}]*)\})"), "^$1");
    text = replaced(text, "\\left(", "(");
    text = replaced(text, "\\right)", ")");
    text = replaced(text, "\\displaystyle", "");
    text = replaced(text, "\\cdot", "·");
    text = replaced(text, "\\Delta", "Δ");
    text = replaced(text, "{,}", ",");
    return replaced(text, "$", "");
}

// Paragraphs of sentences (their lines joined, "\\" between sentences),
// displays of formulas (\[…\] without a matrix), and formulas broken as
// paragraphs (flushleft).
Said fromLatex(const std::string& latex)
{
    Said said;
    std::string paragraph;
    const auto endParagraph = [&] {
        for (const std::string& sentence : split(paragraph, "\\\\\n"))
            addSaid(said, plainLatex(sentence));
        paragraph.clear();
    };
    const std::vector<std::string> lines = split(latex, "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line == "\\[" || line == "\\begin{flushleft}") {
            endParagraph();
            const std::string close = line == "\\[" ? "\\]" : "\\end{flushleft}";
            std::string display;
            while (++i < lines.size() && lines[i] != close)
                display += lines[i] + "\n";
            // A matrix is no formula, nor the factor set before a matrix
            // too wide for it (it ends in its dot).
            const std::string formula = unspaced(plainLatex(replaced(display, "\\hangindent=2em \\hangafter=1 ", "")));
            if (display.find("\\begin{array}") == std::string::npos && !formula.ends_with("·"))
                said.formulas.push_back(formula);
            continue;
        }
        if (line.empty() || line.starts_with("\\begingroup") || line.starts_with("\\par\\endgroup")
            || line.starts_with("{\\") || line == "}") {
            endParagraph();
            continue;
        }
        paragraph += line + "\n";
    }
    endParagraph();
    return said;
}

std::string plainHtml(std::string html)
{
    html = replaced(html, "<sup>i+j</sup>", "^(i+j)");
    html = std::regex_replace(html, std::regex("<sup>([^<]*)</sup>"), "^$1");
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
        for (const std::string& part : split(html.substr(at + 3, end - at - 3), "<br>"))
            addSaid(said, plainHtml(part));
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
    EXPECT_EQ(text.sentences.back(), unspaced("Ответ: Δ = " + number(rationalOf(j["determinant"])) + ".")) << where;
    if (j.contains("steps")) {
        const nlohmann::json& steps = j["steps"];
        // The opening sentence, one a step, the end of the elimination, the answer.
        ASSERT_EQ(text.sentences.size(), steps.size() + 3) << where;
        const auto row = [](const nlohmann::json& n, Case c) { return Ordinal(int(n), false, c); };
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const nlohmann::json& step = steps[k];
            const std::string& sentence = text.sentences[k + 1];
            const std::string op = step["op"];
            std::vector<std::string> expected;
            if (op == "swap") {
                const int a = step["rows"][0], b = step["rows"][1];
                expected = {"Поменяемместамистроки" + std::to_string(std::min(a, b)) + "и"
                            + std::to_string(std::max(a, b))};
            } else if (op == "add" || op == "combine") {
                const Rational times = rationalOf(step["times"]);
                const std::string from = row(step["from"], Case::Accusative);
                if (op == "combine")
                    expected = {row(step["row"], Case::Accusative).substr(2) + "строкуумножимна"
                                    + number(rationalOf(step["by"])),
                                (times > 0 ? "прибавимкней" : "вычтемизнеё") + from};
                else if (times > 0)
                    expected = {row(step["row"], Case::Dative) + "строкеприбавим" + from};
                else
                    expected = {row(step["row"], Case::Genitive) + "строкивычтем" + from};
                if (abs(times) != 1)
                    expected.push_back("умноженнуюна" + number(abs(times)) + ".");
            } else if (op == "scale") {
                // "из третьей строки" for a factor, "третью строку" for a multiplier.
                const bool factor = rationalOf(step["by"]).get_num() == 1;
                expected = {row(step["row"], factor ? Case::Genitive : Case::Accusative).substr(2)};
            } else {
                const int pivot = step["pivot"];
                const Rational value = rationalOf(step["matrix"][pivot - 1][pivot - 1]);
                const std::string index =
                    std::to_string(pivot) + (s.matrix.size() >= 10 ? "," : "") + std::to_string(pivot);
                expected = {"Шагсведущимэлементомa" + index + "=" + number(value)};
            }
            for (const std::string& part : expected)
                EXPECT_NE(sentence.find(part), std::string::npos)
                    << where << ", step " << k + 1 << ": " << sentence << " has no " << part;
        }
    }
    if (j.contains("terms")) {
        std::vector<std::string> minors;
        for (const std::string& sentence : text.sentences)
            if (sentence.starts_with("Минор"))
                minors.push_back(sentence);
        ASSERT_EQ(minors.size(), j["terms"].size()) << where;
        const std::size_t n = s.matrix.size();
        for (std::size_t k = 0; k < minors.size(); ++k) {
            const int row = j["terms"][k]["row"], col = j["terms"][k]["col"];
            const std::string index =
                n < 10 ? std::to_string(row) + std::to_string(col) : std::to_string(row) + "," + std::to_string(col);
            EXPECT_EQ(minors[k], "МинорM" + index + ":") << where;
        }
    }
    if (j.contains("products")) {
        ASSERT_FALSE(text.formulas.empty() && s.matrix.size() > 2) << where;
        EXPECT_EQ(j["products"].size(), s.products.size()) << where;
    }
}

TEST(SolutionForms, TextLatexHtmlAndJsonOfOneSolutionSayTheSame)
{
    const RationalMatrix four = matrixOf(
        {{"1", "1/4", "2", "-1"}, {"1/2", "1", "-3", "5/2"}, {"-2", "3/2", "3/4", "1"}, {"3", "-1", "4", "1/2"}});
    const RationalMatrix sparse =
        matrixOf({{"1", "0", "2", "3"}, {"0", "0", "5", "0"}, {"7", "0", "8", "9"}, {"1", "4", "1", "1"}});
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
