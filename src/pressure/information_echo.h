// Echo of the data the earth-pressure generation works on: wall and water,
// surcharges and the pressure layers after their split.
#ifndef KELDAN_PRESSURE_INFORMATION_ECHO_H
#define KELDAN_PRESSURE_INFORMATION_ECHO_H

#include "keldan/run_state.h"

namespace keldan {

// Prints the wall, surcharge and soil information. Each listed point, line
// or strip surcharge becomes in turn the current surcharge, so that the last
// of them is the one the layer resultants use. Throws GeneratorStop{1} when
// no pressure layer starts at the excavation level and GeneratorStop{2} when
// the split overflowed the layer table.
void OUTPT(RunState& state);

}  // namespace keldan

#endif
