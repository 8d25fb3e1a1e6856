// The exact determinant beside the bare FLINT call on the same integer
// matrices: order 25 with 15-digit decimals, order 200 with 10-digit
// integers, order 1000 with entries −99..99 (dense, and the reduced Laplacian
// of a random graph, whose determinant counts its spanning trees); the shapes
// FLINT is slowest on (singular, determinant −1, long entries with two equal
// rows), also on one thread; then the inputs at the edge of the size limit,
// each once, to show what the largest accepted input costs.
#include <benchmark/benchmark.h>

#include <flint/fmpz.h>
#include <flint/fmpz_mat.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/peakmemory.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exactlimit.h"
#include "core/exact/multimodulardet.h"
#include "core/workerpool.h"

namespace {

using kvadrik::exact::Decimal;
using kvadrik::exact::Integer;
using kvadrik::bench::peakResidentBytes;
using kvadrik::bench::resetPeakResident;
using Square = std::vector<std::vector<Decimal>>;

Integer pow10(long exponent)
{
    Integer p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return p;
}

Square zeros(int n)
{
    const auto size = static_cast<std::size_t>(n);
    return Square(size, std::vector<Decimal>(size));
}

Decimal decimal(const Integer& mantissa, long exponent)
{
    Decimal d;
    d.mantissa = mantissa;
    d.exponent = mantissa == 0 ? 0 : exponent;
    // As the reader keeps it: no trailing zeros in the mantissa.
    while (d.mantissa != 0 && mpz_divisible_ui_p(d.mantissa.get_mpz_t(), 10)) {
        d.mantissa /= 10;
        ++d.exponent;
    }
    return d;
}

// ±d,dddddddddddddd: fifteen significant digits, the point after the first.
Square decimals15(int n)
{
    std::mt19937_64 random(25);
    std::uniform_int_distribution<std::int64_t> digits(100000000000000, 999999999999999);
    Square s = zeros(n);
    for (auto& row : s)
        for (Decimal& d : row)
            d = decimal(Integer(std::to_string(digits(random) * ((random() & 1) ? 1 : -1))), -14);
    return s;
}

Square integers(int n, std::int64_t bound, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> value(-bound, bound);
    Square s = zeros(n);
    for (auto& row : s)
        for (Decimal& d : row)
            d = decimal(Integer(std::to_string(value(random))), 0);
    return s;
}

// The Laplacian of a random graph on n + 1 vertices, about 50 edges at
// each, without the row and column of the last vertex.
Square reducedLaplacian(int n)
{
    const int vertices = n + 1;
    std::mt19937_64 random(1000);
    std::bernoulli_distribution edge(50.0 / vertices);
    std::vector<std::vector<int>> L(static_cast<std::size_t>(vertices),
                                    std::vector<int>(static_cast<std::size_t>(vertices), 0));
    for (int i = 0; i < vertices; ++i)
        for (int j = i + 1; j < vertices; ++j)
            if (edge(random) && L[i][i] < 99 && L[j][j] < 99) {
                L[i][j] = L[j][i] = -1;
                ++L[i][i];
                ++L[j][j];
            }
    Square s = zeros(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            s[i][j] = decimal(L[i][j], 0);
    return s;
}

// Rows alternating between 10^-4999 and 10^4932 (the two ends of what the
// check accepts): each row's integers are about 32 800 bits long.
Square spread(int n)
{
    Square s = zeros(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            s[i][j] = (i + j) % 2 ? decimal(1, -4999) : decimal(3 + (i * 7 + j) % 5, 4932);
    return s;
}

// Entries of the given number of bits, all of them, of either sign.
Square ofBits(int n, int bits, std::uint64_t seed)
{
    gmp_randclass random(gmp_randinit_default);
    random.seed(static_cast<unsigned long>(seed));
    const Integer top = Integer(1) << (bits - 1);
    Square s = zeros(n);
    for (auto& row : s)
        for (Decimal& d : row) {
            Integer v = top + random.get_z_bits(static_cast<mp_bitcnt_t>(bits - 1));
            if (random.get_z_bits(1) == 1)
                v = -v;
            d = decimal(v, 0);
        }
    return s;
}

// The integer matrix ExactDet computes on: each row times 10^(−its least
// exponent).
struct FlintMatrix {
    fmpz_mat_t m;
    explicit FlintMatrix(const Square& s)
    {
        const auto n = slong(s.size());
        fmpz_mat_init(m, n, n);
        for (std::size_t r = 0; r < s.size(); ++r) {
            long least = 0;
            bool any = false;
            for (const Decimal& d : s[r])
                if (d.mantissa != 0) {
                    least = any ? std::min(least, d.exponent) : d.exponent;
                    any = true;
                }
            for (std::size_t c = 0; c < s.size(); ++c) {
                Integer v = s[r][c].mantissa;
                if (v != 0) {
                    Integer p;
                    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(s[r][c].exponent - least));
                    v *= p;
                }
                fmpz_set_mpz(fmpz_mat_entry(m, slong(r), slong(c)), v.get_mpz_t());
            }
        }
    }
    ~FlintMatrix() { fmpz_mat_clear(m); }
};

benchmark::Counter bytes(double value)
{
    return benchmark::Counter(value, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

template <typename Make> void exactDet(benchmark::State& state, Make make)
{
    const Square s = make();
    resetPeakResident();
    try {
        for (auto _ : state)
            benchmark::DoNotOptimize(kvadrik::exact::ExactDet(s));
    } catch (const kvadrik::exact::ExactLimitError& error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["peak_rss"] = bytes(peakResidentBytes());
    if (const auto size = kvadrik::exact::EstimateExactSize(s)) {
        state.counters["bound_bits"] = size->determinantBits;
        state.counters["entry_bits"] = size->entryBits;
    }
}

template <typename Make> void flintDet(benchmark::State& state, Make make)
{
    const FlintMatrix matrix(make());
    fmpz_t det;
    fmpz_init(det);
    for (auto _ : state)
        fmpz_mat_det(det, matrix.m);
    fmpz_clear(det);
}

// The multimodular determinant itself on one thread, past the limit's
// check, beside FLINT's on the same integer matrix: it must never be the
// slower of the two.
template <typename Make> void oneThread(benchmark::State& state, Make make)
{
    const FlintMatrix matrix(make());
    kvadrik::WorkerPool pool;
    kvadrik::WorkerPool::Lease lease = pool.lease(1);
    fmpz_t det;
    fmpz_init(det);
    for (auto _ : state)
        kvadrik::exact::MultimodularDet(det, matrix.m, lease, 1, [](const kvadrik::exact::ModularProgress&) {});
    fmpz_clear(det);
}

// The multimodular determinant on all the engine's threads, however busy
// the machine (ExactDet takes only the idle cores, and on a busy machine
// may refuse what it would then take too long for).
template <typename Make> void allCores(benchmark::State& state, Make make)
{
    const FlintMatrix matrix(make());
    kvadrik::WorkerPool pool;
    kvadrik::WorkerPool::Lease lease = pool.lease(kvadrik::engineThreads());
    fmpz_t det;
    fmpz_init(det);
    for (auto _ : state)
        kvadrik::exact::MultimodularDet(det, matrix.m, lease, lease.threads(),
                                        [](const kvadrik::exact::ModularProgress&) {});
    state.counters["threads"] = lease.threads();
    fmpz_clear(det);
}

// The last row the difference of the first two: singular.
Square lastRowDifference(Square s)
{
    const std::size_t n = s.size();
    for (std::size_t c = 0; c < n; ++c)
        s[n - 1][c] =
            decimal(s[0][c].mantissa * pow10(s[0][c].exponent) - s[1][c].mantissa * pow10(s[1][c].exponent), 0);
    return s;
}

Square lastRowFirst(Square s)
{
    s.back() = s.front();
    return s;
}

// Determinant −1: unit triangular factors with entries −1..1 multiplied,
// the first diagonal entry −1; the entries come to about −30..30.
Square determinantMinusOne(int n)
{
    std::mt19937_64 random(999);
    std::uniform_int_distribution<int> value(-1, 1);
    const auto size = static_cast<std::size_t>(n);
    std::vector<std::vector<long>> lower(size, std::vector<long>(size, 0)), upper = lower;
    for (std::size_t r = 0; r < size; ++r)
        for (std::size_t c = 0; c < size; ++c) {
            if (r > c)
                lower[r][c] = value(random);
            if (r < c && c < r + 30)
                upper[r][c] = value(random);
        }
    Square s = zeros(n);
    for (std::size_t r = 0; r < size; ++r)
        for (std::size_t c = 0; c < size; ++c) {
            long sum = 0;
            for (std::size_t k = 0; k <= std::min(r, c); ++k)
                sum += (k == r ? 1 : lower[r][k]) * (k == c ? (k == 0 ? -1 : 1) : upper[k][c]);
            s[r][c] = decimal(sum, 0);
        }
    return s;
}

// The benchmarks' matrices.
Square order25Decimals()
{
    return decimals15(25);
}
Square order200Integers()
{
    return integers(200, 9999999999, 200);
}
Square order1000Dense()
{
    return integers(1000, 99, 1000);
}
Square order1000Laplacian()
{
    return reducedLaplacian(1000);
}

#define KVADRIK_PAIR(name, make, unit, iterations)                                                                     \
    void BM_ExactDet_##name(benchmark::State& state)                                                                   \
    {                                                                                                                  \
        exactDet(state, make);                                                                                         \
    }                                                                                                                  \
    void BM_Flint_##name(benchmark::State& state)                                                                      \
    {                                                                                                                  \
        flintDet(state, make);                                                                                         \
    }                                                                                                                  \
    BENCHMARK(BM_ExactDet_##name)->Unit(unit)->UseRealTime()->Iterations(iterations);                                  \
    BENCHMARK(BM_Flint_##name)->Unit(unit)->UseRealTime()->Iterations(iterations)

// The shapes FLINT's determinant is slowest on, each four ways: the exact
// determinant on the idle cores (as the tool and the window run it, limit
// included), the multimodular one on all the engine's threads and on one
// thread, FLINT's on one thread.
Square order1000Singular()
{
    return lastRowDifference(integers(1000, 99, 1000));
}
Square order1000MinusOne()
{
    return determinantMinusOne(1000);
}
Square order1000SingularOnes()
{
    return lastRowFirst(integers(1000, 1, 1001));
}
Square order600Digits26TwoEqualRows()
{
    return lastRowFirst(ofBits(600, 86, 600));
}
Square order370Digits111()
{
    return ofBits(370, 366, 370);
}
Square order370Digits111TwoEqualRows()
{
    return lastRowFirst(ofBits(370, 366, 370));
}

#define KVADRIK_FOUR(name, make)                                                                                       \
    void BM_ExactDet_##name(benchmark::State& state)                                                                   \
    {                                                                                                                  \
        exactDet(state, make);                                                                                         \
    }                                                                                                                  \
    void BM_AllCores_##name(benchmark::State& state)                                                                   \
    {                                                                                                                  \
        allCores(state, make);                                                                                         \
    }                                                                                                                  \
    void BM_OneThread_##name(benchmark::State& state)                                                                  \
    {                                                                                                                  \
        oneThread(state, make);                                                                                        \
    }                                                                                                                  \
    void BM_Flint_##name(benchmark::State& state)                                                                      \
    {                                                                                                                  \
        flintDet(state, make);                                                                                         \
    }                                                                                                                  \
    BENCHMARK(BM_ExactDet_##name)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);                             \
    BENCHMARK(BM_AllCores_##name)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);                             \
    BENCHMARK(BM_OneThread_##name)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);                            \
    BENCHMARK(BM_Flint_##name)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)

KVADRIK_PAIR(Order25Decimals15, order25Decimals, benchmark::kMillisecond, 500);
KVADRIK_PAIR(Order200Integers10, order200Integers, benchmark::kMillisecond, 5);
KVADRIK_PAIR(Order1000Dense99, order1000Dense, benchmark::kSecond, 1);
KVADRIK_PAIR(Order1000Laplacian, order1000Laplacian, benchmark::kSecond, 1);
void BM_AllCores_Order1000Dense99(benchmark::State& state)
{
    allCores(state, order1000Dense);
}
BENCHMARK(BM_AllCores_Order1000Dense99)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
void BM_OneThread_Order1000Dense99(benchmark::State& state)
{
    oneThread(state, order1000Dense);
}
BENCHMARK(BM_OneThread_Order1000Dense99)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
void BM_OneThread_Order200Integers10(benchmark::State& state)
{
    oneThread(state, order200Integers);
}
BENCHMARK(BM_OneThread_Order200Integers10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
KVADRIK_FOUR(Order1000Singular99, order1000Singular);
KVADRIK_FOUR(Order1000DeterminantMinusOne, order1000MinusOne);
KVADRIK_FOUR(Order1000SingularOnes, order1000SingularOnes);
KVADRIK_FOUR(Order600Digits26TwoEqualRows, order600Digits26TwoEqualRows);
KVADRIK_FOUR(Order370Digits111, order370Digits111);
KVADRIK_FOUR(Order370Digits111TwoEqualRows, order370Digits111TwoEqualRows);

// At the edge of the limit: ExactDet alone, once each, on the longest
// entries of each order that the limit accepts on the idle cores (one bit more
// is refused),
// and on rows that span the whole range of exponents at order 25.
// Accepted on the threads the calculation would get now: the engine's, as
// many as the cores no other program uses (on a busy machine the edge lies
// nearer).
bool accepted(const Square& s)
{
    const auto size = kvadrik::exact::EstimateExactSize(s);
    const int threads = std::min(kvadrik::engineThreads(), kvadrik::idleCores());
    return size && !kvadrik::exact::ExactSizeProblem(*size, threads);
}

Square atTheEdge(int n)
{
    int low = 1; // accepted
    int high = 2;
    while (accepted(ofBits(n, high, 1))) {
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (accepted(ofBits(n, middle, 1)) ? low : high) = middle;
    }
    return ofBits(n, low, std::uint64_t(n));
}

void BM_Edge(benchmark::State& state)
{
    exactDet(state, [&] { return atTheEdge(int(state.range(0))); });
}
BENCHMARK(BM_Edge)
    ->ArgName("order")
    ->Arg(25)
    ->Arg(40)
    ->Arg(60)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->Arg(500)
    ->Arg(700)
    ->Arg(1000)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

// One row of long entries among rows of 7 bits: the longest such row the
// limit accepts.
Square skewed(int n, int bits)
{
    Square s = ofBits(n, 7, std::uint64_t(n));
    s[0] = ofBits(n, bits, 7)[0];
    return s;
}

void BM_SkewedEdge(benchmark::State& state)
{
    const int n = int(state.range(0));
    exactDet(state, [&] {
        int low = 7;
        int high = 14;
        while (accepted(skewed(n, high))) {
            low = high;
            high *= 2;
        }
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (accepted(skewed(n, middle)) ? low : high) = middle;
        }
        return skewed(n, low);
    });
}
BENCHMARK(BM_SkewedEdge)
    ->ArgName("order")
    ->Arg(60)
    ->Arg(100)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_Spread(benchmark::State& state)
{
    exactDet(state, [&] { return spread(int(state.range(0))); });
}
BENCHMARK(BM_Spread)->ArgName("order")->Arg(25)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace
