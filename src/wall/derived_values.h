// Slope, bending moment, shear and net force along the wall from the final
// deflections of the iteration.
#ifndef KELDAN_WALL_DERIVED_VALUES_H
#define KELDAN_WALL_DERIVED_VALUES_H

#include "keldan/state/problem_controls.h"
#include "keldan/state/wall_state.h"

namespace keldan {

// Extrapolates the fictitious deflections W(-2) and W(N+2) from the two
// stations next to them, then fills wall.Results (X, Slope, M, V, NET) for
// stations -1 .. N+1 (M also at -2 .. N+2) and LastStation = N+1. Shear and
// net force are corrected for the applied couples registered in wall.Couples.
void deriveStationResults(WallState& wall, const GeometryControls& geometry);

}  // namespace keldan

#endif
