// The results of a problem, computed once after the iteration: per-station
// values, restraint and tie-back forces, node reactions. The report and the
// plot file only format what this leaves in state.Wall.Results.
#ifndef KELDAN_WALL_RESULT_VALUES_H
#define KELDAN_WALL_RESULT_VALUES_H

#include "keldan/run_state.h"

namespace keldan {

// Sets state.Wall.Results.Outcome from the iteration; when the tables
// follow, fills every value they and the plot file's results block show.
void computeResults(RunState& state);

}  // namespace keldan

#endif
