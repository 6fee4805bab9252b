// The active-pressure diagram of a generated problem: the pressures at closely
// spaced depths down the wall, split into their components, with the
// apparent-pressure envelopes, written to the pressure hand-off file.
#ifndef KELDAN_PRESSURE_PRESSURE_DIAGRAM_H
#define KELDAN_PRESSURE_PRESSURE_DIAGRAM_H

#include "keldan/run_state.h"

namespace keldan {

// Builds the diagram from the pressure layers of the problem and writes the
// pressure hand-off file named by the control file.
void BULK(RunState& state);

}  // namespace keldan

#endif
