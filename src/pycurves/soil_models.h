// The soil models: each makes every curve of one layer below the excavation
// level (k, 1-based), both halves, with their report tables and hand-off
// records. A layer without curves is left alone.
#ifndef KELDAN_PYCURVES_SOIL_MODELS_H
#define KELDAN_PYCURVES_SOIL_MODELS_H

#include "keldan/run_state.h"

namespace keldan {

void softClayCurves(RunState& state, int k);   // type 1 (and any unknown code)
void stiffClayWithFreeWaterCurves(RunState& state, int k);     // type 2
void stiffClayWithoutFreeWaterCurves(RunState& state, int k);  // type 3
void strongRockCurves(RunState& state, int k); // type 6
void weakRockCurves(RunState& state, int k);   // type 7
void sandCurves(RunState& state, int k);       // type 4
void siltCurves(RunState& state, int k);       // type 5

}  // namespace keldan

#endif
