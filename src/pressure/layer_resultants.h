// Resultant forces of the active earth pressure and of the water pressure of
// every pressure layer above the excavation level, for the report.
#ifndef KELDAN_PRESSURE_LAYER_RESULTANTS_H
#define KELDAN_PRESSURE_LAYER_RESULTANTS_H

#include "keldan/run_state.h"

namespace keldan {

// Fills PA1..PA4, Z1..Z3, ZH, PW1 and PW2 of the layers above the excavation
// level, prints their tables and warns (console, then report) when the net
// force above the excavation level is not positive. Sets PressureOption to 1
// when water stands in a layer above the excavation level. Ends the run
// (RunEndsEarly) when a resultant has no value for the input.
void FORCES(RunState& state);

}  // namespace keldan

#endif
