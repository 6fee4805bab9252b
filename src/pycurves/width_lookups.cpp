// Element width, the coefficient tables against depth over width and the p-
// and y-multipliers.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "pycurves/curve_generation_constants.h"
#include "pycurves/depth_lookups.h"

namespace keldan {
namespace {

enum class Factor { P, Y };

// A zero-length step gives its lower value.
double interpolate(double x0, double v0, double x1, double v1, double x) {
  if (x1 == x0) return v1;
  return v0 + (v1 - v0) * (x - x0) / (x1 - x0);
}

int modificationRows(const RunState& state) {
  return std::min(state.Input.Control.NPYMOD, kMaxPyModificationRows);
}

// Factor of the modification table at xa: 1 above its first row and below
// its last; at a depth given twice (a step) the second row's factor holds.
double tableFactor(const RunState& state, double xa, Factor which) {
  const int rows = modificationRows(state);
  const auto& table = state.Input.Soil.PyModification;
  auto d = [&table](int i) { return table[static_cast<std::size_t>(i - 1)].Depth; };
  auto f = [&table, which](int i) {
    const PyModificationRow& row = table[static_cast<std::size_t>(i - 1)];
    return which == Factor::P ? row.PFactor : row.YFactor;
  };
  if (rows < 2 || xa < d(1)) return 1.0;
  for (int i = 2; i <= rows; ++i) {
    if (!(xa <= d(i))) continue;
    if (xa == d(rows)) return f(i);
    if (xa != d(i)) return interpolate(d(i - 1), f(i - 1), d(i), f(i), xa);
    if (i < rows && d(i + 1) == d(i)) return f(i + 1);
    return f(i);
  }
  return 1.0;
}

// Reduction for closely spaced elements. The plain ratio WA/WP is stored as
// the width ratio every time, as the generation has always done, and later
// curves divide their active pressure by it. A WP that is not above zero
// (refused before any curve is made) leaves the ratio alone.
double closelySpacedReduction(RunState& state, double xa) {
  const SoilTables& soil = state.Input.Soil;
  if (!(soil.WP > 0.0)) return 1.0;
  const double ratio = soil.WA / soil.WP;
  state.Curves.WidthRatio = ratio;
  if (ratio >= kIsolatedRatio || ratio < kCloselySpacedRatio || xa < soil.H) return 1.0;
  return kGroupFactor * std::pow(ratio, kGroupExponent);
}

}  // namespace

double elementWidth(const RunState& state) {
  const SoilTables& soil = state.Input.Soil;
  if (state.Curves.WidthRatio < kCloselySpacedRatio && soil.ContinuousWallFlag != 0) {
    return soil.ContinuousWallWidth;
  }
  return soil.WP;
}

// Beyond the last abscissa the last segment is continued; the tables end
// with two equal values, so the value stays constant from x/b = 5 on. A width
// that is not above zero (refused before any curve is made) reads the table
// at its start.
double coefficientFromTable(const RunState& state, double x, const std::array<double, 10>& ordinates) {
  const double b = elementWidth(state);
  const double ratio = b > 0.0 ? x / b : 0.0;
  std::size_t i = 1;
  while (i < kCoefficientAbscissae.size() - 1 && !(ratio < kCoefficientAbscissae[i])) ++i;
  return interpolate(kCoefficientAbscissae[i - 1], ordinates[i - 1], kCoefficientAbscissae[i], ordinates[i],
                     ratio);
}

// A negative NPYMOD asks for neither the reduction nor a table: its table
// factor is 1.
bool closelySpacedReductionApplies(const RunState& state) {
  const int rows = state.Input.Control.NPYMOD;
  return rows == 0 || (rows > 0 && state.Input.Soil.GroupReductionOption == 1);
}

double PMultiplier(RunState& state, double xa) {
  const double rho = closelySpacedReductionApplies(state) ? closelySpacedReduction(state, xa) : 1.0;
  if (state.Input.Control.NPYMOD == 0) return rho;
  return rho * tableFactor(state, xa, Factor::P);
}

double YMultiplier(const RunState& state, double xa) {
  if (modificationRows(state) <= 0) return 1.0;
  return tableFactor(state, xa, Factor::Y);
}

}  // namespace keldan
