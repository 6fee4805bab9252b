// Checks shared by the sand and silt layers before a curve is made: the
// excavation ground may not slope more steeply than the soil's friction
// angle, and the resistances of a curve must be numbers. Either failure is
// written to the report, naming the layer, and ends the run through its
// normal closing.
#ifndef KELDAN_PYCURVES_GRANULAR_CHECKS_H
#define KELDAN_PYCURVES_GRANULAR_CHECKS_H

#include <initializer_list>
#include <string_view>

#include "keldan/run_state.h"

namespace keldan {

// The excavation slope as the sand and silt formulas use it: |BETAE| in
// radians, a slope falling away from the wall and one rising towards it alike.
double excavationSlopeAngle(const RunState& state);

// A frictional ground cannot stand steeper than its friction angle, and the
// sand and silt formulas have no value for it (a square root of a negative
// number in the silt's active coefficient and in the passive coefficient of a
// continuous wall). `soil` is "SAND" or "SILT"; phi in radians.
void refuseSlopeSteeperThanFriction(RunState& state, std::string_view soil, int k, double phi);

// Friction angles near 90 degrees (and other values no soil has) drive the
// wedge and flow formulas to infinity; such a curve is refused rather than
// written.
void refuseUnboundedResistance(RunState& state, std::string_view soil, int k, double phi,
                               std::initializer_list<double> resistances);

}  // namespace keldan

#endif
