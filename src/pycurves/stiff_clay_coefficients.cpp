// The coefficient tables of stiff clay with free water, the residual share
// they give, and the equivalent depth that integrates it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "pycurves/stiff_clay.h"

namespace keldan {
namespace {

constexpr std::array<double, 6> kStaticCoefficients = {
    static_cast<double>(0.223f), static_cast<double>(0.46f), static_cast<double>(0.55f),
    static_cast<double>(0.59f),  static_cast<double>(0.60f), static_cast<double>(0.60f)};
constexpr std::array<double, 4> kCyclicCoefficients = {
    static_cast<double>(0.20f), static_cast<double>(0.29f), static_cast<double>(0.30f),
    static_cast<double>(0.30f)};

constexpr double kStaticPeakShare = static_cast<double>(1.225f);
constexpr double kStaticDrop = static_cast<double>(0.411f);
constexpr double kStaticResidualSlope = 0.75;
constexpr double kCyclicPeakShare = static_cast<double>(0.936f);
constexpr double kCyclicDrop = static_cast<double>(0.418f);
constexpr double kWedgeCohesionGrowth = static_cast<double>(2.83f);
constexpr double kFlowFactor = 11.0;
constexpr int kIntegrationSteps = 40;

// The tables are tabulated at x/b = 0, 1, 2, ...: the interval is the one
// below the first abscissa above x/b, and beyond the last abscissa the last
// interval is continued (its two values are equal, so the value holds).
template <std::size_t N>
double coefficientAt(const std::array<double, N>& values, double depthOverWidth) {
  std::size_t i = 1;
  while (i < N - 1 && !(depthOverWidth < static_cast<double>(i))) ++i;
  const double below = static_cast<double>(i - 1);
  return values[i - 1] + (values[i] - values[i - 1]) * (depthOverWidth - below);
}

double shareAtDepth(double t, double tableWidth, bool cyclic) {
  const double ratio = t / tableWidth;
  return residualShare(staticSofteningCoefficient(ratio), cyclicPeakCoefficient(ratio), cyclic);
}

}  // namespace

double staticSofteningCoefficient(double depthOverWidth) {
  return coefficientAt(kStaticCoefficients, depthOverWidth);
}

double cyclicPeakCoefficient(double depthOverWidth) { return coefficientAt(kCyclicCoefficients, depthOverWidth); }

double residualShare(double As, double Ac, bool cyclic) {
  if (cyclic) return kCyclicPeakShare * Ac - kCyclicDrop * As;
  return kStaticPeakShare * std::sqrt(As) - kStaticDrop - kStaticResidualSlope * As;
}

double freeWaterClayWedgeResistance(double cavg, double gamma, double b, double x) {
  return 2.0 * cavg * b + gamma * b * x + kWedgeCohesionGrowth * cavg * x;
}

double freeWaterClayFlowResistance(double c, double b) { return kFlowFactor * c * b; }

// The wedge resistance grows linearly from 2*CAVG*b until it meets the flow
// resistance 11*c*b at t_r; both are integrated times the residual share.
// Without strength, width or anything above to match, no depth is needed:
// 0, as for the soft clay. A negative unit weight counts as weightless. A
// wedge that does not grow, or that starts above the flow resistance, has no
// depth of transition: the flow resistance then holds from the surface.
double freeWaterClayEquivalentDepth(double F, const FreeWaterClaySoil& soil, double tableWidth, bool cyclic) {
  const double b = soil.b;
  const double c = soil.c;
  if (!(c > 0.0) || !(b > 0.0) || !(F > 0.0) || !(tableWidth > 0.0)) return 0.0;
  const double growth = std::max(soil.gamma, 0.0) * b + kWedgeCohesionGrowth * soil.cavg;
  const double transition =
      growth > 0.0 ? std::max((kFlowFactor * c - 2.0 * soil.cavg) * b / growth, 0.0) : 0.0;
  const double step = transition / kIntegrationSteps;
  double previous = 0.0;
  for (int i = 1; i <= kIntegrationSteps && step > 0.0; ++i) {
    const double t = i * step;
    const double current =
        previous + (2.0 * soil.cavg * b + growth * t) * step * shareAtDepth(t, tableWidth, cyclic);
    if (current > F) return t - step * (current - F) / (current - previous);
    previous = current;
  }
  const double flowRate = freeWaterClayFlowResistance(c, b) * shareAtDepth(transition, tableWidth, cyclic);
  return transition + (F - previous) / flowRate;
}

}  // namespace keldan
