// The pressure layers: the input soil layers split at the excavation level and
// at the backfill water table, so that every pressure layer lies wholly above
// or below each of them, and the layers whose tops sit on those two levels.
#ifndef KELDAN_PRESSURE_PRESSURE_LAYERS_H
#define KELDAN_PRESSURE_PRESSURE_LAYERS_H

#include <cstddef>

#include "keldan/run_state.h"

namespace keldan {

// Pressure layer L (from 1); L = NLAYER + 1 holds the bottom of the profile.
inline PressureLayer& pressureLayer(PressureGenerationState& gen, int layer) {
  return gen.Layers[static_cast<std::size_t>(layer - 1)];
}
inline const PressureLayer& pressureLayer(const PressureGenerationState& gen, int layer) {
  return gen.Layers[static_cast<std::size_t>(layer - 1)];
}

// Working copies of the wall data, the current surcharge taken from the wall
// data's single surcharge, and the unit weight of water of the unit system.
void copyWorkingValues(RunState& state);

// Splits the input layers into pressure layers (NLAYER, ZTOP, THK and the
// soil properties); raises Overflow when the table cannot hold them.
void splitIntoPressureLayers(const SoilTables& soil, PressureGenerationState& gen);

// LEXC and LWAT: the layers whose tops lie at the excavation level and at the
// backfill water table (0 when none does; the last match wins).
void findKeyLayers(PressureGenerationState& gen);

// Sets the resultants of every pressure layer to their starting values and
// marks the layers whose tops lie at or below the backfill water table.
void resetLayerResults(PressureGenerationState& gen);

}  // namespace keldan

#endif
