// Timing of one solution pass of a long wall.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "keldan/run_state.h"
#include "wall/curve_linearisation.h"
#include "wall/solver.h"

namespace {

constexpr int kIncrements = 409;
constexpr int kCurves = 50;
constexpr int kCurvePoints = 21;

// A 409-increment wall embedded below station 200, with a chain of 50
// continued curves every 4 stations, deflected so that the curves are read on
// different segments along the chain.
std::unique_ptr<keldan::RunState> longWall() {
  auto state = std::make_unique<keldan::RunState>();
  keldan::GeometryControls& g = state->Input.Geometry;
  g.IncrementCount = kIncrements;
  g.IncrementLength = 6.0;
  g.ModelLength = kIncrements * g.IncrementLength;
  g.MaxDeflection = 1.0e6;
  g.ClosureTolerance = 1.0e-5;
  keldan::WallStation& st = state->Wall.Stations;
  st.Code.fill(1);
  for (int s = 0; s <= kIncrements; ++s) {
    st.EI[s] = 5.3e10;
    st.Q[s] = s < 200 ? 300.0 : 0.0;
    st.W[s] = 0.5 * std::cos(s / 40.0);
  }
  keldan::CurveState& curves = state->Curves;
  curves.CurveCount = kCurves;
  for (int k = 0; k < kCurves; ++k) {
    keldan::PyCurve& c = curves.Curves[static_cast<std::size_t>(k)];
    c.PointCount = kCurvePoints;
    for (int j = 0; j < kCurvePoints; ++j) {
      const double y = -1.0 + 0.1 * j;
      c.Y[static_cast<std::size_t>(j)] = y;
      c.P[static_cast<std::size_t>(j)] = -(500.0 + 40.0 * k) * std::tanh(4.0 * y);
    }
    c.StartStation = 210 + 4 * k;
    c.EndStation = c.StartStation;
    c.Continued = k + 1 < kCurves ? 1 : 0;
  }
  return state;
}

// One pass as the iteration makes it: per-pass arrays from the station
// loads and springs, the curves linearised at the current deflections, the
// solution. The starting deflections are restored first so that every pass
// does the same work.
void BM_SolutionPass(benchmark::State& bench) {
  const std::unique_ptr<keldan::RunState> state = longWall();
  keldan::WallStation& st = state->Wall.Stations;
  const keldan::StationArray<double> start = st.W;
  for (auto _ : bench) {
    st.W = start;
    for (int s = -1; s <= kIncrements + 1; ++s) {
      st.QT[s] = st.Q[s];
      st.ST[s] = st.S[s];
      st.SOILR[s] = 0.0;
    }
    keldan::lineariseCurves(*state);
    keldan::solvePass(*state);
    benchmark::DoNotOptimize(st.W[0]);
  }
}
BENCHMARK(BM_SolutionPass)->Unit(benchmark::kMicrosecond);

}  // namespace
