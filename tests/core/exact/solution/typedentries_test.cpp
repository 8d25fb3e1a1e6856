// The entries of an elimination that still stand as they were typed: a row
// that only changed places, or an entry that an addition left alone, keeps
// the digits typed in every later matrix and in the product of the
// diagonal, in every form; an entry changed, and every entry of a row
// multiplied, is written from its value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionhtml.h"
#include "core/exact/solution/solutionlatex.h"
#include "core/exact/solution/solutiontext.h"
#include "tests/core/exact/samplematrices.h"

namespace kvadrik::exact {
namespace {

using testing::matrixOf;

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// How many times the number `what` stands in text on its own: not a part
// of a longer number ("2,0" is not in "12,0" or "2,05").
std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        const std::size_t end = at + what.size();
        const bool before = at > 0 && (digit(text[at - 1]) || text[at - 1] == ',' || text[at - 1] == '}');
        const bool after = end < text.size() && (digit(text[end]) || text[end] == '{' || text[end] == ',');
        n += before || after ? 0 : 1;
    }
    return n;
}

std::string latexNumber(std::string typed)
{
    const std::size_t comma = typed.find(',');
    return comma == std::string::npos ? typed : typed.replace(comma, 1, "{,}");
}

TEST(TypedEntries, StandAsTypedUntilTheyChange)
{
    const struct {
        const char* name;
        RationalMatrix m;
        std::vector<std::vector<std::string>> typed;
        MethodKind method;
        // A typed text and how many times the text form writes it: in
        // matrices, and in the product of the diagonal.
        std::vector<std::pair<std::string, std::size_t>> written;
    } cases[] = {
        {"a swap moves the typed rows; an addition changes the third",
         matrixOf({{"0", "5/2", "1"}, {"2", "1", "2"}, {"3/2", "4", "3"}}),
         {{"0", "2,50", "1"}, {"2,0", "1,0", "2"}, {"1,50", "4,00", "3"}},
         MethodKind::Gauss,
         // Four matrices; the first two rows never change, and their
         // diagonal entries stand in the product.
         {{"2,50", 5}, {"2,0", 5}, {"1,0", 4}, {"1,50", 2}, {"4,00", 2}}},
        {"an addition leaves the entries over a zero of the pivot row",
         matrixOf({{"1", "0", "2"}, {"2", "7/2", "0"}, {"0", "1", "1"}}),
         {{"1,0", "0,0", "2"}, {"2", "3,50", "0"}, {"0", "1", "1,00"}},
         MethodKind::Gauss,
         // The second row less twice the first: its 3,50 stays (the first
         // row has a zero above it), its 2 and its 0 change.
         {{"1,0", 5}, {"0,0", 4}, {"3,50", 3}, {"1,00", 4}}},
        {"a multiplied row is written anew, its zeros too",
         matrixOf({{"1/2", "1", "0"}, {"2", "3", "1"}, {"1", "0", "4"}}),
         {{"0,50", "1", "0,0"}, {"2", "3", "1"}, {"1", "0", "4,0"}},
         MethodKind::Bareiss,
         // The first row is cleared of its denominator at once; the third
         // stands until the first step of Bareiss.
         {{"0,50", 1}, {"0,0", 1}, {"4,0", 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritingContext context;
        context.separator = ",";
        context.cells = c.typed;
        const Solution s = Solve(c.m, {c.method, 0});
        const std::string text = SolutionText(s, context);
        const std::string latex = SolutionLatex(s, context);
        HtmlOptions whole;
        whole.shorten = false;
        const std::string html = SolutionHtml(s, context, {}, whole);
        for (const auto& [typed, times] : c.written) {
            EXPECT_EQ(count(text, typed), times) << typed << "\n" << text;
            EXPECT_EQ(count(latex, latexNumber(typed)), times) << typed << "\n" << latex;
            EXPECT_EQ(count(html, typed), times) << typed << "\n" << html;
        }
    }
}

TEST(TypedEntries, AnOrderOneAnswerIsItsElementAsTyped)
{
    // The sentence gives the element as typed; the answer says the same.
    WritingContext context;
    context.separator = ",";
    context.cells = {{"-4,40"}};
    const std::string text = SolutionText(Solve(matrixOf({{"-22/5"}}), {MethodKind::Auto, 0}), context);
    EXPECT_NE(text.find("своему элементу: Δ = -4,40.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Ответ: Δ = -4,40.\n"), std::string::npos) << text;
}

} // namespace
} // namespace kvadrik::exact
