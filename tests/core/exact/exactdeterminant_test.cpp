// The exact determinant: values known by hand, agreement with the 80-bit
// engine where every term is exactly representable, the reading of the sheet,
// and the refusal of inputs whose numbers would be too long.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/determinant.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exactlimit.h"
#include "tests/core/commaseparator.h"
#include "tests/core/fakesheet.h"

namespace kvadrik::exact {
namespace {

using ExactDeterminant = kvadrik::testing::CommaSeparator;
using Square = std::vector<std::vector<Decimal>>;

Integer pow10(std::size_t n)
{
    Integer p;
    // GMP's exponent is an unsigned long, 32 bits on Windows.
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(n));
    return p;
}

// A cell text that must be a number; a failure (not a crash) when it is not.
Decimal number(const std::string& text)
{
    const auto value = ParseExactNumber(text);
    EXPECT_TRUE(value) << text << " is no number text";
    return value.value_or(Decimal{});
}

// Rows of cell texts, under the separator in force.
Square square(const std::vector<std::vector<std::string>>& rows)
{
    Square result;
    for (const auto& row : rows) {
        result.emplace_back();
        for (const std::string& text : row) {
            const auto value = ParseExactNumber(text);
            EXPECT_TRUE(value) << text;
            result.back().push_back(value.value_or(Decimal{}));
        }
    }
    return result;
}

struct DetCase {
    std::string name;
    std::vector<std::vector<std::string>> rows;
    std::string det; // reduced fraction
};

TEST_F(ExactDeterminant, DeterminantsKnownByHandComeOutExactly)
{
    const std::string huge = "1E4932";
    const std::string tiny = "1E-4999";
    const std::vector<DetCase> cases = {
        {"order 0", {}, "1"},
        {"order 1", {{"-7,5"}}, "-15/2"},
        {"tenths", {{"0,1", "0,2"}, {"0,3", "0,4"}}, "-1/50"},
        {"thousandths with an exponent", {{"1,5E-3", "0"}, {"2", "4"}}, "3/500"},
        {"-0 is zero", {{"-0", "1"}, {"1", "-0"}}, "-1"},
        {"Vandermonde of tenths", {{"1", "0,1", "0,01"}, {"1", "0,2", "0,04"}, {"1", "0,3", "0,09"}}, "1/500"},
        {"singular integers", {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}, "0"},
        {"singular decimals", {{"0,5", "1"}, {"1,5", "3"}}, "0"},
        {"repeated rows", {{"2,25", "-1", "7"}, {"3", "3", "3"}, {"2,25", "-1", "7"}}, "0"},
        {"a row of zeros needs no work", {{tiny, huge}, {"0", "0"}}, "0"},
        {"permutation", {{"0", "0", "1"}, {"0", "1", "0"}, {"1", "0", "0"}}, "-1"},
        {"upper triangle", {{"2", "100", "-3,5"}, {"0", "3", "1E10"}, {"0", "0", "0,25"}}, "3/2"},
    };
    for (const DetCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExactDet(square(c.rows)).get_str(), c.det);
    }
}

TEST_F(ExactDeterminant, EntriesFarApartInSizeGiveTheirExactProduct)
{
    // 10^-4999 · 10^4932 = 10^-67, and a row holding both ends.
    EXPECT_EQ(ExactDet(square({{"1E-4999", "0"}, {"0", "1E4932"}})),
              Rational(Integer(1), Integer("1" + std::string(67, '0'))));
    const Rational mixed = ExactDet(square({{"1E-4000", "1E4000"}, {"1", "1"}}));
    const Integer big("1" + std::string(4000, '0'));
    EXPECT_EQ(mixed, Rational(Integer(1), big) - Rational(big));
}

TEST_F(ExactDeterminant, TheIdentityOfOrder1000TimesAScalarIsItsPower)
{
    const std::size_t n = 1000;
    Square half(n, std::vector<Decimal>(n));
    for (std::size_t i = 0; i < n; ++i)
        half[i][i] = number("0,5");
    EXPECT_EQ(ExactDet(half), Rational(Integer(1), Integer(1) << 1000));
    // Triangular either way: the diagonal's product.
    half[0][n - 1] = number("123");
    EXPECT_EQ(ExactDet(half), Rational(Integer(1), Integer(1) << 1000));
    half[n - 1][0] = number("-3");
    half[0][n - 1] = Decimal{};
    EXPECT_EQ(ExactDet(half), Rational(Integer(1), Integer(1) << 1000));
}

// However far apart the entries of a triangular square, its determinant is
// the product of the diagonal; only a product too long to hold is refused.
TEST_F(ExactDeterminant, TriangularSquaresNeedOnlyTheirDiagonal)
{
    const std::size_t n = 1000;
    Square s(n, std::vector<Decimal>(n));
    for (std::size_t i = 0; i < n; ++i) {
        s[i][i] = number("-7E-4999");
        if (i + 1 < n)
            s[i][i + 1] = number("1E4932");
    }
    Integer seven;
    mpz_ui_pow_ui(seven.get_mpz_t(), 7, n);
    EXPECT_EQ(ExactDet(s), Rational(Rational(seven) / Rational(pow10(4999 * n))));

    // 4900 digits on each diagonal cell and 10^-4999 with each: a value of
    // 33 million bits.
    Square wide(n, std::vector<Decimal>(n));
    for (std::size_t i = 0; i < n; ++i)
        wide[i][i] = number("1" + std::string(4899, '1') + "E-4999");
    EXPECT_THROW(ExactDet(wide), ExactLimitError);
}

// Order 60, where the integer determinant changes its method: a matrix of
// 0 and 1 whose determinant is known, the cyclic one with ones on the
// diagonal and just above it (and in the corner): 1 + (−1)^(n+1).
TEST_F(ExactDeterminant, CyclicMatricesOfZerosAndOnesHaveDeterminantZeroOrTwo)
{
    for (const std::size_t n : {5u, 24u, 25u, 59u, 60u, 61u, 101u}) {
        Square cyclic(n, std::vector<Decimal>(n));
        for (std::size_t i = 0; i < n; ++i) {
            cyclic[i][i] = number("1");
            cyclic[i][(i + 1) % n] = number("1");
        }
        SCOPED_TRACE("order " + std::to_string(n));
        EXPECT_EQ(ExactDet(cyclic), Rational(n % 2 == 1 ? 2 : 0));
        // Tenths everywhere: the same determinant times 10^-n.
        for (auto& row : cyclic)
            for (Decimal& d : row)
                if (d.mantissa != 0)
                    d.exponent = -1;
        EXPECT_EQ(ExactDet(cyclic), Rational(n % 2 == 1 ? 2 : 0) / Rational(pow10(n)));
    }
}

// Entries −9..9 up to order 8: every product of a term is below 9^8 and every
// partial sum below 8!·9^8 < 2^53, so the 80-bit engine is exact too.
TEST_F(ExactDeterminant, SmallIntegerMatricesAgreeWithThe80BitEngine)
{
    std::mt19937 random(15);
    std::uniform_int_distribution<int> entry(-9, 9);
    for (int n = 1; n <= 8; ++n) {
        const auto size = std::size_t(n);
        for (int round = 0; round < 30; ++round) {
            std::vector<std::vector<int>> values(size, std::vector<int>(size, 0));
            for (auto& row : values)
                for (int& v : row)
                    v = entry(random);
            // Now and then a repeated row, for the singular case.
            if (round % 5 == 4 && n > 1)
                values.back() = values.front();
            Square exact(size, std::vector<Decimal>(size));
            TMatrix M(size, std::vector<Real>(size));
            for (std::size_t r = 0; r < size; ++r)
                for (std::size_t c = 0; c < size; ++c) {
                    exact[r][c] = number(std::to_string(values[r][c]));
                    M[c][r] = values[r][c];
                }
            const Real approx = Det(M, std::uint8_t(n));
            SCOPED_TRACE("order " + std::to_string(n) + " round " + std::to_string(round));
            EXPECT_EQ(ExactDet(exact), Rational(approx));
        }
    }
}

TEST_F(ExactDeterminant, TheSheetIsReadRowsTopToBottom)
{
    kvadrik::testing::FakeSheet sheet(2);
    // cell (column, row)
    sheet.setCellText(0, 0, "1");
    sheet.setCellText(1, 0, "0,5");
    sheet.setCellText(0, 1, "-2");
    sheet.setCellText(1, 1, "3E1");
    const auto read = ReadExactSquare(sheet, 2);
    ASSERT_TRUE(read);
    const RationalMatrix m = toRationalMatrix(*read);
    EXPECT_EQ(m[0][1], Rational(1, 2));
    EXPECT_EQ(m[1][0], Rational(-2));
    EXPECT_EQ(m[1][1], Rational(30));
    EXPECT_EQ(ExactDet(*read), Rational(31));

    sheet.setCellText(1, 1, "abc");
    EXPECT_FALSE(ReadExactSquare(sheet, 2));
    sheet.setCellText(1, 1, "");
    EXPECT_FALSE(ReadExactSquare(sheet, 2));
}

struct LimitCase {
    std::string name;
    std::size_t order;
    std::string diagonal;
    std::string offDiagonal;
};

// Each would run for minutes or longer on one thread; refused before any
// work, with the reason named. On more threads the limit lies further out,
// so the engine is held to one.
TEST_F(ExactDeterminant, InputsPastTheLimitAreRefusedUpFront)
{
    struct OneThread {
        int before = engineThreads();
        OneThread() { setEngineThreads(1); }
        ~OneThread() { setEngineThreads(before); }
    } oneThread;
    const std::string longFraction = "0," + std::string(20000, '0') + "1";
    const std::vector<LimitCase> cases = {
        {"order 100, each row from 10^-4999 to 10^4932", 100, "1E-4999", "1E4932"},
        {"order 25, a row spread over 20000 places", 25, longFraction, "7"},
        {"order 1000, sixty-digit entries", 1000, "1" + std::string(59, '2'), "-" + std::string(60, '9')},
        {"order 300, 400-digit entries", 300, "1" + std::string(399, '3'), "-" + std::string(400, '7')},
        {"order 1000, one row of 1E400", 1000, "1E400", "99"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Decimal diagonal = number(c.diagonal);
        const Decimal off = number(c.offDiagonal);
        Square s(c.order, std::vector<Decimal>(c.order, off));
        for (std::size_t i = 0; i < c.order; ++i)
            s[i][i] = diagonal;
        if (c.name.find("one row") != std::string::npos) {
            // The other rows: −99..99 without a zero.
            for (std::size_t r = 1; r < c.order; ++r)
                for (std::size_t k = 0; k < c.order; ++k) {
                    const int v = int((r * 7 + k) % 199) - 99;
                    s[r][k] = number(std::to_string(v == 0 ? 5 : v));
                }
            // 10^400 beside single digits: that row's integers are 1329 bits long.
            for (std::size_t k = 0; k < c.order; ++k)
                s[0][k] = k % 2 == 0 ? diagonal : number("7");
        }
        try {
            ExactDet(s);
            ADD_FAILURE() << "not refused";
        } catch (const ExactLimitError& error) {
            EXPECT_NE(std::string(error.what()).find("слишком длинные для точного результата"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(ExactDeterminant, ASmallOrderOfLongNumbersIsLimitedByItsLengthOnly)
{
    // Order 2 of 0,000…01 with a million zeros beside 2 and 3: a value of two
    // million digits, a few multiplications.
    const std::string tiny = "0," + std::string(1000000, '0') + "1";
    const Square s = {{number(tiny), number("2")}, {number("3"), number(tiny)}};
    EXPECT_EQ(ExactDet(s), Rational(Rational(1) / Rational(pow10(2000002))) - 6);
    // Order 5 of 0,000…07 with 300 000 zeros on the diagonal beside 3: a
    // value that may have a million and a half digits.
    Square five(5, std::vector<Decimal>(5, number("3")));
    for (std::size_t i = 0; i < 5; ++i)
        five[i][i] = number("0," + std::string(300000, '0') + "7");
    const auto size = EstimateExactSize(five);
    ASSERT_TRUE(size);
    EXPECT_EQ(ExactSizeProblem(*size), std::nullopt);
    // Past the length: order 2 of ten million digits.
    const std::string tinier = "0," + std::string(5000000, '0') + "1";
    EXPECT_THROW(ExactDet({{number(tinier), number("2")}, {number("3"), number(tinier)}}), ExactLimitError);
}

TEST_F(ExactDeterminant, TheLargestBenchmarkedInputsAreWithinTheLimit)
{
    // Order 1000 with entries up to ±99, order 200 with ten-digit integers,
    // order 25 with fifteen-digit decimals.
    struct Within {
        std::size_t order;
        std::string entry;
    };
    for (const Within& w : {Within{1000, "-99"}, Within{200, "-9999999999"}, Within{25, "0,123456789012345"}}) {
        SCOPED_TRACE("order " + std::to_string(w.order));
        Square s(w.order, std::vector<Decimal>(w.order, number(w.entry)));
        const auto size = EstimateExactSize(s);
        ASSERT_TRUE(size);
        EXPECT_EQ(ExactSizeProblem(*size), std::nullopt);
    }
}

} // namespace
} // namespace kvadrik::exact
