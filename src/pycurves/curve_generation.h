// The p-y curve generation of a problem: the layers below the excavation
// level, their profiles and curve depths, the soil echo of the report, and the
// p-y hand-off file with the curves already in the user-curve table first and
// the generated curves after them.
#ifndef KELDAN_PYCURVES_CURVE_GENERATION_H
#define KELDAN_PYCURVES_CURVE_GENERATION_H

#include "keldan/run_state.h"

namespace keldan {

// Generates every curve of the problem and writes the whole hand-off file
// named by the control file (closed on return).
void generatePyCurves(RunState& state);

}  // namespace keldan

#endif
