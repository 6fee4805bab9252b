#include "pycurves/equivalent_depth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace keldan {
namespace {

// Cyclic loading keeps this share of the static resistance beyond the
// transition depth.
constexpr double kCyclicShare = static_cast<double>(0.72f);

}  // namespace

double resistanceAboveLayer(const RunState& state, int k) {
  double sum = 0.0;
  const int above = std::min(k - 1, kMaxPyLayers);
  for (int layer = 1; layer <= above; ++layer) {
    sum += state.CurveGeneration.Layers[static_cast<std::size_t>(layer - 1)].LayerResistanceSum;
  }
  return sum;
}

// Without strength or width the soft clay has no resistance at any depth,
// so no depth matches F and the curves of such a layer do not depend on it:
// the equivalent depth is then 0. Otherwise the closed form holds for every
// F: 0 when nothing above resists, a depth a little above the layer's top
// for a negative F (the resistance of a layer above thinner than its curve
// offsets, whose curves are not in depth order). The average effective unit
// weight is taken as it stands, negative too (a clay below the water table
// lighter than water). Where the closed form has no value, the curve points
// are not finite and the curve is refused when its points are written.
double softClayEquivalentDepth(double F, double b, double c, double gamma, bool cyclic) {
  if (!(c > 0.0) || !(b > 0.0)) return 0.0;
  const double transition = 6.0 * b * c / (gamma * b + 0.5 * c);
  const double a = 3.0 * b * c;
  const double q = 0.5 * gamma * b + 0.25 * c;
  const double resistanceToTransition =
      cyclic ? kCyclicShare * (b * gamma * transition * transition / 3.0 + 1.5 * transition * b * c +
                               transition * transition * c / 6.0)
             : (q * transition + a) * transition;
  const double rateBeyond = cyclic ? kCyclicShare * 9.0 * b * c : 9.0 * b * c;
  if (F <= resistanceToTransition) return (std::sqrt(a * a + 4.0 * F * q) - a) / (2.0 * q);
  return transition + (F - resistanceToTransition) / rateBeyond;
}

void storeSoftClayEquivalentDepth(RunState& state, int k, bool cyclic) {
  const CurveWorkingValues& working = state.CurveGeneration.Working;
  state.CurveGeneration.Layers[static_cast<std::size_t>(k - 1)].XEQ =
      softClayEquivalentDepth(resistanceAboveLayer(state, k), working.b, working.c, working.GammaAvg, cyclic);
}

}  // namespace keldan
