#include "input/section_refusals.h"

#include "output/layout.h"
#include "run/run_errors.h"

namespace keldan {

void refuseCountAboveCapacity(RunState& state, int count, int capacity) {
  if (count <= capacity) return;
  writeLayout(state.Files.Report, "(/, /, '     TOO MUCH DATA FOR AVAILABLE STORAGE', /, /)");
  throw RunEndsEarly{};
}

void refuseCrossSectionNumber(RunState& state) {
  writeLayout(state.Files.Report, "(/, /, '     ERROR STOP -- CROSS SECTION NUMBER OUT OF RANGE')");
  throw RunEndsEarly{};
}

void refuseEiSetNumber(RunState& state) {
  writeLayout(state.Files.Report, "(/, /, '     ERROR STOP -- NONLINEAR EI SET NUMBER OUT OF RANGE')");
  throw RunEndsEarly{};
}

}  // namespace keldan
