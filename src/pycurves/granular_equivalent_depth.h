// The equivalent depth of a sand or silt layer below the first: the depth in
// the layer's own soil at which its ultimate resistance, integrated from that
// soil's surface, equals the resistance of the layers above (F). The
// resistance is the wedge resistance times the empirical coefficient A (plus,
// for silt, the cohesive resistance 3bc + (gamma*b + 0.5c)*t) down to the
// depth t_r where the wedge meets the flow resistance; the integral is taken
// in equal steps, and beyond t_r it grows at a constant rate.
#ifndef KELDAN_PYCURVES_GRANULAR_EQUIVALENT_DEPTH_H
#define KELDAN_PYCURVES_GRANULAR_EQUIVALENT_DEPTH_H

#include <array>

#include "keldan/run_state.h"
#include "pycurves/frictional_soil.h"

namespace keldan {

// The soil of the layer's first curve.
struct GranularLayerSoil {
  FrictionAngles angles;       // of the layer's friction angle (silt: Ka adjusted for the slope)
  double gamma = 0;            // GAMMA AVG (force/length^3)
  double b = 0;                // element width (length)
  double c = 0;                // cohesion (force/length^2; 0 for sand)
  double firstCurveDepth = 0;  // z_1: depth of the layer's first curve below the excavation level (length)
};

inline constexpr int kSandEquivalentDepthSteps = 100;
inline constexpr int kSiltEquivalentDepthSteps = 50;

// XEQ (length) for the resistance above F (force). `cohesive` adds the
// cohesive terms of silt. A(t) is read from `aTable` at t over the element
// width of the problem.
double granularEquivalentDepth(const RunState& state, const GranularLayerSoil& soil, double F, int steps,
                               bool cohesive, const std::array<double, 10>& aTable);

// Stores XEQ of layer k from the working values of the curve being made.
void storeSandEquivalentDepth(RunState& state, int k, double firstCurveDepth);
void storeSiltEquivalentDepth(RunState& state, int k, double firstCurveDepth);

}  // namespace keldan

#endif
