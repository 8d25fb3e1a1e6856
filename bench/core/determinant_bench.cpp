// Placeholder: the engine benchmarks are being written.
#include <benchmark/benchmark.h>
