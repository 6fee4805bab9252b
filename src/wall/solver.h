// One pass of the finite-difference beam-column solution: the five-term
// equations at every station, a forward sweep from the top with the specified
// deflections and slopes built in, and a back substitution from the tip.
#ifndef KELDAN_WALL_SOLVER_H
#define KELDAN_WALL_SOLVER_H

#include "keldan/run_state.h"

namespace keldan {

// Solves for W(-1 .. N+1) with EI, QT, ST, T, R, P and the condition codes of
// state.Wall.Stations; leaves the largest change and the two station counts in
// state.Wall.Solver. Linear in N, allocates nothing.
void solvePass(RunState& state);

// True when a deflection change counts against the closure tolerance:
// strictly greater, and a change that is not a number counts as well.
bool exceedsTolerance(double change, double tolerance);

}  // namespace keldan

#endif
