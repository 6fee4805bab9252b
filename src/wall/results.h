// The RESULTS section of the report.
#ifndef KELDAN_WALL_RESULTS_H
#define KELDAN_WALL_RESULTS_H

#include "keldan/run_state.h"

namespace keldan {

// The heading, then the results tables or the failure messages, as
// computeResults (wall/result_values.h) left them in state.Wall.Results.
void writeResults(RunState& state);

}  // namespace keldan

#endif
