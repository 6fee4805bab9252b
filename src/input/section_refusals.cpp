/*
 * Ends the reading of tables 5 to 7 when their data is out of range: a count above its capacity
 * goes to stopTooMuchData, and each bad number writes its message to the report and then throws
 * RunEndsEarly.
 */
#include "input/section_refusals.h"

#include "output/layout.h"
#include "base/input_stops.h"
#include "base/run_events.h"

namespace keldan {

void refuseCountAboveCapacity(RunState& state, int count, int capacity) {
  // A count equal to the capacity passes; only counts above it stop.
  if (count > capacity) stopTooMuchData(state.Files.Report);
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
