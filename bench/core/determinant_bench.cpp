// The engine's speed at the orders the window offers and at the largest one
// it computes, beside the plain recursion at the orders where that still ends.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/determinant.h"
#include "reference_det.h"

namespace {

using kvadrik::Real;
using kvadrik::TMatrix;

// Entries in ±[0.5, 1.5): no zeros, no subnormals, no overflow at any order.
TMatrix benchMatrix(int n)
{
    std::mt19937_64 bits(static_cast<std::uint64_t>(n));
    TMatrix M(n, std::vector<Real>(n));
    for (auto& column : M)
        for (auto& cell : column) {
            const double magnitude = 0.5 + static_cast<double>(bits() >> 11) * 0x1p-53;
            cell = (bits() & 1) != 0 ? magnitude : -magnitude;
        }
    return M;
}

// The peak resident memory of the whole process so far, in bytes.
double peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0; // ru_maxrss is in KiB on Linux
}

// The engine's two layers of minors: 2 · C(n, n/2) doubles.
double layerBytes(int n)
{
    double widest = 1;
    for (int k = 1; k <= n / 2; ++k)
        widest = widest * (n - n / 2 + k) / k;
    return 2 * widest * sizeof(Real);
}

benchmark::Counter bytes(double value)
{
    return benchmark::Counter(value, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

template <typename Engine>
void runDeterminant(benchmark::State& state, Engine engine)
{
    const int n = static_cast<int>(state.range(0));
    const TMatrix M = benchMatrix(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine(M, static_cast<std::uint8_t>(n)));
}

void BM_Engine(benchmark::State& state)
{
    runDeterminant(state, kvadrik::Det);
    state.counters["layers"] = bytes(layerBytes(static_cast<int>(state.range(0))));
    state.counters["peak_rss"] = bytes(peakResidentBytes());
}

void BM_Recursion(benchmark::State& state) { runDeterminant(state, kvadrik::testing::referenceDet); }

// The engine from 8 to 18, the largest order the window offers; the recursion
// from 8 to 11, to set beside the engine's first rows; the engine at 25, the
// largest order it computes, last, so that the peak resident memory is its own.
BENCHMARK(BM_Engine)->DenseRange(8, 18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recursion)->DenseRange(8, 11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)->Arg(25)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
