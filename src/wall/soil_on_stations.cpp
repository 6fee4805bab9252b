#include "wall/soil_on_stations.h"

namespace keldan {

void attachEarthPressure(RunState& state) {
  (void)state;
}

void attachCurves(RunState& state) {
  (void)state;
}

}  // namespace keldan
