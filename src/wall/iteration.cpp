#include "wall/iteration.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "output/monitor_file.h"
#include "base/title_line.h"
#include "base/run_events.h"
#include "wall/assign_ei.h"
#include "wall/curve_linearisation.h"
#include "wall/finite_checks.h"
#include "wall/relaxation.h"
#include "wall/solver.h"

namespace keldan {
namespace {

// With the hinge option the wall carries no moment at any tie-back but the
// top one (the first listed).
void applyTieBackHinges(RunState& state) {
  if (state.Input.Control.HingeOption != 1) return;
  const int tieBacks = std::clamp(state.Input.Control.TieBackCount, 0, kMaxTieBacks);
  for (int k = 1; k < tieBacks; ++k) {
    const int station = state.Wall.TieBacks[static_cast<std::size_t>(k)].Station;
    if (station >= -kStationOffset && station + kStationOffset < kStationSlots) {
      state.Wall.Stations.EI[station] = 0.0;
    }
  }
}

void assignEiWithHinges(RunState& state) {
  assignStationEi(state);
  applyTieBackHinges(state);
}

void resetPassArrays(WallStation& st, int tip) {
  for (int s = -1; s <= tip + 1; ++s) {
    st.QT[s] = st.Q[s];
    st.ST[s] = st.S[s];
    st.SOILR[s] = 0.0;
  }
}

// The DEF. NODE columns show W(1) .. W(4) as the arrays hold them: with fewer
// than four increments that includes the fictitious station N+1 as solved and
// the zeros of N+2 and beyond.
std::array<double, 4> monitoredDeflections(const WallStation& st) {
  return {st.W[1], st.W[2], st.W[3], st.W[4]};
}

// Stations 0..N whose deflection differs from the previous pass by more than
// the tolerance. A change that is not a number counts, as in the solver, so
// that a wall whose deflections went invalid can never be taken as closed.
int countOverTolerance(const WallStation& st, int tip, double tolerance) {
  int count = 0;
  for (int s = 0; s <= tip; ++s) {
    if (exceedsTolerance(std::fabs(st.W[s] - st.W1[s]), tolerance)) ++count;
  }
  return count;
}

bool isTwoPassOscillation(const WallStation& st, int tip, double tolerance) {
  for (int s = 0; s <= tip; ++s) {
    if (!(std::fabs(st.W[s] - st.W2[s]) <= tolerance)) return false;
    if (!(std::fabs(st.W1[s] - st.W3[s]) <= tolerance)) return false;
  }
  return true;
}

void relax(RunState& state, int tip) {
  IterationState& it = state.Wall.Iteration;
  const RelaxationStep step = relaxationStep(it.OscillationCount, it.RelaxationDivisor);
  it.RelaxationDivisor = step.divisor;
  WallStation& st = state.Wall.Stations;
  for (int s = 0; s <= tip; ++s) st.W[s] = step.alpha * st.W[s] + (1.0 - step.alpha) * st.W1[s];
  ++it.OscillationCount;
}

void shiftHistory(WallStation& st, int tip, int pass) {
  for (int s = 0; s <= tip; ++s) {
    if (pass >= 4) st.W3[s] = st.W2[s];
    if (pass >= 3) st.W2[s] = st.W1[s];
    st.W1[s] = st.W[s];
  }
}

void startIteration(RunState& state) {
  WallStation& st = state.Wall.Stations;
  st.W.fill(0.0);
  st.W1.fill(0.0);
  st.W2.fill(0.0);
  st.W3.fill(0.0);
  IterationState& it = state.Wall.Iteration;
  it.OscillationCount = 0;
  it.RelaxationDivisor = 0;
  assignEiWithHinges(state);
  writeTitleLine(state, state.Files.Report, 1);
  writeMonitorHeading(state.Files.Monitor, state.Input.Geometry.MaxIterations == 0);
}

void linearisedSolve(RunState& state) {
  resetPassArrays(state.Wall.Stations, state.Input.Geometry.IncrementCount);
  if (state.Curves.CurveCount > 0) lineariseCurves(state);
  solvePass(state);
}

// The iteration limit the input asks for. Fuzzing builds (which explore the
// reading of inputs, not long iterations) cap it, so that a valid input asking
// for millions of passes cannot stall the fuzzer or exhaust its memory with
// monitoring lines.
int passLimit(const GeometryControls& geometry) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  constexpr int kFuzzingPassLimit = 200;
  return std::min(geometry.MaxIterations, kFuzzingPassLimit);
#else
  return geometry.MaxIterations;
#endif
}

// Steps after the monitoring line of pass `pass`; true when the iteration ends.
bool decideAfterPass(RunState& state, int pass) {
  const GeometryControls& geometry = state.Input.Geometry;
  const int tip = geometry.IncrementCount;
  IterationState& it = state.Wall.Iteration;
  WallStation& st = state.Wall.Stations;
  it.Iterations = pass;
  if (state.Wall.Solver.OverMaxDeflection > 0) {
    it.Outcome = IterationOutcome::DeflectionExceeded;
    it.StationsOverMax = state.Wall.Solver.OverMaxDeflection;
    return true;
  }
  it.LastOverTolerance = countOverTolerance(st, tip, geometry.ClosureTolerance);
  if (pass >= 3 && it.LastOverTolerance == 0) {
    it.Outcome = IterationOutcome::Closed;
    return true;
  }
  if (pass > 40 && isTwoPassOscillation(st, tip, geometry.ClosureTolerance)) relax(state, tip);
  shiftHistory(st, tip, pass);
  assignEiWithHinges(state);
  if (pass + 1 > passLimit(geometry)) {
    it.Outcome = IterationOutcome::IterationLimit;
    return true;
  }
  return false;
}

}  // namespace

void runIteration(RunState& state) {
  const GeometryControls& geometry = state.Input.Geometry;
  // The geometry reader refuses such N; the check keeps the station arrays safe.
  if (geometry.IncrementCount < 0 || geometry.IncrementCount > kMaxIncrements) throw RunEndsEarly{};
  startIteration(state);
  IterationState& it = state.Wall.Iteration;
  if (geometry.MaxIterations == 0) {
    linearisedSolve(state);
    requireFiniteDeflections(state, 0);
    it.Iterations = 0;
    it.Outcome = IterationOutcome::SinglePass;
    it.LastOverTolerance = state.Wall.Solver.OverTolerance;
    return;
  }
  for (int pass = 1;; ++pass) {
    linearisedSolve(state);
    requireFiniteDeflections(state, pass);
    const SolverState& solver = state.Wall.Solver;
    writeMonitorPassLine(state.Files.Monitor, pass, solver.OverTolerance, solver.MaxChange,
                         monitoredDeflections(state.Wall.Stations));
    if (decideAfterPass(state, pass)) return;
  }
}

}  // namespace keldan
