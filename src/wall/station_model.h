// The station model: zeroed arrays, condition codes, ranges on stations, the check beyond the tip.
#ifndef KELDAN_WALL_STATION_MODEL_H
#define KELDAN_WALL_STATION_MODEL_H

#include "keldan/run_state.h"

namespace keldan {

// Zeroes the station arrays and sets the condition codes from the specified points.
void resetStationModel(RunState& state);

// Places the wall sections' EI on the stations as ranges.
void placeWallSections(RunState& state);

// Refuses non-zero data at stations N+1 and N+2 (throws RunEndsEarly).
void checkDataBeyondTip(RunState& state);

}  // namespace keldan

#endif
