#include "wall/assign_ei.h"

namespace keldan {

void assignStationEi(RunState& state) {
  (void)state;
}

}  // namespace keldan
