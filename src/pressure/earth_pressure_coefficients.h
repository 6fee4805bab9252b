// Active, passive and at-rest earth-pressure coefficients of the pressure
// layers, with the table that reports them.
#ifndef KELDAN_PRESSURE_EARTH_PRESSURE_COEFFICIENTS_H
#define KELDAN_PRESSURE_EARTH_PRESSURE_COEFFICIENTS_H

#include "keldan/run_state.h"

namespace keldan {

// Active coefficient of a soil with friction angle `phi` behind a backfill
// sloping at `beta` (both in degrees); `rootOfActive` receives the
// multiplier of the cohesion term. The horizontal-backfill value holds when
// the slope is zero or not smaller than the friction angle.
double activeCoefficient(double phi, double beta, double& rootOfActive);

// Fills KA, SQKA, KP, SQKP and K0 of every pressure layer and prints the
// coefficient table with its notes. Ends the run (RunEndsEarly) when a
// friction angle leaves a coefficient without a value.
void computeEarthPressureCoefficients(RunState& state);

}  // namespace keldan

#endif
