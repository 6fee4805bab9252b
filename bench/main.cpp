// The benchmarks of the engine: every bench/*.cpp registers its own.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
