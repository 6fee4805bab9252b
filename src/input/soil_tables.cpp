#include "input/soil_tables.h"

namespace keldan {

void readPyModificationFactors(RunState& state) {
  (void)state;
}

void readSoilData(RunState& state) {
  (void)state;
}

}  // namespace keldan
