#include "wall/solver.h"

#include <algorithm>
#include <cmath>

namespace keldan {
namespace {

// Powers of h formed once per pass.
struct StepConstants {
  double h;
  double h3;         // h^3
  double twoH;       // 2h
  double quarterH;   // 0.25h
  double halfHSq;    // 0.5h^2
};

StepConstants stepConstants(double h) {
  const double h2 = h * h;
  return {h, h2 * h, 2.0 * h, 0.25 * h, 0.5 * h2};
}

// Coefficients of a*W(s-2) + b*W(s-1) + c*W(s) + d*W(s+1) + e*W(s+2) = f.
struct StationEquation {
  double a, b, c, d, e, f;
};

StationEquation stationEquation(const WallStation& st, int s, const StepConstants& k) {
  const double eiAbove = st.EI[s - 1], ei = st.EI[s], eiBelow = st.EI[s + 1];
  const double rAbove = st.R[s - 1], rBelow = st.R[s + 1];
  const double pAbove = st.P[s - 1], pBelow = st.P[s + 1];
  StationEquation eq;
  eq.a = eiAbove - k.quarterH * (rAbove + k.h * pAbove);
  eq.b = -2.0 * (eiAbove + ei);
  eq.c = eiAbove + 4.0 * ei + eiBelow + k.h3 * st.ST[s] +
         k.quarterH * (k.h * (pAbove + pBelow) + rAbove + rBelow);
  eq.d = -2.0 * (ei + eiBelow);
  eq.e = eiBelow - k.quarterH * (rBelow + k.h * pBelow);
  eq.f = k.h3 * st.QT[s] - k.halfHSq * (st.T[s - 1] - st.T[s + 1]);
  return eq;
}

// Walks the list of specified deflections and slopes alongside the sweep. A
// code pattern that asks for more entries than the list holds leaves the
// extra stations as ordinary ones instead of reading past the list.
class SpecifiedPointCursor {
 public:
  SpecifiedPointCursor(const SpecifiedPointTable& table, int count)
      : table_(table), count_(std::clamp(count, 0, kMaxSpecifiedPoints)) {}
  bool valid() const { return position_ < count_; }
  const SpecifiedPoint& current() const { return table_.Points[static_cast<std::size_t>(position_)]; }
  void advance() { ++position_; }

 private:
  const SpecifiedPointTable& table_;
  int count_;
  int position_ = 0;
};

// Code 5: closes the slope condition opened at the station above. When the
// saved pivot G' is zero the station above had no equation of its own to
// carry over (G/G' = E'/E, which is then zero), so the recursion is kept.
void closeSlopeCondition(SolverState& sv, int s, double g, double slopeTerm) {
  if (sv.SavedG == 0.0) return;
  const double k = 1.0 / (1.0 - (sv.SavedB - 1.0 + sv.A[s - 1] * sv.SavedA) * g / sv.SavedG);
  sv.B[s] = sv.B[s] * k;
  sv.A[s] = (sv.A[s] + sv.B[s - 1] * sv.SavedA * g / sv.SavedG) * k;
  sv.C[s] = (sv.C[s] + (slopeTerm + sv.SavedC + sv.C[s - 1] * sv.SavedA) * g / sv.SavedG) * k;
}

// The condition codes met by one sweep -1 .. N+1. A slope entry at station
// -1 or N+1 would open or close its condition on a station the sweep never
// visits (-2 or N+2), so such a half is left out and the entry holds no
// slope (a closing half still consumes its entry, keeping the list in step
// with the codes below it). An entry at N+2 opens its condition on N+1, the
// last station swept, which states W(N+1) = W(N+3) - 2h*theta with W(N+3) =
// 0 in the back substitution; its closing half at N+3 is never met.
class ConditionSweep {
 public:
  ConditionSweep(const RunState& state, double twoH)
      : cursor_(state.Input.SpecPoints, state.Input.Control.SpecPointCount),
        lastSweptStation_(state.Input.Geometry.IncrementCount + 1),
        twoH_(twoH) {}

  void apply(SolverState& sv, int code, int s, double g) {
    if (code == 1 || !cursor_.valid()) return;
    const SpecifiedPoint& point = cursor_.current();
    switch (code) {
      case 2:
      case 4:
        sv.A[s] = 0.0;
        sv.B[s] = 0.0;
        sv.C[s] = point.Deflection;
        if (code == 2) cursor_.advance();
        break;
      case 3:
        if (s + 1 == lastSweptStation_) break;  // an entry at N+1
        sv.SavedA = sv.A[s];
        sv.SavedB = sv.B[s];
        sv.SavedC = sv.C[s];
        sv.SavedG = g;
        sv.A[s] = 0.0;
        sv.B[s] = 1.0;
        sv.C[s] = -(twoH_ * point.Slope);
        slopeOpen_ = true;
        break;
      case 5:
        if (slopeOpen_) closeSlopeCondition(sv, s, g, twoH_ * point.Slope);
        slopeOpen_ = false;
        cursor_.advance();
        break;
      default:
        break;
    }
  }

 private:
  SpecifiedPointCursor cursor_;
  int lastSweptStation_;
  double twoH_;
  bool slopeOpen_ = false;
};

// The recursion values of the two stations above are carried in locals: the
// sweep is one long chain of dependent operations, and a round trip through
// memory would lengthen every link of it. A condition code rewrites the
// stored values, so the locals are taken back from the arrays after one.
void forwardSweep(RunState& state, const StepConstants& k) {
  const WallStation& st = state.Wall.Stations;
  SolverState& sv = state.Wall.Solver;
  const int tip = state.Input.Geometry.IncrementCount;
  ConditionSweep conditions(state, k.twoH);
  for (int s = -3; s <= -2; ++s) sv.A[s] = sv.B[s] = sv.C[s] = 0.0;
  double a2 = 0.0, b2 = 0.0, c2 = 0.0;  // A, B, C of station s-2
  double a1 = 0.0, b1 = 0.0, c1 = 0.0;  // A, B, C of station s-1
  for (int s = -1; s <= tip + 1; ++s) {
    const StationEquation eq = stationEquation(st, s, k);
    const double dd = eq.b + eq.a * a2;
    const double ee = eq.c + dd * a1 + eq.a * b2;
    const double g = ee != 0.0 ? -1.0 / ee : 0.0;  // a zero pivot leaves the station at W = 0
    double b0 = eq.e * g;
    double a0 = (eq.d + dd * b1) * g;
    double c0 = (dd * c1 + eq.a * c2 - eq.f) * g;
    sv.A[s] = a0;
    sv.B[s] = b0;
    sv.C[s] = c0;
    const int code = st.Code[s];
    if (code != 1) {
      conditions.apply(sv, code, s, g);
      a0 = sv.A[s];
      b0 = sv.B[s];
      c0 = sv.C[s];
    }
    a2 = a1, b2 = b1, c2 = c1;
    a1 = a0, b1 = b0, c1 = c0;
  }
}

// W(s) = A(s)*W(s+1) + B(s)*W(s+2) + C(s), in that order of operations.
double recurse(const SolverState& sv, int s, double wBelow, double wTwoBelow) {
  return sv.A[s] * wBelow + sv.B[s] * wTwoBelow + sv.C[s];
}

// The two deflections below the current station are carried in locals, like
// the recursion values of the sweep.
void backSubstitution(RunState& state) {
  StationArray<double>& w = state.Wall.Stations.W;
  SolverState& sv = state.Wall.Solver;
  const GeometryControls& geometry = state.Input.Geometry;
  const double tolerance = geometry.ClosureTolerance;
  const double maxDeflection = geometry.MaxDeflection;
  const int tip = geometry.IncrementCount;
  w[tip + 2] = 0.0;
  w[tip + 3] = 0.0;
  double wTwoBelow = 0.0;
  double wBelow = recurse(sv, tip + 1, 0.0, 0.0);
  w[tip + 1] = wBelow;
  double maxChange = 0.0;
  int overTolerance = 0, overMaxDeflection = 0;
  for (int s = tip; s >= 0; --s) {
    const double updated = recurse(sv, s, wBelow, wTwoBelow);
    const double change = std::fabs(updated - w[s]);
    if (change > maxChange) maxChange = change;
    overTolerance += exceedsTolerance(change, tolerance) ? 1 : 0;
    overMaxDeflection += std::fabs(updated) > maxDeflection ? 1 : 0;
    w[s] = updated;
    wTwoBelow = wBelow;
    wBelow = updated;
  }
  w[-1] = recurse(sv, -1, wBelow, wTwoBelow);
  sv.MaxChange = maxChange;
  sv.OverTolerance = overTolerance;
  sv.OverMaxDeflection = overMaxDeflection;
}

}  // namespace

bool exceedsTolerance(double change, double tolerance) {
  return change > tolerance || std::isnan(change);
}

void solvePass(RunState& state) {
  const StepConstants constants = stepConstants(state.Input.Geometry.IncrementLength);
  forwardSweep(state, constants);
  backSubstitution(state);
}

}  // namespace keldan
