// Read-back of the generated active-pressure table from the pressure
// generation's hand-off file.
#ifndef KELDAN_WALL_PRESSURE_READBACK_H
#define KELDAN_WALL_PRESSURE_READBACK_H

#include "keldan/run_state.h"

namespace keldan {

// Reads the hand-off file into the pressure table, scaled to the widths of
// the wall (column 2 then holds the pressure per station), writes the report
// echo and the plot pressure block, and returns the number of records.
int readGeneratedPressure(RunState& state);

}  // namespace keldan

#endif
