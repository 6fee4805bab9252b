#include "wall/iteration.h"

namespace keldan {

void runIteration(RunState& state) {
  (void)state;
}

}  // namespace keldan
