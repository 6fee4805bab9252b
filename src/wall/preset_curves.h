// Preset soil-resistance curves of earth-pressure option 4: above the
// excavation the soil acts on the wall through curves built from its passive,
// at-rest and active pressures instead of as a load.
#ifndef KELDAN_WALL_PRESET_CURVES_H
#define KELDAN_WALL_PRESET_CURVES_H

#include "keldan/run_state.h"

namespace keldan {

// NE: the station of the excavation level (nearest integer of its depth / h).
int32_t excavationStation(const GeometryControls& geometry);

// Curves 1..NE for stations 1..NE from the first `recordCount` records of the
// width-scaled pressure table; they are held as the first user curves, per
// unit length, continued. Sets the width ratio of the curve generation.
void buildPresetCurves(RunState& state, int recordCount);

}  // namespace keldan

#endif
