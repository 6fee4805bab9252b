#include "wall/assign_ei.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "base/constants.h"

namespace keldan {
namespace {

// Curvatures at or below this count as zero: the section then takes its
// initial stiffness. A single-precision constant widened, like every
// literal of the computation.
constexpr double kZeroCurvature = static_cast<double>(1.0E-8f);

struct SectionChoice {
  const CrossSection* section = nullptr;  // null: no usable cross section
  double elasticEi = 0.0;                 // E*I at the station's depth
};

const CrossSection* crossSectionOf(const RunState& state, const WallSectionRow& row) {
  const int count = std::min(state.Input.Control.CrossSectionCount, kMaxCrossSections);
  if (row.CrossSection < 1 || row.CrossSection > count) return nullptr;
  return &state.Input.Sections.CrossSections[static_cast<std::size_t>(row.CrossSection - 1)];
}

double topEi(const CrossSection& s) { return s.ETop * s.ITop; }
double bottomEi(const CrossSection& s) { return s.EBottom * s.IBottom; }

SectionChoice withTopValues(const RunState& state, const WallSectionRow& row) {
  const CrossSection* s = crossSectionOf(state, row);
  return {s, s ? topEi(*s) : 0.0};
}

SectionChoice withBottomValues(const RunState& state, const WallSectionRow& row) {
  const CrossSection* s = crossSectionOf(state, row);
  return {s, s ? bottomEi(*s) : 0.0};
}

// A section of zero length takes its top values rather than dividing by zero.
SectionChoice interpolated(const RunState& state, const WallSectionRow& row, double depth) {
  const CrossSection* s = crossSectionOf(state, row);
  if (!s) return {};
  const double length = row.Bottom - row.Top;
  const double fraction = length != 0.0 ? (depth - row.Top) / length : 0.0;
  return {s, topEi(*s) + fraction * (bottomEi(*s) - topEi(*s))};
}

// Above the first top: the first section's top values; at or below the last
// bottom: the last section's bottom values; otherwise the first section
// whose bottom is at or below the depth, interpolated over it.
SectionChoice chooseSection(const RunState& state, int wallCount, double depth) {
  const auto& rows = state.Input.Sections.WallSections;
  if (depth <= rows[0].Top) return withTopValues(state, rows[0]);
  const WallSectionRow& last = rows[static_cast<std::size_t>(wallCount - 1)];
  if (depth >= last.Bottom) return withBottomValues(state, last);
  for (int i = 0; i < wallCount; ++i) {
    const WallSectionRow& row = rows[static_cast<std::size_t>(i)];
    if (row.Bottom >= depth) return interpolated(state, row, depth);
  }
  return withBottomValues(state, last);
}

// Secant stiffness M/phi of the moment-curvature table at `phi`, or
// `previous` where the table gives none. An empty table, a zero curvature on
// a table without a second point, and a point of zero curvature used as a
// divisor define no stiffness: the station keeps its EI instead of taking
// 0/0 or a value beyond the table's points.
double secantStiffness(const MomentCurvatureTable& t, double phi, double previous) {
  const int n = t.PointCount;
  if (n < 1) return previous;
  const auto& M = t.Moment;
  const auto& C = t.Curvature;
  const auto last = static_cast<std::size_t>(n - 1);
  if (phi <= kZeroCurvature) return n >= 2 && C[1] != 0.0 ? M[1] / C[1] : previous;
  if (phi >= C[last]) return C[last] != 0.0 ? M[last] / C[last] : previous;
  for (std::size_t j = 1; j <= last; ++j) {
    if (C[j] < phi) continue;
    // Evaluated in the order the rule is written, (phi - phi0) * dM / dphi,
    // so that the last digits agree with the rule and not only its value.
    const double span = C[j] - C[j - 1];
    const double rise = span != 0.0 ? (phi - C[j - 1]) * (M[j] - M[j - 1]) / span : 0.0;
    return (M[j - 1] + rise) / phi;
  }
  return previous;
}

double stationCurvature(const StationArray<double>& w, int s, double hSquared) {
  return std::fabs(w[s - 1] - 2.0 * w[s] + w[s + 1]) / hSquared;
}

}  // namespace

void assignStationEi(RunState& state) {
  const int wallCount = std::min(state.Input.Control.WallSectionCount, kMaxWallSections);
  const int n = std::min(state.Input.Geometry.IncrementCount, kMaxIncrements);
  if (wallCount < 1) return;
  const double h = state.Input.Geometry.IncrementLength;
  const bool depthsInFeet = state.Input.Control.UnitCode == 1;
  WallStation& stations = state.Wall.Stations;
  for (int s = 0; s <= n; ++s) {
    const double depth = depthsInFeet ? s * h / kInchesPerFoot : s * h;
    const SectionChoice choice = chooseSection(state, wallCount, depth);
    if (!choice.section) continue;
    if (choice.section->NonlinearFlag == 0) {
      stations.EI[s] = choice.elasticEi;
    } else {
      const double phi = stationCurvature(stations.W, s, h * h);
      stations.EI[s] = secantStiffness(choice.section->EiTable, phi, stations.EI[s]);
    }
  }
}

}  // namespace keldan
