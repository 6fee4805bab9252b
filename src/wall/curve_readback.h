// Read-back of the soil-resistance curves from the p-y generation's hand-off
// file: the curves already in the user-curve table come back first, the
// generated curves after them.
#ifndef KELDAN_WALL_CURVE_READBACK_H
#define KELDAN_WALL_CURVE_READBACK_H

#include "keldan/run_state.h"

namespace keldan {

// Reads the hand-off file into the curve table of the wall model (resistance
// per station, every curve continued on its own station), writes the curve
// count to the console and the plot curve block.
void readGeneratedCurves(RunState& state);

// A problem that asks for generated curves without a soil table of its own
// (a wall without sections) generates none: its user curves are attached as
// the hand-off file would have returned them, with the same plot block.
void attachCurvesWithoutGeneration(RunState& state);

}  // namespace keldan

#endif
