// One run of the engine: the control file, the run's files, the problem loop
// and the closing of the run.
#ifndef KELDAN_RUN_RUN_DRIVER_H
#define KELDAN_RUN_RUN_DRIVER_H

#include <cstdint>

#include "keldan/keldan.h"
#include "keldan/run_state.h"

namespace keldan {

// The run's tables, created on first use and kept for every later run.
RunState& sharedRunState();

// Performs one complete run on `state` with NAMES.dat in the current
// directory; returns one of the KELDAN_RESULT_* results. Throws nothing.
int32_t executeRun(RunState& state);

// The problem loop and the closing of a run on `state`, whose input data
// file, report, plot and monitoring files are already open: every problem
// up to the one whose continuation record (or input check) ends the run,
// then the closing lines and the final plot records. The files are left
// open. Fatal errors and generator stops propagate as thrown.
void runProblems(RunState& state);

}  // namespace keldan

#endif
