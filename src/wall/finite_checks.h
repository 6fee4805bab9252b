// Checks that no number of the wall model left the range of a double. Input
// values far beyond any wall (an increment length of 1E100, a load of 1E300)
// pass every check of their own, yet their products in the difference
// equations or in the results overflow to Infinity, and Infinity times zero
// is no number at all. The first station found ends the run through its
// normal closing with a line that names it, instead of a report, plot file or
// monitoring file that shows NaN or Infinity.
#ifndef KELDAN_WALL_FINITE_CHECKS_H
#define KELDAN_WALL_FINITE_CHECKS_H

#include "keldan/run_state.h"

namespace keldan {

// After solution pass `pass` (0 for the single pass of MaxIterations 0),
// before its monitoring line: the deflections of stations -1 .. N+1.
void requireFiniteDeflections(RunState& state, int pass);

// Before the results are written: every value the report and the plot file
// show for the stations, the restraint rows and the tie-backs.
void requireFiniteResults(RunState& state);

}  // namespace keldan

#endif
