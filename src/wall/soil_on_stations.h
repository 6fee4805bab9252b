// Active earth pressure and soil-resistance curves placed on the stations.
#ifndef KELDAN_WALL_SOIL_ON_STATIONS_H
#define KELDAN_WALL_SOIL_ON_STATIONS_H

#include "keldan/run_state.h"

namespace keldan {

// Pressure diagram onto Q, its echo and the plot pressure block.
void attachEarthPressure(RunState& state);

// Whether the problem asks for curves generated from its soil layers: p-y
// code 2, unless a negative user-curve count switches the curves off (under
// earth-pressure option 4 the preset curves stand in for that count).
bool asksForGeneratedCurves(const ControlParameters& control);

// Whether the p-y generation runs for the problem: it works from the
// problem's soil table, which only a wall with sections has.
bool generatesCurves(const ControlParameters& control);

// Curve table of the wall model and the plot curve block. With generated
// curves the p-y generation must have written its hand-off file.
void attachCurves(RunState& state);

}  // namespace keldan

#endif
