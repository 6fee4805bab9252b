// The RESULTS section of the report.
#ifndef KELDAN_WALL_RESULTS_H
#define KELDAN_WALL_RESULTS_H

#include "keldan/run_state.h"

namespace keldan {

// Derived values per station, the results tables or the failure messages.
void writeResults(RunState& state);

}  // namespace keldan

#endif
