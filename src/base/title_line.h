// The title line of a problem, which heads the report, the monitoring file and
// the results of the wall analysis.
#ifndef KELDAN_BASE_TITLE_LINE_H
#define KELDAN_BASE_TITLE_LINE_H

#include "keldan/run_state.h"

namespace keldan {

// One of the three title forms after that many empty lines.
void writeTitleLine(RunState& state, OutputUnit& unit, int emptyLinesBefore);

}  // namespace keldan

#endif
