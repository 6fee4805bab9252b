// Active earth pressure and soil-resistance curves placed on the stations.
#ifndef KELDAN_WALL_SOIL_ON_STATIONS_H
#define KELDAN_WALL_SOIL_ON_STATIONS_H

#include "keldan/run_state.h"

namespace keldan {

// Pressure diagram onto Q, its echo and the plot pressure block.
void attachEarthPressure(RunState& state);

// Curve table of the wall model and the plot curve block.
void attachCurves(RunState& state);

}  // namespace keldan

#endif
