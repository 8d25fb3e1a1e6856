// The window's document as the core writes it: the given matrix as typed,
// long numbers shortened on screen and whole in the exports, the budgets of
// the screen, the head of an export, and texts escaped for HTML.
#include <gtest/gtest.h>

#include <string>

#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionhtml.h"
#include "tests/core/exact/samplematrices.h"

namespace kvadrik::exact {
namespace {

using testing::matrixOf;

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

WritingContext comma()
{
    WritingContext context;
    context.separator = ",";
    return context;
}

HtmlOptions exportOptions()
{
    HtmlOptions options;
    options.shorten = false;
    return options;
}

TEST(SolutionHtml, TheGivenMatrixIsShownAsTypedAndTheLaterOnesFromTheirValues)
{
    const RationalMatrix m = matrixOf({{"1/2", "1", "0"}, {"2", "3", "1"}, {"1000", "0", "4"}});
    WritingContext context = comma();
    // The digits typed, trailing zeros kept; an exponent written out.
    context.cells = {{" 0,50", "1", "0"}, {"2", "3", "1"}, {"1E3", "0", "4"}};
    for (const MethodKind kind : {MethodKind::Gauss, MethodKind::Sarrus}) {
        const std::string html = SolutionHtml(Solve(m, {kind, 0}), context, {}, exportOptions());
        EXPECT_NE(html.find(">0,50<"), std::string::npos) << html;
        EXPECT_NE(html.find(">1000<"), std::string::npos) << html;
        EXPECT_EQ(html.find("E3"), std::string::npos) << html;
        EXPECT_EQ(html.find("> 0,50"), std::string::npos) << "the blanks around a typed cell go";
    }
    // The products of a rule take the typed factors too; the steps of an
    // elimination keep the typed first row, which no step changes, and
    // write a changed entry from its value (1000 taken out by 4: 250).
    const std::string sarrus = SolutionHtml(Solve(m, {MethodKind::Sarrus, 0}), context, {}, exportOptions());
    EXPECT_NE(sarrus.find("0,50 · 3 · 4"), std::string::npos) << sarrus;
    const std::string gauss = SolutionHtml(Solve(m, {MethodKind::Gauss, 0}), context, {}, exportOptions());
    EXPECT_EQ(gauss.find(">0,5<"), std::string::npos) << gauss;
    EXPECT_EQ(count(gauss, ">0,50<"), count(gauss, "<table cellspacing=\"0\" cellpadding=\"2\" style")) << gauss;
    EXPECT_NE(gauss.find(">250<"), std::string::npos) << gauss;

    // Cells of another shape than the matrix are not taken.
    context.cells = {{"0,50"}};
    EXPECT_EQ(SolutionHtml(Solve(m, {MethodKind::Gauss, 0}), context, {}, exportOptions()).find("0,50"),
              std::string::npos);
}

TEST(SolutionHtml, LongNumbersAreShortenedOnScreenAndWholeInTheExports)
{
    const RationalMatrix m = matrixOf({{"123456789012345678901234567890", "5", "2"},
                                       {"3", "111111111111111111111111111111", "222222222222222222222222222229"},
                                       {"987654321098765432109876543210", "7", "13"}});
    const Solution s = Solve(m, {MethodKind::Triangle, 0});
    const std::string whole = s.determinant.get_str().substr(1);
    ASSERT_GT(whole.size(), 40u);
    HtmlOptions screen;
    const std::string shown = SolutionHtml(s, comma(), {}, screen);
    EXPECT_EQ(shown.find(whole), std::string::npos);
    EXPECT_NE(shown.find("цифр"), std::string::npos);
    EXPECT_NE(shown.find("\u2212"), std::string::npos) << "the minus sign";
    EXPECT_EQ(shown.find(">-"), std::string::npos) << "no hyphen-minus before a number";
    EXPECT_NE(SolutionHtml(s, comma(), {}, exportOptions()).find(whole), std::string::npos);
}

TEST(SolutionHtml, PastItsBudgetsTheScreenLeavesMatricesOutAndSaysSoOnce)
{
    const RationalMatrix m = testing::decimalMatrix(8, 3, 1, 4);
    const std::string note = "Решение длинное";
    for (const Method method : {Method{MethodKind::Gauss, 0}, Method{MethodKind::Row, 1}}) {
        const Solution s = Solve(m, method);
        const std::string whole = SolutionHtml(s, comma(), {}, {});
        HtmlOptions tight;
        tight.cellBudget = 200;
        const std::string light = SolutionHtml(s, comma(), {}, tight);
        EXPECT_EQ(count(whole, note), 0u) << methodName(method);
        EXPECT_EQ(count(light, note), 1u) << methodName(method);
        EXPECT_LT(light.size(), whole.size() / 2) << methodName(method);
        // The answer stays, and each minor's value.
        EXPECT_NE(light.find("<b>Ответ: Δ = "), std::string::npos);
        EXPECT_EQ(count(light, "Итак, M"), count(whole, "Итак, M")) << methodName(method);
        HtmlOptions shortText;
        shortText.textBudget = 20000;
        EXPECT_EQ(count(SolutionHtml(s, comma(), {}, shortText), note), 1u) << methodName(method);
    }
}

TEST(SolutionHtml, AnExportOpensWithTheTitleTheMatrixAndTheValueLines)
{
    const Solution s = Solve(matrixOf({{"1", "2"}, {"3", "4"}}), {MethodKind::Gauss, 0});
    HtmlOptions options = exportOptions();
    options.summary = true;
    HtmlValues values;
    values.exact = "-2";
    values.rounded = "-0,333333333333333";
    values.approx = "-2";
    values.difference = "Результат в окне: -2 — он точен.";
    const std::string html = SolutionHtml(s, comma(), values, options);
    EXPECT_EQ(html.find("<h2>Определитель матрицы 2-го порядка</h2>"), 0u) << html;
    // What is handed in has no word of the window's own result.
    EXPECT_NE(html.find("Точное значение: <b>\u22122</b><br>Округлённо до 15 цифр: \u22120,333333333333333"
                        "</p><h3>Решение</h3>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("в окне"), std::string::npos) << html;
    EXPECT_EQ(html.find("бит"), std::string::npos) << html;
    EXPECT_EQ(count(html, "<table cellspacing=\"0\" cellpadding=\"2\" style="), 2u) << "the matrix twice";
}

TEST(SolutionHtml, TheSeparatorAndTheReasonAreEscaped)
{
    // Any one character may be a locale's separator.
    WritingContext context;
    context.separator = "&";
    Solution s =
        Solve(matrixOf({{"1/2", "0", "0", "0"}, {"0", "3", "0", "0"}, {"1", "0", "1", "0"}, {"0", "0", "0", "1"}}),
              {MethodKind::Auto, 0});
    ASSERT_FALSE(s.reason.empty());
    s.reason = "<b>";
    const std::string html = SolutionHtml(s, context, {}, exportOptions());
    EXPECT_NE(html.find("1&amp;5"), std::string::npos) << html;
    EXPECT_EQ(html.find("1&5"), std::string::npos);
    EXPECT_NE(html.find(": &lt;b&gt;."), std::string::npos) << html;
}

} // namespace
} // namespace kvadrik::exact
