#include "input/pressure_curve_tables.h"

namespace keldan {

void readSpecifiedPressure(RunState& state) {
  (void)state;
}

void readUserPyCurves(RunState& state) {
  (void)state;
}

}  // namespace keldan
