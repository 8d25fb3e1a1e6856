// Differential fuzz target for the determinant engine: the fuzz bytes give a
// matrix, and the engine must give exactly the bits of the cofactor
// recursion, the sign of a zero included, and overflow exactly when the
// recursion overflows. Two modes:
//   small:  a matrix of order 1 to 7 entry by entry, against the plain
//           recursion; every column is a low column, one block, one layer;
//   layout: a matrix of order 8 to 18 with its block layout chosen (0 to 5
//           low columns, 1 to 4 threads, so many layers of many blocks and
//           the threads' share of them), against the recursion that
//           remembers its minors. The thread count changes from one input to
//           the next, so the pool runs with more threads started than used.
//
// Input: one header byte; bit 3 hands the engine a matrix with extra entries
// beyond the order (which it must not read), bit 5 picks the layout mode.
// Small mode: order = header % 7 + 1; bit 4 asks for two threads; then one
// entry after another, column by column.
// Layout mode: an order byte (order = 8 + byte % 11), a layout byte (byte % 6
// low columns, 1 + byte / 6 % 4 threads, byte / 24 % 2 the layers spread over
// stretches of memory), a kind byte and 8 seed bytes that
// fill the matrix (see fill), then any number of changes: a column byte and
// a row byte (each modulo the order), then the entry put there.
// An entry is a tag byte, then its payload. Tag % 4 is
//   0  the next 8 bytes as the bits of a double (little-endian),
//   1  a small integer (one signed byte), for cancellations to zero,
//   2  a signed byte times a power of two from the next two bytes,
//      from far below the subnormals to far beyond the largest double,
//   3  one of the edge values below, picked by the next byte.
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
#include <random>
#include <vector>

#include "core/blocklayout.h"
#include "core/determinant.h"
#include "core/errors.h"
#include "core/extended.h"
#include "tests/core/reference_det.h"

namespace {

using kvadrik::Real;
using kvadrik::TMatrix;

constexpr Real kEdgeValues[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    DBL_MAX,
    -DBL_MAX,
    DBL_MIN,
    -DBL_MIN,
    DBL_TRUE_MIN,
    -DBL_TRUE_MIN,
    0x1p+511,
    0x1p+512,
    0x1.fffffffffffffp+511,
    0x1p-537,
    0x1.0000000000001p+0,
    0x1.fffffffffffffp-1,
    3.0,
    0x1p+1023,
    0x1p-1074 * 3,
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

// The kinds of matrix the layout mode starts from, drawn from a seed: each
// makes some rounding or overflow matter at every order, so that a term added
// out of turn or a minor read from the wrong place changes the result bits.
// The changes the fuzzer makes then land on a matrix whose minors are alive.
enum class Kind {
    nearTwoToThe27, // integers near 2^27: products of 55 bits, sums cancelling to the last bits
    mixedExponents, // full significands scaled by 2^-40 … 2^40
    nearOverflow,   // the bottom rows near 2^(1000 … 1023) in total: some minor overflows or just fits
    nearSubnormal,  // the bottom rows' minors near the smallest subnormals
    signedZeros,    // mostly ±0, the rest ±1: the sign rules of zero sums
    smallIntegers,  // −3 … 3: exact sums, many cancellations to zero
};
constexpr int kKinds = 6;

void fill(TMatrix& M, int n, Kind kind, std::uint64_t seed)
{
    std::mt19937_64 bits(seed);
    const auto below = [&](int k) { return static_cast<int>(bits() % static_cast<std::uint64_t>(k)); };
    const auto sign = [&] { return below(2) == 0 ? 1.0 : -1.0; };
    const auto significand = [&] { return 1.0 + static_cast<double>(bits() >> 11) * 0x1p-53; };
    const int scaledRows = 2 + below(n - 1);
    const int exponent = kind == Kind::nearOverflow ? 1000 + below(24) : -1090 + below(40);
    for (int col = 0; col < n; ++col)
        for (int row = 0; row < n; ++row) {
            Real& cell = M[col][row];
            switch (kind) {
            case Kind::nearTwoToThe27:
                cell = below(4) == 0 ? below(3) - 1.0 : sign() * (0x1p27 + below(9) - 4);
                break;
            case Kind::mixedExponents:
                cell = sign() * std::ldexp(significand(), below(81) - 40);
                break;
            case Kind::nearOverflow:
            case Kind::nearSubnormal: {
                const int e = row >= n - scaledRows ? exponent / scaledRows : 0;
                cell = sign() * std::ldexp(significand(), e + below(3) - 1);
                break;
            }
            case Kind::signedZeros:
                cell = sign() * (below(4) == 0 ? 1.0 : 0.0);
                break;
            case Kind::smallIntegers:
                cell = below(7) - 3.0;
                break;
            }
        }
}

// What a calculation gives: the bits of the double, or nothing for an overflow.
// Any other error is a finding.
template <typename Compute> std::optional<std::uint64_t> outcomeOf(Compute compute, const char* who)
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

struct Case {
    TMatrix M;
    int n = 0;
    std::optional<kvadrik::BlockLayout> layout; // the layout mode's; none in the small mode
};

Case smallCase(Bytes& bytes, std::uint8_t header)
{
    Case c;
    c.n = header % 7 + 1;
    kvadrik::setEngineThreads((header & 0x10) != 0 ? 2 : 1);
    c.M.assign(c.n, std::vector<Real>(c.n));
    for (int col = 0; col < c.n; ++col)
        for (int row = 0; row < c.n; ++row)
            c.M[col][row] = nextEntry(bytes);
    return c;
}

Case layoutCase(Bytes& bytes)
{
    Case c;
    c.n = 8 + bytes.next() % 11;
    const std::uint8_t layout = bytes.next();
    c.layout = kvadrik::BlockLayout{layout % 6, 1 + layout / 6 % 4, layout / 24 % 2 == 1};
    kvadrik::setEngineThreads(4); // the most a layout asks for; the small mode sets 1 or 2
    const auto kind = static_cast<Kind>(bytes.next() % kKinds);
    std::uint64_t seed = 0;
    for (int i = 0; i < 8; ++i)
        seed |= std::uint64_t(bytes.next()) << (8 * i);
    c.M.assign(c.n, std::vector<Real>(c.n));
    fill(c.M, c.n, kind, seed);
    while (!bytes.empty()) {
        const int col = bytes.next() % c.n;
        const int row = bytes.next() % c.n;
        c.M[col][row] = nextEntry(bytes);
    }
    return c;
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
    const bool padded = (header & 0x08) != 0;
    const Case c = (header & 0x20) != 0 ? layoutCase(bytes) : smallCase(bytes, header);
    const TMatrix& M = c.M;
    const int n = c.n;

    // The engine reads only the leading n × n entries; what lies beyond them
    // must not change its result.
    TMatrix given = M;
    if (padded) {
        for (auto& column : given)
            column.push_back(DBL_MAX);
        given.push_back(std::vector<Real>(n + 1, -DBL_MAX));
    }

    const auto order = static_cast<std::uint8_t>(n);
    const auto engine = c.layout ? outcomeOf([&] { return kvadrik::DetWithLayout(given, n, *c.layout); }, "Det")
                                 : outcomeOf([&] { return kvadrik::Det(given, order); }, "Det");
    const auto reference = c.layout
        ? outcomeOf([&] { return kvadrik::testing::rememberingDet(M, n); }, "the recursion")
        : outcomeOf([&] { return kvadrik::testing::referenceDet(M, order); }, "the recursion");
    if (engine != reference) {
        std::fprintf(stderr, "determinant_fuzz: the engine and the recursion disagree at order %d", n);
        if (c.layout)
            std::fprintf(stderr, ", %d low columns, %d threads%s", c.layout->lowColumns, c.layout->threads,
                         c.layout->spread ? ", spread" : "");
        std::fprintf(stderr, "\n");
        printMatrix(M, n);
        printOutcome("engine", engine);
        printOutcome("recursion", reference);
        std::abort();
    }
    return 0;
}
