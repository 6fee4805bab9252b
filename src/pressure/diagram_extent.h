// How many points the pressure diagram has and how many the wall analysis
// reads back.
#ifndef KELDAN_PRESSURE_DIAGRAM_EXTENT_H
#define KELDAN_PRESSURE_DIAGRAM_EXTENT_H

#include <cstdint>

#include "keldan/state/pressure_state.h"

namespace keldan {

// Points per length unit: 20 in SI (one every 0.05 m), one per length unit
// for every other unit code (one per inch in English units).
int pointsPerLengthUnit(int32_t unitCode);

// Points of a layer of `thickness`; zero or negative for a layer too thin to get one.
int64_t layerPointCount(double thickness, int perUnit);

// Points generated down the whole profile, the one at the wall top included.
int64_t generatedPointCount(const PressureGenerationState& generation, int perUnit);

// N: the rows from the wall top down to the tip of a wall of length `wallLength`.
int64_t handoffRowCount(const PressureGenerationState& generation, double wallLength, int perUnit);

}  // namespace keldan

#endif
