// One run of the engine: the control file, the run's files, the problem loop
// and the closing of the run.
#ifndef KELDAN_RUN_RUN_DRIVER_H
#define KELDAN_RUN_RUN_DRIVER_H

#include <cstdint>

#include "keldan/run_state.h"

namespace keldan {

// Results of a run, as the entry returns them.
inline constexpr int32_t kRunCompleted = 0;        // went to its end (early ends by input checks included)
inline constexpr int32_t kRunGuardMismatch = 1;    // the entry's guard did not match
inline constexpr int32_t kRunFatalError = 2;       // unreadable record, end of input, file not opened
inline constexpr int32_t kRunNoControlFile = 3;    // NAMES.dat missing or cut short: nothing was done
inline constexpr int32_t kRunGeneratorStop = 10;   // plus the generator's stop code

// The run's tables, created on first use and kept for every later run.
RunState& sharedRunState();

// Performs one complete run on `state` with NAMES.dat in the current
// directory; returns one of the results above. Throws nothing.
int32_t executeRun(RunState& state);

// The problem loop and the closing of a run on `state`, whose input data
// file, report, plot and monitoring files are already open: every problem
// up to the one whose continuation record (or input check) ends the run,
// then the closing lines and the final plot records. The files are left
// open. Fatal errors and generator stops propagate as thrown.
void runProblems(RunState& state);

}  // namespace keldan

#endif
