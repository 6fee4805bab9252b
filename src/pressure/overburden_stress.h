// The vertical stress at the top of every pressure layer and its table.
#ifndef KELDAN_PRESSURE_OVERBURDEN_STRESS_H
#define KELDAN_PRESSURE_OVERBURDEN_STRESS_H

#include "keldan/run_state.h"

namespace keldan {

// Fills SIGVP with the effective overburden stress (uniform surface pressure
// included), sets the depth of the profile bottom in ZTOP of layer NLAYER+1,
// prints the stress table, and then returns undrained layers that carry an
// optional coefficient below the water table to total stress.
void computeOverburdenStress(RunState& state);

}  // namespace keldan

#endif
