// Timing of one solution pass of a long wall, beside a general banded solver
// given the same equations.
#include <benchmark/benchmark.h>

#include <memory>

#include "keldan/run_state.h"
#include "support/long_wall.h"
#include "wall/curve_linearisation.h"
#include "wall/solver.h"
#ifdef KELDAN_HAVE_LAPACK
#include "support/banded_wall_system.h"
#endif

namespace {

using keldan::testing::kLongWallIncrements;

// One pass as the iteration makes it: per-pass arrays from the station
// loads and springs, the curves linearised at the current deflections, the
// solution. The starting deflections are restored first so that every pass
// does the same work.
void BM_SolutionPass(benchmark::State& bench) {
  const std::unique_ptr<keldan::RunState> state = keldan::testing::longWall();
  keldan::WallStation& st = state->Wall.Stations;
  const keldan::StationArray<double> start = st.W;
  for (auto _ : bench) {
    st.W = start;
    keldan::testing::startPassArrays(*state);
    keldan::lineariseCurves(*state);
    keldan::solvePass(*state);
    benchmark::DoNotOptimize(st.W[0]);
  }
}
BENCHMARK(BM_SolutionPass)->Unit(benchmark::kMicrosecond);

#ifdef KELDAN_HAVE_LAPACK
// The same pass with the equations assembled into band storage and solved by
// LAPACK's dgbsv; the assembly is timed as the engine's pass times its own.
void BM_SolutionPass_Baseline(benchmark::State& bench) {
  const std::unique_ptr<keldan::RunState> state = keldan::testing::longWall();
  keldan::WallStation& st = state->Wall.Stations;
  const keldan::StationArray<double> start = st.W;
  keldan::testing::BandedWallSystem system(kLongWallIncrements);
  for (auto _ : bench) {
    st.W = start;
    keldan::testing::startPassArrays(*state);
    keldan::lineariseCurves(*state);
    system.assemble(*state);
    if (system.solve() != 0) bench.SkipWithError("dgbsv failed");
    for (int s = -1; s <= kLongWallIncrements + 1; ++s) st.W[s] = system.deflection(s);
    benchmark::DoNotOptimize(st.W[0]);
  }
}
BENCHMARK(BM_SolutionPass_Baseline)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
