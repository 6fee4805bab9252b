#include "pycurves/granular_equivalent_depth.h"

#include <cmath>
#include <cstddef>

#include "pycurves/depth_lookups.h"
#include "pycurves/equivalent_depth.h"

namespace keldan {
namespace {

// A beyond five widths: the rate of the flow resistance below t_r.
constexpr double kDeepCoefficientA = static_cast<double>(0.88f);
// The cohesive resistance of silt reaches 9bc.
constexpr double kCohesiveCap = 9.0;

// c2: the wedge resistance is gamma*t*((Kp - Ka)*b + c2*t).
double wedgeDepthFactor(const FrictionAngles& a) {
  const double tanAlpha = std::tan(a.alpha);
  return std::tan(a.beta) *
         (a.Kp * tanAlpha +
          a.K0 * (std::sin(a.beta) * std::tan(a.phi) * (1.0 + 1.0 / std::cos(a.alpha)) - tanAlpha));
}

// F1: the flow resistance is F1*gamma*t*b.
double flowFactor(const FrictionAngles& a) { return a.Kp * a.Kp * (a.Kp + a.K0 * std::tan(a.phi)) - a.Ka; }

// t_r, where the wedge meets the flow. Without friction both vanish at every
// depth and t_r has no value: a silt then integrates its cohesive resistance
// down to where it reaches 9bc (the depth at which soft clay does the same),
// and a soil that resists nothing there gives 0.
double transitionDepth(const GranularLayerSoil& soil, bool cohesive) {
  const FrictionAngles& a = soil.angles;
  const double tr = (flowFactor(a) - (a.Kp - a.Ka)) * soil.b / wedgeDepthFactor(a);
  if (tr > 0.0 && std::isfinite(tr)) return tr;
  if (!cohesive) return 0.0;
  const double cohesiveDepth = 6.0 * soil.b * soil.c / (soil.gamma * soil.b + 0.5 * soil.c);
  return cohesiveDepth > 0.0 && std::isfinite(cohesiveDepth) ? cohesiveDepth : 0.0;
}

}  // namespace

// Nothing above (F = 0) gives 0 through the first step, and a negative F
// (the resistance of a layer above thinner than its curve offsets, whose
// curves are not in depth order) a depth a little above the layer's top, as
// the interpolation in that step gives it. A layer for which no integration
// depth exists gives 0. A layer whose resistance does not grow beyond t_r
// (no weight) cannot match what remains of F: its depth is held at t_r, the
// deepest point the integration reached.
double granularEquivalentDepth(const RunState& state, const GranularLayerSoil& soil, double F, int steps,
                               bool cohesive, const std::array<double, 10>& aTable) {
  if (steps < 1) return 0.0;
  const double tr = transitionDepth(soil, cohesive);
  if (!(tr > 0.0)) return 0.0;
  const FrictionAngles& a = soil.angles;
  const double b = soil.b, c = soil.c, gamma = soil.gamma;
  const double c2 = wedgeDepthFactor(a);
  const double delta = tr / steps;
  double previous = 0.0;
  for (int i = 1; i <= steps; ++i) {
    const double t = i * delta;
    const double A = coefficientFromTable(state, t, aTable);
    const double wedge = (a.Kp - a.Ka) * t / b + c2 * (t / b) * (t / b);
    const double current =
        cohesive ? previous + (3.0 * b * c + (gamma * b + 0.5 * c) * t + wedge * gamma * b * b * A) * delta
                 : previous + wedge * gamma * b * b * delta * A;
    if (current > F) return t - delta * (current - F) / (current - previous);
    previous = current;
  }
  double rateBeyond = kDeepCoefficientA * soil.firstCurveDepth * flowFactor(a) * gamma * b * b / b;
  if (cohesive) rateBeyond += kCohesiveCap * b * c;
  if (!(rateBeyond > 0.0) || !std::isfinite(rateBeyond)) return tr;
  return tr + (F - previous) / rateBeyond;
}

namespace {

GranularLayerSoil workingSoil(const RunState& state, double firstCurveDepth, bool cohesive) {
  const CurveWorkingValues& w = state.CurveGeneration.Working;
  GranularLayerSoil soil;
  soil.angles = {w.phi, w.alpha, w.beta, w.K0, w.Ka, w.Kp};
  soil.gamma = w.GammaAvg;
  soil.b = w.b;
  soil.c = cohesive ? w.c : 0.0;
  soil.firstCurveDepth = firstCurveDepth;
  return soil;
}

void storeEquivalentDepth(RunState& state, int k, double firstCurveDepth, int steps, bool cohesive) {
  const GranularLayerSoil soil = workingSoil(state, firstCurveDepth, cohesive);
  const double F = resistanceAboveLayer(state, k);
  const double xeq = granularEquivalentDepth(state, soil, F, steps, cohesive,
                                             *coefficientTables(state.Input.Soil.LoadingCode).A);
  state.CurveGeneration.Layers[static_cast<std::size_t>(k - 1)].XEQ = xeq;
}

}  // namespace

void storeSandEquivalentDepth(RunState& state, int k, double firstCurveDepth) {
  storeEquivalentDepth(state, k, firstCurveDepth, kSandEquivalentDepthSteps, false);
}

void storeSiltEquivalentDepth(RunState& state, int k, double firstCurveDepth) {
  storeEquivalentDepth(state, k, firstCurveDepth, kSiltEquivalentDepthSteps, true);
}

}  // namespace keldan
