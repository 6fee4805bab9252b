// One problem of the input data file, from its control line to its results.
#ifndef KELDAN_RUN_PROBLEM_SEQUENCE_H
#define KELDAN_RUN_PROBLEM_SEQUENCE_H

#include "keldan/run_state.h"

namespace keldan {

// Resets the per-problem state, then reads, echoes and analyses the problem
// whose title has just been read. Input checks that end the run throw
// RunEndsEarly; fatal errors and generator stops propagate as thrown.
void analyseProblem(RunState& state);

}  // namespace keldan

#endif
