// The tables a run starts from.
#ifndef KELDAN_RUN_CLEAN_START_H
#define KELDAN_RUN_CLEAN_START_H

#include "keldan/run_state.h"

namespace keldan {

// Clears every table of `state` to what a fresh process holds, so that a run
// never sees what an earlier run of the same process left (a surcharge list,
// a pressure table, curves). The open-file objects are kept: they are closed
// between runs and reopened by name.
void clearRunTables(RunState& state);

}  // namespace keldan

#endif
