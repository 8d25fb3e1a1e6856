// The LaTeX form on the page: the fragment and the complete document
// compile with pdflatex (where it is installed; the test says so and skips
// where it is not), every method's solution of orders 1 to 8 and of order 18
// with 15-digit decimals without a line past the margin, and the source in
// lines that pdflatex reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>

#include "core/decimalseparator.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

using testing::EntryKind;
using testing::matrixOf;

// The first column holds 2, 1 and -1, so a row swap can bring a pivot of ±1 to the top.
const RationalMatrix kWithSwap = matrixOf({{"2", "-1", "3/2"}, {"1", "0", "1"}, {"-1", "2", "4"}});
// 1/3 has no finite decimal form, so this matrix makes the solution write an ordinary fraction.
const RationalMatrix kWithThird = matrixOf({{"1", "2", "0"}, {"3", "-1", "2"}, {"0", "1/3", "4"}});

// It stops after \begin{document}; callers append the fragments and "\\end{document}\n". A
// fragment that needed a package not loaded here would stop the compilation.
const char kMinimalPreamble[] = "\\documentclass{article}\n\\usepackage[T2A]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
                                "\\usepackage[russian]{babel}\n\\usepackage{amsmath}\n\\begin{document}\n";

// The shell is asked to find the program without running it; its answer is the exit status, and
// its output is thrown away.
bool havePdflatex()
{
    return std::system("command -v pdflatex >/dev/null 2>&1") == 0;
}

// What pdflatex made of a document: its exit status, and the boxes it had
// to let run past the margin by more than 1 pt.
struct Compiled {
    // The raw result of std::system, not a decoded exit code; 0 is success, and -1 stands until
    // compile has run the command.
    int status = -1;
    std::vector<std::string> overfull;
    std::string log;
};

Compiled compile(const std::string& document)
{
    // The draw from random_device keeps apart test processes that run at the same time; in a
    // shared directory they would overwrite each other's solution.tex and log.
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
        / ("kvadrik-latex-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
           + std::to_string(std::random_device()()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the whole text is on disk before pdflatex opens
        // it.
        std::ofstream tex(dir / "solution.tex");
        tex << document;
    }
    // The cd acts in the child shell alone, so the auxiliary files land in dir while the test
    // keeps its own working directory. With these two options an error ends the run with a nonzero
    // status instead of waiting for input.
    const std::string command =
        "cd '" + dir.string() + "' && pdflatex -interaction=nonstopmode -halt-on-error solution.tex >pdflatex.out 2>&1";
    Compiled out;
    out.status = std::system(command.c_str());
    {
        // If pdflatex never started, there is no log to open and out.log stays empty; the status
        // then tells of the failure.
        std::ifstream in(dir / "solution.log", std::ios::binary);
        out.log.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Group 1 is the excess in points. From "Overfull \hbox (12.5pt too wide) in paragraph" it
    // takes 12.5, passes the 1 pt limit, and the line is kept up to its end; one of 0.7pt is
    // dropped.
    static const std::regex kOverfull(R"(Overfull \\[hv]box \(([0-9.]+)pt too (wide|high)\)[^\n]*)");
    for (auto it = std::sregex_iterator(out.log.begin(), out.log.end(), kOverfull); it != std::sregex_iterator(); ++it)
        if (std::stod((*it)[1]) > 1)
            out.overfull.push_back((*it)[0]);
    // The log is already in memory, so a failed check can still print it after the directory is
    // gone.
    std::filesystem::remove_all(dir);
    return out;
}

void expectFits(const Compiled& c, const std::string& what)
{
    // Halting on the first error leaves its message near the end of the log, so the last 3000
    // characters are shown. The size is compared first because the subtraction is unsigned: a log
    // of 10000 starts at 7000, one of 200 is shown whole.
    EXPECT_EQ(c.status, 0) << what << "\n" << c.log.substr(c.log.size() > 3000 ? c.log.size() - 3000 : 0);
    EXPECT_TRUE(c.overfull.empty()) << what << ": " << c.overfull.size()
                                    << " overfull, the first: " << (c.overfull.empty() ? "" : c.overfull.front());
}

// The cells of m as typed with `fraction` digits after the comma, trailing
// zeros kept ("-3,74829716679200").
std::vector<std::vector<std::string>> typedCells(const RationalMatrix& m, int fraction)
{
    // 10 to the power `fraction`, which turns a cell with at most that many decimals into a whole
    // number.
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, unsigned(fraction));
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : m) {
        cells.emplace_back();
        for (const Rational& x : row) {
            // The sign is set aside here and put back at the end. The integer division below loses
            // nothing while the cell has at most `fraction` decimals; further digits would be cut
            // off, not rounded.
            const Rational scaled = abs(x) * power;
            std::string digits = Integer(scaled.get_num() / scaled.get_den()).get_str();
            if (digits.size() <= std::size_t(fraction))
                digits.insert(0, std::size_t(fraction) + 1 - digits.size(), '0');
            // Padding has left at least one digit before the comma. With fraction 2, -1/20 scales
            // to 5, is padded to "005", becomes "0,05" and ends as "-0,05".
            digits.insert(digits.size() - std::size_t(fraction), ",");
            cells.back().push_back((x < 0 ? "-" : "") + digits);
        }
    }
    return cells;
}

// Checks the text alone, so it runs where pdflatex is missing too.
TEST(SolutionLatex, TheSourceKeepsToShortLinesAndTheDocumentToItsPreamble)
{
    WritingContext context;
    context.separator = ",";
    // The last case is one unbroken number of 5000 digits: to stay within 300 to a line it must be
    // split over at least 17 lines.
    const struct {
        const char* name;
        RationalMatrix m;
        Method method;
    } cases[] = {
        {"18 × 18 of 15-digit decimals, gauss", testing::decimalMatrix(18, 15, 14, 18), {MethodKind::Gauss, 0}},
        {"8 × 8 of 41-digit decimals, along a row", testing::decimalMatrix(8, 41, 20, 8), {MethodKind::Row, 1}},
        {"a value of 5000 digits", {{Rational(Integer(std::string(5000, '7')))}}, {MethodKind::Auto, 0}},
    };
    for (const auto& c : cases) {
        const Solution s = Solve(c.m, c.method);
        for (const std::string& latex : {SolutionLatex(s, context), SolutionLatexDocument(s, context)}) {
            std::size_t longest = 0, start = 0;
            while (start < latex.size()) {
                // find gives npos for a last line without a newline; min turns that into the end
                // of the text, and start then steps past it and ends the loop.
                const std::size_t end = std::min(latex.find('\n', start), latex.size());
                longest = std::max(longest, end - start);
                start = end + 1;
            }
            // The length is counted in bytes, and a Cyrillic letter takes two of them in UTF-8.
            EXPECT_LE(longest, 300u) << c.name;
        }
        const std::string fragment = SolutionLatex(s, context);
        EXPECT_EQ(fragment.find("\\usepackage"), std::string::npos) << c.name;
        // A matrix in one block is not named as a part of itself.
        EXPECT_EQ(fragment.find("\\text{()}"), std::string::npos) << c.name;
        const std::string document = SolutionLatexDocument(s, context);
        EXPECT_EQ(document.find(LatexPreamble()), 0u) << c.name;
        EXPECT_TRUE(document.ends_with("\\end{document}\n")) << c.name;
    }
}

// The LaTeX of solutions that use every construct, in the minimal document,
// through pdflatex.
TEST(SolutionLatex, CompilesWithPdflatexInAMinimalDocument)
{
    // The skip returns from the test body at once, before any matrix is solved.
    if (!havePdflatex())
        GTEST_SKIP() << "pdflatex is not installed (texlive-latex-base, texlive-latex-recommended, "
                        "texlive-lang-cyrillic)";
    // A fixed seed, and the braces below draw in written order, so a failure comes back with the
    // same matrices on the next run. A random case inserted between the others changes those after
    // it.
    std::mt19937 random(9);
    std::string body;
    // The 4 × 4 matrix has a zero second column, so both eliminations have to write how they end
    // on a column without a pivot.
    const std::vector<std::pair<RationalMatrix, Method>> cases = {
        {kWithSwap, {MethodKind::Gauss, 0}},
        {kWithSwap, {MethodKind::Sarrus, 0}},
        {kWithThird, {MethodKind::Triangle, 0}},
        {kWithThird, {MethodKind::Row, 2}},
        {matrixOf({{"-7/2"}}), {MethodKind::Auto, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}),
         {MethodKind::Bareiss, 0}},
        {matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}),
         {MethodKind::Gauss, 0}},
        {testing::randomMatrix(random, 5, EntryKind::Fractions), {MethodKind::Bareiss, 0}},
        {testing::randomMatrix(random, 5, EntryKind::ManyZeros), {MethodKind::Auto, 0}},
        {testing::randomMatrix(random, 11, EntryKind::Decimals), {MethodKind::Col, 11}},
    };
    // No context is passed here, so the separator comes from the setting. The 20 fragments share
    // one document and one run of pdflatex.
    for (const char* separator : {",", "."}) {
        setDecimalSeparator(separator);
        for (const auto& [m, method] : cases)
            body += SolutionLatex(Solve(m, method)) + "\n";
    }
    // The setting outlives this test, so it is put back to a point for the tests that follow.
    setDecimalSeparator(".");
    expectFits(compile(kMinimalPreamble + body + "\\end{document}\n"), "the constructs");
}

TEST(SolutionLatex, EveryMethodOfOrdersOneToEightFitsThePage)
{
    if (!havePdflatex())
        GTEST_SKIP() << "pdflatex is not installed (texlive-latex-base, texlive-latex-recommended, "
                        "texlive-lang-cyrillic)";
    // Decimals of 15 digits as a student types them, and a few of the other
    // kinds: each method's fragment in one minimal document.
    std::string body;
    for (int n = 1; n <= 8; ++n) {
        const RationalMatrix m = testing::decimalMatrix(n, 15, 14, unsigned(n));
        WritingContext context;
        context.separator = ",";
        // A reduced rational no longer knows its trailing zeros, so the typed text goes along
        // separately, with the same 14 as in the call that made the matrix.
        context.cells = typedCells(m, 14);
        for (const Method& method : testing::methodsOfEachKind(n))
            body += SolutionLatex(Solve(m, method), context) + "\n";
    }
    std::mt19937 random(21);
    // The matrix is drawn inside the innermost loop, so the 30 solutions do not share one matrix
    // among methods.
    for (const EntryKind kind : {EntryKind::SmallIntegers, EntryKind::Fractions, EntryKind::RepeatedRows})
        for (const int n : {4, 6})
            for (const Method& method : testing::methodsOfEachKind(n))
                body += SolutionLatex(Solve(testing::randomMatrix(random, n, kind), method)) + "\n";
    expectFits(compile(kMinimalPreamble + body + "\\end{document}\n"), "orders 1 to 8");
}

TEST(SolutionLatex, TheEighteenByEighteenOfFifteenDigitDecimalsFitsThePage)
{
    if (!havePdflatex())
        GTEST_SKIP() << "pdflatex is not installed (texlive-latex-base, texlive-latex-recommended, "
                        "texlive-lang-cyrillic)";
    const RationalMatrix m = testing::decimalMatrix(18, 15, 14, 18);
    WritingContext context;
    context.separator = ",";
    context.cells = typedCells(m, 14);
    // Solved once and written twice: the complete document brings its own preamble, while the
    // fragment has to fit the page of the minimal one.
    const Solution gauss = Solve(m, {MethodKind::Gauss, 0});
    expectFits(compile(SolutionLatexDocument(gauss, context)), "gauss, the complete document");
    expectFits(compile(kMinimalPreamble + SolutionLatex(gauss, context) + "\\end{document}\n"), "gauss, the fragment");
    expectFits(compile(SolutionLatexDocument(Solve(m, {MethodKind::Bareiss, 0}), context)), "bareiss");
}

} // namespace
} // namespace kvadrik::exact
