// The nonlinear iteration: linearise, solve, monitor, decide.
#ifndef KELDAN_WALL_ITERATION_H
#define KELDAN_WALL_ITERATION_H

#include "keldan/run_state.h"

namespace keldan {

// Runs the passes of one problem and records the outcome.
void runIteration(RunState& state);

}  // namespace keldan

#endif
