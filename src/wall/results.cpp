#include "wall/results.h"

namespace keldan {

void writeResults(RunState& state) {
  (void)state;
}

}  // namespace keldan
