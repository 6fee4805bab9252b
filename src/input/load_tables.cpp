#include "input/load_tables.h"

namespace keldan {

void readStiffnessAndLoadData(RunState& state) {
  (void)state;
}

void readRestraintsAndTieBacks(RunState& state) {
  (void)state;
}

}  // namespace keldan
