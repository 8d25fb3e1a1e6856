// The step-by-step solver: every method's solution replays to the
// determinant on seeded random matrices, the choices of auto and of the
// pivot, and the method names (the limit and cancellation: solvelimit_test).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/exact/exactdeterminant.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionbudget.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/core/exact/samplematrices.h"
#include "tests/core/exact/solution/solutionreplay.h"

namespace kvadrik::exact {
namespace {

using testing::EntryKind;
using testing::decimalMatrix;
using testing::matrixOf;
using testing::tenTo;

// Each kind of method, and expansions along a second row and column.
std::vector<Method> methodsFor(int n)
{
    // Row n is the last row and column (n + 1) / 2 a middle one, 3 for order 5 and 4 for order 8.
    // Both indices lie from 1 to n at every order, which matters because Solve throws on a line
    // the matrix doesn't have.
    std::vector<Method> methods = testing::methodsOfEachKind(n);
    methods.push_back({MethodKind::Row, n});
    methods.push_back({MethodKind::Col, (n + 1) / 2});
    return methods;
}

// Each solution is judged by replaying its steps, not by comparing it with a stored text, so a
// change of pivot choice or wording doesn't break this test as long as the steps still lead to the
// determinant.
TEST(Solve, EverySolutionOfRandomMatricesReplaysToItsDeterminant)
{
    const EntryKind kinds[] = {EntryKind::SmallIntegers, EntryKind::Fractions,    EntryKind::Decimals,
                               EntryKind::ManyZeros,     EntryKind::RepeatedRows, EntryKind::Ones};
    // The fixed seed repeats the same matrices on every run. One generator serves all the loops,
    // so adding a kind, an order or a sample shifts the matrices drawn after it.
    std::mt19937 random(20261225);
    for (int n = 1; n <= 8; ++n)
        for (const EntryKind kind : kinds)
            for (int sample = 0; sample < 3; ++sample) {
                // Drawn once for all methods, so that each of them solves the same matrix; 8
                // orders, 6 kinds and 3 samples give 144 matrices.
                const RationalMatrix m = testing::randomMatrix(random, n, kind);
                for (const Method& method : methodsFor(n)) {
                    // The kind appears as the number of its enumerator, not as its place in the
                    // list above.
                    const std::string where = "order " + std::to_string(n) + ", kind " + std::to_string(int(kind))
                        + ", sample " + std::to_string(sample) + ", " + methodName(method);
                    testing::expectReplays(m, Solve(m, method), where);
                }
            }
}

TEST(Solve, HandMadeMatricesReplayUnderEveryMethod)
{
    // Small matrices that steer the solver into special cases random ones may miss. In "the last
    // pivot vanishes", for example, row 4 is the sum of the other three, so the zero appears only
    // at the end of the elimination; the triangular one gives 2 · 11 · 19 · 29 = 12122.
    const struct {
        const char* name;
        RationalMatrix m;
        const char* det;
    } cases[] = {
        {"a zero column in the middle",
         matrixOf({{"1", "0", "2", "3"}, {"4", "0", "5", "6"}, {"7", "0", "8", "9"}, {"1", "0", "1", "1"}}), "0"},
        {"a zero row",
         matrixOf({{"1", "2", "3", "4"}, {"0", "0", "0", "0"}, {"5", "6", "7", "8"}, {"9", "1", "2", "3"}}), "0"},
        {"all zeros",
         matrixOf({{"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"0", "0", "0", "0"}}), "0"},
        {"the last pivot vanishes",
         matrixOf({{"1", "2", "3", "4"}, {"0", "1", "2", "3"}, {"0", "0", "1", "2"}, {"1", "3", "6", "9"}}), "0"},
        {"already triangular",
         matrixOf({{"2", "3", "5", "7"}, {"0", "11", "13", "17"}, {"0", "0", "19", "23"}, {"0", "0", "0", "29"}}),
         "12122"},
        {"a zero on the diagonal",
         matrixOf({{"0", "1", "2", "3"}, {"1", "0", "1", "2"}, {"2", "1", "0", "1"}, {"3", "2", "1", "0"}}), "-12"},
        {"common factors in every row",
         matrixOf({{"2", "4", "6", "8"}, {"3", "9", "3", "6"}, {"5", "10", "20", "5"}, {"7", "0", "14", "21"}}),
         "-4200"},
        {"decimals",
         matrixOf(
             {{"1/2", "1/4", "0", "1/10"}, {"3/2", "-1/5", "1", "0"}, {"0", "1", "-3/4", "2"}, {"1/8", "0", "1", "1"}}),
         "967/1600"},
        {"the order-3 by rules", matrixOf({{"2", "1", "3"}, {"1", "0", "1"}, {"-1", "2", "4"}}), "-3"},
        {"order 2", matrixOf({{"1/3", "2"}, {"3", "4"}}), "-14/3"},
        {"order 1", matrixOf({{"-7/2"}}), "-7/2"},
    };
    for (const auto& c : cases) {
        Rational det(c.det);
        det.canonicalize();
        // The value in the table is compared with the reference determinant before any method
        // runs, so a slip in the table or in the reference is told apart from a failure of Solve.
        EXPECT_EQ(testing::referenceDet(c.m), det) << c.name << ": the hand-checked value";
        // The methods follow the order of each matrix, which lets the table mix orders 1 to 4.
        for (const Method& method : methodsFor(int(c.m.size())))
            testing::expectReplays(c.m, Solve(c.m, method), std::string(c.name) + ", " + methodName(method));
    }
}

TEST(Solve, GaussPrefersAPivotOfOneAndTakesCommonFactorsOut)
{
    const RationalMatrix m = matrixOf({
        {"2", "3", "1"},
        {"3", "1", "2"},
        {"-1", "2", "5"},
    });
    // Order 3 has its rules; the elimination itself is asked for.
    const Solution s =
        Solve(matrixOf({{"2", "3", "1", "1"}, {"3", "1", "2", "1"}, {"-1", "2", "5", "2"}, {"4", "6", "2", "8"}}),
              {MethodKind::Gauss, 0});
    // Stops the test here if there are too few steps, since steps[0] and steps[1] are read below.
    ASSERT_GE(s.steps.size(), 2u);
    // Row 4 shares the factor 2; it is taken out before the first column.
    EXPECT_EQ(s.steps[0].op, StepOp::Scale);
    // Rows in a step are counted from 1, so this is {4, 6, 2, 8}, the last row of the matrix.
    EXPECT_EQ(s.steps[0].row, 4);
    // The value is what the row is multiplied by, while the factor is what then stands before the
    // determinant: halving row 4 to {2, 3, 1, 4} leaves a 2 outside.
    EXPECT_EQ(s.steps[0].value, Rational(1, 2));
    EXPECT_EQ(s.steps[0].factor, 2);
    // The first column's -1 in row 3 is the pivot, not the 2 in row 1.
    EXPECT_EQ(s.steps[1].op, StepOp::Swap);
    // Taking the smaller and the larger accepts the swap with its two rows named in either order.
    EXPECT_EQ(std::min(s.steps[1].row, s.steps[1].other), 1);
    EXPECT_EQ(std::max(s.steps[1].row, s.steps[1].other), 3);
    // The factor accumulates over the steps: the 2 taken out of row 4 is still there and the swap
    // turns its sign, 2 · (-1) = -2.
    EXPECT_EQ(s.steps[1].factor, -2);
    (void)m;
}

// Once nothing is left below the diagonal the elimination ends: no factor
// is taken out of a row that is already done. A matrix whose value is
// plain at once is shown without a word about reducing it.
TEST(Solve, GaussEndsAtTheTriangleAndAPlainValueIsToldAtOnce)
{
    // The entries 4 and -6 are multiples of the pivot 2, so two additions clear the column: row 2
    // becomes {0, 3, -8} and row 3 becomes {0, 0, 14}. That also clears the second column, and the
    // matrix is a triangle after two steps.
    const RationalMatrix m = matrixOf({{"2", "-1", "3"}, {"4", "1", "-2"}, {"-6", "3", "5"}});
    const Solution s = Solve(m, {MethodKind::Gauss, 0});
    ASSERT_EQ(s.steps.size(), 2u);
    for (const Step& step : s.steps)
        EXPECT_EQ(step.op, StepOp::Add);
    EXPECT_EQ(s.determinant, 84);
    testing::expectReplays(m, s, "gauss to the triangle");
    const std::string text = SolutionText(s);
    // The last row {0, 0, 14} still has a common factor of 14. It must stay inside, as the product
    // on the diagonal in the next check shows.
    EXPECT_EQ(text.find("общий множитель"), std::string::npos) << text;
    EXPECT_NE(text.find("Δ = 2 · 3 · 14 = 84"), std::string::npos) << text;

    // In the second matrix row 2 is twice row 1. Both determinants are zero for a reason visible
    // in the rows themselves, before any elimination.
    const struct {
        const char* name;
        RationalMatrix m;
        const char* said;
    } plain[] = {
        {"a zero row", matrixOf({{"1", "2", "3"}, {"0", "0", "0"}, {"4", "5", "7"}}),
         "Вторая строка нулевая, поэтому Δ = 0."},
        {"proportional rows", matrixOf({{"1", "2", "3"}, {"2", "4", "6"}, {"1", "0", "1"}}),
         "Вторая строка пропорциональна первой"},
    };
    for (const auto& c : plain)
        for (const MethodKind kind : {MethodKind::Gauss, MethodKind::Bareiss}) {
            // Both eliminations must notice the plain value before their first step, Bareiss no
            // less than Gauss.
            const Solution p = Solve(c.m, {kind, 0});
            const std::string said = SolutionText(p);
            EXPECT_TRUE(p.steps.empty()) << c.name;
            EXPECT_NE(said.find(c.said), std::string::npos) << c.name << "\n" << said;
            // "Приведём" opens the text of Gauss and "Метод Барейса" that of Bareiss; neither
            // introduction may appear when there is nothing to reduce.
            EXPECT_EQ(said.find("Приведём"), std::string::npos) << c.name << "\n" << said;
            EXPECT_EQ(said.find("Метод Барейса"), std::string::npos) << c.name << "\n" << said;
        }
}

// Decimals multiplied out to integers leave a power of ten under the
// factor, written as one also when a common factor taken out joins it.
TEST(SolutionText, TheFactorOfClearedDecimalsKeepsItsPowerOfTen)
{
    // Each row is multiplied by 10^5 to clear its decimals, which leaves 1/10^15 before the
    // determinant. The first row is then {30003, 60009, 90003}, all divisible by 3, so taking the
    // 3 out makes the factor 3/10^15.
    const RationalMatrix m = matrixOf({{"30003/100000", "60009/100000", "90003/100000"},
                                       {"70001/100000", "50003/100000", "10007/100000"},
                                       {"20001/100000", "40009/100000", "80001/100000"}});
    const Solution s = Solve(m, {MethodKind::Gauss, 0});
    testing::expectReplays(m, s, "decimals of five places");
    const std::string text = SolutionText(s);
    EXPECT_NE(text.find("Δ = 1/10^15 · |"), std::string::npos) << text;
    EXPECT_NE(text.find("Δ = 3/10^15 · |"), std::string::npos) << text;
}

TEST(Solve, BareissClearsDenominatorsFirstAndStaysInIntegers)
{
    // Row 1 needs 2, row 2 needs 3 and row 4 needs 4 to become integers. Row 3 is whole already
    // and must get no step of its own.
    const RationalMatrix m =
        matrixOf({{"1/2", "1", "0", "3"}, {"2", "1/3", "1", "1"}, {"1", "1", "1", "1"}, {"0", "2", "5", "1/4"}});
    const Solution s = Solve(m, {MethodKind::Bareiss, 0});
    // Three scalings and at least one step of the elimination; the loop below reads the first
    // three.
    ASSERT_GE(s.steps.size(), 4u);
    // Rows counted from 1, in the order they are scaled, paired by position with their multipliers
    // in the next array.
    const int scaled[] = {1, 2, 4};
    const int by[] = {2, 3, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.steps[std::size_t(k)].op, StepOp::Scale);
        EXPECT_EQ(s.steps[std::size_t(k)].row, scaled[k]);
        // Here the value is the multiplier that clears the denominators, so it is a whole number,
        // unlike the 1/2 recorded when Gauss takes a common factor out.
        EXPECT_EQ(s.steps[std::size_t(k)].value, by[k]);
    }
    testing::expectReplays(m, s, "bareiss with fractions");
}

TEST(Solve, AutoTakesTheRuleOfItsOrderOrTheLineWithMostZeros)
{
    // Orders 1 and 2 report Gauss with the formula flag set, and order 3 takes the triangles even
    // when it has zeros. From order 4 a line is chosen if at least half of it is zero: two of four
    // or three of five are enough, two of five are not. A row wins a tie with a column. The index
    // is 0 where no line is chosen.
    const struct {
        const char* name;
        RationalMatrix m;
        MethodKind kind;
        int index;
        bool formula;
        const char* reason;
    } cases[] = {
        {"order 1", matrixOf({{"5"}}), MethodKind::Gauss, 0, true, ""},
        {"order 2", matrixOf({{"1", "2"}, {"3", "4"}}), MethodKind::Gauss, 0, true, ""},
        {"order 3 with zeros", matrixOf({{"0", "0", "1"}, {"0", "2", "3"}, {"4", "5", "6"}}), MethodKind::Triangle, 0,
         false, ""},
        {"order 4, one zero a line",
         matrixOf({{"0", "1", "2", "3"}, {"1", "0", "1", "2"}, {"2", "1", "0", "1"}, {"3", "2", "1", "0"}}),
         MethodKind::Gauss, 0, false, ""},
        {"order 4, two zeros in column 3",
         matrixOf({{"1", "1", "0", "3"}, {"1", "2", "1", "2"}, {"2", "1", "0", "1"}, {"3", "2", "1", "1"}}),
         MethodKind::Col, 3, false, "в нём больше всего нулей"},
        {"order 4, two zeros in row 2 and column 3: the row first",
         matrixOf({{"1", "1", "0", "3"}, {"0", "2", "0", "2"}, {"2", "1", "1", "1"}, {"3", "2", "1", "1"}}),
         MethodKind::Row, 2, false, "в ней больше всего нулей"},
        {"order 5, three zeros in row 4 beat two in row 1",
         matrixOf({{"0", "1", "0", "1", "1"},
                   {"1", "1", "1", "1", "2"},
                   {"1", "2", "3", "4", "5"},
                   {"0", "0", "7", "0", "1"},
                   {"2", "1", "1", "1", "3"}}),
         MethodKind::Row, 4, false, "в ней больше всего нулей"},
        {"order 5, two zeros are less than half",
         matrixOf({{"0", "1", "0", "1", "1"},
                   {"1", "1", "1", "1", "2"},
                   {"1", "2", "3", "4", "5"},
                   {"1", "3", "7", "2", "1"},
                   {"2", "1", "1", "1", "3"}}),
         MethodKind::Gauss, 0, false, ""},
    };
    for (const auto& c : cases) {
        const Solution s = Solve(c.m, {MethodKind::Auto, 0});
        // The solution carries the method that auto settled on, not Auto itself.
        EXPECT_EQ(s.method.kind, c.kind) << c.name;
        EXPECT_EQ(s.method.index, c.index) << c.name;
        EXPECT_EQ(s.formula, c.formula) << c.name;
        // The reason is a clause about the chosen line, with the pronoun in the gender of its
        // noun: "в ней" for a row, "в нём" for a column. It is empty where no line was picked for
        // its zeros.
        EXPECT_EQ(s.reason, c.reason) << c.name;
        testing::expectReplays(c.m, s, c.name);
    }
}

// Order 25 of 15-digit decimals, 13 zeros in the first row: the expansion
// along it would not fit, elimination does, and the solution says why.
TEST(Solve, AutoEliminatesWhenTheExpansionItWouldChooseDoesNotFit)
{
    RationalMatrix m = testing::decimalMatrix(25, 15, 14, 2524);
    // Columns 0, 2, …, 24 become zero, 13 of 25. That is just over half, so row 1 qualifies for an
    // expansion and only its size can rule it out.
    for (std::size_t c = 0; c < 25; c += 2)
        m[0][c] = 0;
    // The premise of the test: if the estimate fell under the limit, auto could keep the expansion
    // and the checks below would no longer concern the fallback.
    EXPECT_GT(estimateSolutionBytes(m, {MethodKind::Row, 1}), kSolutionByteLimit);
    const Solution s = Solve(m, {MethodKind::Auto, 0});
    EXPECT_EQ(s.method.kind, MethodKind::Gauss);
    // Unlike the short clause for a chosen line, this reason is a whole sentence, since it has to
    // name both the rejected expansion and what replaces it.
    EXPECT_EQ(s.reason,
              "Разложение по первой строке, где больше всего нулей, заняло бы слишком много памяти, поэтому "
              "определитель приводится к треугольному виду.");
    // A second elimination of the same matrix by another method confirms the value.
    EXPECT_EQ(s.determinant, Solve(m, {MethodKind::Bareiss, 0}).determinant);
    // The text says it before the elimination.
    const std::string text = SolutionText(s);
    EXPECT_LT(text.find("заняло бы слишком много памяти"), text.find("методом Гаусса"));
}

TEST(Solve, TheRulesOfOrderThreeListTheirProductsInTheirOwnOrder)
{
    const RationalMatrix m = matrixOf({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "10"}});
    using Cells = std::vector<std::pair<int, int>>;
    // Cells are (row, column) from 1. The first three products are added and the last three
    // subtracted, and the factors of each follow a diagonal downwards from row 1.
    const std::vector<Cells> sarrus = {{{1, 1}, {2, 2}, {3, 3}}, {{1, 2}, {2, 3}, {3, 1}}, {{1, 3}, {2, 1}, {3, 2}},
                                       {{1, 3}, {2, 2}, {3, 1}}, {{1, 1}, {2, 3}, {3, 2}}, {{1, 2}, {2, 1}, {3, 3}}};
    // The same six products as above, written as triangles: two cells on the side parallel to a
    // diagonal, then the opposite vertex, as (2, 1), (3, 2), (1, 3). The last two products also
    // change places compared with Sarrus.
    const std::vector<Cells> triangle = {{{1, 1}, {2, 2}, {3, 3}}, {{1, 2}, {2, 3}, {3, 1}}, {{2, 1}, {3, 2}, {1, 3}},
                                         {{1, 3}, {2, 2}, {3, 1}}, {{1, 2}, {2, 1}, {3, 3}}, {{2, 3}, {3, 2}, {1, 1}}};
    const Solution bySarrus = Solve(m, {MethodKind::Sarrus, 0});
    const Solution byTriangles = Solve(m, {MethodKind::Triangle, 0});
    for (std::size_t k = 0; k < 6; ++k) {
        // Comparing the lists of cells checks the order of the factors too, which the value of a
        // product can't show.
        EXPECT_EQ(bySarrus.products[k].cells, sarrus[k]) << k;
        EXPECT_EQ(byTriangles.products[k].cells, triangle[k]) << k;
    }
    // Both rules add up to 50 + 84 + 96 - 105 - 48 - 80 = -3.
    EXPECT_EQ(bySarrus.determinant, -3);
    EXPECT_EQ(byTriangles.determinant, -3);
}

TEST(Solve, MinorsOfAnExpansionAreSolvedByTheRuleOfTheirOrder)
{
    std::mt19937 random(7);
    // The minors are one order smaller, so order 3 leads to minors of order 2, order 4 to those of
    // order 3, and the larger ones to minors beyond both rules.
    for (int n = 3; n <= 7; ++n) {
        const RationalMatrix m = testing::randomMatrix(random, n, EntryKind::SmallIntegers);
        const Solution s = Solve(m, {MethodKind::Col, 2});
        // expectReplays checks each minor's method and its own replay.
        testing::expectReplays(m, s, "order " + std::to_string(n));
    }
}

TEST(MethodNames, ParseAndNameEachOther)
{
    // The canonical spellings: each must parse to its kind and index, and methodName must give
    // back the very same text.
    const struct {
        const char* text;
        MethodKind kind;
        int index;
    } good[] = {
        {"auto", MethodKind::Auto, 0},     {"gauss", MethodKind::Gauss, 0},       {"bareiss", MethodKind::Bareiss, 0},
        {"sarrus", MethodKind::Sarrus, 0}, {"triangle", MethodKind::Triangle, 0}, {"row:1", MethodKind::Row, 1},
        {"row:25", MethodKind::Row, 25},   {"col:3", MethodKind::Col, 3},
    };
    for (const auto& c : good) {
        const auto method = parseMethod(c.text);
        // Parsing returns an empty result on failure, so the test has to stop before the
        // dereferences below.
        ASSERT_TRUE(method) << c.text;
        EXPECT_EQ(method->kind, c.kind) << c.text;
        EXPECT_EQ(method->index, c.index) << c.text;
        EXPECT_EQ(methodName(*method), c.text);
    }
    // Case, spaces, signs, trailing characters and a missing or superfluous index are all refused.
    // So is an index of ten significant digits, while the nine of 123456789 are accepted below
    // even after a dozen zeros.
    for (const char* bad : {"", "Gauss", "gauss ", "row", "row:", "row:-1", "row:+2", "row:2x", "col:1.5", "column:1",
                            "row:1234567890", "sarrus:1", "lu"})
        EXPECT_FALSE(parseMethod(bad)) << "«" << bad << "»";
    // Any number of leading zeros, and numbers outside every order: the
    // order's range is named for them later, by methodProblem.
    const struct {
        const char* text;
        int index;
    } numbered[] = {{"row:0", 0},   {"row:00001", 1},     {"row:0003", 3},
                    {"col:000", 0}, {"row:99999", 99999}, {"col:000000000000123456789", 123456789}};
    // The names are not compared here, because the index doesn't remember leading zeros:
    // "row:00001" parses to the same method as "row:1".
    for (const auto& c : numbered) {
        const auto method = parseMethod(c.text);
        ASSERT_TRUE(method) << c.text;
        EXPECT_EQ(method->index, c.index) << c.text;
    }
}

TEST(MethodNames, AMethodThatDoesNotFitTheOrderIsRefusedWithTheReason)
{
    // The line numbers are tried on both sides of their range: row 0 and row 7 are refused, row 5
    // of order 5 fits. The two rules of order 3 are refused below that order as well as above it.
    const struct {
        Method method;
        int order;
        const char* problem; // nullptr: it fits
    } cases[] = {
        {{MethodKind::Sarrus, 0},
         4,
         "правило Саррюса годится только для определителя третьего порядка, а порядок матрицы 4"},
        {{MethodKind::Triangle, 0},
         5,
         "правило треугольников годится только для определителя третьего порядка, а порядок матрицы 5"},
        {{MethodKind::Row, 7}, 5, "у матрицы порядка 5 нет строки 7: строки нумеруются от 1 до 5"},
        {{MethodKind::Col, 3}, 2, "у матрицы порядка 2 нет столбца 3: столбцы нумеруются от 1 до 2"},
        {{MethodKind::Sarrus, 0}, 3, nullptr},
        // Orders 1 and 2 have their own formula, not the rule.
        {{MethodKind::Sarrus, 0},
         2,
         "правило Саррюса годится только для определителя третьего порядка, а порядок матрицы 2"},
        {{MethodKind::Triangle, 0},
         1,
         "правило треугольников годится только для определителя третьего порядка, а порядок матрицы 1"},
        {{MethodKind::Row, 0}, 3, "у матрицы порядка 3 нет строки 0: строки нумеруются от 1 до 3"},
        {{MethodKind::Col, 99999}, 25, "у матрицы порядка 25 нет столбца 99999: столбцы нумеруются от 1 до 25"},
        {{MethodKind::Row, 5}, 5, nullptr},
        {{MethodKind::Gauss, 0}, 25, nullptr},
        {{MethodKind::Auto, 0}, 1, nullptr},
    };
    for (const auto& c : cases) {
        // An empty result means that the method fits; otherwise it holds the message for the user,
        // compared word for word.
        const auto problem = methodProblem(c.method, c.order);
        const std::string where = methodName(c.method) + " at " + std::to_string(c.order);
        if (c.problem) {
            ASSERT_TRUE(problem) << where;
            EXPECT_EQ(*problem, c.problem) << where;
            // A matrix of ones is enough, because the refusal depends on the order alone and not
            // on the entries.
            const RationalMatrix m(std::size_t(c.order), std::vector<Rational>(std::size_t(c.order), Rational(1)));
            // Solve must check the method itself and throw, so a caller that hasn't asked
            // methodProblem first gets no solution by an unfit method.
            EXPECT_THROW(Solve(m, c.method), std::invalid_argument) << where;
        } else {
            EXPECT_FALSE(problem) << where << ": " << problem.value_or("");
        }
    }
}

} // namespace
} // namespace kvadrik::exact
