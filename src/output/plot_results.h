// The plot file's results block of a problem.
#ifndef KELDAN_OUTPUT_PLOT_RESULTS_H
#define KELDAN_OUTPUT_PLOT_RESULTS_H

#include "keldan/run_state.h"

namespace keldan {

// Results rows and tie-backs as the wall's results step stored them, or the
// no-results record (0, 0, UnitCode) when the problem has no tables. Does not
// depend on the report having been written.
void writePlotResultsBlock(RunState& state, bool anotherProblemFollows);

}  // namespace keldan

#endif
