// A long wall with a chain of continued curves, the size the solution pass
// is timed at; shared by the benchmarks and the tests that check the pass on
// it against a general banded solver.
#ifndef KELDAN_TESTS_SUPPORT_LONG_WALL_H
#define KELDAN_TESTS_SUPPORT_LONG_WALL_H

#include <cmath>
#include <cstddef>
#include <memory>

#include "keldan/run_state.h"

namespace keldan::testing {

constexpr int kLongWallIncrements = 409;
constexpr int kLongWallCurves = 50;
constexpr int kLongWallCurvePoints = 21;

// A 409-increment wall embedded below station 200, with a chain of 50
// continued curves every 4 stations, deflected so that the curves are read on
// different segments along the chain.
inline std::unique_ptr<RunState> longWall() {
  auto state = std::make_unique<RunState>();
  GeometryControls& g = state->Input.Geometry;
  g.IncrementCount = kLongWallIncrements;
  g.IncrementLength = 6.0;
  g.ModelLength = kLongWallIncrements * g.IncrementLength;
  g.MaxDeflection = 1.0e6;
  g.ClosureTolerance = 1.0e-5;
  WallStation& st = state->Wall.Stations;
  st.Code.fill(1);
  for (int s = 0; s <= kLongWallIncrements; ++s) {
    st.EI[s] = 5.3e10;
    st.Q[s] = s < 200 ? 300.0 : 0.0;
    st.W[s] = 0.5 * std::cos(s / 40.0);
  }
  CurveState& curves = state->Curves;
  curves.CurveCount = kLongWallCurves;
  for (int k = 0; k < kLongWallCurves; ++k) {
    PyCurve& c = curves.Curves[static_cast<std::size_t>(k)];
    c.PointCount = kLongWallCurvePoints;
    for (int j = 0; j < kLongWallCurvePoints; ++j) {
      const double y = -1.0 + 0.1 * j;
      c.Y[static_cast<std::size_t>(j)] = y;
      c.P[static_cast<std::size_t>(j)] = -(500.0 + 40.0 * k) * std::tanh(4.0 * y);
    }
    c.StartStation = 210 + 4 * k;
    c.EndStation = c.StartStation;
    c.Continued = k + 1 < kLongWallCurves ? 1 : 0;
  }
  return state;
}

// The per-pass arrays as the iteration starts them: the station loads and
// springs alone, no soil reaction yet.
inline void startPassArrays(RunState& state) {
  WallStation& st = state.Wall.Stations;
  const int tip = state.Input.Geometry.IncrementCount;
  for (int s = -1; s <= tip + 1; ++s) {
    st.QT[s] = st.Q[s];
    st.ST[s] = st.S[s];
    st.SOILR[s] = 0.0;
  }
}

}  // namespace keldan::testing

#endif
