// The report's echo of the soil that the p-y curves are made from: the layers
// below the excavation level, the unit-weight and strength profiles, the
// p-y modification table and the heading of the curve tables.
#ifndef KELDAN_PYCURVES_SOIL_ECHO_H
#define KELDAN_PYCURVES_SOIL_ECHO_H

#include "keldan/run_state.h"

namespace keldan {

// Banner, excavation level, layers and both profiles.
void writeSoilEcho(RunState& state);

// The modification table (when the problem has one) and the heading under
// which the soil models print their curves.
void writeCurveDataHeading(RunState& state);

}  // namespace keldan

#endif
