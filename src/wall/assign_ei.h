// EI of every station 0..N from the wall sections and the current deflections.
#ifndef KELDAN_WALL_ASSIGN_EI_H
#define KELDAN_WALL_ASSIGN_EI_H

#include "keldan/run_state.h"

namespace keldan {

// Assigns EI(s), s = 0..N, by depth (secant stiffness for nonlinear sections).
void assignStationEi(RunState& state);

}  // namespace keldan

#endif
