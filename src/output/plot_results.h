// The plot file's results block of a problem.
#ifndef KELDAN_OUTPUT_PLOT_RESULTS_H
#define KELDAN_OUTPUT_PLOT_RESULTS_H

#include "keldan/run_state.h"

namespace keldan {

// Results rows and tie-backs, or the no-results record (0, 0, UnitCode).
void writePlotResultsBlock(RunState& state, bool anotherProblemFollows);

}  // namespace keldan

#endif
