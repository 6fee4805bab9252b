// Refusals of tables 5 to 7: a message on the report, then the run ends
// through its normal closing.
#ifndef KELDAN_INPUT_SECTION_REFUSALS_H
#define KELDAN_INPUT_SECTION_REFUSALS_H

#include "keldan/run_state.h"

namespace keldan {

// Refuses `count` above `capacity` with the storage message.
void refuseCountAboveCapacity(RunState& state, int count, int capacity);

// Refuses a cross-section number of a wall section outside 1..CrossSectionCount.
[[noreturn]] void refuseCrossSectionNumber(RunState& state);

// Refuses an EI set number of a user-defined section outside 1..NonlinearEiSetCount.
[[noreturn]] void refuseEiSetNumber(RunState& state);

}  // namespace keldan

#endif
