// Entry of the earth-pressure generation: pressure layers, their echo, the
// overburden stress and coefficient tables, the layer resultants and the
// pressure diagram with its hand-off file.
#ifndef KELDAN_PRESSURE_EARTH_PRESSURE_GENERATION_H
#define KELDAN_PRESSURE_EARTH_PRESSURE_GENERATION_H

#include "keldan/run_state.h"

namespace keldan {

// Runs the whole generation for the current problem (the soil table has been
// read). Throws GeneratorStop when the layered profile cannot be split.
void START(RunState& state);

}  // namespace keldan

#endif
