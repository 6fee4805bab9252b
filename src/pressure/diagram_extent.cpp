#include "pressure/diagram_extent.h"

#include <cstddef>

#include "base/stations.h"

namespace keldan {
namespace {

constexpr int kSiPointsPerMetre = 20;

double layerThickness(const PressureGenerationState& generation, int layer) {
  return generation.Layers[static_cast<std::size_t>(layer - 1)].THK;
}

}  // namespace

// The row count and the point loop must agree on the spacing, or the reader
// would stop at a depth other than the wall tip. Only SI works in metres; the
// other codes (English and the generic units) work in a small length unit,
// as the unit weight of water and the resultant step also assume.
int pointsPerLengthUnit(int32_t unitCode) { return unitCode == 2 ? kSiPointsPerMetre : 1; }

int64_t layerPointCount(double thickness, int perUnit) { return nearestInteger(perUnit * thickness); }

int64_t generatedPointCount(const PressureGenerationState& generation, int perUnit) {
  int64_t count = 1;
  for (int layer = 1; layer <= generation.NLAYER; ++layer) {
    const int64_t points = layerPointCount(layerThickness(generation, layer), perUnit);
    if (points > 0) count += points;
  }
  return count;
}

// The last layer counts only down to the wall tip.
int64_t handoffRowCount(const PressureGenerationState& generation, double wallLength, int perUnit) {
  if (generation.NLAYER < 1) return 1;
  int64_t count = 1;
  for (int layer = 1; layer < generation.NLAYER; ++layer) {
    count += layerPointCount(layerThickness(generation, layer), perUnit);
  }
  const double lastTop = generation.Layers[static_cast<std::size_t>(generation.NLAYER - 1)].ZTOP;
  return count + layerPointCount(wallLength - lastTop, perUnit);
}

}  // namespace keldan
