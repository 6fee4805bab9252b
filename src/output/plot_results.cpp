#include "output/plot_results.h"

namespace keldan {

void writePlotResultsBlock(RunState& state, bool anotherProblemFollows) {
  (void)anotherProblemFollows;
  (void)state;
}

}  // namespace keldan
