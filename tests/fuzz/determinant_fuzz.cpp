// Differential fuzz target for the determinant engine: the fuzz bytes give a
// matrix of order 1 to 7, and the engine must give exactly the bits of the
// plain cofactor recursion, the sign of a zero included, and overflow exactly
// when the recursion overflows.
//
// Input: one header byte, then one entry after another, column by column.
//   header: order = header % 7 + 1; bit 3 hands the engine a matrix with
//           extra entries beyond the order (which it must not read), bit 4
//           asks it for two threads.
//   entry:  a tag byte, then its payload. Tag % 4 is
//           0  the next 8 bytes as the bits of a double (little-endian),
//           1  a small integer (one signed byte), for cancellations to zero,
//           2  a signed byte times a power of two from the next two bytes,
//              from far below the subnormals to far beyond the largest double,
//           3  one of the edge values below, picked by the next byte.
// Missing bytes read as zero. Cells only ever hold finite numbers, so NaN and
// infinities are mapped to finite values: a raw pattern with the all-ones
// exponent gets the largest finite exponent, and a scaled value beyond the
// largest double becomes the largest double.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "core/determinant.h"
#include "core/errors.h"
#include "core/extended.h"
#include "tests/core/reference_det.h"

namespace {

using kvadrik::Real;
using kvadrik::TMatrix;

constexpr Real kEdgeValues[] = {
    0.0,           -0.0,     1.0,        -1.0,           DBL_MAX,
    -DBL_MAX,      DBL_MIN,  -DBL_MIN,   DBL_TRUE_MIN,   -DBL_TRUE_MIN,
    0x1p+511,      0x1p+512, 0x1.fffffffffffffp+511,     0x1p-537,
    0x1.0000000000001p+0,    0x1.fffffffffffffp-1,       3.0,
    0x1p+1023,     0x1p-1074 * 3,
};
constexpr std::size_t kEdgeCount = sizeof kEdgeValues / sizeof kEdgeValues[0];

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

Real finiteFromBits(std::uint64_t bits)
{
    constexpr std::uint64_t kExponent = 0x7ffULL << 52;
    if ((bits & kExponent) == kExponent)
        bits &= ~(1ULL << 52); // exponent 0x7fe: huge but finite
    return std::bit_cast<Real>(bits);
}

Real nextEntry(Bytes& bytes)
{
    const std::uint8_t tag = bytes.next();
    switch (tag % 4) {
    case 0: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t(bytes.next()) << (8 * i);
        return finiteFromBits(bits);
    }
    case 1:
        return static_cast<std::int8_t>(bytes.next());
    case 2: {
        const Real mantissa = static_cast<std::int8_t>(bytes.next());
        const int low = bytes.next();
        const int exponent = (low | (bytes.next() << 8)) % 2300 - 1150;
        const Real value = std::ldexp(mantissa, exponent);
        return std::isinf(value) ? std::copysign(DBL_MAX, value) : value;
    }
    default:
        return kEdgeValues[bytes.next() % kEdgeCount];
    }
}

// What a calculation gives: the bits of the double, or nothing for an overflow.
// Any other error is a finding.
template <typename Compute>
std::optional<std::uint64_t> outcomeOf(Compute compute, const char* who)
{
    try {
        return std::bit_cast<std::uint64_t>(compute());
    } catch (const kvadrik::EOverflow&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "determinant_fuzz: %s raised \"%s\"\n", who, error.what());
        std::abort();
    }
}

void printMatrix(const TMatrix& M, int n)
{
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col)
            std::fprintf(stderr, " %a", M[col][row]);
        std::fprintf(stderr, "\n");
    }
}

void printOutcome(const char* who, const std::optional<std::uint64_t>& outcome)
{
    if (outcome)
        std::fprintf(stderr, "%s: %a\n", who, std::bit_cast<Real>(*outcome));
    else
        std::fprintf(stderr, "%s: overflow\n", who);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvadrik::initFloatingPoint();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Bytes bytes(data, size);
    const std::uint8_t header = bytes.next();
    const int n = header % 7 + 1;
    const bool padded = (header & 0x08) != 0;
    kvadrik::setEngineThreads((header & 0x10) != 0 ? 2 : 1);

    TMatrix M(n, std::vector<Real>(n));
    for (int col = 0; col < n; ++col)
        for (int row = 0; row < n; ++row)
            M[col][row] = nextEntry(bytes);

    // The engine reads only the leading n × n entries; what lies beyond them
    // must not change its result.
    TMatrix given = M;
    if (padded) {
        for (auto& column : given)
            column.push_back(DBL_MAX);
        given.push_back(std::vector<Real>(n + 1, -DBL_MAX));
    }

    const auto order = static_cast<std::uint8_t>(n);
    const auto engine = outcomeOf([&] { return kvadrik::Det(given, order); }, "Det");
    const auto reference =
        outcomeOf([&] { return kvadrik::testing::referenceDet(M, order); }, "the recursion");
    if (engine != reference) {
        std::fprintf(stderr, "determinant_fuzz: the engine and the recursion disagree at order %d\n", n);
        printMatrix(M, n);
        printOutcome("engine", engine);
        printOutcome("recursion", reference);
        std::abort();
    }
    return 0;
}
