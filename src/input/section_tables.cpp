#include "input/section_tables.h"

namespace keldan {

void readWallSections(RunState& state) {
  (void)state;
}

void readCrossSections(RunState& state) {
  (void)state;
}

void readNonlinearEiTables(RunState& state) {
  (void)state;
}

}  // namespace keldan
