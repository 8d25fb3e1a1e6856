// The engine's speed from order 12 to 25, the largest it computes, on one
// thread and on every core the process may use, with the cost of one term;
// beside it the plain recursion at the orders where that still ends.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/peakmemory.h"
#include "core/determinant.h"
#include "tests/core/reference_det.h"

namespace {

using kvadrik::Real;
using kvadrik::bench::peakResidentBytes;
using kvadrik::bench::resetPeakResident;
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

// The terms of one calculation, about n · 2^(n−1): each set of m ≥ 3 columns
// is one minor of m terms.
double termsOf(int n)
{
    double terms = 0;
    double sets = 1; // C(n, m)
    for (int m = 1; m <= n; ++m) {
        sets = sets * (n - m + 1) / m;
        if (m >= 3)
            terms += m * sets;
    }
    return terms;
}

benchmark::Counter bytes(double value)
{
    return benchmark::Counter(value, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

// The time of one term, shown as seconds (1.0ns, 950ps …).
benchmark::Counter perTerm(double terms)
{
    return benchmark::Counter(terms, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Engine> void runDeterminant(benchmark::State& state, Engine engine)
{
    const int n = static_cast<int>(state.range(0));
    const TMatrix M = benchMatrix(n);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine(M, static_cast<std::uint8_t>(n)));
}

// Arguments: the order, then the engine's thread count.
void BM_Engine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int before = kvadrik::engineThreads();
    kvadrik::setEngineThreads(static_cast<int>(state.range(1)));
    resetPeakResident();
    runDeterminant(state, kvadrik::Det);
    kvadrik::setEngineThreads(before);
    state.counters["per_term"] = perTerm(termsOf(n));
    state.counters["peak_rss"] = bytes(peakResidentBytes());
}

void BM_Recursion(benchmark::State& state)
{
    runDeterminant(state, kvadrik::testing::referenceDet);
}

std::vector<std::int64_t> threadCounts()
{
    const int all = kvadrik::availableCores();
    if (all == 1)
        return {1};
    return {1, all};
}

// The engine and the recursion side by side at 8 to 11; the engine from 12
// to 25 on one thread and on all cores (once only where all cores are one).
BENCHMARK(BM_Recursion)->DenseRange(8, 11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine)
    ->ArgNames({"order", "threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(8, 11, 1), {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Engine)
    ->ArgNames({"order", "threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(12, 24, 1), threadCounts()})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Engine)
    ->ArgNames({"order", "threads"})
    ->ArgsProduct({{25}, threadCounts()})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
